// The response graphs in the program's own window, beside the crossover's editor. Their labels,
// in both languages, at a laptop's screen and a desk's: the lowest label of the value axis and
// the lowest frequency label, which meet at the plot's lower left corner, stand apart. Their
// cursor read-out, held by the left button.
#include "RunningAppFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CCurveSet.h"
#include "CResponseViewBase.h"
#include "CTabViewBar.h"
#include "CommandIds.h"
#include "EveryEditorUnit.h"
#include "SharedUIFont.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The program with the crossover's editors and their response views open.
class ResponseGraphInFrameTest : public RunningAppTest
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    void SetUp() override { CleanProfileTest::SetUp(); }

    void Start(bool japanese, QSize window)
    {
        StartAppIn(japanese);
        ASSERT_NE(m_frame, nullptr);
        m_frame->setGeometry(QRect(QPoint(0, 0), window));
        ASSERT_TRUE(OpenCrossoverWithResponses(*m_frame, *m_doc));
    }

    static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held = Qt::NoButton)
    {
        if (type == QEvent::MouseButtonPress)
            held |= button;
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
};

struct Setting
{
    bool japanese;
    const char* screen;
    QSize window; // the screen less a panel and the window's title bar
};

class ResponseGraphLabelsTest : public ResponseGraphInFrameTest, public ::testing::WithParamInterface<Setting>
{
protected:
    void SetUp() override
    {
        ResponseGraphInFrameTest::SetUp();
        Start(GetParam().japanese, GetParam().window);
    }
};

// The light ink (the labels' white) inside an area of a picture.
std::optional<QRect> InkIn(const QImage& picture, const QRect& area)
{
    std::optional<QRect> ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) > 140)
                ink = ink ? ink->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

TEST_P(ResponseGraphLabelsTest, TheLowestValueAndFrequencyLabelsStandApart)
{
    const QString where = QString::fromLatin1(GetParam().japanese ? "ja-" : "en-") + QString::fromLatin1(GetParam().screen);
    const QFontMetrics metrics(GetSharedUIFont());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    CMiraTabViewContainer* tabs = m_frame->GetResponseBar()->GetContainer();
    ASSERT_EQ(tabs->count(), 2);
    // Amplitude from -18, phase from -180, group delay from 0: each lowest label at the bottom.
    const struct
    {
        const char* name;
        int command;
    } kinds[] = {{"amplitude", 32890}, {"phase", 32891}, {"group-delay", 32892}};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        auto* view = dynamic_cast<CResponseViewBase*>(tabs->widget(i));
        ASSERT_NE(view, nullptr);
        for (const auto& kind : kinds) {
            const QString what = where + QLatin1Char('-') + tabs->tabText(i) + QLatin1Char('-') + QString::fromLatin1(kind.name);
            SCOPED_TRACE(what.toStdString());
            view->OnDisplayCommand(kind.command);
            QApplication::processEvents();
            CResponseGraphWnd* window = view->GetGraphWnd(0);
            const QImage picture = window->grab().toImage();
            LeavePicture(window, QStringLiteral("response-labels"), what);
            const PlotRect& plot = window->GetGraph()->GetPlotRect();
            // The value labels end left of the plot, the frequency labels lie under it.
            const auto value = InkIn(picture, QRect(0, plot.bottom - 12, plot.left - 1, 30));
            const auto frequency = InkIn(picture, QRect(plot.left - 1, plot.bottom + 1, 30, 16));
            ASSERT_TRUE(value && frequency);
            const int across = frequency->left() - value->right() - 1;
            const int down = frequency->top() - value->bottom() - 1;
            EXPECT_TRUE(across >= blank || down >= 1)
                << "the labels meet: " << across << " pixels between them across, " << down << " down";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResponseGraphLabelsTest,
                         ::testing::Values(Setting{false, "laptop", QSize(1366, 704)}, Setting{false, "desk", QSize(1920, 1016)},
                                           Setting{true, "laptop", QSize(1366, 704)}, Setting{true, "desk", QSize(1920, 1016)}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.japanese ? "Japanese" : "English") + "_" + info.param.screen;
                         });

namespace {

// The read-out of the crossover response's first graph, started by a press on its first curve
// at 1 kHz: the graph's window and where the press was.
CResponseGraphWnd* StartReadOut(CMainFrame& frame, QPoint* at)
{
    CMiraTabViewContainer* tabs = frame.GetResponseBar()->GetContainer();
    auto* view = dynamic_cast<CResponseViewBase*>(tabs->widget(1));
    if (!view)
        return nullptr;
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    CResponseGraphWnd* window = view->GetGraphWnd(0);
    CResponseGraph* graph = window->GetGraph();
    CCurveSet* curve = graph->GetCurves().front();
    const PlotPoint on = graph->ValueToPixel(1000.0, curve->GetResponseValue(1000.0, graph));
    *at = QPoint(on.x, on.y);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(*at), QPointF(window->mapToGlobal(*at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    return graph->GetTrackedCurve() == curve ? window : nullptr;
}

} // namespace

// A second button pressed and let go during the read-out leaves it running: the read-out
// follows the pointer until the left button goes up.
TEST_F(ResponseGraphInFrameTest, TheReadOutLastsUntilTheLeftButtonGoesUp)
{
    Start(false, QSize(1366, 704));
    QPoint on;
    CResponseGraphWnd* window = StartReadOut(*m_frame, &on);
    ASSERT_NE(window, nullptr);
    CResponseGraph* graph = window->GetGraph();
    CCurveSet* curve = graph->GetTrackedCurve();
    Mouse(window, QEvent::MouseButtonPress, on, Qt::RightButton, Qt::LeftButton);
    Mouse(window, QEvent::MouseButtonRelease, on, Qt::RightButton, Qt::LeftButton);
    const int at1400 = graph->ValueToPixel(1400.0, 0.0).x;
    Mouse(window, QEvent::MouseMove, QPoint(at1400, on.y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(graph->GetTrackedCurve(), curve);
    EXPECT_GT(graph->GetCursorFrequency(), 1300.0) << "the read-out follows the pointer";
    Mouse(window, QEvent::MouseButtonRelease, QPoint(at1400, on.y()), Qt::LeftButton);
    EXPECT_EQ(graph->GetTrackedCurve(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the pointer shows again";
}

// The response views put away in the middle of a read-out (View > Response View, with another
// window keeping the focus) end it: brought back, they show no read-out and the pointer.
TEST_F(ResponseGraphInFrameTest, AReadOutEndsWithTheViewsPutAway)
{
    Start(false, QSize(1366, 704));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
    QPoint on;
    CResponseGraphWnd* window = StartReadOut(*m_frame, &on);
    ASSERT_NE(window, nullptr);
    m_frame->OnCommand(ID_VIEW_RESPONSE);
    ASSERT_FALSE(window->isVisible());
    m_frame->OnCommand(ID_VIEW_RESPONSE);
    QApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetGraph()->GetTrackedCurve(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the pointer shows again";
}

// The keyboard moving on during a read-out (Tab to the next control of the page) leaves it
// running: only the left button going up, or another window taking the mouse, ends it.
TEST_F(ResponseGraphInFrameTest, TabDuringAReadOutLeavesItFollowingThePointer)
{
    Start(false, QSize(1366, 704));
    m_frame->activateWindow();
    QApplication::processEvents();
    QPoint on;
    CResponseGraphWnd* window = StartReadOut(*m_frame, &on);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), window);
    CResponseGraph* graph = window->GetGraph();
    CCurveSet* curve = graph->GetTrackedCurve();
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), window) << "Tab takes the keyboard to the next control";
    EXPECT_EQ(graph->GetTrackedCurve(), curve);
    const int at1400 = graph->ValueToPixel(1400.0, 0.0).x;
    Mouse(window, QEvent::MouseMove, QPoint(at1400, on.y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(graph->GetCursorFrequency(), 1300.0) << "the read-out follows the pointer";
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);

    // Another window taking the keyboard and the mouse ends it.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
    window->setFocus();
    m_frame->activateWindow();
    QApplication::processEvents();
    Mouse(window, QEvent::MouseButtonRelease, QPoint(at1400, on.y()), Qt::LeftButton);
    ASSERT_TRUE(StartReadOut(*m_frame, &on));
    elsewhere.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(graph->GetTrackedCurve(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the pointer shows again";
}

// A read-out ends as on a capture loss when the main window is disabled (the link's standby
// window) or a modal window comes up: the graph would hear no release.
TEST_F(ResponseGraphInFrameTest, AReadOutEndsWhenTheWindowIsDisabledOrAModalWindowComesUp)
{
    Start(false, QSize(1366, 704));
    m_frame->activateWindow();
    QApplication::processEvents();
    QPoint on;
    CResponseGraphWnd* window = StartReadOut(*m_frame, &on);
    ASSERT_NE(window, nullptr);
    m_frame->setEnabled(false);
    EXPECT_EQ(window->GetGraph()->GetTrackedCurve(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the pointer shows again";
    m_frame->setEnabled(true);
    QApplication::processEvents();

    ASSERT_EQ(StartReadOut(*m_frame, &on), window);
    QDialog modal(m_frame);
    modal.setModal(true);
    modal.show();
    QApplication::processEvents();
    EXPECT_EQ(window->GetGraph()->GetTrackedCurve(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor) << "the pointer shows again";
}
