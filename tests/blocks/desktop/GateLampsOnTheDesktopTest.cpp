// The automix pages' gate lamps as the X server shows them: the program on line with the paced
// simulated unit, a lamp the unit lights, then the unit falls silent and the user answers
// "Communication Error" with Cancel, clicking it. Within a poll's time the lamp is dark on the
// screen, read from the server's own picture, with no paint asked for by the test.
#include "DesktopLineFixture.h"
#include "CAutomixStripView.h"
#include "CCommErrorDlg.h"
#include "ElementType.h"
#include "Layout0853.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kInput = 2; // input 3

enum class Page { Channel, GateAll };

struct LampCase
{
    Page page;
    bool japanese;
};

class GateLampsOnTheDesktop : public DesktopLineTest, public testing::WithParamInterface<LampCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    CAutomixStripView* ShowPage(Page page)
    {
        ClickBlock(kInput, ET_GATE);
        Settle();
        CAutomixStripView* shown = page == Page::Channel ? static_cast<CAutomixStripView*>(FindPage<CAutomixTabView>())
                                                         : FindPage<CAutomixAllTabView>();
        if (!shown)
            return nullptr;
        m_frame->GetContentsBar()->GetContainer()->setCurrentWidget(shown);
        Settle();
        return shown->isVisible() ? shown : nullptr;
    }

    // The lamp's middle as the server shows it on the screen.
    bool LitOnScreen(CAutomixStripView* page, int strip)
    {
        const QPoint at = page->widget()->mapToGlobal(page->LampRect(strip).center());
        const QImage picture = m_frame->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
        const QColor middle = picture.pixelColor(0, 0);
        return middle.red() > 200 && middle.green() < 100;
    }

    // The unit stops; the user clicks Cancel in the error window, which runs inside a step of
    // the link: the click goes through the server from a timer of that loop.
    void LoseTheLinkAndCancel()
    {
        bool clicked = false;
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&clicked, &user] {
            CCommErrorDlg* window = ShownErrorWindow();
            if (!window)
                return;
            user.stop();
            ClickAnswer(*window, false);
            clicked = true;
        });
        user.start();
        m_sim->Freeze();
        ASSERT_TRUE(RunUntil([&clicked] { return clicked; }, 30000)) << "the silent unit is given up";
        ASSERT_TRUE(RunUntil([this] { return !m_doc->IsOnline() && !QApplication::activeModalWidget(); }, 10000));
        m_sim->Thaw();
    }
};

} // namespace

TEST_P(GateLampsOnTheDesktop, ALampLitWhenTheLinkIsLostIsDarkOnTheScreenWithinAPoll)
{
    const LampCase c = GetParam();
    CAutomixStripView* page = ShowPage(c.page);
    ASSERT_NE(page, nullptr);
    const int strip = c.page == Page::Channel ? 0 : kInput;

    SetOnTheUnit(Layout0853::SysInputLamp(kInput), 0x01000000);
    ASSERT_TRUE(RunUntil([&] { return LitOnScreen(page, strip); }, 5000)) << "lit on line";

    LoseTheLinkAndCancel();
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(RunUntil([&] { return !LitOnScreen(page, strip); }, kOnePollAndSlackMs)) << "off line the lamp is dark on the screen";
    // And it stays dark.
    RunUntil([] { return false; }, kOnePollAndSlackMs);
    EXPECT_FALSE(LitOnScreen(page, strip));
}

INSTANTIATE_TEST_SUITE_P(, GateLampsOnTheDesktop,
                         testing::Values(LampCase{Page::Channel, false}, LampCase{Page::GateAll, false},
                                         LampCase{Page::Channel, true}, LampCase{Page::GateAll, true}),
                         [](const testing::TestParamInfo<LampCase>& info) {
                             return std::string(info.param.page == Page::Channel ? "AutomixPage" : "GateAllPage") +
                                    (info.param.japanese ? "Japanese1920" : "English1366");
                         });
