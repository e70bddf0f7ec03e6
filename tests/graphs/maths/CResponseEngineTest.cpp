/*
 * Checks the response engine, which keeps one complex value per row of a logarithmic frequency
 * grid, against the reference evaluation in BiquadReference.h. Objects are built through the
 * factory, given SetParams and then Compute, and multiplied in one at a time or as a whole vector.
 * DivideOut must undo MultiplyIn in any order, including factors that are exactly zero on a row.
 * The tests also fix how the cached magnitude, phase and group delay quantise the rows, how
 * queries between rows interpolate, and how base values, calibration and summed traces reach the
 * rows.
 */
#include "BiquadReference.h"
#include "CDelayCoef.h"
#include "CEQCoef.h"
#include "CGainCoef.h"
#include "CResponseEngine.h"
#include "EQFilterType.h"
#include "ResponseGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using cd = std::complex<double>;
constexpr int kRows = CResponseEngine::kRows;

// Compute must follow SetParams: the coefficient tests read the clamped parameters and the
// coefficients only after it.
std::unique_ptr<CEQCoef> Filter(int type, double hz, double dB, double q, double k = 1.0)
{
    auto coef = CreateCoefForType(type);
    coef->SetParams(hz, dB, q, k, TRUE);
    coef->Compute();
    return coef;
}

// A chain that touches every biquad class, both signs of gain and a delay.
std::vector<std::unique_ptr<CEQCoef>> MixedChain()
{
    std::vector<std::unique_ptr<CEQCoef>> chain;
    chain.push_back(Filter(EQ_PEQ, 100, 6, 2));
    chain.push_back(Filter(EQ_PEQ, 2500, -9, 4));
    chain.push_back(Filter(EQ_HPF6, 40, 0, 0));
    chain.push_back(Filter(EQ_HPF12, 60, 0, 0.707));
    chain.push_back(Filter(EQ_LPF6, 15000, 0, 0));
    chain.push_back(Filter(EQ_LPF12, 12000, 0, 1.2, 0.9));
    chain.push_back(Filter(EQ_HIGH_SHELF, 8000, -4, 0));
    chain.push_back(Filter(EQ_LOW_SHELF, 200, 3, 0));
    chain.push_back(Filter(EQ_HORN, 0, 5.2, 0));
    chain.push_back(Filter(EQ_NOTCH, 60, 0, 20));
    chain.push_back(Filter(EQ_ALL_PASS, 900, 0, 1));
    chain.push_back(Filter(EQ_FBS, 3150, -12, 30));
    auto gain = std::make_unique<CGainCoef>();
    gain->SetGain(-3.5, 1);
    chain.push_back(std::move(gain));
    return chain;
}

// Gain objects contribute their b0 as a real factor. Delays contribute the sample count held in b1
// as the phase -w*samples, so 10 samples at angle 0.01 give e^(-0.1j). All other objects
// contribute their five coefficients through ref::Biquad.
cd DirectChainResponse(const std::vector<std::unique_ptr<CEQCoef>>& chain, int row)
{
    cd h(1.0, 0.0);
    for (const auto& coef : chain) {
        double k[5];
        coef->GetCoefficients(k);
        if (coef->GetKind() == CEQCoef::KindGain) {
            h *= k[0];
        } else if (coef->GetKind() == CEQCoef::KindDelay) {
            h *= std::polar(1.0, -ref::GridAngle(row) * k[1]);
        } else {
            h *= ref::Biquad(k, ref::GridAngle(row));
        }
    }
    return h;
}

// Some callers pass a tolerance of 0.0, which demands exactly 1 + 0j, so a skipped object may
// leave no rounding trace.
void ExpectFlatUnity(const CResponseEngine& engine, double tolerance)
{
    for (int i = 0; i < kRows; ++i) {
        const cd h = engine.GetResponse(i);
        ASSERT_NEAR(h.real(), 1.0, tolerance) << "row " << i;
        ASSERT_NEAR(h.imag(), 0.0, tolerance) << "row " << i;
    }
}

// Row r lies at 10^(1.3 + r/80) Hz, so row 0 is about 19.95 Hz, yet RowOf(20.0) still gives 0, and
// RowOf(20000.0) gives row 240 at about 19953 Hz. The angles are built on 20 * 10^(r/80) rather
// than on the row's own frequency.
TEST(ResponseGrid, RowsFollowTheDecadeAlignedFrequenciesAndTheAngles)
{
    const ResponseGrid& g = ResponseGrid::Get();
    EXPECT_NEAR(g.frequency[0], 19.9526231497, 1e-9);
    EXPECT_NEAR(g.frequency[241], std::pow(10.0, 1.3 + 241 / 80.0), 1e-9);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_NEAR(g.cosW[i], std::cos(ref::GridAngle(i)), 1e-15);
        EXPECT_NEAR(g.sin2W[i], std::sin(2 * ref::GridAngle(i)), 1e-15);
        EXPECT_EQ(ResponseGrid::RowOf(g.frequency[i]), i);
    }
    EXPECT_EQ(ResponseGrid::RowOf(20.0), 0);
    EXPECT_EQ(ResponseGrid::RowOf(20000.0), 240);
}

TEST(ResponseEngine, NewEngineIsFlat)
{
    CResponseEngine engine;
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(engine.GetMagnitude(i), 0.0);
        EXPECT_EQ(engine.GetPhase(i), 0.0);
        EXPECT_EQ(engine.GetGroupDelay(i), 0.0);
    }
}

TEST(ResponseEngine, ChainMatchesDirectEvaluationOfEveryBiquad)
{
    auto chain = MixedChain();
    CResponseEngine engine;
    for (const auto& coef : chain) engine.MultiplyIn(*coef);
    for (int i = 0; i < kRows; ++i) {
        const cd want = DirectChainResponse(chain, i);
        const cd got = engine.GetResponse(i);
        ASSERT_NEAR(std::abs(got - want), 0.0, 1e-9 * std::abs(want)) << "row " << i;
        // The caches quantise: 0.02 dB and a third of a degree, each the integer part (towards
        // zero) of the value in steps plus one half.
        EXPECT_DOUBLE_EQ(engine.GetMagnitude(i), 0.02 * std::trunc(1000.0 * std::log10(std::abs(want)) + 0.5));
        EXPECT_DOUBLE_EQ(engine.GetPhase(i), std::trunc(std::arg(want) * 180.0 / ref::kPi * 3.0 + 0.5) / 3.0);
    }
}

// A chain handed over at once goes through the rows in one pass; it must read exactly as the
// straightforward evaluation does, zero factors in the middle of the pass included.
TEST(ResponseEngine, WholeChainInOnePassMatchesDirectEvaluation)
{
    const ResponseGrid& g = ResponseGrid::Get();
    auto chain = MixedChain();
    // More plain biquads than one pass takes, so that passes follow one another.
    for (int k = 0; k < 40; ++k) chain.push_back(Filter(EQ_PEQ, 40.0 * std::pow(1.15, k), (k % 2 ? -2.0 : 2.5), 1.5));
    CEQCoef zero;
    zero.b0 = 0.0;
    zero.active = TRUE;
    CEQCoef notch;  // its zero right on row 120
    // The numerator 1 - 2cos(w) z^-1 + z^-2 vanishes at e^(±jw) of row 120. The denominator 1 - a1
    // z^-1 - a2 z^-2 = 1 - 1.9cos(w) z^-1 + 0.9025 z^-2 has its poles at radius 0.95 on the same
    // angle.
    notch.b1 = -2.0 * g.cosW[120];
    notch.b2 = 1.0;
    notch.a1 = 1.9 * g.cosW[120];
    notch.a2 = -0.9025;
    notch.active = TRUE;

    std::vector<const CEQCoef*> view;
    for (const auto& c : chain) view.push_back(c.get());
    CResponseEngine engine;
    engine.MultiplyIn(view);
    for (int i = 0; i < kRows; ++i) {
        const cd want = DirectChainResponse(chain, i);
        ASSERT_NEAR(std::abs(engine.GetResponse(i) - want), 0.0, 1e-9 * std::abs(want)) << "row " << i;
        EXPECT_DOUBLE_EQ(engine.GetMagnitude(i), 0.02 * std::trunc(1000.0 * std::log10(std::abs(want)) + 0.5)) << "row " << i;
        // Truncating x + 0.5 can leave a reading up to one 0.02 dB step away from the exact
        // decibels, so 0.03 leaves some margin.
        EXPECT_NEAR(engine.GetMagnitude(i), ref::Db(want), 0.03 + 1e-6) << "row " << i;
    }

    // Inserting at 5 and then at 20 puts both zero factors inside the pass rather than at its
    // ends.
    std::vector<const CEQCoef*> withZeros = view;
    withZeros.insert(withZeros.begin() + 5, &zero);
    withZeros.insert(withZeros.begin() + 20, &notch);
    CResponseEngine zeroed;
    zeroed.MultiplyIn(withZeros);
    // While the all-zero factor is in, every row reads kNoMagnitude instead of a huge negative
    // level.
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(zeroed.GetMagnitude(i), CResponseEngine::kNoMagnitude) << "row " << i;
    zeroed.DivideOut(zero);
    EXPECT_LT(zeroed.GetMagnitude(120), -200.0);
    // With both zero factors gone, every row must match the chain without them, so nothing the
    // zeros touched may be lost.
    zeroed.DivideOut(notch);
    for (int i = 0; i < kRows; ++i) {
        const cd want = DirectChainResponse(chain, i);
        ASSERT_NEAR(std::abs(zeroed.GetResponse(i) - want), 0.0, 1e-9 * std::abs(want)) << "row " << i;
    }
}

// The magnitude is read from |H|^2; right at half a step it must still round as |H| does.
TEST(ResponseEngine, MagnitudeAtHalfStepsRoundsAsFromTheAbsoluteValue)
{
    // Each value lies on a half step: 0.01 dB is 0.5 steps, and trunc(0.5 + 0.5) gives one step
    // when taken from |H|. Half of log10(|H|^2) could land just below that and truncate to 0.
    for (double dB : {0.01, -0.01, 0.03, 6.01, -12.05, 23.99, -0.05}) {
        SCOPED_TRACE(dB);
        CResponseEngine engine;
        engine.MultiplyGain(std::pow(10.0, dB / 20.0));
        const cd h = engine.GetResponse(0);
        EXPECT_EQ(engine.GetMagnitude(0), 0.02 * std::trunc(1000.0 * std::log10(std::hypot(h.real(), h.imag())) + 0.5));
    }
    // And where |H|^2 leaves the range of doubles.
    for (double factor : {1e-160, 1e160}) {
        CResponseEngine engine;
        engine.MultiplyGain(factor);
        EXPECT_DOUBLE_EQ(engine.GetMagnitude(0), 0.02 * std::trunc(1000.0 * std::log10(factor) + 0.5)) << factor;
    }
}

TEST(ResponseEngine, MultiplyThenDivideInAnotherOrderLeavesUnity)
{
    auto chain = MixedChain();
    auto delay = std::make_unique<CDelayCoef>();
    delay->SetDelay(137, TRUE);
    chain.push_back(std::move(delay));
    std::vector<const CEQCoef*> view;
    for (const auto& c : chain) view.push_back(c.get());

    CResponseEngine engine;
    engine.MultiplyIn(view);
    // The even positions are divided out first and the odd ones after, an order unlike
    // MultiplyIn's. The 137-sample delay is among them.
    for (auto it = view.begin(); it != view.end(); it += 2) engine.DivideOut(**it);
    for (auto it = view.begin() + 1; it < view.end(); it += 2) engine.DivideOut(**it);
    ExpectFlatUnity(engine, 1e-12);
    EXPECT_EQ(engine.GetMagnitude(100), 0.0);
}

TEST(ResponseEngine, InactiveAndIdentityObjectsAreSkipped)
{
    CResponseEngine engine;
    auto peq = Filter(EQ_PEQ, 1000, 12, 1);
    // Inactive objects are skipped even when their coefficients are not the identity. EQ_THROUGH
    // and the inactive delay must leave the rows exactly at unity too.
    peq->active = FALSE;
    engine.MultiplyIn(*peq);
    auto thru = Filter(EQ_THROUGH, 1000, 0, 1);
    engine.MultiplyIn(*thru);
    auto delay = std::make_unique<CDelayCoef>();
    delay->SetDelay(500, FALSE);
    engine.MultiplyIn(*delay);
    ExpectFlatUnity(engine, 0.0);
}

// SetGain(0.0, 1) gives b0 = -1, which reads 0 dB. Its arg pi, divided by ref::kPi, comes out just
// above 180 degrees; 540.0... + 0.5 truncates to 540 thirds, exactly 180.
TEST(ResponseEngine, InvertedGainReadsZeroDecibelsAndHalfATurn)
{
    CResponseEngine engine;
    CGainCoef gain;
    gain.SetGain(0.0, 1);
    engine.MultiplyIn(gain);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(engine.GetMagnitude(i), 0.0);
        EXPECT_EQ(engine.GetPhase(i), 180.0);
    }
}

// A step is the integer part (towards zero) of the value in steps plus one half: a boost reads
// its nearest step, a cut the step above its nearest one in most cases.
TEST(ResponseEngine, CachesTakeTheIntegerPartOfTheValuePlusOneHalf)
{
    // Here 1000*log10|H| is 50 times the decibels. So -6 dB gives -300 + 0.5, truncated to -299
    // and read as -5.98. +6 gives 300.5, truncated to 300. -12.04 gives -601.5, truncated to -601
    // and read as -12.02. -0.019 gives -0.45, truncated to 0.
    const struct {
        double dB;
        double magnitude;
    } gains[] = {{6.0, 6.0}, {-6.0, -5.98}, {0.025, 0.02}, {-0.025, 0.0}, {-12.04, -12.02}, {-0.019, 0.0}};
    for (const auto& g : gains) {
        CResponseEngine engine;
        engine.MultiplyGain(std::pow(10.0, g.dB / 20.0));
        EXPECT_DOUBLE_EQ(engine.GetMagnitude(50), g.magnitude) << g.dB;
        EXPECT_DOUBLE_EQ(engine.GetMagnitudeAt(1000), g.magnitude) << g.dB;
    }
    // A quarter turn either way (with the program's pi a hair beyond it).
    CResponseEngine engine;
    const ResponseGrid& grid = ResponseGrid::Get();
    // Base values reach the rows only through Reset. The values +j and -j have arg ±pi/2, and
    // divided by the slightly smaller ref::kPi they exceed ±90 degrees. So 270.0... + 0.5
    // truncates to 270 thirds, but -270.0... + 0.5 truncates to -269.
    engine.SetBaseValue(grid.frequency[10], 0.0, 1.0);
    engine.SetBaseValue(grid.frequency[20], 0.0, -1.0);
    engine.Reset();
    EXPECT_DOUBLE_EQ(engine.GetPhase(10), 90.0);
    EXPECT_DOUBLE_EQ(engine.GetPhase(20), -269.0 / 3.0);
}

TEST(ResponseEngine, PureDelayHasConstantGroupDelay)
{
    CResponseEngine engine;
    CDelayCoef delay;
    delay.SetDelay(10, TRUE);
    engine.MultiplyIn(delay);
    // This is the reading per sample of delay: 159 times the angle change per hertz. That change
    // is 2*kPi/48000 scaled by 20/10^1.3, because the angles are built on 20 Hz while the
    // frequencies start at 10^1.3 Hz.
    const double perSample = 159.0 * 2.0 * ref::kPi / 48000.0 * 20.0 / std::pow(10.0, 1.3);
    // Only rows up to 119 are checked, to a relative 1e-3, since a difference of complex values
    // only approximates the slope of the phase.
    for (int i = 1; i < 120; ++i) EXPECT_NEAR(engine.GetGroupDelay(i), 10 * perSample, 10 * perSample * 1e-3) << i;
    // The end rows have one neighbour each and repeat the values of rows 1 and 240.
    EXPECT_EQ(engine.GetGroupDelay(0), engine.GetGroupDelay(1));
    EXPECT_EQ(engine.GetGroupDelay(241), engine.GetGroupDelay(240));
    for (int i = 0; i < kRows; ++i) EXPECT_NEAR(engine.GetMagnitude(i), 0.0, 1e-12);
    engine.DivideOut(delay);
    ExpectFlatUnity(engine, 1e-12);
}

TEST(ResponseEngine, GroupDelayFollowsTheCentralDifference)
{
    auto peq = Filter(EQ_PEQ, 500, 9, 3);
    CResponseEngine engine;
    engine.MultiplyIn(*peq);
    for (int i = 1; i < kRows - 1; ++i) {
        double k[5];
        peq->GetCoefficients(k);
        const cd hm = ref::Biquad(k, ref::GridAngle(i - 1));
        const cd h = ref::Biquad(k, ref::GridAngle(i));
        const cd hp = ref::Biquad(k, ref::GridAngle(i + 1));
        const double span = ref::GridFrequency(i + 1) - ref::GridFrequency(i - 1);
        const cd d = (hp - hm) / span;
        // The central difference over rows i-1 and i+1 per hertz gives dH. Then Im(H)Re(dH) -
        // Re(H)Im(dH) over |H|^2 is minus the slope of arg H, which the engine scales by 159.
        const double want = 159.0 * (h.imag() * d.real() - h.real() * d.imag()) / std::norm(h);
        EXPECT_NEAR(engine.GetGroupDelay(i), want, 1e-9 * std::max(1.0, std::fabs(want))) << i;
    }
}

TEST(ResponseEngine, ExactZeroFactorCanBeDividedOutAgain)
{
    auto chain = MixedChain();
    CResponseEngine engine;
    for (const auto& coef : chain) engine.MultiplyIn(*coef);

    // A factor that is exactly zero on every row, as a notch exactly on a row is on that row.
    CEQCoef zero;
    zero.b0 = 0.0;
    zero.active = TRUE;
    // A factor that is zero on every row makes every row exactly 0 + 0j. Every magnitude, and the
    // maximum, then read kNoMagnitude.
    engine.MultiplyIn(zero);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_EQ(engine.GetResponse(i), cd(0.0, 0.0));
        EXPECT_EQ(engine.GetMagnitude(i), CResponseEngine::kNoMagnitude);
    }
    EXPECT_EQ(engine.GetMaxMagnitude(), CResponseEngine::kNoMagnitude);

    // Dividing it out must bring back the chain's values with no NaN, although each row held
    // exactly zero.
    engine.DivideOut(zero);
    for (int i = 0; i < kRows; ++i) {
        const cd want = DirectChainResponse(chain, i);
        const cd got = engine.GetResponse(i);
        ASSERT_FALSE(std::isnan(got.real()) || std::isnan(got.imag())) << i;
        ASSERT_NEAR(std::abs(got - want), 0.0, 1e-9 * std::abs(want)) << i;
    }
}

TEST(ResponseEngine, NotchOnARowIsDividedOutWithoutLosingTheRest)
{
    const ResponseGrid& g = ResponseGrid::Get();
    auto chain = MixedChain();
    for (int row : {10, 120, 200}) {
        SCOPED_TRACE(row);
        CResponseEngine engine;
        for (const auto& coef : chain) engine.MultiplyIn(*coef);
        // The notch's zero sits on the row: numerator 1 - 2 cos(w) z^-1 + z^-2.
        const double notch[5] = {1.0, -2.0 * g.cosW[row], 1.0, 1.9 * g.cosW[row], -0.9025};
        // The raw coefficients come in the order b0, b1, b2, a1, a2, as ref::Biquad reads them.
        engine.MultiplyBiquad(notch);
        EXPECT_LT(engine.GetMagnitude(row), -200.0);
        engine.DivideBiquad(notch);
        const cd want = DirectChainResponse(chain, row);
        EXPECT_NEAR(std::abs(engine.GetResponse(row) - want), 0.0, 1e-9 * std::abs(want));
    }
}

TEST(ResponseEngine, DividingAZeroThatWasNeverMultipliedLeavesTheRow)
{
    CResponseEngine engine;
    // ClearResponse sets every row to 0 + 0j. Dividing by a zero that was never multiplied in must
    // leave those rows at zero.
    engine.ClearResponse();
    CEQCoef zero;
    zero.b0 = 0.0;
    zero.active = TRUE;
    engine.DivideOut(zero);
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(engine.GetResponse(i), cd(0.0, 0.0));
}

TEST(ResponseEngine, QueriesReadRowsAndInterpolateBetweenThem)
{
    auto peq = Filter(EQ_PEQ, 1000, 10, 2);
    CResponseEngine engine;
    engine.MultiplyIn(*peq);
    const ResponseGrid& g = ResponseGrid::Get();
    for (int row : {1, 80, 160, 239}) {
        EXPECT_EQ(engine.GetMagnitudeAt(g.frequency[row]), engine.GetMagnitude(row));
        EXPECT_EQ(engine.GetPhaseAt(g.frequency[row]), engine.GetPhase(row));
        EXPECT_EQ(engine.GetGroupDelayAt(g.frequency[row]), engine.GetGroupDelay(row));
    }
    for (int row : {0, 57, 200}) {
        const double a = g.frequency[row], b = g.frequency[row + 1];
        for (double t : {0.25, 0.49, 0.51, 0.9}) {
            const double hz = a + t * (b - a);
            if (hz < 20.0) continue;
            // Between rows the cached dB and phase are interpolated linearly in frequency, with t
            // the fraction of the way from row to row + 1. Points below 20 Hz are skipped.
            const double want = engine.GetMagnitude(row) + t * (engine.GetMagnitude(row + 1) - engine.GetMagnitude(row));
            EXPECT_NEAR(engine.GetMagnitudeAt(hz), want, 1e-9) << row << " " << t;
            const double wantPhase = engine.GetPhase(row) + t * (engine.GetPhase(row + 1) - engine.GetPhase(row));
            EXPECT_NEAR(engine.GetPhaseAt(hz), wantPhase, 1e-9);
        }
    }
    // The 10 dB peak at 1 kHz falls between rows and is quantised, hence the 0.05 dB margin.
    EXPECT_NEAR(engine.GetMaxMagnitude(), 10.0, 0.05);
}

TEST(ResponseEngine, CrossingOfLowAndHighPassIsFoundBetweenRows)
{
    auto low = Filter(EQ_LPF12, 1000, 0, 0.707);
    auto high = Filter(EQ_HPF12, 1000, 0, 0.707);
    CResponseEngine lowEngine, highEngine;
    lowEngine.MultiplyIn(*low);
    highEngine.MultiplyIn(*high);

    // The search scans rows [first, last) for the first row where this engine's magnitude minus
    // the other's turns negative. It then interpolates linearly in frequency with the row before.
    const double crossing = lowEngine.FindMagnitudeCrossing(highEngine, 0, kRows);
    EXPECT_GT(crossing, 900);
    EXPECT_LT(crossing, 1100);
    // The intersection of the two straight lines between the rows that change sign.
    const ResponseGrid& g = ResponseGrid::Get();
    int i = 1;
    while (lowEngine.GetMagnitude(i) - highEngine.GetMagnitude(i) >= 0) ++i;
    const double before = lowEngine.GetMagnitude(i - 1) - highEngine.GetMagnitude(i - 1);
    const double after = lowEngine.GetMagnitude(i) - highEngine.GetMagnitude(i);
    EXPECT_NEAR(crossing, g.frequency[i - 1] + before / (before - after) * (g.frequency[i] - g.frequency[i - 1]), 1e-9);

    // A range ending at i never sees the negative row, and one starting at i never sees the
    // non-negative row before it.
    EXPECT_EQ(lowEngine.FindMagnitudeCrossing(highEngine, 0, i), -1.0);   // stops short of the change
    EXPECT_EQ(lowEngine.FindMagnitudeCrossing(highEngine, i, kRows), -1.0);  // starts after it
    CResponseEngine flat;
    // A difference of zero counts as not below, so equal traces never cross. Bounds beyond the
    // grid, such as -50 and 5000, also return -1.
    EXPECT_EQ(flat.FindMagnitudeCrossing(flat, 0, kRows), -1.0);  // equal counts as above
    EXPECT_EQ(flat.FindMagnitudeCrossing(flat, -50, 5000), -1.0);
}

TEST(ResponseEngine, BaseValuesStayOnTheGrid)
{
    CResponseEngine engine;
    // SetBaseValue returns the row it wrote, or -1. 19 Hz lies below row 0, while 20500 Hz maps to
    // row 241, at about 20535 Hz.
    EXPECT_EQ(engine.SetBaseValue(19.0, 2.0, 0.0), -1);
    EXPECT_EQ(engine.SetBaseValue(20.0, 2.0, 0.0), 0);
    EXPECT_EQ(engine.SetBaseValue(20500.0, 3.0, 1.0), 241);
    EXPECT_EQ(engine.GetBase(241), cd(3.0, 1.0));
    // Beyond the last row: refused, nothing written anywhere.
    EXPECT_EQ(engine.SetBaseValue(21000.0, 5.0, 5.0), -1);
    EXPECT_EQ(engine.SetBaseValue(1e9, 5.0, 5.0), -1);
    EXPECT_FALSE(engine.SetBasePoint(22000.0, 0.0, 0.0));
    EXPECT_FALSE(engine.SetBasePoint(10.0, 0.0, 0.0));
    EXPECT_EQ(engine.GetBase(241), cd(3.0, 1.0));
}

TEST(ResponseEngine, BasePointsConvertDecibelsAndDegrees)
{
    // Phases beyond half a turn either way come from unwrapped exports.
    const double rows[][2] = {{0.0, 0.0},    {6.0, 90.0},    {0.0, -90.0},  {0.0, 45.0},   {0.0, -135.0},
                              {-20.0, 150.0}, {3.0, -30.0},  {0.0, 180.0},  {0.0, 360.0},  {-6.0, 270.0},
                              {0.0, 765.0},   {0.0, -300.0}, {0.0, -720.0}, {12.0, 3645.0}};
    for (const auto& r : rows) {
        const double dB = r[0], degrees = r[1];
        CResponseEngine engine;
        ASSERT_TRUE(engine.SetBasePoint(1000.0, dB, degrees));
        const cd got = engine.GetBase(ResponseGrid::RowOf(1000.0));
        // The expected value takes the level as 10^(dB/20) and reduces the degrees with
        // std::remainder into [-180, 180]. So 765 and 3645 become 45, -300 becomes 60 and 270
        // becomes -90.
        const cd want = std::polar(std::pow(10.0, dB / 20.0), std::remainder(degrees, 360.0) * ref::kPi / 180.0);
        EXPECT_NEAR(got.real(), want.real(), 1e-12 * std::abs(want)) << dB << " " << degrees;
        EXPECT_NEAR(got.imag(), want.imag(), 1e-12 * std::abs(want)) << dB << " " << degrees;
    }
}

TEST(ResponseEngine, GapsAreFilledLinearlyInFrequencyBetweenKnownRows)
{
    CResponseEngine engine;
    engine.ClearBase();
    const ResponseGrid& g = ResponseGrid::Get();
    engine.SetBaseValue(g.frequency[10], 1.0, 2.0);
    engine.SetBaseValue(g.frequency[20], 3.0, -2.0);
    engine.SetBaseValue(g.frequency[21], 5.0, 0.0);
    // Gaps between known rows are filled linearly in hertz rather than by row number. Rows 20 and
    // 21 are adjacent and leave no gap. Rows outside the known span stay zero.
    engine.FillBaseGaps();
    for (int j = 11; j < 20; ++j) {
        const double t = (g.frequency[j] - g.frequency[10]) / (g.frequency[20] - g.frequency[10]);
        EXPECT_NEAR(engine.GetBase(j).real(), 1.0 + 2.0 * t, 1e-12);
        EXPECT_NEAR(engine.GetBase(j).imag(), 2.0 - 4.0 * t, 1e-12);
    }
    EXPECT_EQ(engine.GetBase(9), cd(0.0, 0.0));
    EXPECT_EQ(engine.GetBase(22), cd(0.0, 0.0));

    // Reset copies the base into the response, so row 20 reads 3 - 2j. Row 0, zero in the base,
    // reads kNoMagnitude.
    engine.Reset();
    EXPECT_EQ(engine.GetResponse(20), cd(3.0, -2.0));
    EXPECT_EQ(engine.GetMagnitude(0), CResponseEngine::kNoMagnitude);
}

TEST(ResponseEngine, CalibrationScalesAndDelaysTheBase)
{
    CResponseEngine engine;
    // Each setter returns true only when the value changes.
    EXPECT_TRUE(engine.SetCalibrationAmplitude(6.0));
    EXPECT_FALSE(engine.SetCalibrationAmplitude(6.0));
    EXPECT_TRUE(engine.SetCalibrationDelay(48.0));
    EXPECT_FALSE(engine.SetCalibrationDelay(48.0));
    // Reset applies the calibration: 6 dB scales every row by 10^0.3, and the factor e^(+j*w*48)
    // removes the 48 samples.
    engine.Reset();
    const double a = std::pow(10.0, 0.3);
    for (int i : {0, 100, 241}) {
        const cd want = a * std::polar(1.0, ref::GridAngle(i) * 48.0);  // the delay is removed
        EXPECT_NEAR(std::abs(engine.GetResponse(i) - want), 0.0, 1e-12);
    }
    engine.ResetBase();
    ExpectFlatUnity(engine, 0.0);
}

TEST(ResponseEngine, AddResponseSumsTheTraces)
{
    auto low = Filter(EQ_LPF12, 1000, 0, 0.707);
    auto high = Filter(EQ_HPF12, 1000, 0, 0.707);
    CResponseEngine a, b, sum;
    a.MultiplyIn(*low);
    b.MultiplyIn(*high);
    // ClearResponse zeroes the rows first, so the two complex traces are summed rather than added
    // onto unity.
    sum.ClearResponse();
    sum.AddResponse(a);
    sum.AddResponse(b);
    for (int i = 0; i < kRows; ++i)
        EXPECT_NEAR(std::abs(sum.GetResponse(i) - (a.GetResponse(i) + b.GetResponse(i))), 0.0, 1e-15);
}

}  // namespace
