// The crossover response and total response managers: traces and path groups built from the
// block managers' own points, following their changes and letting go of them.
#include "CCombinedTrace.h"
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CGraphPoint.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "CXoverCurveSet.h"
#include "CXoverMan.h"
#include "GraphUnitFixture.h"

#include <cmath>
#include <complex>

namespace {

// The complex product of the curves' responses, row by row, against the engine.
void ExpectProduct(CResponseEngine& actual, std::initializer_list<CResponseEngine*> parts)
{
    // Checks every grid row: it multiplies the parts' responses and compares the product with the
    // engine, using a relative tolerance of 1e-9. Because ASSERT_NEAR returns from this void
    // helper, the first failing row ends the row loop, but the test goes on.
    for (int row = 0; row < CResponseEngine::kRows; ++row) {
        std::complex<double> product = 1.0;
        for (CResponseEngine* part : parts)
            product *= part->GetResponse(row);
        ASSERT_NEAR(std::abs(actual.GetResponse(row) - product), 0.0, 1e-9 * (1.0 + std::abs(product)))
            << "row " << row;
    }
}

} // namespace

// Needs nothing beyond the base fixture.
class ResponseManTest : public GraphUnitTest
{
};

TEST_F(ResponseManTest, TracesMultiplyTheChainsAndTheSumCancelsOppositePolarity)
{
    MakeXoverGroup(0, 2, 1, 1);
    // Way 1 gets the same edges as way 0 and the opposite polarity.
    for (int i = 0; i < 4; ++i) {
        // Way 1 gets the four words of each of way 0's band records. In XoverSecond, 1 << 8 is the
        // polarity bit that SetPolarity(1) sets, and the zero upper half means 0 dB.
        Rec(L::XoverLowerBand(1) + i).value = Value(L::XoverLowerBand(0) + i);
        Rec(L::XoverUpperBand(1) + i).value = Value(L::XoverUpperBand(0) + i);
    }
    Rec(L::XoverSecond(1)).value = 1u << 8;
    // Gives output 0's first filter band a non-flat setting at 1000 Hz, so the filter shows up in
    // the product below.
    SetBand(L::FilterBand(0, 0), 1000.0f, 60, 80, 1, 1);
    CXoverMan xover(&Store(), 0);
    ASSERT_TRUE(xover.ConfigureGroup(0, 0));
    CEQMan filter0(&Store(), 0);
    ASSERT_TRUE(filter0.Configure(0, 8, 0));

    CResponseMan response(&Store(), -1);
    response.InitBlock(0);
    EXPECT_EQ(response.GetGroupSize(), 2);
    // The null entry in chain0 is skipped: the trace still builds, from the crossover and filter
    // points only.
    const CCurveSetList chain0 = {xover.GetCurveSet(0), nullptr, filter0.GetCurveSet(0)};
    const CCurveSetList chain1 = {xover.GetCurveSet(1)};
    ASSERT_NE(response.AddTrace(0, &chain0), nullptr);
    ASSERT_NE(response.AddTrace(1, &chain1), nullptr);
    // Output 2 is not in the two-way group starting at output 0, so no trace is made for it.
    EXPECT_EQ(response.AddTrace(2, &chain1), nullptr); // not a member
    CCombinedTrace* sum = response.AddCombinedTrace();
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(response.GetTrace(2), sum);
    // The crossover edges take two of the output's six filter bands.
    EXPECT_EQ(response.GetTrace(0)->GetPointCount(), 3 + 4);
    ExpectProduct(*response.GetTrace(0)->GetEngine(),
                  {xover.GetCurveSet(0)->GetEngine(), filter0.GetCurveSet(0)->GetEngine()});

    // Way 0 without its filter equals way 1 but for the sign: with the filter flat, the sum
    // cancels; switching output 1 off leaves output 0 alone.
    Rec(L::FilterBand(0, 0) + 2).value = 0;
    // Clearing word +2 of the band makes it flat, and updating the point's coefficients reaches
    // the trace without rebuilding it.
    filter0.GetPointAt(0)->UpdateCoefficients(FALSE);
    ExpectProduct(*response.GetTrace(0)->GetEngine(), {xover.GetCurveSet(0)->GetEngine()});
    // The sum does not follow its traces by itself; it is recalculated after each change. Below
    // -100 dB means the opposite polarities cancel.
    sum->RecalcResponse();
    EXPECT_LT(sum->GetEngine()->GetMagnitudeAt(500.0), -100.0);
    // Switching output 1 off removes it from the sum, which then equals output 0's trace alone.
    response.SetOff(1, TRUE);
    sum->RecalcResponse();
    EXPECT_NEAR(sum->GetEngine()->GetMagnitudeAt(500.0), response.GetTrace(0)->GetEngine()->GetMagnitudeAt(500.0),
                1e-9);
    // Row names count from one, so row 1 is "Output 2".
    EXPECT_EQ(response.GetRowName(1), "Output 2");
}

TEST_F(ResponseManTest, TraceLetsGoOfThePointsOfADeletedBlockAndTheyOfAnEndedTrace)
{
    MakeXoverGroup(3, 1, 1, 1);
    CXoverMan xover(&Store(), 0);
    ASSERT_TRUE(xover.ConfigureGroup(3, 0));
    // The filter manager is held by a unique_ptr so it can be destroyed while the trace still
    // exists.
    auto filter = std::make_unique<CEQMan>(&Store(), 0);
    ASSERT_TRUE(filter->Configure(3, 8, 0));
    CResponseMan response(&Store(), -1);
    response.InitBlock(3);
    const CCurveSetList chain = {xover.GetCurveSet(0), filter->GetCurveSet(0)};
    CResponseTrace* trace = response.AddTrace(3, &chain);
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->GetPointCount(), 3 + 4);
    // Destroying the filter manager takes its four points out of the trace, leaving the three
    // crossover points and a response equal to the crossover alone.
    filter.reset();
    EXPECT_EQ(trace->GetPointCount(), 3);
    ExpectProduct(*trace->GetEngine(), {xover.GetCurveSet(0)->GetEngine()});

    // A point added by hand joins the trace once.
    CGraphPoint* gain = xover.GetWay(0)->GetThirdPoint(-1);
    // The gain point already belongs to the crossover curve set in the chain, so adding it again
    // leaves the count at 3.
    trace->AddSource(gain);
    EXPECT_EQ(trace->GetPointCount(), 3);
}

TEST_F(ResponseManTest, TotalResponsePathFollowsTheChosenSource)
{
    CEQMan input3(&Store(), 0);
    ASSERT_TRUE(input3.Configure(3, 2, 0));
    CFBSMan fbs(&Store(), 0);
    ASSERT_TRUE(fbs.Configure(0));
    CEQMan output1(&Store(), 0);
    ASSERT_TRUE(output1.Configure(1, 8, 0));
    SetBand(L::FilterBand(1, 0), 2000.0f, -60, 80, 1, 1);
    output1.GetPointAt(0)->UpdateCoefficients(FALSE);

    CTotalRespMan total(&Store(), -1);
    total.AttachScale();
    // There are 12 inputs and 8 outputs. Sources 0 to 11 are inputs taken directly, and 12 + i is
    // input i taken through the microphone bus.
    EXPECT_EQ(total.GetInputCount(), 12);
    EXPECT_EQ(total.GetOutputCount(), 8);
    const CCurveSetList inChain = {input3.GetCurveSet(0)};
    const CCurveSetList micChain = {input3.GetCurveSet(0), fbs.GetCurveSet(0)};
    const CCurveSetList outChain = {output1.GetCurveSet(0)};
    total.BuildInputChain(3, &inChain);
    total.BuildMicBusChain(3, &micChain);
    total.BuildOutputChain(1, &outChain);
    EXPECT_TRUE(total.GetInputChain(3)->IsFrozen());
    EXPECT_EQ(total.GetInputChain(3)->GetPointCount(), 3);
    // The microphone-bus chain holds the input's 3 points plus the suppressor's 12.
    EXPECT_EQ(total.GetMicBusChain(3)->GetPointCount(), 15);

    ASSERT_TRUE(total.SetSource(3, 1));
    // An output keeps the first path it is given, so a second source is refused until the output
    // is dropped.
    EXPECT_FALSE(total.SetSource(4, 1)); // the output has a path already
    EXPECT_EQ(total.GetSource(1), 3);
    CTotalRespCurveGroup* path = total.GetPath(1);
    ASSERT_NE(path, nullptr);
    // The path holds the input chain's 3 points and the output's 6.
    EXPECT_EQ(path->GetPointCount(), 3 + 6);
    ExpectProduct(*path->GetEngine(), {input3.GetCurveSet(0)->GetEngine(), output1.GetCurveSet(0)->GetEngine()});

    // The path follows a band edit of its output.
    SetBand(L::FilterBand(1, 0), 2000.0f, 30, 80, 1, 1);
    output1.GetPointAt(0)->UpdateCoefficients(FALSE);
    // The path follows the output's coefficient update without being rebuilt.
    ExpectProduct(*path->GetEngine(), {input3.GetCurveSet(0)->GetEngine(), output1.GetCurveSet(0)->GetEngine()});

    // Output 2 has neither a chain nor a path, so rebuilding it fails. Rebuilding output 1 keeps
    // its source.
    EXPECT_FALSE(total.RebuildOutput(2));
    EXPECT_TRUE(total.RebuildOutput(1));
    EXPECT_EQ(total.GetSource(1), 3);
    total.RefreshBySource(3);
    ASSERT_NE(total.GetPath(1), nullptr);

    // Through the microphone bus the suppressor joins the path.
    ASSERT_TRUE(total.DropOutput(1));
    // Dropping the output removes its path and clears its source, which frees it for a new source.
    EXPECT_EQ(total.GetPath(1), nullptr);
    EXPECT_EQ(total.GetSource(1), CTotalRespMan::kNoSource);
    ASSERT_TRUE(total.SetSource(12 + 3, 1));
    EXPECT_EQ(total.GetMicBusSource(1), 3);
    // The path through the microphone bus is the bus chain's 15 points plus the output's 6.
    EXPECT_EQ(total.GetPath(1)->GetPointCount(), 3 + 12 + 6);
}

TEST_F(ResponseManTest, TotalResponseOutlivesNoneOfItsPoints)
{
    auto output0 = std::make_unique<CEQMan>(&Store(), 0);
    ASSERT_TRUE(output0->Configure(0, 8, 0));
    CTotalRespMan total(&Store(), -1);
    const CCurveSetList outChain = {output0->GetCurveSet(0)};
    // An empty input chain contributes no points, so the path consists only of the output's
    // points.
    const CCurveSetList inChain = {};
    total.BuildInputChain(0, &inChain);
    total.BuildOutputChain(0, &outChain);
    ASSERT_TRUE(total.SetSource(0, 0));
    // Destroying the output's manager empties both the output chain and the path. An empty path
    // reads 0 dB, a flat response.
    output0.reset();
    EXPECT_EQ(total.GetPath(0)->GetPointCount(), 0);
    EXPECT_EQ(total.GetOutputChain(0)->GetPointCount(), 0);
    EXPECT_NEAR(total.GetPath(0)->GetEngine()->GetMagnitudeAt(1000.0), 0.0, 1e-9);
}

TEST_F(ResponseManTest, MicBusPathsFollowANewInputPointAndTheColumnComesFromTheOutputCount)
{
    // Six outputs: the microphone-bus column is column 6, and there is no column 8.
    DWORD& config = unit->GetDataMan().SystemRecord(CDeviceMan::kSysConfig).value;
    // Bits 20 to 23 of the system configuration word hold the output count. Here they are set to
    // 6.
    config = (config & ~(0xFu << 20)) | (6u << 20);
    CEQMan input3(&Store(), 0);
    ASSERT_TRUE(input3.Configure(3, 2, 0));
    CEQMan extra(&Store(), 0);
    ASSERT_TRUE(extra.Configure(4, 2, 0));
    CEQMan output1(&Store(), 0);
    ASSERT_TRUE(output1.Configure(1, 8, 0));
    CEQMan micColumn(&Store(), 0);
    ASSERT_TRUE(micColumn.Configure(2, 8, 0));

    CTotalRespMan total(&Store(), -1);
    EXPECT_EQ(total.GetOutputCount(), 6);
    const CCurveSetList inChain = {input3.GetCurveSet(0)};
    const CCurveSetList outChain = {output1.GetCurveSet(0)};
    const CCurveSetList columnChain = {micColumn.GetCurveSet(0)};
    total.BuildInputChain(3, &inChain);
    total.BuildMicBusChain(3, &inChain);
    total.BuildOutputChain(1, &outChain);
    total.BuildMatrixColumn(6, &columnChain);
    // The microphone-bus column index equals the output count, 6, so column 8 is not created.
    // Outputs run from 0 to 5, so output 6 is refused.
    total.BuildMatrixColumn(8, &columnChain); // no such column: ignored
    EXPECT_EQ(total.GetMatrixColumn(8), nullptr);
    EXPECT_FALSE(total.SetSource(0, 6)); // no such output

    ASSERT_TRUE(total.SetSource(12 + 3, 1));
    // The path has the microphone-bus chain's 3 points, one crosspoint from the column and the
    // output's 6.
    EXPECT_EQ(total.GetPath(1)->GetPointCount(), 3 + 1 + 6);
    // The crosspoint taken is the column's point 3, the one for input 3.
    EXPECT_NE(total.GetPath(1)->FindPointByRecord(micColumn.GetCurveSet(0)->GetPoint(3)->GetRecord()), nullptr);

    // A point that the input's block gains reaches the path through the microphone bus too.
    CGraphPoint* gained = extra.GetCurveSet(0)->GetPoint(0);
    // The new point joins the input, and RefreshBySource carries it into the path through the
    // microphone bus exactly once, keeping source 15.
    total.AddInputPoint(3, gained);
    total.RefreshBySource(3);
    ASSERT_NE(total.GetPath(1), nullptr);
    EXPECT_EQ(total.GetSource(1), 12 + 3);
    EXPECT_EQ(total.GetPath(1)->GetPointCount(), 3 + 1 + 6 + 1);
    CResponseEngine gainedAlone, crosspointAlone;
    // Builds an engine from the coefficients of a single point, since the gained point and the
    // crosspoint are not in an engine of their own.
    auto multiply = [](CResponseEngine& engine, const CGraphPoint* point) {
        for (int i = 0; i < point->GetCoefficients().GetSize(); ++i)
            engine.MultiplyIn(*point->GetCoefficients().GetAt(i));
    };
    multiply(gainedAlone, gained);
    multiply(crosspointAlone, micColumn.GetCurveSet(0)->GetPoint(3));
    ExpectProduct(*total.GetPath(1)->GetEngine(), {input3.GetCurveSet(0)->GetEngine(),
                                                   output1.GetCurveSet(0)->GetEngine(), &gainedAlone,
                                                   &crosspointAlone});
}
