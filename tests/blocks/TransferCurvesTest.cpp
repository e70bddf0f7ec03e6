/*
 * Tests the transfer-curve graphs of the gate and the compressor, and the TransferPlot that maps
 * dB to pixels for both. FakeGraph implements ITransferGraph with a plot laid out at 300 × 230 and
 * counts redraw requests. The fixtures attach it to channel 2's gate curve of an automix manager,
 * or to channel 1 of a compressor manager, and update it once. Drags and clicks are given as plot
 * pixels. The tests read back the resulting parameters, the drawn segments, the values sent to the
 * unit and the meter levels taken from system records.
 */
#include "BlockSupport.h"
#include "UserMessages.h"
#include "BlockTestSupport.h"
#include "CAutomixMan.h"
#include "CCompMan.h"
#include "CGateCurve.h"
#include "DataManFixture.h"
#include "TransferPlot.h"

#include <cmath>

namespace {

using L = Layout0853;

// A graph window of the editors' size: 300 x 230 pixels.
struct FakeGraph : ITransferGraph
{
    // Laid out at construction, so the curve has a sized plot before its first Update.
    FakeGraph() { plot.Layout({0, 0, 300, 230}); }
    const TransferPlot& Plot() const override { return plot; }
    // Counts each redraw request.
    void InvalidateGraph() override { ++invalidated; }
    TransferPlot plot;
    int invalidated = 0;
};

struct GateFixture : BlockFixture
{
    GateFixture() : automix(&Store(), 0)
    {
        automix.Configure();
        curve = automix.GetGateCurve(2);
        curve->AttachGraph(&graph);
        curve->Update();
    }
    CAutomixMan automix;
    CGateCurve* curve = nullptr;
    FakeGraph graph;
};

struct CompressorFixture : BlockFixture
{
    CompressorFixture() : comp(&Store(), 0)
    {
        comp.Configure(FALSE);
        channel = comp.GetDynChannel(1);
        channel->AttachGraph(&graph);
        channel->Update();
    }
    CCompMan comp;
    CDynChannel* channel = nullptr;
    FakeGraph graph;
};

} // namespace

TEST(TransferPlot, TheEditorsWindowGivesItsSquarePlotAndTheRangeReachesBothEdges)
{
    TransferPlot plot;
    plot.Layout({0, 0, 300, 230});
    // The plot is a 194 × 194 pixel square from (20, 16) to (214, 210), which leaves room for
    // labels on the left and below.
    EXPECT_EQ(plot.Plot(), (PixelRect{20, 16, 214, 210}));
    // -75 dB maps to the bottom-left corner and 20.1 dB to the top-right, so the range reaches
    // both edges.
    EXPECT_EQ(plot.DbToPoint(-75.0, -75.0), (PixelPoint{20, 210}));
    EXPECT_EQ(plot.DbToPoint(20.1, 20.1), (PixelPoint{214, 16}));
    // Levels beyond the range are clamped to the right and bottom edges.
    EXPECT_EQ(plot.DbToPoint(TransferPlot::kRightEdge * 2, TransferPlot::kBottomEdge * 2), (PixelPoint{214, 210}));
    double x = 0.0, y = 0.0;
    // The inverse mapping of the top-right pixel gives 20.1 dB on both axes.
    plot.PointToDb(214, 16, &x, &y);
    EXPECT_DOUBLE_EQ(x, 20.1);
    EXPECT_DOUBLE_EQ(y, 20.1);
    // The grid lists 0 and the levels above it first, then the negative levels downward.
    EXPECT_EQ(TransferPlot::GridValues(), (std::vector<double>{0, 10, 20, -10, -20, -30, -40, -50, -60, -70}));
    // Horizontal labels sit in the 16-pixel strip below the plot.
    EXPECT_EQ(plot.HorizontalLabels(), (PixelRect{20, 214, 214, 230}));

    TransferPlot empty; // not laid out yet: no division by an empty plot
    // Without a layout the plot has zero size, and PointToDb returns kMinDb instead of dividing by
    // it.
    empty.PointToDb(5, 5, &x, &y);
    EXPECT_DOUBLE_EQ(x, TransferPlot::kMinDb);
}

TEST(TransferPlot, MeterBarsColourTheirLevelFromTheTop)
{
    TransferPlot plot;
    plot.Layout({0, 0, 300, 230});
    using C = TransferPlot::MeterColour;
    // Collects the colour of each bar part from the top down, with -60 as the second argument.
    auto colours = [&](double dB) {
        std::vector<C> out;
        for (const auto& part : plot.MeterBar(dB, -60.0))
            out.push_back(part.colour);
        return out;
    };
    // At 19 dB the bar is black above the level, then red, orange and green. At 5 dB the red part
    // is gone, at -20 dB only green remains, and below the range only black is left.
    EXPECT_EQ(colours(19.0), (std::vector<C>{C::Black, C::Red, C::Orange, C::Green}));
    EXPECT_EQ(colours(5.0), (std::vector<C>{C::Black, C::Orange, C::Green}));
    EXPECT_EQ(colours(-20.0), (std::vector<C>{C::Black, C::Green}));
    EXPECT_EQ(colours(-100.0), (std::vector<C>{C::Black}));
    // The first coloured part begins at the pixel of the level itself.
    EXPECT_EQ(plot.MeterBar(19.0, -60.0)[1].top, plot.Py(19.0));
}

TEST_F(GateFixture, ADragSetsTheLargerLevelAsThresholdWithinItsLimits)
{
    struct Step { double in, out; int threshold; };
    // Each step drags to (in, out). The threshold is the larger of the two, truncated toward zero,
    // so -20 and -10.3 give -10. It does not go below -50, so -70 gives -50.
    for (const Step& s : {Step{-20, -10.3, -10}, Step{-30.7, -40, -30}, Step{-70, -70, -50}, Step{20, 5, 20}}) {
        const PixelPoint at = graph.plot.DbToPoint(s.in, s.out);
        curve->Drag(at.x, at.y);
        EXPECT_EQ(curve->GetThreshold(), s.threshold) << s.in << " " << s.out;
    }
    EXPECT_EQ(curve->HandlePoint(), graph.plot.DbToPoint(20, 20)) << "the handle follows the threshold";
    // A hit 9 pixels from the handle selects it; one at 11 pixels does not.
    EXPECT_EQ(curve->HitTest(curve->HandlePoint().x + 9, curve->HandlePoint().y), 0);
    EXPECT_EQ(curve->HitTest(curve->HandlePoint().x + 11, curve->HandlePoint().y), -1);
}

TEST_F(GateFixture, TheDepthDecidesWhetherTheClosedGateIsDrawn)
{
    automix.SetGateThreshold(2, -30);
    automix.SetGateHysteresis(2, 5);
    automix.SetGateDepth(2, -70);
    curve->Recalc();
    const int bottom = graph.plot.Plot().bottom;
    std::vector<CGateCurve::Segment> lines = curve->Lines();
    // With depth -70 the closed gate is not drawn: there are four segments, and the last two drop
    // to the plot's bottom.
    ASSERT_EQ(lines.size(), 4u) << "closed off: no closed line";
    EXPECT_EQ(lines[2].to.y, bottom);
    EXPECT_EQ(lines[3].to.y, bottom);

    automix.SetGateDepth(2, -20);
    curve->Recalc();
    lines = curve->Lines();
    ASSERT_EQ(lines.size(), 5u);
    // With depth -20 a fifth, closed line appears. It starts at T + H = -30 + 5 = -25 on the input
    // axis and at -25 - 20 = -45 on the output axis.
    EXPECT_EQ(lines[4].from, (PixelPoint{graph.plot.Px(-25), graph.plot.Py(-45)}));

    // T + H beyond the plot: no vertical there, the closed line starts at the right edge.
    automix.SetGateThreshold(2, 20);
    curve->Recalc();
    lines = curve->Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Threshold 20 puts T + H at 25, past the plot, so the closed line starts at the right edge.
    EXPECT_EQ(lines[3].from, (PixelPoint{graph.plot.Plot().right, graph.plot.Py(0.0)}));
}

TEST_F(GateFixture, ADragSendsTheThresholdAndLeavesTheLinkedPartnersForTheNextSend)
{
    LinkInputPair(2);
    // The partner's word has threshold -40 in the high half and hysteresis 6 in the low half.
    SetValue(L::Gate(3), (static_cast<DWORD>(-40 & 0xFFFF) << 16) | 6); // the partner's hysteresis: 6 dB
    automix.AddView(&view);
    ClearSendFlags();
    // OnlineLog records each exchange with the unit made during the drag.
    OnlineLog log(*this);
    const PixelPoint at = graph.plot.DbToPoint(-20, -10.3);
    EXPECT_TRUE(curve->Drag(at.x, at.y));

    ASSERT_EQ(log.exchanges.size(), 1u);
    std::vector<int> sent;
    for (const auto& entry : log.exchanges[0])
        sent.push_back(entry.first);
    // The drag sends only the dragged channel's gate record, in a single exchange.
    EXPECT_EQ(sent, (std::vector<int>{L::Gate(2)})) << "the channel's gate run alone";
    EXPECT_EQ(automix.GetGateThreshold(3, -1), -10);
    EXPECT_EQ(automix.GetGateHysteresis(3, -1), 6) << "only the threshold is the partner's";
    // The partner is only marked, so it goes out with the next send.
    EXPECT_TRUE(IsMarkedForSending(L::Gate(3)));
    EXPECT_FALSE(ViewGot({UM_VALUESCHANGED, 0, 0})) << "the gate page follows the drag itself";
    // The whole drag, partner copy included, is one undo step.
    EXPECT_EQ(UndoSteps(), 1);
}

// The gate meters read the unit while the link is open, also before the session runs (while the
// two sides are compared), and rest once it is closed.
TEST_F(GateFixture, MetersReadUnsignedWordsWhileTheLinkIsOpenAndRestOffLine)
{
    Store().SystemRecord(25 + 2).value = 0x80000000u; // full scale
    Store().SystemRecord(244 + 2).value = 0x40000000u; // half gain
    // With no connection the meter rests at -100 dB.
    EXPECT_DOUBLE_EQ(curve->GetLevel(2, true), -100.0) << "off line";
    unit.unit->SetOnlineState(1);
    // Online state 1 without a connected document still reads -100.
    EXPECT_DOUBLE_EQ(curve->GetLevel(2, true), -100.0) << "a session without its link";
    unit.unit->SetOnlineState(0);
    unit.document.connected = TRUE;
    // The word 0x80000000 reads as +20 dB, so it is read unsigned.
    EXPECT_NEAR(curve->GetLevel(2, true), 20.0, 1e-9);
    // Half gain lowers the second reading by 20·log10(2) ≈ 6.0206 dB.
    EXPECT_NEAR(curve->GetLevel(2, false), 20.0 - 6.0206, 1e-4);
    Store().SystemRecord(244 + 2).value = 0;
    // A gain word of 0 floors at -100 dB, which gives 20 - 100.
    EXPECT_NEAR(curve->GetLevel(2, false), 20.0 - 100.0, 1e-9);
    unit.document.connected = FALSE;
    EXPECT_DOUBLE_EQ(curve->GetLevel(2, true), -100.0) << "the link closed";
}

TEST_F(CompressorFixture, ClicksOnEmptyPlotTakeTheKneeBelowTheThresholdElseTheRatioHandle)
{
    comp.SetThreshold(1, -10);
    channel->Recalc();
    const TransferPlot& p = graph.plot;
    // With the threshold at -10, a click at input -40 lies below it and takes the knee.
    EXPECT_EQ(channel->HandleForClick(p.Px(-40), p.Py(-60)), CDynChannel::kKnee);
    EXPECT_EQ(channel->HandleForClick(p.Px(-72), p.Py(-60)), CDynChannel::kRatio) << "below -70 dB";
    // A click above the threshold takes the ratio handle.
    EXPECT_EQ(channel->HandleForClick(p.Px(5), p.Py(-60)), CDynChannel::kRatio);
    EXPECT_EQ(channel->HitTest(channel->Knee().x, channel->Knee().y), CDynChannel::kKnee);
    comp.SetMode(1, CCompMan::kModeLeveler);
    channel->Recalc();
    // The leveler's ratio area hits nothing, because a leveler has no ratio handle.
    EXPECT_EQ(channel->HandleForClick(p.Px(5), p.Py(-60)), CDynChannel::kKnee) << "a leveler has only its knee";
    EXPECT_EQ(channel->HitTest(channel->RatioRect().left, channel->End().y), CDynChannel::kNone);
}

TEST_F(CompressorFixture, DragsSetThresholdAndRatioAndOneUndoTakesTheDragBack)
{
    comp.SetThreshold(1, -10);
    const int before = UndoSteps();
    const TransferPlot& p = graph.plot;
    channel->Drag(CDynChannel::kKnee, p.Px(-10.7), p.Py(-30));
    EXPECT_EQ(comp.GetThreshold(1, -1), -10) << "the larger level, truncated toward zero";
    channel->Drag(CDynChannel::kKnee, p.Px(-4.2), p.Py(-30));
    EXPECT_EQ(comp.GetThreshold(1, -1), -4);

    channel->Drag(CDynChannel::kRatio, p.Plot().right, p.Py(-3.9));
    // Dragging to the right edge just above the new threshold of -4 gives ratio code 7.
    EXPECT_EQ(comp.GetRatio(1, -1), 7) << "just above the threshold: infinite";
    channel->Drag(CDynChannel::kRatio, p.Plot().right, p.Plot().top);
    EXPECT_EQ(comp.GetRatio(1, -1), 0) << "top right: 1:1";
    // The curve's end point follows the drag to the top of the plot.
    EXPECT_EQ(channel->End().y, p.Plot().top);
    EXPECT_GT(UndoSteps(), before);
}

TEST_F(CompressorFixture, TheMakeUpLineRunsAboveTheCurveOnlyWithGain)
{
    // With no gain there is no make-up line.
    EXPECT_TRUE(channel->MakeUpLines().empty());
    comp.SetGain(1, 6);
    channel->Recalc();
    const auto main = channel->CurveLines();
    const auto raised = channel->MakeUpLines();
    ASSERT_EQ(raised.size(), 2u);
    // The offset is the pixel height of 6 dB measured at the threshold.
    const int offset = graph.plot.Py(comp.GetThreshold(1, -1)) - graph.plot.Py(comp.GetThreshold(1, -1) + 6);
    EXPECT_GT(offset, 0);
    // Each make-up segment is the curve segment moved up by that offset.
    EXPECT_EQ(raised[1].from.y, main[1].from.y - offset);
    EXPECT_EQ(raised[1].to.y, main[1].to.y - offset);
}

TEST_F(CompressorFixture, MetersReadTheReductionAsUnsignedAndRestOffLine)
{
    // Off line, the reduction meter rests at 100.
    EXPECT_DOUBLE_EQ(channel->GetGainReduction(), 100.0);
    // For the compressor meter, online state 1 alone is enough.
    unit.unit->SetOnlineState(1);
    Store().SystemRecord(79 + 1).value = 0x80000000u; // 0x8000: no reduction
    EXPECT_NEAR(channel->GetGainReduction(), 0.0, 1e-12);
    Store().SystemRecord(79 + 1).value = 0x40000000u;
    // 0x40000000, half of 0x80000000, reads as 6.0206 dB of reduction.
    EXPECT_NEAR(channel->GetGainReduction(), 6.0206, 1e-4);
    Store().SystemRecord(236 + 1).value = 0x80000000u;
    // With the reduction word still at 0x40000000, a full-scale output word reads 20 - 6.0206 dB.
    EXPECT_NEAR(channel->GetOutputLevel(), 20.0 - 6.0206, 1e-4);
    unit.unit->SetOnlineState(0);
}
