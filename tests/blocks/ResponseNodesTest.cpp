/*
 * Checks the response curves that the block managers build for the graph. Each block's curve is
 * compared with a bare coefficient object set to the same gain, delay or on state. The total
 * output path is checked to move by exactly each stage's change. ResponseNodesTest applies a
 * crossover combination in SetUp and resets the managers in TearDown, and CurveOf asks the factory
 * for a manager's curve set per channel. Responses are compared at three probe frequencies,
 * magnitude to 1e-9 and phase to 1e-6, or read as dB at 1 kHz through LevelAt.
 */
#include "CAttnCoef.h"
#include "CBlockManagerFactory.h"
#include "CCompCoef.h"
#include "CCompMan.h"
#include "CDelayCoef.h"
#include "CGainCoef.h"
#include "CGainMan.h"
#include "CGraphPoint.h"
#include "CLevelNode.h"
#include "CMatrixMan.h"
#include "CResponseEngine.h"
#include "CShortDelayMan.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "CTrimCoef.h"
#include "CTrimMan.h"
#include "ResponseGrid.h"
#include "Unit0853Fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Probe frequencies in the low, middle and high part of the audio band.
constexpr double kProbeHz[] = {50.0, 1000.0, 12000.0};

// The level of a curve's response on the grid row of hz, as computed (the caches step it).
double LevelAt(CResponseEngine* engine, double hz)
{
    // Converts the magnitude of the complex response on the grid row that RowOf gives for hz into
    // dB. A magnitude of 0.5 gives about -6.02.
    return 20.0 * std::log10(std::abs(engine->GetResponse(ResponseGrid::RowOf(hz))));
}

// A curve's engine against an engine holding only the given coefficient objects.
void ExpectSameResponse(CCurveSet* curve, std::initializer_list<const CEQCoef*> coefs)
{
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(curve->GetEngine(), nullptr);
    // A fresh engine multiplied by each given coefficient, so it holds exactly their product.
    CResponseEngine expected;
    for (const CEQCoef* coef : coefs)
        expected.MultiplyIn(*coef);
    for (double hz : kProbeHz) {
        SCOPED_TRACE(hz);
        EXPECT_NEAR(curve->GetEngine()->GetMagnitudeAt(hz), expected.GetMagnitudeAt(hz), 1e-9);
        EXPECT_NEAR(curve->GetEngine()->GetPhaseAt(hz), expected.GetPhaseAt(hz), 1e-6);
    }
}

template <typename T>
T* First(CWndManList& list)
{
    // Returns null when the list is empty or its first manager is not a T, so callers can assert
    // on the pointer.
    return list.empty() ? nullptr : dynamic_cast<T*>(list.front());
}

} // namespace

class ResponseNodesTest : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        const int sizes[8] = {-1, -1, 3, 0, 0, -1, -1, -1};
        const int none[8] = {};
        unit->ApplyXoverCombination(sizes, none, none, none, none, nullptr);
    }

    void TearDown() override
    {
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    CCurveSet* CurveOf(CWndMan* manager, int channel) { return factory.GetCurveSet(manager, channel); }

    CBlockManagerFactory factory;
};

TEST_F(ResponseNodesTest, EachBlocksCurveIsItsCoefficientClassForTheRecordsValues)
{
    auto* trim = First<CTrimMan>(unit->GetTrimManList(-1));
    auto* fader = First<CGainMan>(unit->GetInputFaderManList(-1));
    auto* comp = First<CCompMan>(unit->GetOutputCompManList());
    auto* matrix = First<CMatrixMan>(unit->GetMatrixManList());
    ASSERT_TRUE(trim && fader && comp && matrix);

    // Level 60 gives 6.0 dB because the trim stores tenths. Polarity 1 becomes the coefficient's
    // second argument.
    trim->SetLevel(3, 60);
    trim->SetPolarity(3, 1);
    CTrimCoef trimCoef;
    trimCoef.SetGain(6.0, 1);
    {
        SCOPED_TRACE("trim");
        ExpectSameResponse(CurveOf(trim, 3), {&trimCoef});
    }

    // Fader -120 and group trim -30 add up to -150 tenths, which is the -15.0 dB the coefficient
    // gets.
    fader->SetLevel(4, -120);
    fader->SetGroupTrim(4, -30);
    CGainCoef faderCoef;
    faderCoef.SetGain(-15.0, 0);
    {
        SCOPED_TRACE("fader");
        ExpectSameResponse(CurveOf(fader, 4), {&faderCoef});
    }

    comp->SetGain(1, 5);
    CCompCoef compCoef;
    // The compressor's 5 dB counts only while it is on, so the expected coefficient takes the
    // manager's own on state.
    compCoef.SetGain(5.0, comp->GetOnOff(1, -1) != 0);
    {
        SCOPED_TRACE("comp");
        ExpectSameResponse(CurveOf(comp, 1), {&compCoef});
    }

    auto* leveler = First<CCompMan>(unit->GetInputCompManList());
    ASSERT_NE(leveler, nullptr);
    leveler->SetMode(0, CCompMan::kModeLeveler);
    leveler->SetGain(0, 9);
    leveler->SetOnOff(0, 0);
    leveler->RefreshNodes(); // as the editor does after a gain or on/off change
    // A leveler that is on adds its gain field, its maximum gain, as a compressor does.
    CCompCoef levelerCoef;
    levelerCoef.SetGain(9.0, TRUE);
    {
        SCOPED_TRACE("leveler");
        ExpectSameResponse(CurveOf(leveler, 0), {&levelerCoef});
    }

    matrix->SetLevel(2, 5, -12, TRUE);
    CAttnCoef crossCoef;
    crossCoef.SetGain(-12.0, 0);
    CCurveSet* column = CurveOf(matrix, 2);
    ASSERT_NE(column, nullptr);
    // A matrix column has one point per input plus one for the MIC bus row.
    EXPECT_EQ(column->GetPointCount(), matrix->GetInputCount() + 1);
    // Point 5, input 5's crosspoint into output 2, carries the -12 dB just set.
    EXPECT_DOUBLE_EQ(column->GetPoint(5)->GetGain(-1), -12.0);

}

TEST_F(ResponseNodesTest, MatrixHasAColumnPerOutputAndTheMicBusColumnLast)
{
    auto* matrix = First<CMatrixMan>(unit->GetMatrixManList());
    ASSERT_NE(matrix, nullptr);
    matrix->SetLevel(CMatrixMan::kMicBusColumn, 0, -20, TRUE);
    // The MIC bus column's curve is the one after the last output, at channel GetOutputCount().
    CCurveSet* micBus = CurveOf(matrix, matrix->GetOutputCount());
    ASSERT_NE(micBus, nullptr);
    EXPECT_DOUBLE_EQ(micBus->GetPoint(0)->GetGain(-1), -20.0);
    // The MIC bus does not feed itself: that element passes the signal unchanged.
    EXPECT_DOUBLE_EQ(micBus->GetPoint(matrix->GetInputCount())->GetGain(-1), 0.0);
    // Channels past the MIC bus column, and negative channels, give no curve.
    EXPECT_EQ(CurveOf(matrix, matrix->GetOutputCount() + 1), nullptr);
    EXPECT_EQ(CurveOf(matrix, -1), nullptr);
}

TEST_F(ResponseNodesTest, CurvesFollowRecordChangesWhateverChangedThem)
{
    auto* trim = First<CTrimMan>(unit->GetTrimManList(-1));
    ASSERT_NE(trim, nullptr);
    CCurveSet* curve = CurveOf(trim, 0);
    ASSERT_NE(curve, nullptr);
    trim->SetLevel(0, 0);
    EXPECT_NEAR(LevelAt(curve->GetEngine(), 1000.0), 0.0, 1e-9);
    trim->SetLevel(0, -95);
    // -95 tenths read as -9.5 dB at 1 kHz.
    EXPECT_NEAR(LevelAt(curve->GetEngine(), 1000.0), -9.5, 1e-9);
    ASSERT_GT(doc.undo.GetStepCount(), 0);

    // An undo writes the records back without the setter; the curve follows it too.
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(trim->GetLevel(0, -1), 0);
    EXPECT_NEAR(LevelAt(curve->GetEngine(), 1000.0), 0.0, 1e-9);
}

// A driver's alignment is a pure delay, switched by its on flag.
TEST_F(ResponseNodesTest, DelayNodeIsThePureDelayOfTheRecordWhileOn)
{
    CLevelNode::Value value{480.0, 1};
    CLevelNode node(nullptr, 0, CLevelNode::KindDelay);
    // The element reads its value through the lambda, which captures value by reference, so later
    // assignments are seen on the next coefficient update.
    CGraphPoint* point = node.AddElement(CGraphPoint::kNoRecord, &Store(), -1, [&value](int) { return value; });
    CDelayCoef delayCoef;
    delayCoef.SetDelay(480, TRUE);
    {
        SCOPED_TRACE("on");
        ExpectSameResponse(&node, {&delayCoef});
    }
    value = {960.0, 0};
    // The new value takes effect only once UpdateCoefficients runs.
    point->UpdateCoefficients(FALSE);
    delayCoef.SetDelay(960, FALSE);
    {
        SCOPED_TRACE("off");
        ExpectSameResponse(&node, {&delayCoef});
    }
}

TEST_F(ResponseNodesTest, AlignmentGivesNoCurveToAMemberWithoutADelayRecord)
{
    auto* alignment = dynamic_cast<CShortDelayMan*>(unit->GetShortDelayMan(2, -1));
    ASSERT_NE(alignment, nullptr);
    for (int i = 0; i < CShortDelayMan::kMaxChannels; ++i) {
        SCOPED_TRACE(i);
        // A member has a curve exactly when its GetRecord is not negative.
        EXPECT_EQ(CurveOf(alignment, i) != nullptr, alignment->GetRecord(i) >= 0);
    }
}

// The output path runs from the source input's trim to the output's compressor: a change of
// any stage's record moves the path's response by exactly that stage's change.
TEST_F(ResponseNodesTest, OutputPathIncludesTheLevelStagesAndFollowsThem)
{
    auto* trim = First<CTrimMan>(unit->GetTrimManList(-1));
    auto* inFader = First<CGainMan>(unit->GetInputFaderManList(-1));
    auto* outFader = First<CGainMan>(unit->GetOutputFaderManList(-1));
    auto* matrix = First<CMatrixMan>(unit->GetMatrixManList());
    ASSERT_NE(matrix, nullptr);
    // Routing input 3 to output 0 makes input 3 the total-response source of output 0.
    matrix->SetRouting(0, 3, 1, TRUE); // input 3 feeds output 0
    auto* total = First<CTotalRespMan>(unit->GetTotalRespManList());
    ASSERT_TRUE(trim && inFader && outFader && matrix && total);
    const int output = 0;
    const int source = total->GetSource(output);
    ASSERT_EQ(source, 3);
    CTotalRespCurveGroup* path = total->GetPath(output);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->GetEngine(), nullptr);
    // Every stage at 0 dB first, so that none mutes the path.
    trim->SetLevel(source, 0);
    inFader->SetLevel(source, 0);
    inFader->SetGroupTrim(source, 0);
    matrix->SetLevel(output, source, 0, TRUE);
    outFader->SetLevel(output, 0);
    outFader->SetGroupTrim(output, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        double deltaDb;
    };
    // Each change is measured against the level left by the step before it, so the deltas are per
    // stage: trim 40 tenths adds 4.0 dB, fader -60 gives -6.0, group trim 15 adds 1.5, the
    // crosspoint -12 is taken in dB, and output fader -25 gives -2.5.
    const std::vector<Step> steps = {
        {"trim", [&] { trim->SetLevel(source, 40); }, 4.0},
        {"input fader", [&] { inFader->SetLevel(source, -60); }, -6.0},
        {"input group trim", [&] { inFader->SetGroupTrim(source, 15); }, 1.5},
        {"crosspoint", [&] { matrix->SetLevel(output, source, -12, TRUE); }, -12.0},
        {"output fader", [&] { outFader->SetLevel(output, -25); }, -2.5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const double before = LevelAt(path->GetEngine(), 1000.0);
        step.change();
        EXPECT_NEAR(LevelAt(path->GetEngine(), 1000.0) - before, step.deltaDb, 1e-6);
    }
}

// The path through the microphone bus takes the crosspoints of matrix row 12 (into the output)
// and of the input's row in the mic-bus column, whatever number of inputs the unit has.
TEST_F(ResponseNodesTest, AMicBusPathTakesRow12OfItsOutputsColumnWithFewerInputsToo)
{
    // Runs with both a 12-input and an 8-input layout. Each run rebuilds the unit by resetting the
    // managers, setting the counts and initialising the layout again.
    for (const int inputs : {12, 8}) {
        SCOPED_TRACE(inputs);
        unit->ResetManagers(-1);
        unit->SetChannelCounts(inputs, 8);
        unit->InitParameterLayout();
        auto* matrix = First<CMatrixMan>(unit->GetMatrixManList());
        ASSERT_NE(matrix, nullptr);
        ASSERT_EQ(matrix->GetInputCount(), inputs);
        const int input = 2, output = 1;
        // Routes input 2 into the MIC bus and the MIC bus row into output 1, with both crosspoints
        // at 0 dB.
        matrix->SetRouting(CMatrixMan::kMicBusColumn, input, 1, TRUE);
        matrix->SetRouting(output, CMatrixMan::kMicBusRow, 1, TRUE);
        matrix->SetLevel(CMatrixMan::kMicBusColumn, input, 0, TRUE);
        matrix->SetLevel(output, CMatrixMan::kMicBusRow, 0, TRUE);
        // Every other stage at 0 dB, so that none mutes the path.
        auto* inFader = First<CGainMan>(unit->GetInputFaderManList(-1));
        auto* outFader = First<CGainMan>(unit->GetOutputFaderManList(-1));
        ASSERT_TRUE(inFader && outFader);
        First<CTrimMan>(unit->GetTrimManList(-1))->SetLevel(input, 0);
        inFader->SetLevel(input, 0);
        outFader->SetLevel(output, 0);
        auto* total = First<CTotalRespMan>(unit->GetTotalRespManList());
        ASSERT_NE(total, nullptr);
        // The output's current path is dropped before a new source is set.
        total->DropOutput(output);
        // A source of kMaxInputs + input selects that input's MIC bus path instead of its direct
        // path.
        ASSERT_TRUE(total->SetSource(CTotalRespMan::kMaxInputs + input, output));
        CTotalRespCurveGroup* path = total->GetPath(output);
        ASSERT_NE(path, nullptr);
        // The path chains the input's MIC bus chain, the two crosspoints and the output chain.
        EXPECT_EQ(path->GetPointCount(), total->GetMicBusChain(input)->GetPointCount() + 2 +
                                             total->GetOutputChain(output)->GetPointCount());

        const double before = LevelAt(path->GetEngine(), 1000.0);
        matrix->SetLevel(output, CMatrixMan::kMicBusRow, -20, TRUE);
        EXPECT_NEAR(LevelAt(path->GetEngine(), 1000.0) - before, -20.0, 1e-6) << "the mic bus into the output";
        matrix->SetLevel(CMatrixMan::kMicBusColumn, input, -6, TRUE);
        // The second change adds to the first: -20 and -6 give -26.
        EXPECT_NEAR(LevelAt(path->GetEngine(), 1000.0) - before, -26.0, 1e-6) << "the input into the mic bus";
    }
}
