// The crossover model and manager: edits of band edges and gains, the cross-point markers against
// curves computed outside the program, reset and paste of a group, and undo of a marker drag.
#include "CArchive.h"
#include "CMemFile.h"
#include "CResponseEngine.h"
#include "CUndoHistory.h"
#include "CXoverCrossPoint.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverGainPoint.h"
#include "CXoverGraphPlot.h"
#include "CXoverMan.h"
#include "EQFilterType.h"
#include "GraphUnitFixture.h"
#include "QtTestApp.h"
#include "ResponseGrid.h"
#include "UndoGates.h"

#include <QMenu>
#include <cmath>

namespace {

// The three levels cover the rows from one below to one above the crossing's nearest row, because
// the marker's row may fall on either side.
struct Crossing {
    int ways;
    int upper;        // way i; the marker is that of (i, i - 1)
    double hz;        // where the two curves cross
    int firstRow;     // the grid row below the crossing's nearest row
    double level[3];  // way i's amplitude at rows firstRow .. firstRow + 2
};

// From an independent evaluation of the same biquads (48 kHz, the coefficient formulas of the
// filter classes) with the default edges: 2 ways with 12 dB edges (variable Q, index 0), 3 ways
// with 24 dB edges, 4 ways with 24 dB high-pass and 12 dB low-pass edges.
const Crossing kCrossings[] = {
    {2, 1, 2903.69, 172, {-6.300, -6.042, -5.790}},
    {3, 1, 507.01, 111, {-12.978, -12.500, -12.037}},
    {3, 2, 2862.28, 171, {-13.131, -12.600, -12.083}},
    {4, 1, 158.09, 71, {-8.923, -8.540, -8.172}},
    {4, 2, 1599.59, 151, {-9.039, -8.662, -8.300}},
    {4, 3, 9714.84, 214, {-9.113, -8.624, -8.153}},
};

}  // namespace

// Each test builds one crossover group through Make. The manager is destroyed before the base
// fixture's teardown.
class XoverEditTest : public GraphUnitTest
{
protected:
    void SetUp() override
    {
        // The QApplication must exist before the base setup and before any QMenu is built.
        EnsureQtApp();
        GraphUnitTest::SetUp();
    }
    void TearDown() override
    {
        manager.reset();
        GraphUnitTest::TearDown();
    }

    CXoverMan* Make(int head, int ways, int highPass, int lowPass)
    {
        MakeXoverGroup(head, ways, highPass, lowPass);
        manager = std::make_unique<CXoverMan>(&Store(), 0);
        EXPECT_TRUE(manager->ConfigureGroup(head, 0));
        // Registers the manager as the unit's editor as well as keeping it in the fixture.
        unit->editor = manager.get();
        return manager.get();
    }
    // These return nullptr if the way's point is of another class.
    CXoverFilterPoint* High(int way) { return dynamic_cast<CXoverFilterPoint*>(manager->GetWay(way)->GetHighPassPoint(-1)); }
    CXoverFilterPoint* Low(int way) { return dynamic_cast<CXoverFilterPoint*>(manager->GetWay(way)->GetLowPassPoint(-1)); }
    CXoverGainPoint* Gain(int way) { return dynamic_cast<CXoverGainPoint*>(manager->GetWay(way)->GetThirdPoint(-1)); }
    // No crossover on any output.
    void Clear()
    {
        // Resetting the records of all eight outputs, emptying the undo history and clearing the
        // send flags keeps the next group's snapshots and step counts free of the previous group.
        manager.reset();
        for (int j = 0; j < 8; ++j)
            unit->ResetXoverRecords(j);
        doc.undo.RemoveAll();
        ClearSendFlags();
    }
    // Undo replays the last step into the redo history.
    void Undo() { doc.undo.Replay(&doc.redo); }
    int Steps() { return doc.undo.GetStepCount(); }
    // Frequencies are stored as the bits of a float in a DWORD. bit_cast reads them back exactly,
    // so EXPECT_EQ can compare floats.
    static float Hz(DWORD word) { return std::bit_cast<float>(word); }

    std::unique_ptr<CXoverMan> manager;
};

TEST_F(XoverEditTest, FrequencyKeepsThreeDigitsWithinTheBandAndAnUnchangedValueRecordsNothing)
{
    Make(0, 2, 2, 2);
    CXoverFilterPoint* edge = Low(0);
    // Three significant digits are kept by dropping, not rounding: 99.99 gives 99.9, not 100, and
    // 1234.4 gives 1230. The value is clamped to 20–20000 Hz, so 5 gives 20 and 30000 gives 20000.
    const struct { double typed; float stored; } cases[] = {
        {12345, 12300.0f}, {99.99, 99.9f}, {5, 20.0f}, {30000, 20000.0f}, {1234.4, 1230.0f}};
    for (const auto& c : cases) {
        edge->SetFrequency(c.typed);
        EXPECT_EQ(Hz(Value(L::XoverUpperBand(0))), c.stored) << c.typed;
    }
    EXPECT_TRUE(Rec(L::XoverUpperBand(0)).flags & PRF_SEND);
    const int steps = Steps();
    // Each setter is given the value it already holds. Their return values differ: false, -1, the
    // value itself, or true for SetPolarity. None of them adds an undo step.
    EXPECT_FALSE(edge->SetFrequency(1234.0));
    EXPECT_EQ(edge->SetQIndex(edge->GetQIndex(0, -1)), -1);
    EXPECT_EQ(edge->SetQ2Index(edge->GetQIndex(1, -1)), edge->GetQIndex(1, -1));
    EXPECT_EQ(edge->SetType(edge->GetType(-1)), edge->GetType(-1));
    EXPECT_FALSE(Gain(0)->SetGain(0.0));
    EXPECT_TRUE(Gain(0)->SetPolarity(0));
    EXPECT_EQ(Steps(), steps) << "nothing changed, nothing to undo";
}

TEST_F(XoverEditTest, AStepBelow100HzMovesOneTenthEitherWayFromAStoredEdge)
{
    // The stored float lies a hair off most tenths (80.1 Hz is kept as 80.0999985).
    Make(0, 2, 2, 2);
    CXoverFilterPoint* edge = Low(0);
    // Each case first stores the starting value exactly. The 99.9/100.0 pairs check that the tenth
    // step also works across 100 Hz in both directions.
    const struct { float from; bool up; float to; } cases[] = {
        {80.0f, true, 80.1f}, {80.1f, true, 80.2f}, {35.3f, true, 35.4f}, {21.8f, true, 21.9f},
        {99.9f, true, 100.0f}, {80.1f, false, 80.0f}, {35.4f, false, 35.3f}, {100.0f, false, 99.9f}};
    for (const auto& c : cases) {
        edge->SetFrequency(c.from);
        ASSERT_EQ(Hz(Value(L::XoverUpperBand(0))), c.from);
        EXPECT_TRUE(c.up ? edge->FrequencyUp() : edge->FrequencyDown()) << c.from;
        EXPECT_EQ(Hz(Value(L::XoverUpperBand(0))), c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(XoverEditTest, GainIsClampedInTenthsAndPolarityKeepsTheOtherBits)
{
    Make(0, 2, 1, 1);
    // Low bits 0xA5 stand for other bits that the gain and polarity writes must leave alone.
    Rec(L::XoverSecond(1)).value = 0x000000A5;
    CXoverGainPoint* gain = Gain(1);
    // Gain is stored as signed tenths of a dB in the upper 16 bits and clamped to ±15 dB, so 15.04
    // gives 150 and -20 gives -150.
    const struct { double dB; int tenths; } cases[] = {{15.04, 150}, {-20, -150}, {10.0, 100}, {1.0, 10}, {0.3, 3}};
    for (const auto& c : cases) {
        gain->SetGain(c.dB);
        EXPECT_EQ(static_cast<short>(Value(L::XoverSecond(1)) >> 16), c.tenths) << c.dB;
    }
    // Polarity sets bit 8 only, turning 0xA5 into 0x01A5.
    EXPECT_TRUE(gain->SetPolarity(1));
    EXPECT_EQ(Value(L::XoverSecond(1)) & 0xFFFF, 0x01A5u);
    EXPECT_TRUE(gain->IsInverted(-1));
    EXPECT_LT(gain->GetCoefficients().GetAt(0)->b0, 0.0) << "an inverted way is drawn negated";
}

TEST_F(XoverEditTest, TypeChangeKeepsQ2AndThe12dBFlagGreysTheSteeperTypesInTheMenuOnly)
{
    Make(0, 2, 2, 1);
    CXoverFilterPoint* high = High(1);
    // Q2 is set while the type still uses two stages. Changing to the single-stage type 5 keeps
    // index 23 in word 2, and the second stage becomes a pass-through.
    high->SetQ2Index(23);
    high->SetType(5);
    EXPECT_EQ(high->GetQIndex(1, -1), 23) << "Q2 stays in w2";
    EXPECT_FALSE(high->HasQ2(1, -1));
    EXPECT_EQ(static_cast<CGraphPoint*>(high)->GetCoefClass(1, -1), EQ_THROUGH);
    high->SetType(12);
    // Back on the two-stage type 12, the second stage's Q reads 1.0 from the kept index 23.
    EXPECT_DOUBLE_EQ(high->GetQ(1, -1), 1.0);

    CXoverFilterPoint* low = Low(0); // flag 1: the menu offers 12 dB at most
    QMenu menu;
    ASSERT_TRUE(low->FillTypeMenu(&menu));
    // The menu always lists all 13 types. On a flag-1 edge only types 0 to 5 are enabled, and the
    // current type 5 (the flag-1 default) is checked.
    ASSERT_EQ(menu.actions().size(), 13);
    for (int type = 0; type < 13; ++type)
        EXPECT_EQ(menu.actions()[type]->isEnabled(), type <= 5) << type;
    EXPECT_TRUE(menu.actions()[5]->isChecked());
    // A type set otherwise is stored and computed as it is.
    low->SetType(12);
    EXPECT_EQ(low->GetType(-1), 12);
    EXPECT_EQ(static_cast<CGraphPoint*>(low)->GetCoefClass(1, -1), EQ_LPF12);
}

TEST_F(XoverEditTest, DamagedTypeAndQIndexesReadInsideTheTables)
{
    Make(0, 2, 2, 2);
    // Type 0x7F, Q index 300, Q2 index -7 as a foreign file might hold them.
    Rec(L::XoverUpperBand(0) + 1).value = 300;
    // Word +1 is the Q index, bits 8 to 15 of word +2 the type and its upper 16 bits the Q2 index.
    // The byte 0x80 is -128 when read as signed.
    Rec(L::XoverUpperBand(0) + 2).value = (static_cast<DWORD>(-7 & 0xFFFF) << 16) | (0x7Fu << 8);
    Rec(L::XoverLowerBand(1) + 2).value = 0x80u << 8; // -128
    CXoverFilterPoint* low = Low(0);
    // The records were written directly, so the points are refreshed before they are read.
    low->Refresh(-1);
    High(1)->Refresh(-1);
    // Out-of-range values are clamped to the table ends: 0x7F gives the last type, 12; 300 gives Q
    // index 50; -7 gives Q2 index 0; and -128 gives type 0.
    EXPECT_EQ(low->GetType(-1), 12);
    EXPECT_EQ(low->GetQIndex(0, -1), 50);
    EXPECT_EQ(low->GetQIndex(1, -1), 0);
    EXPECT_DOUBLE_EQ(low->GetQ(0, -1), 2.563);
    EXPECT_DOUBLE_EQ(low->GetQ(1, -1), 0.5);
    EXPECT_EQ(low->GetTypeName(-1), "24 dB Variable-Q");
    EXPECT_EQ(High(1)->GetType(-1), 0);
    QMenu menu;
    ASSERT_TRUE(low->FillQMenu(&menu, FALSE, 0));
    // The clamped Q index, not the stored 300, decides which Q menu item is checked.
    EXPECT_TRUE(menu.actions()[50]->isChecked());
}

TEST_F(XoverEditTest, CrossPointsSitWhereTheDefaultEdgesCross)
{
    // The slope flags per group size match the table's note: {1,1} for 2 ways, {2,2} for 3 and
    // {2,1} for 4. Entries 0 and 1 are unused.
    const int flags[5][2] = {{}, {}, {1, 1}, {2, 2}, {2, 1}};
    for (int ways : {2, 3, 4}) {
        Make(0, ways, flags[ways][0], flags[ways][1]);
        CXoverGraphPlot plot;
        plot.SetManager(manager.get());
        for (const Crossing& c : kCrossings) {
            if (c.ways != ways)
                continue;
            const CXoverCrossPoint* marker = plot.GetCrossPoint(c.upper, c.upper - 1);
            ASSERT_NE(marker, nullptr);
            const double hz = marker->GetFrequency(-1);
            // A frequency error of 0.3% is allowed around the independently computed crossing.
            EXPECT_NEAR(hz, c.hz, c.hz * 0.003) << ways << " ways, way " << c.upper;
            const int row = ResponseGrid::RowOf(hz) - c.firstRow;
            ASSERT_TRUE(row >= 0 && row <= 2) << ways << " ways, way " << c.upper;
            // The marker reads the row's cached step, which lies up to 0.03 dB above a cut.
            EXPECT_NEAR(marker->GetGain(-1), c.level[row], 0.08) << ways << " ways, way " << c.upper;
            // A way above another never shows the pair the other way round.
            EXPECT_EQ(plot.GetCrossPoint(c.upper - 1, c.upper)->GetFrequency(-1), -1.0);
        }
        plot.SetManager(nullptr);
    }
}

TEST_F(XoverEditTest, CrossPointIndexesCoverEveryOrderedPairOnce)
{
    for (int ways = 2; ways <= 4; ++ways) {
        std::vector<bool> seen(ways * (ways - 1), false);
        for (int i = 0; i < ways; ++i) {
            for (int j = 0; j < ways; ++j) {
                if (i == j)
                    continue;
                // Each ordered pair of different ways gets its own index below ways·(ways - 1),
                // and CrossPair maps the index back. Four ways give 12 indexes.
                const int k = CXoverGraphPlot::CrossIndex(i, j, ways);
                ASSERT_TRUE(k >= 0 && k < ways * (ways - 1));
                EXPECT_FALSE(seen[k]);
                seen[k] = true;
                int a = 0, b = 0;
                CXoverGraphPlot::CrossPair(k, ways, &a, &b);
                EXPECT_EQ(a, i);
                EXPECT_EQ(b, j);
            }
        }
    }
}

TEST_F(XoverEditTest, ResetGivesTheDefaultsOfTheGroupSizeAsOneStep)
{
    const float edges[5][4][2] = {{},
                                  {{125, 125}},
                                  {{20, 2900}, {2900, 20000}},
                                  {{20, 500}, {500, 2900}, {2900, 20000}},
                                  {{20, 125}, {125, 1250}, {1250, 8000}, {8000, 20000}}};
    for (int ways = 1; ways <= 4; ++ways) {
        // The group is placed so that it ends on output 7.
        const int head = 8 - ways;
        Make(head, ways, 2, 1);
        // Disturb everything the reset writes.
        for (int k = 0; k < ways; ++k) {
            const int j = head + k;
            // Every word that the reset writes gets a non-default value, including the XoverSecond
            // low byte 0x12, which the reset must keep.
            Store().SetParamWords(L::XoverLowerBand(j), 4, FloatWord(777.0f), 9, (3u << 16) | (7u << 8), 5, 0);
            Store().SetParamWords(L::XoverUpperBand(j), 4, FloatWord(888.0f), 9, 4u << 8, 5, 0);
            Rec(L::XoverSecond(j)).value = (40u << 16) | (1u << 8) | 0x12;
            Rec(L::Delay(j)).value = (300u << 16) | 0x55;
        }
        const std::vector<ParamRecord> before = Snapshot();
        doc.undo.RemoveAll();
        // The reset writes each way's default edges, Q index 0, the default type for its flag (12
        // for flag 2, 5 for flag 1), 0 dB with normal polarity and a zero delay. All of it is
        // recorded as one undo step.
        ASSERT_TRUE(manager->ResetElement(head, 21 + head));
        for (int k = 0; k < ways; ++k) {
            const int j = head + k;
            EXPECT_EQ(Hz(Value(L::XoverLowerBand(j))), edges[ways][k][0]) << ways << " " << k;
            EXPECT_EQ(Hz(Value(L::XoverUpperBand(j))), edges[ways][k][1]) << ways << " " << k;
            EXPECT_EQ(Value(L::XoverLowerBand(j) + 1), 0u);
            EXPECT_EQ(Value(L::XoverLowerBand(j) + 2), 12u << 8) << "flag 2: 24 dB Variable-Q, Q2 index 0";
            EXPECT_EQ(Value(L::XoverUpperBand(j) + 2), 5u << 8) << "flag 1: 12 dB Variable-Q";
            EXPECT_EQ(Value(L::XoverSecond(j)), 0x12u) << "0 dB, normal";
            // The delay's low byte is a step byte to the unit: nothing is left in it.
            EXPECT_EQ(Value(L::Delay(j)), 0u);
            EXPECT_TRUE(Rec(L::Delay(j)).flags & PRF_SEND);
        }
        EXPECT_EQ(Steps(), 1);
        // One undo restores every disturbed record, so the snapshot matches the one taken before
        // the reset.
        Undo();
        EXPECT_TRUE(Differences(before, Snapshot()).empty()) << ways;
        Clear();
    }
}

TEST_F(XoverEditTest, PasteTakesASameSizedGroupWithItsTypesWhateverTheTargetFlags)
{
    Make(0, 2, 2, 2);
    Store().SetParamWords(L::XoverUpperBand(0), 4, FloatWord(2500.0f), 7, (9u << 16) | (12u << 8), 3, 0);
    Store().SetParamWords(L::XoverLowerBand(1), 4, FloatWord(2600.0f), 4, 10u << 8, 0, 0);
    Rec(L::XoverSecond(1)).value = (static_cast<DWORD>(-35 & 0xFFFF) << 16) | (1u << 8);
    Rec(L::Delay(1)).value = 48u << 16;
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        // Serialises the two-way block, with its 24 dB edges, gain and delay, into bytes that are
        // reused for both paste targets.
        Store().WriteBlock(0, 21, ar);
        ar.Flush();
    }
    const std::vector<BYTE> block = file.Detach();

    // Onto a three-way group: refused, nothing written, no step.
    Clear();
    Make(0, 3, 1, 1);
    const std::vector<ParamRecord> three = Snapshot();
    {
        CMemFile in(block);
        CArchive ar(in, CArchive::load);
        // The block holds two ways, so a three-way target refuses it before writing anything.
        EXPECT_FALSE(manager->PasteElement(0, 21, ar, 0));
    }
    EXPECT_TRUE(Differences(three, Snapshot()).empty());
    EXPECT_TRUE(doc.undo.IsEmpty());

    // Onto a two-way group whose edges allow 12 dB only.
    Clear();
    Make(0, 2, 1, 1);
    const std::vector<ParamRecord> two = Snapshot();
    {
        CMemFile in(block);
        CArchive ar(in, CArchive::load);
        // The pasted words are taken whole, including type 12 on an edge whose flag allows only 12
        // dB. The target's own slope flags in the head word stay.
        EXPECT_TRUE(manager->PasteElement(0, 21, ar, 0));
    }
    EXPECT_EQ(Hz(Value(L::XoverUpperBand(0))), 2500.0f);
    EXPECT_EQ(Value(L::XoverUpperBand(0) + 1), 7u);
    EXPECT_EQ(Value(L::XoverUpperBand(0) + 2), (9u << 16) | (12u << 8)) << "24 dB Variable-Q on a 12 dB edge";
    EXPECT_EQ(Value(L::XoverLowerBand(1) + 2), 10u << 8);
    EXPECT_EQ(Value(L::XoverHead(0)) >> 16, 0x0101u) << "the target's slope flags stay";
    // -35 tenths of a dB reads as -3.5 dB.
    EXPECT_NEAR(Gain(1)->GetGain(-1), -3.5, 1e-9);
    EXPECT_EQ(Value(L::Delay(1)), 48u << 16);
    EXPECT_EQ(Low(0)->GetType(-1), 12) << "the points read the pasted records";
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_TRUE(Differences(two, Snapshot()).empty());
}

TEST_F(XoverEditTest, DraggingACrossPointMovesBothEdgesKeepingTheirRatioAsOneStep)
{
    Make(0, 2, 1, 1);
    CXoverGraphPlot plot;
    plot.SetManager(manager.get());
    // Layout places the plot, so that values and pixels map onto each other for the drag.
    plot.Layout(nullptr, {30, 8, 630, 308});
    const CXoverCrossPoint* marker = plot.GetCrossPoint(1, 0);
    ASSERT_NE(marker->GetFrequency(-1), -1.0);
    const std::vector<ParamRecord> before = Snapshot();
    // Both edges sit on the crossing too; the marker's wider ring is what the user takes.
    PlotPoint at = plot.ValueToPixel(marker->GetFrequency(-1), marker->GetGain(-1));
    // Pressing 10 pixels below the marker stays inside its ring but away from the edge points,
    // which sit on the same crossing.
    at.y += 10;
    ASSERT_NE(plot.OnLButtonDown(0, at.x, at.y), 0);
    plot.OnMouseMove(0, at.x, at.y + 20); // up and down changes nothing
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
    for (int dx = 1; dx <= 10; ++dx)
        plot.OnMouseMove(0, at.x - dx, at.y + 20);
    plot.OnLButtonUp(0, at.x - 10, at.y + 20);
    const float low = Hz(Value(L::XoverUpperBand(0)));
    EXPECT_LT(low, 2900.0f);
    EXPECT_EQ(Hz(Value(L::XoverLowerBand(1))), low) << "equal frequencies stay equal";
    EXPECT_EQ(Steps(), 1);
    // The drag records its one step and sets undo recording back on when the button is released.
    EXPECT_TRUE(g_bRecordUndo);
    EXPECT_NEAR(plot.GetCrossPoint(1, 0)->GetFrequency(-1), low, low * 0.01) << "the marker follows";
    Undo();
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
    plot.SetManager(nullptr);
}

TEST_F(XoverEditTest, TheSumOfTwoSecondOrderWaysIsFlatWithTheUpperWayInvertedAndNotchedWithout)
{
    // Q 0.5 on both edges at 2900 Hz: the textbook pair whose sum is an all-pass when one way is
    // inverted and cancels at the crossing when neither is.
    Make(0, 2, 1, 1);
    // ClearResponse zeroes the sum before the ways' responses are added, so the result is the sum
    // of the two engines alone.
    const auto sumAt = [this](double hz) {
        CResponseEngine sum;
        sum.ClearResponse();
        for (int way = 0; way < 2; ++way)
            sum.AddResponse(*manager->GetWay(way)->GetEngine());
        return sum.GetMagnitudeAt(hz);
    };
    // With both ways in phase, the sum falls below -20 dB at the crossing. With the upper way
    // inverted, it stays within 0.2 dB of flat from 1000 to 5000 Hz.
    EXPECT_LT(sumAt(2900.0), -20.0);
    Gain(1)->SetPolarity(1);
    for (double hz : {1000.0, 2900.0, 5000.0})
        EXPECT_NEAR(sumAt(hz), 0.0, 0.2) << hz;
}

TEST_F(XoverEditTest, DraggingTheQ2HandleStepsQ2AloneAsOneStep)
{
    Make(0, 2, 2, 2);
    CXoverGraphPlot plot;
    plot.SetManager(manager.get());
    plot.Layout(nullptr, {30, 8, 630, 308});
    // With high-pass flag 2, the default type is the two-stage 24 dB Variable-Q, which shows a Q2
    // handle once the point is selected.
    CXoverFilterPoint* edge = High(1); // 24 dB Variable-Q
    plot.SelectPoint(edge);
    const PlotRect& handle = edge->GetQ2HandleRect();
    const PlotPoint at{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    // The centre of the handle rectangle hits the Q2 handle, and pressing there starts a Q2 drag.
    ASSERT_EQ(edge->HitTest(at), GP_HIT_Q2);
    ASSERT_NE(plot.OnLButtonDown(0, at.x, at.y), 0);
    EXPECT_EQ(plot.GetDragMode(), GP_HIT_Q2);
    double hz = 0.0, value = 0.0;
    plot.PixelToValue(at.x, at.y, &hz, &value);
    // Moves the pointer up by 2 on the value axis, then one more pixel, so the drag crosses
    // several Q2 steps before release.
    const PlotPoint up = plot.ValueToPixel(hz, value + 2.0);
    plot.OnMouseMove(0, at.x, up.y);
    plot.OnMouseMove(0, at.x, up.y - 1);
    plot.OnLButtonUp(0, at.x, up.y - 1);
    EXPECT_GE(edge->GetQIndex(1, -1), 10) << "eight steps a dB";
    EXPECT_EQ(edge->GetQIndex(0, -1), 0) << "Q stays";
    EXPECT_EQ(Steps(), 1);
    // One undo takes Q2 back to index 0.
    Undo();
    EXPECT_EQ(edge->GetQIndex(1, -1), 0);
    plot.SetManager(nullptr);
}

TEST_F(XoverEditTest, PlugInsReadEachOutputsEdgeGainAndPolarityTexts)
{
    // The group covers outputs 2 and 3, and way 1, output 3, is inverted.
    Make(2, 2, 0, 1); // no high-pass edges; 12 dB low-pass edges
    Gain(1)->SetPolarity(1);
    IXoverBlockInfo* info = manager.get();
    std::string text;
    const struct {
        // Pointer-to-member entries let one loop read both the high-pass and the low-pass texts.
        int (IXoverBlockInfo::*read)(int, int, int, std::string*);
        int output, kind;
        const char* expected;
    } edges[] = {
        {&IXoverBlockInfo::GetLowPassText, 2, 0, "LPF"},
        {&IXoverBlockInfo::GetLowPassText, 2, 1, "12 dB Variable-Q"},
        {&IXoverBlockInfo::GetLowPassText, 2, 2, "2.90k"},
        {&IXoverBlockInfo::GetLowPassText, 2, 3, "0.500"},
        {&IXoverBlockInfo::GetLowPassText, 2, 4, "-----"},
        {&IXoverBlockInfo::GetHighPassText, 2, 0, "-----"}, // the way has no high-pass edge
        {&IXoverBlockInfo::GetLowPassText, 5, 0, "-----"},  // not an output of the group
    };
    for (const auto& e : edges) {
        // Kind 0 is the class, 1 the type name, 2 the frequency, 3 the Q and 4 nothing. Every read
        // returns 0, including those that give "-----" for a missing edge or an output outside the
        // group.
        EXPECT_EQ((info->*e.read)(e.output, e.kind, 0, &text), 0);
        EXPECT_EQ(text, e.expected) << e.output << " " << e.kind;
    }
    EXPECT_EQ(info->GetPolarityText(3, 0, &text), 0);
    EXPECT_EQ(text, "Inverse");
    EXPECT_EQ(info->GetGainText(3, 0, &text), 0);
    // The gain text comes from the same formatting as the gain point's own GetGainText(0).
    EXPECT_EQ(text, Gain(1)->GetGainText(0));
}
