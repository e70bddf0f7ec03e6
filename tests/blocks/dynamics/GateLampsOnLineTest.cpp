// The automix pages' gate lamps in the program on line with the paced simulated unit: a lamp the
// unit lights shows lit, and once the link ends (Disconnect, or the unit given up) the page,
// painted again where it stands, shows it dark.
#include "EditorPacedLineFixture.h"
#include "CAutomixStripView.h"
#include "CCommErrorDlg.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UnitSimConsole.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kInput = 2; // input 3

enum class Page { Channel, GateAll };
enum class LinkEnd { Disconnect, Lost };

struct LampCase
{
    Page page;
    LinkEnd end;
    bool japanese;
};

std::string CaseName(const testing::TestParamInfo<LampCase>& info)
{
    return std::string(info.param.page == Page::Channel ? "AutomixPage" : "GateAllPage") +
           (info.param.end == LinkEnd::Disconnect ? "Disconnected" : "LinkLost") +
           (info.param.japanese ? "Japanese1920" : "English1366");
}

class GateLampsOnLine : public EditorPacedLineTest, public testing::WithParamInterface<LampCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    // The page asked for, shown in the "Contents View" as the user brings it up: the automix
    // block of input 3 clicked in the diagram, and for "Gate All" its tab.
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

    // The lamp as the page paints it now.
    static bool Lit(CAutomixStripView* page, int strip)
    {
        const QImage picture = page->widget()->grab().toImage();
        const QColor middle = picture.pixelColor(page->LampRect(strip).center());
        return middle.red() > 200 && middle.green() < 100;
    }

    void SetOnTheUnit(const std::string& line)
    {
        m_sim->WithResponder([&line](IUnitResponder& r) { UnitSimConsole::Execute(static_cast<UnitSimResponder&>(r).Unit(), line); });
    }

    // Communication > Disconnect, or the unit falling silent and given up with Cancel.
    void EndTheLink(LinkEnd end)
    {
        if (end == LinkEnd::Disconnect) {
            Command(ID_COMM_DISCONNECT);
            return;
        }
        // The error window comes up inside a step of the link, in a loop of its own: the user
        // answers it from there.
        bool asked = false;
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&asked] {
            if (auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget())) {
                asked = true;
                window->reject();
            }
        });
        user.start();
        Silence();
        ASSERT_TRUE(RunUntil([&asked] { return asked; }, 20000)) << "the silent unit is given up";
        ASSERT_TRUE(RunUntil([this] { return !m_doc->IsOnline() && !QApplication::activeModalWidget(); }, 10000));
    }
};

} // namespace

TEST_P(GateLampsOnLine, ALampLitWhenTheLinkEndsIsDarkWhenThePageIsPaintedAgain)
{
    const LampCase c = GetParam();
    CAutomixStripView* page = ShowPage(c.page);
    ASSERT_NE(page, nullptr);
    const int strip = c.page == Page::Channel ? 0 : kInput;

    // Input 3's gate closes on the unit: its lamp lights with the next poll.
    SetOnTheUnit("set " + std::to_string(905 + Layout0853::SysInputLamp(kInput)) + " 0x01000000");
    ASSERT_TRUE(RunUntil([&] { return page->LampState(strip) == 1 && Lit(page, strip); }, 5000)) << "lit on line";
    if (c.page == Page::GateAll)
        EXPECT_FALSE(Lit(page, kInput + 1)) << "its neighbour stays dark";

    EndTheLink(c.end);
    ASSERT_FALSE(m_doc->IsOnline());
    ASSERT_TRUE(page->isVisible()) << "the page was not shown again";
    EXPECT_FALSE(Lit(page, strip)) << "off line every lamp is dark";
}

INSTANTIATE_TEST_SUITE_P(, GateLampsOnLine,
                         testing::Values(LampCase{Page::Channel, LinkEnd::Disconnect, false},
                                         LampCase{Page::GateAll, LinkEnd::Lost, false},
                                         LampCase{Page::GateAll, LinkEnd::Disconnect, true},
                                         LampCase{Page::Channel, LinkEnd::Lost, true}),
                         CaseName);
