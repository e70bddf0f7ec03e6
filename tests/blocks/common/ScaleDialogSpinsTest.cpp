// The Scale dialogs of the graph editors, opened from their pages in the running program on an
// English desktop at 1366x768 and a Japanese one at 1920x1080: beside each value button stands
// the program's spin, its up arrow over its down arrow, as every other spin of the program, and
// its arrows step the value and show it.
#include "EditorFrameFixture.h"
#include "CEQMan.h"
#include "CEQTabView.h"
#include "CEQView.h"
#include "CFBSTabView.h"
#include "CNotifySpinButton.h"
#include "CResponseView.h"
#include "CScaleDlg.h"
#include "CXoverTabView.h"
#include "ElementType.h"
#include "FrequencyGrid.h"
#include "WidgetEvents.h"
#include "ScreenSettings.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ScaleDialogSpins : public EditorFrameTest
{
protected:
    // The Scale dialog a page opened (window-modal: the page goes on running), or nullptr.
    static CScaleDlg* OpenedBy(QWidget* page)
    {
        Settle();
        for (CScaleDlg* dialog : page->findChildren<CScaleDlg*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
};

// A value of the dialog: its button, the spin the dialog names beside it, and what it shows.
struct Value
{
    int button;
    const char* spin;
    int graph;     // -1: the frequency range
    int which;     // frequency 0 min, 1 max; value axis 0 top, 1 bottom, 2 step
};

double Read(CEQMan* manager, const Value& value)
{
    if (value.graph < 0)
        return value.which == 0 ? manager->GetFreqLow() : manager->GetFreqHigh();
    const int kind = manager->GetDisplayKind(value.graph);
    return value.which == 0 ? manager->GetScaleTop(kind)
         : value.which == 1 ? manager->GetScaleBottom(kind)
                            : manager->GetScaleStep(kind);
}

QString Shown(double v, const Value& value)
{
    return value.graph < 0 ? QString::fromStdString(FormatFrequency(v, FALSE)) : QString::asprintf("%5.1f", v);
}

TEST_F(ScaleDialogSpins, EachValueHasTheProgramsSpinBesideItAndItsArrowsStepIt)
{
    const std::vector<Value> single = {
        {CScaleDlg::IDC_FREQ_MIN, "2433", -1, 0}, {CScaleDlg::IDC_FREQ_MAX, "2435", -1, 1},
        {CScaleDlg::IDC_TOP, "2437", 0, 0},       {CScaleDlg::IDC_BOTTOM, "2439", 0, 1},
        {CScaleDlg::IDC_STEP, "2441", 0, 2},
    };
    std::vector<Value> dual = single;
    dual.insert(dual.end(), {{CScaleDlg::IDC_TOP2, "2445", 1, 0},
                             {CScaleDlg::IDC_BOTTOM2, "2446", 1, 1},
                             {CScaleDlg::IDC_STEP2, "2447", 1, 2}});
    struct Opening
    {
        const char* name;
        // Opens the dialog from its page as the user does; gives the page.
        std::function<QWidget*()> open;
        const std::vector<Value>& values;
    };
    const Opening openings[] = {
        {"equaliser", [this]() -> QWidget* {
             auto* page = Open<CEQTabView>(0, ET_INPUT_EQ);
             if (page)
                 page->OnCommand(CEQView::ID_SCALE);
             return page;
         }, single},
        {"crossover", [this]() -> QWidget* {
             auto* page = Open<CXoverTabView>(0, ET_XOVER_FIRST);
             if (page)
                 page->GetScaleButton()->click();
             return page;
         }, single},
        {"feedback suppressor", [this]() -> QWidget* {
             auto* page = Open<CFBSTabView>(0, ET_FBS);
             if (page)
                 page->GetScaleButton()->click();
             return page;
         }, single},
        {"crossover response, two graphs", [this]() -> QWidget* {
             Open<CXoverTabView>(0, ET_XOVER_FIRST);
             auto* page = FindPage<CResponseView>();
             if (auto* curves = page ? dynamic_cast<CEQMan*>(page->GetManager()) : nullptr) {
                 curves->SetDualDisplay(TRUE);
                 page->GetScaleButton()->click();
             }
             return page;
         }, dual},
    };
    for (const ScreenSetting& desktop : kEnglishLaptopJapaneseDesk) {
        SCOPED_TRACE(desktop.japanese ? "Japanese, 1920x1080" : "English, 1366x768");
        ExitApp();
        StartAppIn(desktop.japanese);
        ASSERT_NE(m_frame, nullptr);
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        // A two-way crossover at outputs 1 and 2, so that its editor and response page open.
        const int sizes[8] = {2, 0, -1, -1, -1, -1, -1, -1};
        const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
        const int none[8] = {};
        m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
        ShowActive(desktop.window);
        for (const Opening& opening : openings) {
            SCOPED_TRACE(opening.name);
            QWidget* page = opening.open();
            ASSERT_NE(page, nullptr);
            CScaleDlg* dialog = OpenedBy(page);
            ASSERT_NE(dialog, nullptr);
            auto* manager = dynamic_cast<CEQMan*>(dynamic_cast<CBlockView*>(page) ? dynamic_cast<CBlockView*>(page)->GetManager()
                                                                                  : nullptr);
            EXPECT_TRUE(dialog->findChildren<QToolButton*>().isEmpty()) << "no arrows of another kind";
            EXPECT_EQ(dialog->findChildren<CNotifySpinButton*>().size(), static_cast<qsizetype>(opening.values.size()));
            for (const Value& value : opening.values) {
                SCOPED_TRACE(value.spin);
                QPushButton* button = dialog->GetValueButton(value.button);
                auto* spin = dialog->findChild<CNotifySpinButton*>(QString::fromLatin1(value.spin));
                ASSERT_TRUE(button && spin);
                ASSERT_TRUE(spin->isVisible());
                // One control, as tall as it is narrow twice over, right of its value and level with it.
                const QRect arrows(spin->mapTo(dialog, QPoint(0, 0)), spin->size());
                const QRect face(button->mapTo(dialog, QPoint(0, 0)), button->size());
                EXPECT_GT(arrows.height(), arrows.width());
                EXPECT_GT(arrows.left(), face.right());
                EXPECT_LE(arrows.left() - face.right(), 16);
                EXPECT_LE(std::abs(arrows.center().y() - face.center().y()), 2);
                EXPECT_EQ(spin->ArrowAt(QPoint(arrows.width() / 2, 2)), 1) << "the up arrow on top";
                EXPECT_EQ(spin->ArrowAt(QPoint(arrows.width() / 2, arrows.height() - 3)), -1);
                if (!manager)
                    continue;
                // Up never lowers the value, down never raises it, and one of them moves it.
                const double before = Read(manager, value);
                PlatformMouse(QTest::MouseClick, spin, QPoint(arrows.width() / 2, 2));
                const double raised = Read(manager, value);
                EXPECT_EQ(button->text(), Shown(raised, value));
                PlatformMouse(QTest::MouseClick, spin, QPoint(arrows.width() / 2, arrows.height() - 3));
                const double lowered = Read(manager, value);
                EXPECT_EQ(button->text(), Shown(lowered, value));
                EXPECT_GE(raised, before);
                EXPECT_LE(lowered, raised);
                EXPECT_TRUE(raised != before || lowered != raised);
                if (value.graph >= 0 && value.which == 0 && raised != before) {
                    EXPECT_DOUBLE_EQ(raised, before + Read(manager, {0, "", value.graph, 2})) << "the top moves by the step";
                }
            }
            dialog->reject();
            Settle();
        }
    }
}

} // namespace
