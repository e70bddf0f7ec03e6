// Paging through the flow diagram with its scroll bar in the program's own window, in English and
// in Japanese, on a laptop's and a desk's screen.
#include "RunningAppFixture.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Setting
{
    bool japanese;
    QSize window;
};

void PrintTo(const Setting& setting, std::ostream* out)
{
    *out << (setting.japanese ? "Japanese " : "English ") << setting.window.width();
}

class FlowPaging : public RunningAppTest, public ::testing::WithParamInterface<Setting>
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        StartAppIn(GetParam().japanese);
        ASSERT_FALSE(HasFatalFailure());
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), GetParam().window));
        m_frame->show();
        ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
        QApplication::processEvents();
    }

    // A click on the scroll bar's track beside its handle, after it (below) or before it (above).
    static void ClickTrack(QScrollBar* bar, bool after)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect track = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         after ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage, bar);
        ASSERT_FALSE(track.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, track.center());
    }
};

// A pane lower than the diagram pages by a tenth of the diagram, not by its own height.
TEST_P(FlowPaging, TheScrollBarPagesByATenthOfTheDiagram)
{
    CMiraSplitterWnd* splitter = m_frame->SubFrame()->GetSplitter();
    ASSERT_TRUE(splitter->SplitRowAt(200)) << "a top pane lower than the diagram";
    QApplication::processEvents();
    auto* top = qobject_cast<CFlowView*>(splitter->GetPane(0));
    ASSERT_NE(top, nullptr);
    QScrollBar* bar = top->verticalScrollBar();
    const int page = CFlow0853::kHeight / 10;
    ASSERT_GT(bar->maximum(), 2 * page) << "the pane shows part of the diagram";
    EXPECT_GT(bar->pageStep(), page) << "the handle shows the part the pane shows";
    ClickTrack(bar, true);
    EXPECT_EQ(bar->value(), page);
    ClickTrack(bar, true);
    EXPECT_EQ(bar->value(), 2 * page);
    ClickTrack(bar, false);
    EXPECT_EQ(bar->value(), page);
}

INSTANTIATE_TEST_SUITE_P(Screens, FlowPaging,
                         ::testing::Values(Setting{false, QSize(1366, 768)}, Setting{true, QSize(1366, 768)},
                                           Setting{false, QSize(1920, 1080)}, Setting{true, QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.japanese ? "Japanese" : "English") + "_" +
                                    std::to_string(info.param.window.width());
                         });

} // namespace
