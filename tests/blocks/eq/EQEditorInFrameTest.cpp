// The equaliser editor in the program's own window, opened from the flow diagram. A band
// dragged: however the drag ends (a slow line whose standby window takes the focus, a failed
// line whose question takes the release, the editor put away or going away), the next edit
// makes an undo step of its own. The point bar's offer of a band.
#include "EditorLineFixture.h"
#include "CCommErrorDlg.h"
#include "CEQCtrl.h"
#include "CEQGraphPlot.h"
#include "CEQMan.h"
#include "CEQPointBar.h"
#include "CEQTabView.h"
#include "CGraphPoint.h"
#include "CGraphValueDlg.h"
#include "CScaleDlg.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "ElementType.h"
#include "EQFilterType.h"

#include <QApplication>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

class EQEditorInFrameTest : public EditorLineTest
{
protected:
    // The editor of output 3's filters, opened from the diagram, its first band a PEQ.
    CEQTabView* OpenEditor()
    {
        ClickBlock(2, ET_OUTPUT_FILTER);
        Settle();
        auto* page = FindPage<CEQTabView>();
        if (page)
            page->OnCommand(ID_EQ_TYPE_FIRST + EQ_PEQ); // from the Type button's menu
        return page;
    }

    static QPoint At(CEQTabView* page, double hz, double dB)
    {
        const PlotPoint p = page->GetGraph()->GetPlot()->ValueToPixel(hz, dB);
        return {p.x, p.y};
    }

    static void Mouse(QWidget* target, QEvent::Type type, QPoint at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // The gain typed into the band's value dialog, opened from the editor's Gain button.
    void TypeGain(CEQTabView* page, const QString& text)
    {
        QTimer::singleShot(0, [text] {
            if (auto* dialog = qobject_cast<CGraphValueDlg*>(QApplication::activeModalWidget())) {
                dialog->findChild<QLineEdit*>()->setText(text);
                dialog->accept();
            }
        });
        page->GetGainButton()->click();
    }
};

enum class Interruption { SlowLine, FailedLine, EditorHidden, EditorGoes };

struct DragCase
{
    const char* name;
    Interruption how;
};

class EQDragInterrupted : public EQEditorInFrameTest, public ::testing::WithParamInterface<DragCase>
{
};

} // namespace

TEST_P(EQDragInterrupted, TheNextTypedValueIsUndoneByItself)
{
    const Interruption how = GetParam().how;
    if (how == Interruption::SlowLine || how == Interruption::FailedLine)
        GoOnLine(2);
    CEQTabView* page = OpenEditor();
    ASSERT_NE(page, nullptr);
    // A desktop whose clicks leave the active window as it was: another window stays active
    // while the user drags in the program's window, which so never hands the graph the focus.
    QWidget elsewhere;
    if (how == Interruption::EditorHidden || how == Interruption::EditorGoes) {
        elsewhere.show();
        elsewhere.activateWindow();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
    }
    CGraphPoint* band = page->GetEQMan()->GetPointAt(0);
    QWidget* graph = page->GetGraph();
    Mouse(graph, QEvent::MouseButtonPress, At(page, band->GetFrequency(-1), band->GetGain(-1)));
    ASSERT_NE(page->GetGraph()->GetPlot()->GetDragMode(), GP_HIT_NONE);
    bool asked = false;
    switch (how) {
    case Interruption::SlowLine:
        // Two requests unanswered: the standby window comes up over the disabled main window
        // while the step is written, and goes when the third is answered. The button goes up
        // while the main window takes no input.
        DropAnswers(2);
        break;
    case Interruption::FailedLine:
        // The unit answers no more: the question takes the focus, and the release, and the
        // user gives up; the program is off line.
        DropAnswers(3);
        WhenModal<CCommErrorDlg>([&asked](CCommErrorDlg& question) {
            asked = true;
            question.reject();
        });
        break;
    case Interruption::EditorHidden:
    case Interruption::EditorGoes: break;
    }
    Mouse(graph, QEvent::MouseMove, At(page, 2000.0, 3.0));
    if (how == Interruption::FailedLine) {
        EXPECT_TRUE(asked);
        EXPECT_FALSE(m_doc->IsOnline());
    }
    if (how == Interruption::EditorHidden) {
        // View > Contents View, twice: the editors' bar is put away with the band held, and
        // brought back.
        Command(ID_VIEW_CONTENTS);
        ASSERT_FALSE(graph->isVisible());
        Command(ID_VIEW_CONTENTS);
        Settle();
    }
    if (how == Interruption::EditorGoes) {
        // The unit is deleted with the band held (as a failed reception deletes it), and a new
        // one made.
        m_doc->DeleteUnit();
        Settle();
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        page = OpenEditor();
        ASSERT_NE(page, nullptr);
    } else {
        page = FindPage<CEQTabView>();
        ASSERT_NE(page, nullptr);
    }
    band = page->GetEQMan()->GetPointAt(0);
    const double before = band->GetGain(-1);

    TypeGain(page, QStringLiteral("-4.5"));
    ASSERT_DOUBLE_EQ(band->GetGain(-1), -4.5);
    Command(ID_EDIT_UNDO);
    page = FindPage<CEQTabView>();
    ASSERT_NE(page, nullptr);
    band = page->GetEQMan()->GetPointAt(0);
    EXPECT_DOUBLE_EQ(band->GetGain(-1), before) << "the typed gain, and only that, is undone";
    EXPECT_EQ(page->GetGainButton()->text().toStdString(), band->GetGainText(-1));
}

INSTANTIATE_TEST_SUITE_P(EveryInterruption, EQDragInterrupted,
                         ::testing::Values(DragCase{"SlowLine", Interruption::SlowLine},
                                           DragCase{"FailedLine", Interruption::FailedLine},
                                           DragCase{"EditorHidden", Interruption::EditorHidden},
                                           DragCase{"EditorGoes", Interruption::EditorGoes}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A second button pressed and let go while the band is held leaves it held: the band follows
// the pointer until the left button goes up.
TEST_F(EQEditorInFrameTest, ASecondButtonLeavesTheBandHeld)
{
    CEQTabView* page = OpenEditor();
    ASSERT_NE(page, nullptr);
    CGraphPoint* band = page->GetEQMan()->GetPointAt(0);
    QWidget* graph = page->GetGraph();
    Mouse(graph, QEvent::MouseButtonPress, At(page, band->GetFrequency(-1), band->GetGain(-1)));
    Mouse(graph, QEvent::MouseMove, At(page, 1500.0, 2.0));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPoint at = At(page, 1500.0, 2.0);
        QMouseEvent right(type, QPointF(at), QPointF(graph->mapToGlobal(at)), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? (Qt::LeftButton | Qt::RightButton) : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(graph, &right);
    }
    Mouse(graph, QEvent::MouseMove, At(page, 3000.0, 4.0));
    EXPECT_NEAR(band->GetFrequency(-1), 3000.0, 100.0) << "the band follows after the second button";
    Mouse(graph, QEvent::MouseButtonRelease, At(page, 3000.0, 4.0));
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetDragMode(), GP_HIT_NONE);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Pressed on the icon of a band not in use, the point bar offers it for a drag with a hint
// beside the icons. A window that comes up meanwhile takes the release: a modal window, or the
// band's type menu that the other button opens. The hint goes with the offer.
TEST_F(EQEditorInFrameTest, AWindowThatTakesTheReleaseTakesThePointBarsHintAway)
{
    CEQTabView* page = OpenEditor();
    ASSERT_NE(page, nullptr);
    CEQPointBar* bar = page->GetPointBar();
    const int bands = page->GetEQMan()->GetPointCount();
    ASSERT_EQ(page->GetEQMan()->GetPointAt(1)->GetType(-1), EQ_THROUGH);
    const QPoint icon(CEQPointBar::kFirstIconX + 15 + 7, bar->IconRow() + 5);
    const QRect hint(CEQPointBar::kFirstIconX + 15 * bands + 8, bar->IconRow(), 200, 16);
    // The hint's words, as the screen shows them: light ink right of the icons.
    const auto hintShown = [&] {
        Settle();
        const QImage screen = bar->screen()->grabWindow(bar->window()->winId()).toImage();
        const QRect area(bar->mapTo(bar->window(), hint.topLeft()), hint.size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(screen.pixel(x, y)) > 160)
                    return true;
        return false;
    };
    const struct
    {
        const char* what;
        std::function<void()> comeUp;
    } windows[] = {
        {"a modal window",
         [this] {
             QTimer::singleShot(0, [] {
                 if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                     box->accept();
             });
             QMessageBox(QMessageBox::Information, QStringLiteral("Q-530"), QStringLiteral("News"), QMessageBox::Ok, m_frame)
                 .exec();
         }},
        {"the type menu",
         [&] {
             QContextMenuEvent menu(QContextMenuEvent::Mouse, icon, bar->mapToGlobal(icon));
             QApplication::sendEvent(bar, &menu);
             ASSERT_NE(page->GetOpenMenu(), nullptr);
         }},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        ASSERT_FALSE(hintShown());
        Mouse(bar, QEvent::MouseButtonPress, icon);
        ASSERT_TRUE(hintShown()) << "the offer shows its hint";
        window.comeUp();
        EXPECT_FALSE(hintShown()) << "the hint is left on the bar";
        if (QMenu* menu = page->GetOpenMenu())
            menu->close();
    }
}

// A memory recalled on the unit's front panel is taken over at once, also while a band's value
// dialog, or one of the Scale dialog's, is open: the editor closes with its dialogs, and nothing
// typed reaches the recalled memory.
TEST_F(EQEditorInFrameTest, AMemoryRecalledUnderAValueDialogClosesItWithTheEditor)
{
    const int band = Layout0853::FilterBand(2, 0);
    struct Case { const char* what; std::function<void(CEQTabView*)> open; };
    const Case cases[] = {
        {"frequency", [](CEQTabView* page) { page->GetFrequencyButton()->click(); }},
        {"gain", [](CEQTabView* page) { page->GetGainButton()->click(); }},
        {"scale minimum",
         [](CEQTabView* page) {
             page->OnCommand(CEQView::ID_SCALE);
             auto* scale = qobject_cast<CScaleDlg*>(QApplication::activeModalWidget());
             ASSERT_NE(scale, nullptr);
             scale->GetValueButton(CScaleDlg::IDC_FREQ_MIN)->click();
         }},
        {"scale top",
         [](CEQTabView* page) {
             page->OnCommand(CEQView::ID_SCALE);
             auto* scale = qobject_cast<CScaleDlg*>(QApplication::activeModalWidget());
             ASSERT_NE(scale, nullptr);
             scale->GetValueButton(CScaleDlg::IDC_TOP)->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointer<CEQTabView> page = OpenEditor();
        ASSERT_FALSE(page.isNull());
        const std::array<DWORD, 3> recalled = {m_unit->GetDataMan().MemoryRecord(2, band).value, m_unit->GetDataMan().MemoryRecord(2, band + 1).value,
                                               m_unit->GetDataMan().MemoryRecord(2, band + 2).value};
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<CGraphValueDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the value dialog is up";
            dialog->GetEdit()->setText(QStringLiteral("5"));
            m_doc->RecallMemory(2, FALSE, FALSE, FALSE);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialogs went with their editor";
        });
        c.open(page);
        Settle();
        EXPECT_TRUE(page.isNull()) << "the editor went with the recall";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_unit->GetDataMan().MemoryRecord(0, band + i).value, recalled[static_cast<std::size_t>(i)]) << i;
    }
}
