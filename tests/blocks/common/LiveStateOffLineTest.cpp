// Every picture of the unit's live state in the main window, in the program on line with the
// paced simulated unit: the page in the "Contents View" (the automix page's gate lamp and gate
// meter, the "Gate All" lamps, the compressor graph's meter, a digital card's status), the
// diagram's level lamp and card alarm lamp, the level monitor's meter and the status bar's
// TX/RX lamps. What the unit sends shows lit on the screen; however the link ends (Disconnect,
// the unit given up with Cancel, a Retry that finds no unit, File > New) the window shows each
// dark, or gone with its bar, within a poll, with no tab changed: a unit given up already while
// the error window asks.
#include "EditorPacedLineFixture.h"
#include "LivePlaces.h"
#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CDynGraphWnd.h"
#include "CFlow0853.h"
#include "CGateGraphWnd.h"
#include "CLevelView.h"
#include "CLevelWnd.h"
#include "CMiraStatusBar.h"
#include "CMod2ch167View.h"
#include "ElementType.h"
#include "Layout0853.h"

#include <QDockWidget>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using L = Layout0853;

constexpr int kInput = 2; // input 3
constexpr int kCardSlot = 2; // slot 3, a digital card: inputs 5 and 6
constexpr int kCardInput = 2 * kCardSlot;

enum class Page { Automix, GateAll, Compressor, Card };

struct EndCase
{
    Page page;
    LinkEnd end;
    bool japanese;
};

std::string CaseName(const testing::TestParamInfo<EndCase>& info)
{
    const char* pages[] = {"AutomixPage", "GateAllPage", "CompressorPage", "CardPage"};
    return pages[static_cast<int>(info.param.page)] + LinkEndName(info.param.end) +
           (info.param.japanese ? "Japanese1920" : "English1366");
}

class LiveStateOffLine : public EditorPacedLineTest, public testing::WithParamInterface<EndCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    // A mic/line card, a line select card and two digital cards in the first four slots.
    void PrepareUnit(CUnitSim& unit) override { unit.SetSlotCodes({1, 3, 9, 10, 7, 7, 7, 7, 7}); }

    // The page asked for, shown in the "Contents View" as the user brings it up: its block
    // clicked in the diagram (input 3's, or the card's), and for "Gate All" its tab.
    QWidget* ShowPage(Page page)
    {
        if (page == Page::Card)
            ClickBlock(kCardSlot, ET_MODULE);
        else
            ClickBlock(kInput, page == Page::Compressor ? ET_INPUT_COMP : ET_GATE);
        Settle();
        QWidget* shown = nullptr;
        switch (page) {
        case Page::Automix: shown = FindPage<CAutomixTabView>(); break;
        case Page::GateAll: shown = FindPage<CAutomixAllTabView>(); break;
        case Page::Compressor: shown = FindPage<CCGTabView2>(); break;
        case Page::Card: shown = FindPage<CMod2ch167TabView>(); break;
        }
        if (!shown)
            return nullptr;
        m_frame->GetContentsBar()->GetContainer()->setCurrentWidget(shown);
        Settle();
        return shown->isVisible() ? shown : nullptr;
    }

    // What the page shows live: input 3's gate lamp and the graph's input meter just above the
    // floor, or the card's status of input 5, red while the unit reports no lock.
    static std::vector<LivePlace> PagePlaces(Page page, QWidget* shown)
    {
        if (page == Page::Card) {
            QLabel* status = static_cast<CMod2ch167TabView*>(shown)->StatusStatic(0);
            return {PixelPlace("the card's status", status, QPoint(2, status->height() / 2), RedLit)};
        }
        if (page == Page::Compressor) {
            CDynGraphWnd* graph = static_cast<CCGTabView2*>(shown)->Graph();
            const TransferPlot& plot = graph->Plot();
            return {PixelPlace("the compressor graph's IN meter", graph, QPoint(plot.Plot().right + 36 + 4, plot.Py(-48.0)), ColourLit)};
        }
        auto* strips = static_cast<CAutomixStripView*>(shown);
        const int strip = page == Page::Automix ? 0 : kInput;
        std::vector<LivePlace> places = {PixelPlace("the Gate Close lamp", strips->widget(), strips->LampRect(strip).center(), RedLit)};
        if (page == Page::Automix) {
            CGateGraphWnd* graph = strips->Graph();
            const TransferPlot& plot = graph->Plot();
            places.push_back(PixelPlace("the gate graph's IN meter", graph, QPoint(plot.Plot().right + 26 + 4, plot.Py(-55.0)), ColourLit));
        }
        return places;
    }

    // Input 3's level lamp in the diagram.
    LivePlace DiagramLamp()
    {
        CFlowView* flow = Flow();
        auto* element = dynamic_cast<CFlow0853*>(flow->GetElement(0));
        const RECT lamp = element->GetInputLampRect(kInput);
        const QPoint scrolled(flow->horizontalScrollBar()->value(), flow->verticalScrollBar()->value());
        return PixelPlace("the diagram's level lamp", flow->viewport(), QPoint(lamp.left + 7, lamp.top + 7) - scrolled, ColourLit);
    }

    // The alarm lamp in the corner of the digital card's slot in the diagram: a dot on the card's
    // face, whose colours the card's selection blends.
    LivePlace DiagramCardLamp()
    {
        CFlowView* flow = Flow();
        const RECT slot = dynamic_cast<CFlow0853*>(flow->GetElement(0))->GetSlotRect(kCardSlot);
        const QPoint scrolled(flow->horizontalScrollBar()->value(), flow->verticalScrollBar()->value());
        const QPoint face = flow->viewport()->mapTo(m_frame, QPoint(slot.right - 20, slot.top + 6) - scrolled);
        return {"the diagram's card alarm lamp", QRect(face, QSize(13, 1)),
                [](const QImage& shown) { return shown.pixelColor(0, 0) != shown.pixelColor(12, 0); }};
    }

    // Input 3's meter in the level monitor, at its foot.
    LivePlace LevelMonitorMeter()
    {
        auto* view = m_frame->LevelMonitorBar()->findChild<CLevelView*>();
        const QRect meter = CLevelWnd::GetMeterRect(0, kInput).translated(view->CellRect(0).topLeft());
        return PixelPlace("the level monitor's meter", view->widget(), QPoint(meter.center().x(), meter.bottom() - 2), ColourLit);
    }

    // The status bar's TX and RX lamps: framed and lettered in the text colour while linked, lit
    // in red or green as frames go and come, all in the palette's grey without a link.
    LivePlace CommLamps()
    {
        auto* pane = m_frame->StatusBar()->findChild<QWidget*>(QStringLiteral("CommPane"));
        const int grey = pane->palette().color(QPalette::Mid).lightness();
        return {"the status bar's TX/RX lamps", QRect(pane->mapTo(m_frame, QPoint(0, 0)), pane->size()), [grey](const QImage& shown) {
                    for (int y = 0; y < shown.height(); ++y)
                        for (int x = 0; x < shown.width(); ++x) {
                            const QColor c = shown.pixelColor(x, y);
                            if (c.lightness() < grey - 40 || ColourLit(c))
                                return true;
                        }
                    return false;
                }};
    }
};

} // namespace

TEST_P(LiveStateOffLine, EveryLampAndMeterLitWhenTheLinkEndsIsDarkOnTheScreenWithinAPoll)
{
    const EndCase c = GetParam();
    QPointer<QWidget> page = ShowPage(c.page);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(m_frame->LevelMonitorBar()->isVisible()) << "the level monitor is shown on line";

    // Input 3's gate closes on the unit while a signal comes in: its lamps and meters light
    // with the next polls.
    SetOnTheUnit(L::SysInputLamp(kInput), 0x01000000);
    SetOnTheUnit(L::SysInputLevel(kInput), LevelWord(-10.0));
    SetOnTheUnit(L::SysInputDynLevel(kInput), LevelWord(-10.0));
    SetOnTheUnit(L::SysModuleStatus(kCardInput), 0x01030000); // no lock, 48 kHz
    std::vector<LivePlace> places = PagePlaces(c.page, page);
    for (LivePlace place : {DiagramLamp(), DiagramCardLamp(), LevelMonitorMeter(), CommLamps()})
        places.push_back(place);
    ASSERT_TRUE(RunUntil([&] { return PlacesShown(m_frame, places, false).empty(); }, 30000))
        << "on line, unlit: " << PlacesShown(m_frame, places, false);
    if (c.page == Page::GateAll) {
        auto* strips = static_cast<CAutomixStripView*>(page.data());
        EXPECT_EQ(PlacesShown(m_frame, {PixelPlace("input 4's lamp", strips->widget(), strips->LampRect(kInput + 1).center(), RedLit)}, true), "")
            << "its neighbour stays dark";
    }

    std::string litWhileAsked;
    EndTheLink(c.end, [&] {
        RunUntil([&] { return PlacesShown(m_frame, places, true).empty(); }, kOnePollAndSlackMs);
        litWhileAsked = PlacesShown(m_frame, places, true);
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(m_doc->IsOnline());
    EXPECT_EQ(litWhileAsked, "") << "still lit on the screen while the error window asks";
    EXPECT_TRUE(RunUntil([&] { return PlacesShown(m_frame, places, true).empty(); }, kOnePollAndSlackMs))
        << "off line, still lit on the screen: " << PlacesShown(m_frame, places, true);
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible()) << "the level monitor goes with the link";
    if (c.end == LinkEnd::FileNew) {
        EXPECT_TRUE(page.isNull() || !page->isVisible()) << "the new document shows no page of the old one";
    } else {
        EXPECT_TRUE(page && page->isVisible()) << "the page stays where it stands";
    }
}

// Each page, each way the link ends, on either desktop.
INSTANTIATE_TEST_SUITE_P(, LiveStateOffLine,
                         testing::Values(EndCase{Page::Automix, LinkEnd::Disconnect, false},
                                         EndCase{Page::Automix, LinkEnd::LostThenCancel, true},
                                         EndCase{Page::Automix, LinkEnd::LostThenRetryFails, false},
                                         EndCase{Page::Automix, LinkEnd::FileNew, true},
                                         EndCase{Page::GateAll, LinkEnd::Disconnect, true},
                                         EndCase{Page::GateAll, LinkEnd::LostThenCancel, false},
                                         EndCase{Page::GateAll, LinkEnd::LostThenRetryFails, true},
                                         EndCase{Page::GateAll, LinkEnd::FileNew, false},
                                         EndCase{Page::Compressor, LinkEnd::Disconnect, false},
                                         EndCase{Page::Compressor, LinkEnd::LostThenCancel, true},
                                         EndCase{Page::Compressor, LinkEnd::LostThenRetryFails, false},
                                         EndCase{Page::Compressor, LinkEnd::FileNew, true},
                                         EndCase{Page::Card, LinkEnd::Disconnect, true},
                                         EndCase{Page::Card, LinkEnd::LostThenCancel, false},
                                         EndCase{Page::Card, LinkEnd::LostThenRetryFails, true},
                                         EndCase{Page::Card, LinkEnd::FileNew, false}),
                         CaseName);
