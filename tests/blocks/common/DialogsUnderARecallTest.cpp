// A memory recalled on the unit's front panel is taken over at once, also while a window that an
// editor page opened is up: a value dialog (run modally or opened over the page), the Scale
// dialog and the value dialogs over it, an option dialog or a menu. The editors are rebuilt; the
// window closes with its page, and nothing typed into it reaches the recalled memory.
#include "EditorFrameFixture.h"

#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CColorSwatchButton.h"
#include "CDelayView.h"
#include "CDynTableView.h"
#include "CEQBandTable.h"
#include "CEQTabView.h"
#include "CEchoView.h"
#include "CFBSTabView.h"
#include "CFaderGrpView.h"
#include "CGainView.h"
#include "CGraphPoint.h"
#include "CMatrixView.h"
#include "CResponseTabView.h"
#include "CScaleDlg.h"
#include "CShortDelayView.h"
#include "CTotalRespTabView.h"
#include "CTrimView.h"
#include "CValueDlg.h"
#include "CXoverTabView.h"
#include "CXoverTableList.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "CDataMan.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DialogsUnderARecall;

// A window an editor page opens: the page (its block opened as the diagram opens it) and what
// the user does on it to open the window.
struct Opening
{
    std::string name;
    std::function<QWidget*(DialogsUnderARecall&)> page;
    std::function<void(QWidget*)> open;
};

class DialogsUnderARecall : public EditorFrameTest
{
public:
    template <class Page>
    static Opening On(std::string name, int channel, int type, int tab, std::function<void(Page&)> open)
    {
        return {std::move(name), [channel, type, tab](DialogsUnderARecall& test) -> QWidget* {
                    return test.Open<Page>(channel, type, tab);
                },
                [open = std::move(open)](QWidget* page) { open(*dynamic_cast<Page*>(page)); }};
    }
    // A page that opens beside the editor of another block (the response views).
    template <class Page>
    static Opening Beside(std::string name, int channel, int type, std::function<void(Page&)> open)
    {
        return {std::move(name), [channel, type](DialogsUnderARecall& test) -> QWidget* {
                    test.m_unit->OpenElementEditor(channel, type, 0);
                    return test.FindPage<Page>();
                },
                [open = std::move(open)](QWidget* page) { open(*dynamic_cast<Page*>(page)); }};
    }

protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        // A card of each kind, outputs 1 and 2 a two-way crossover; every memory holds this
        // layout, so that the recall rebuilds the same editors.
        const int cards[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
        const int ways[8] = {2, 0, -1, -1, -1, -1, -1, -1};
        const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
        const int none[8] = {};
        m_unit->ResetManagers(-1);
        m_unit->SetSlotModules(cards);
        m_unit->InitParameterLayout();
        m_unit->ApplyXoverCombination(ways, slopes, slopes, none, none, nullptr);
        m_unit->GetDataMan().StoreAllMemories(CDeviceMan::CurrentTimeStamp());
        emit m_doc->viewsUpdated(UM_UNITRECONFIGURED, m_unit);
        if (m_frame->GetResponseBar()->isHidden())
            Command(ID_VIEW_RESPONSE);
        m_frame->show();
    }

    std::vector<DWORD> EditData() const
    {
        const ParamRecord* image = m_unit->GetDataMan().GetMemoryImage(0);
        std::vector<DWORD> values;
        for (int i = 0; i < CDataMan::kMemoryRecords; ++i)
            values.push_back(image[i].value);
        return values;
    }

    // The window that came up last: a modal dialog, or else a menu.
    static QWidget* WindowUp()
    {
        if (QWidget* dialog = QApplication::activeModalWidget())
            return dialog;
        return QApplication::activePopupWidget();
    }

    // Opens the window, types into it and has the unit recall memory 2 while it is up (from
    // inside the window's own run where it runs modally), then lets the window end.
    void ExpectClosedWithItsPage(const Opening& opening)
    {
        SCOPED_TRACE(opening.name);
        const QPointer<QWidget> page = opening.page(*this);
        ASSERT_FALSE(page.isNull()) << "the editor opens";
        QPointer<QWidget> window;
        std::vector<DWORD> recalled;
        QTimer::singleShot(0, [&] {
            window = WindowUp();
            ASSERT_FALSE(window.isNull()) << "the window is up";
            if (auto* value = qobject_cast<CValueDlg*>(window.data()))
                value->GetEdit()->setText(QStringLiteral("5"));
            m_doc->RecallMemory(2, FALSE, FALSE, FALSE);
            recalled = EditData();
        });
        opening.open(page);
        Settle();
        ASSERT_FALSE(recalled.empty()) << "the recall came while the window was up";
        EXPECT_TRUE(page.isNull()) << "the editor went with the recall";
        EXPECT_TRUE(window.isNull()) << "the window went with its editor";
        EXPECT_EQ(WindowUp(), nullptr);
        EXPECT_TRUE(EditData() == recalled) << "nothing typed reached the recalled memory";
    }
};

using F = CDynFormView::Field;
using Row = CAutomixStripView::RowKind;

// The first button of an automix page's first strip that opens a window of that kind.
template <class Page>
void ClickRow(Page& page, CAutomixStripView::RowKind kind)
{
    const auto& rows = page.Rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].kind == kind) {
            page.StripAt(0).buttons[r]->click();
            return;
        }
    ADD_FAILURE() << "no such row";
}

// The Scale dialog of a graph page, and a value dialog over it.
void ScaleValue(QPushButton* scale, int which)
{
    scale->click();
    auto* dialog = qobject_cast<CScaleDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "the Scale dialog is up";
    dialog->GetValueButton(which)->click();
}

// The current band of a graph page chosen in its table, one with a gain.
template <class Page>
Page& WithGainPoint(Page& page)
{
    page.GetTableButton()->setChecked(true);
    for (int row = 0; row < page.GetTable()->rowCount(); ++row) {
        page.GetTable()->setCurrentCell(row, 0);
        if (page.GetCurrentPoint() && page.GetCurrentPoint()->HasGain(-1))
            break;
    }
    return page;
}

using D = DialogsUnderARecall;

std::vector<Opening> Openings()
{
    return {
        D::On<CCGTabView2>("compressor threshold", 0, ET_INPUT_COMP, 0, [](auto& p) { p.ColumnAt(0).value[F::Threshold]->click(); }),
        D::On<CCGTabView2>("compressor ratio menu", 0, ET_INPUT_COMP, 0, [](auto& p) { p.ColumnAt(0).value[F::Ratio]->click(); }),
        D::On<CCGTabView>("comp all gain", 0, ET_INPUT_COMP, 1, [](auto& p) { p.ColumnAt(0).value[F::Gain]->click(); }),
        D::On<CCGTabView>("comp all attack menu", 0, ET_INPUT_COMP, 1, [](auto& p) { p.ColumnAt(0).value[F::Attack]->click(); }),
        D::On<CLVTabView>("leveler threshold", 0, ET_INPUT_COMP, 2, [](auto& p) { p.ColumnAt(0).value[F::Threshold]->click(); }),
        D::On<CAutomixTabView>("automix channel value", 0, ET_GATE, 0, [](auto& p) { ClickRow(p, Row::Dialog); }),
        D::On<CAutomixTabView>("automix channel menu", 0, ET_GATE, 0, [](auto& p) { ClickRow(p, Row::Menu); }),
        D::On<CAutomixAllTabView>("gate all value", 0, ET_GATE, 1, [](auto& p) { ClickRow(p, Row::Dialog); }),
        D::On<CAutomixAllTabView>("gate all menu", 0, ET_GATE, 1, [](auto& p) { ClickRow(p, Row::Menu); }),
        D::On<CAutomixNOMTabView>("nom attenuation", 0, ET_GATE, 2, [](auto& p) { p.AttenuationButton(0)->click(); }),
        D::On<CAutomixDucTabView>("ducker depth", 0, ET_GATE, 3, [](auto& p) { ClickRow(p, Row::Dialog); }),
        D::On<CGainTabView>("fader level", 0, ET_INPUT_FADER, 0, [](auto& p) { p.GetColumn(0).value->click(); }),
        D::On<CGainTabView>("fader grouping menu", 0, ET_INPUT_FADER, 0, [](auto& p) { p.GetColumn(0).group->click(); }),
        D::On<CTrimTabView>("trim level", 0, ET_TRIM, 0, [](auto& p) { p.GetColumn(0).value->click(); }),
        D::On<CMatrixTabView>("matrix level", 0, ET_MATRIX, 0, [](auto& p) { p.LevelButton()->click(); }),
        D::On<CDelayTabView>("delay time", 0, ET_DELAY, 0, [](auto& p) { p.ColumnAt(0).time->click(); }),
        D::On<CDelayTabView>("delay distance", 0, ET_DELAY, 0, [](auto& p) { p.ColumnAt(0).distance->click(); }),
        D::On<CDelayTabView>("delay options", 0, ET_DELAY, 0, [](auto& p) { p.OptionsButton()->click(); }),
        D::Beside<CShortDelayTabView>("driver alignment time", 0, ET_XOVER_FIRST, [](auto& p) { p.ColumnAt(1).time->click(); }),
        D::On<CEchoTabView>("echo gain", 0, ET_ECHO, 0, [](auto& p) { p.ValueButton(CEchoView::Gain)->click(); }),
        D::On<CEchoTabView>("echo q menu", 0, ET_ECHO, 0, [](auto& p) { p.ValueButton(CEchoView::Q)->click(); }),
        D::On<CEQTabView>("eq frequency", 0, ET_INPUT_EQ, 0, [](auto& p) { p.GetFrequencyButton()->click(); }),
        D::On<CEQTabView>("eq gain", 0, ET_INPUT_EQ, 0, [](auto& p) { WithGainPoint(p).GetGainButton()->click(); }),
        D::On<CEQTabView>("eq options menu", 0, ET_INPUT_EQ, 0, [](auto& p) { p.GetOptionsButton()->click(); }),
        D::On<CEQTabView>("output eq type menu", 4, ET_OUTPUT_FILTER, 0, [](auto& p) { p.GetTypeButton()->click(); }),
        D::On<CEQTabView>("eq scale", 0, ET_INPUT_EQ, 0, [](auto& p) { p.OnCommand(CEQView::ID_SCALE); }),
        D::On<CEQTabView>("eq scale minimum", 0, ET_INPUT_EQ, 0,
                          [](auto& p) {
                              p.OnCommand(CEQView::ID_SCALE);
                              auto* scale = qobject_cast<CScaleDlg*>(QApplication::activeModalWidget());
                              ASSERT_NE(scale, nullptr);
                              scale->GetValueButton(CScaleDlg::IDC_FREQ_MIN)->click();
                          }),
        D::On<CXoverTabView>("crossover frequency", 0, ET_XOVER_FIRST, 0, [](auto& p) { p.GetFrequencyButton()->click(); }),
        D::On<CXoverTabView>("crossover gain", 0, ET_XOVER_FIRST, 0, [](auto& p) { WithGainPoint(p).GetGainButton()->click(); }),
        D::On<CXoverTabView>("crossover type menu", 0, ET_XOVER_FIRST, 0, [](auto& p) { p.GetTypeButton()->click(); }),
        D::On<CXoverTabView>("crossover scale top", 0, ET_XOVER_FIRST, 0,
                             [](auto& p) { ScaleValue(p.GetScaleButton(), CScaleDlg::IDC_TOP); }),
        D::Beside<CResponseTabView>("crossover response menu", 0, ET_XOVER_FIRST, [](auto& p) { p.OpenTypeMenu(); }),
        D::Beside<CResponseTabView>("crossover response adjust", 0, ET_XOVER_FIRST, [](auto& p) { p.OpenCalibration(); }),
        D::Beside<CResponseTabView>("crossover response import", 0, ET_XOVER_FIRST, [](auto& p) { p.OpenImportDialog(0); }),
        D::Beside<CResponseTabView>("crossover response colour", 0, ET_XOVER_FIRST, [](auto& p) { p.GetSwatch(0)->click(); }),
        D::Beside<CResponseTabView>("crossover response scale top", 0, ET_XOVER_FIRST,
                                    [](auto& p) { ScaleValue(p.GetScaleButton(), CScaleDlg::IDC_TOP); }),
        D::Beside<CTotalRespTabView>("output response source menu", 0, ET_MATRIX, [](auto& p) { p.OpenSourceMenu(0); }),
        D::Beside<CTotalRespTabView>("output response scale", 0, ET_MATRIX, [](auto& p) { p.GetScaleButton()->click(); }),
        D::On<CFBSTabView>("fbs scale top", 0, ET_FBS, 0, [](auto& p) { ScaleValue(p.GetScaleButton(), CScaleDlg::IDC_TOP); }),
    };
}

} // namespace

TEST_F(DialogsUnderARecall, TheWindowsOfEveryEditorCloseWithItAndSetNothing)
{
    for (const Opening& opening : Openings())
        ExpectClosedWithItsPage(opening);
}
