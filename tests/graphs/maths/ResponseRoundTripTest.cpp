// An engine into which objects are multiplied and then divided out again must read as the same
// chain built without them, row by row and in its caches; and the engine's one-pass multiply of a
// whole chain must give what multiplying one section after another gives.
#include "CAttnCoef.h"
#include "CCompCoef.h"
#include "CDelayCoef.h"
#include "CEQCoef.h"
#include "CGainCoef.h"
#include "CResponseEngine.h"
#include "CTrimCoef.h"
#include "CXoverGainCoef.h"
#include "EQFilterType.h"
#include "ResponseGrid.h"
#include "XoverTypeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using cd = std::complex<double>;
using Owned = std::vector<std::unique_ptr<CEQCoef>>;
using Chain = std::vector<const CEQCoef*>;
// Row count shared with the ResponseGrid tables the reference reads.
constexpr int kRows = CResponseEngine::kRows;
// Phase below converts radians with this value, and the engine's cached phases must match it step
// for step.
constexpr double kPi = 3.1415926535;

// Built through the type factory, and Compute is called before the coefficients are read.
std::unique_ptr<CEQCoef> Band(int type, double hz, double dB, double q, double factor = 1.0)
{
    auto coef = CreateCoefForType(type);
    coef->SetParams(hz, dB, q, factor, TRUE);
    coef->Compute();
    return coef;
}

// Section 0 or 1 of a crossover edge of the given type.
std::unique_ptr<CEQCoef> Edge(int xoverType, bool highPass, int section, double hz)
{
    // The section type, Q and factor all come from the same crossover table entry.
    const XoverTypeEntry& entry = GetXoverTypeEntry(xoverType);
    const int type = highPass ? entry.highPass[section] : entry.lowPass[section];
    return Band(type, hz, 0.0, entry.q[section], entry.factor[section]);
}

// One helper for all four gain classes, which share SetGain(dB, polarity).
template <class T>
std::unique_ptr<CEQCoef> Gain(double dB, double polarity)
{
    auto coef = std::make_unique<T>();
    coef->SetGain(dB, polarity);
    return coef;
}

std::unique_ptr<CEQCoef> Dynamics(double dB)
{
    auto coef = std::make_unique<CCompCoef>();
    coef->SetGain(dB, TRUE);
    return coef;
}

// An inactive delay must count as flat in both engines.
std::unique_ptr<CEQCoef> Delay(unsigned samples, BOOL active = TRUE)
{
    auto coef = std::make_unique<CDelayCoef>();
    coef->SetDelay(samples, active);
    return coef;
}

// A factor that is exactly zero on every row.
std::unique_ptr<CEQCoef> Zero()
{
    // Its zero numerator is counted apart instead of multiplying the row by 0, so dividing it out
    // later restores the row.
    auto coef = std::make_unique<CEQCoef>();
    coef->b0 = 0.0;
    coef->active = TRUE;
    return coef;
}

// Non-owning pointers; the Owned vector must outlive the returned chain.
Chain View(const Owned& owned)
{
    Chain view;
    for (const auto& coef : owned) view.push_back(coef.get());
    return view;
}

// The arithmetic the engine had before it took whole chains in one pass: one section after
// another, each as N conj(D) / |D|^2, an exact zero counted apart, a division as H D / N; the
// caches quantised as the integer part (towards zero) of the value in steps plus one half.
class ReferenceEngine
{
public:
    // Starts at unity with no zeros counted on any row, the same as an empty chain.
    ReferenceEngine()
    {
        std::fill(std::begin(h), std::end(h), cd(1.0, 0.0));
        std::fill(std::begin(zeros), std::end(zeros), 0);
    }

    // Works one object at a time, whatever the step's whole flag says, so the engine's one-pass
    // calls are held to the result of one section after another.
    void Apply(const CEQCoef& coef, bool divide)
    {
        double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
        // An inactive object keeps the unity coefficients, so it is then skipped as an identity,
        // like any object that counts as flat.
        if (coef.active) coef.GetCoefficients(c);
        if (coef.IsIdentity(c)) return;
        if (coef.GetKind() == CEQCoef::KindDelay) {
            const ResponseGrid& g = ResponseGrid::Get();
            // Delay rotates each row's phase by omega times c[1]; dividing rotates back by the
            // same angle.
            for (int i = 0; i < kRows; ++i) h[i] *= std::polar(1.0, -g.delayOmega[i] * (divide ? -c[1] : c[1]));
        } else if (coef.GetKind() == CEQCoef::KindGain && !divide) {
            // Gains multiply only c[0]; a gain of exactly 0 is counted instead, and dividing a
            // gain goes through Biquad, which counts such a zero back out.
            for (int i = 0; i < kRows; ++i) {
                if (c[0] == 0.0)
                    ++zeros[i];
                else
                    h[i] *= c[0];
            }
        } else {
            Biquad(c, divide);
        }
    }

    // Any counted zero makes the row exactly zero, whatever h holds.
    cd Response(int i) const { return zeros[i] > 0 ? cd(0.0, 0.0) : h[i]; }

    double Magnitude(int i) const
    {
        const double m = std::abs(Response(i));
        // Quantised to 0.02 dB: for m = 0.5, 1000 log10 m = -301.03, plus 0.5 is -300.53,
        // truncated to -300, giving -6.00 dB.
        return m == 0.0 ? CResponseEngine::kNoMagnitude : 0.02 * std::trunc(1000.0 * std::log10(m) + 0.5);
    }

    double Phase(int i) const
    {
        const cd r = Response(i);
        // Rows with no imaginary part give exactly 0 or 180 without atan2, which could otherwise
        // return -180 for a negative zero.
        if (r.imag() == 0.0) return r.real() < 0.0 ? 180.0 : 0.0;
        // Steps of a third of a degree: 45 degrees gives trunc(135.5) = 135, then 45.0.
        return std::trunc(std::atan2(r.imag(), r.real()) * (180.0 / kPi) * 3.0 + 0.5) / 3.0;
    }

private:
    // N = c0 + c1 e^-jw + c2 e^-2jw and D = 1 - c3 e^-jw - c4 e^-2jw from the grid's cosine and
    // sine tables; multiplying forms H N conj(D) / |D|^2, dividing forms (H D) conj(N) / |N|^2.
    void Biquad(const double c[5], bool divide)
    {
        const ResponseGrid& g = ResponseGrid::Get();
        for (int i = 0; i < kRows; ++i) {
            const double nr = c[0] + c[1] * g.cosW[i] + c[2] * g.cos2W[i];
            const double ni = -(c[1] * g.sinW[i] + c[2] * g.sin2W[i]);
            const double dr = 1.0 - c[3] * g.cosW[i] - c[4] * g.cos2W[i];
            const double di = c[3] * g.sinW[i] + c[4] * g.sin2W[i];
            // A numerator that is exactly zero is counted on multiply and uncounted on divide,
            // never below 0, so the division by |N|^2 below never sees zero.
            if (nr == 0.0 && ni == 0.0) {
                if (!divide)
                    ++zeros[i];
                else if (zeros[i] > 0)
                    --zeros[i];
                continue;
            }
            const double hr = h[i].real(), hi = h[i].imag();
            if (divide) {
                const double tr = hr * dr - hi * di;
                const double ti = hr * di + hi * dr;
                const double nn = nr * nr + ni * ni;
                h[i] = cd((tr * nr + ti * ni) / nn, (ti * nr - tr * ni) / nn);
            } else {
                const double dd = dr * dr + di * di;
                const double br = (nr * dr + ni * di) / dd;
                const double bi = (ni * dr - nr * di) / dd;
                h[i] = cd(hr * br - hi * bi, hr * bi + hi * br);
            }
        }
    }

    // Running product per row, excluding counted zeros.
    cd h[kRows];
    // Exact zeros per row, kept apart from h so they can be divided out again.
    int zeros[kRows];
};

// One call on an engine: a whole chain at once, or its objects one call each.
struct Step
{
    Chain coefs;
    bool divide;
    // True sends the whole chain in one engine call; false makes one call per object.
    bool whole;
};

void Perform(CResponseEngine& engine, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        if (step.whole) {
            if (step.divide)
                engine.DivideOut(step.coefs);
            else
                engine.MultiplyIn(step.coefs);
            continue;
        }
        for (const CEQCoef* coef : step.coefs) {
            if (step.divide)
                engine.DivideOut(*coef);
            else
                engine.MultiplyIn(*coef);
        }
    }
}

// The reference ignores whole and always goes one object at a time.
void Perform(ReferenceEngine& engine, const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        for (const CEQCoef* coef : step.coefs) engine.Apply(*coef, step.divide);
}

// The extras spread through the chain, each after a share of the chain's objects.
Chain Interleave(const Chain& chain, const Chain& extras)
{
    Chain mixed;
    std::size_t next = 0;
    for (std::size_t k = 0; k < extras.size(); ++k) {
        const std::size_t until = (k + 1) * chain.size() / (extras.size() + 1);
        while (next < until) mixed.push_back(chain[next++]);
        mixed.push_back(extras[k]);
    }
    while (next < chain.size()) mixed.push_back(chain[next++]);
    return mixed;
}

enum class Order { AfterOutLastFirst, AfterOutInTheSameOrder, BeforeTheChain, InOnePassWithTheChain, OneByOne };
const Order kOrders[] = {Order::AfterOutLastFirst, Order::AfterOutInTheSameOrder, Order::BeforeTheChain,
                         Order::InOnePassWithTheChain, Order::OneByOne};

std::vector<Step> RoundTrip(const Chain& chain, const Chain& extras, Order order)
{
    // Rotated moves the first extra to the end, {a, b, c} to {b, c, a}, so objects are divided out
    // in an order different from the one they went in.
    const Chain reversed(extras.rbegin(), extras.rend());
    Chain rotated = extras;
    if (!rotated.empty()) std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
    // Orders cover extras added after the chain, before it and mixed into it; one-pass and
    // per-object calls; and division in reverse, same or rotated order.
    switch (order) {
    case Order::AfterOutLastFirst:
        return {{chain, false, true}, {extras, false, false}, {reversed, true, false}};
    case Order::AfterOutInTheSameOrder:
        return {{chain, false, true}, {extras, false, true}, {extras, true, true}};
    case Order::BeforeTheChain:
        return {{extras, false, true}, {chain, false, true}, {rotated, true, false}};
    case Order::InOnePassWithTheChain:
        return {{Interleave(chain, extras), false, true}, {reversed, true, true}};
    case Order::OneByOne:
        return {{Interleave(chain, extras), false, false}, {rotated, true, false}};
    }
    return {};
}

// The same phase step, or the two steps either side of the half turn, where the least change of
// the imaginary part takes atan2 from +180 to -180 degrees.
bool SamePhase(double a, double b)
{
    // Within 1 degree of the half turn on both sides, 180 and -179.67 differ by 359.67, which
    // counts as the same step.
    return a == b || (std::fabs(a - b) > 359.0 && std::fabs(a) > 179.0 && std::fabs(b) > 179.0);
}

// Every row within 1e-9 dB and 1e-7 degrees of the expected one, a row that is exactly zero in
// both, the quantised caches equal and the group delays alike.
void ExpectSameResponse(CResponseEngine& got, CResponseEngine& want)
{
    for (int i = 0; i < kRows; ++i) {
        const cd a = got.GetResponse(i), b = want.GetResponse(i);
        // Rows that are zero in the expected engine must be exactly zero, since ratios would be
        // undefined there.
        if (b == cd(0.0, 0.0)) {
            ASSERT_EQ(a, b) << "row " << i;
            continue;
        }
        // Comparing the ratio a / b in dB and degrees keeps the tolerances relative and avoids
        // phase wrap.
        ASSERT_NEAR(20.0 * std::log10(std::abs(a) / std::abs(b)), 0.0, 1e-9) << "row " << i;
        ASSERT_NEAR(std::arg(a / b) * 180.0 / std::numbers::pi, 0.0, 1e-7) << "row " << i;
    }
    const double* gotMagnitude = got.Magnitudes();
    const double* wantMagnitude = want.Magnitudes();
    const double* gotPhase = got.Phases();
    const double* wantPhase = want.Phases();
    const double* gotDelay = got.GroupDelays();
    const double* wantDelay = want.GroupDelays();
    for (int i = 0; i < kRows; ++i) {
        // Magnitude caches must match bit for bit; group delays agree to 1e-8 relative, with an
        // absolute floor of 1e-8 near zero.
        ASSERT_EQ(gotMagnitude[i], wantMagnitude[i]) << "row " << i;
        ASSERT_PRED2(SamePhase, gotPhase[i], wantPhase[i]) << "row " << i;
        ASSERT_NEAR(gotDelay[i], wantDelay[i], 1e-8 * std::max(1.0, std::fabs(wantDelay[i]))) << "row " << i;
    }
}

void ExpectMatchesReference(CResponseEngine& got, const ReferenceEngine& want)
{
    for (int i = 0; i < kRows; ++i) {
        const cd a = got.GetResponse(i), b = want.Response(i);
        // The tolerance is relative to the reference, so a reference row of exactly zero needs an
        // exact zero.
        ASSERT_LE(std::abs(a - b), 1e-12 * std::abs(b)) << "row " << i << ": " << a << " against " << b;
        ASSERT_EQ(got.GetMagnitude(i), want.Magnitude(i)) << "row " << i;
        ASSERT_PRED2(SamePhase, got.GetPhase(i), want.Phase(i)) << "row " << i;
    }
}

struct RoundTripCase
{
    const char* name;
    std::function<Owned()> chain;
    std::function<Owned()> extras;
};

// The fold pushes the objects in argument order.
template <class... T>
Owned Objects(T... coefs)
{
    Owned owned;
    (owned.push_back(std::move(coefs)), ...);
    return owned;
}

// Grid row i lies at 20 x 10^(i/80) Hz as the filters compute it: a notch there has its zero on
// the row.
double RowHz(int row)
{
    // Row 80 is 200 Hz and row 240 is 20 kHz.
    return 20.0 * std::pow(10.0, row / 80.0);
}

std::vector<RoundTripCase> Cases()
{
    // Each case holds factories rather than objects, so every run gets freshly built unique_ptr
    // objects.
    return {
        {"a notch below the lowest row on a delay",
         [] { return Objects(Delay(70000)); },
         [] { return Objects(Band(EQ_NOTCH, 6.0157, 0.0, 1.9246)); }},
        {"notches on the lowest, a middle and the highest rows over every equaliser kind",
         [] {
             return Objects(Band(EQ_PEQ, 100, 6, 2), Band(EQ_PEQ, 2500, -9, 4), Band(EQ_HIGH_SHELF, 8000, -4, 0),
                            Band(EQ_LOW_SHELF, 200, 3, 0), Band(EQ_HORN, 0, 5.2, 0), Band(EQ_ALL_PASS, 900, 0, 1),
                            Band(EQ_FBS, 3150, -12, 30), Band(EQ_HPF6, 40, 0, 0), Band(EQ_LPF6, 15000, 0, 0));
         },
         [] {
             return Objects(Band(EQ_NOTCH, 20, 0, 70), Band(EQ_NOTCH, RowHz(120), 0, 20),
                            Band(EQ_NOTCH, 20000, 0, 8.651358596), Band(EQ_PEQ, 20, -15, 69));
         }},
        {"high-passes at the top and low-passes at the bottom, where the chain is very small",
         [] {
             return Objects(Band(EQ_HPF12, 20000, 0, 2.562915), Band(EQ_LPF12, 20, 0, 2.562915),
                            Band(EQ_PEQ, 1000, 3, 1));
         },
         [] {
             return Objects(Band(EQ_HPF6, 20000, 0, 0), Band(EQ_LPF6, 20, 0, 0), Band(EQ_NOTCH, 20, 0, 8.7),
                            Band(EQ_HPF12, 20000, 0, 0.5), Band(EQ_LOW_SHELF, 20, -12, 0));
         }},
        {"crossover edges, gains and delays",
         [] {
             return Objects(Edge(9, true, 0, 80), Edge(9, true, 1, 80), Edge(6, false, 0, 2000),
                            Edge(6, false, 1, 2000), Gain<CXoverGainCoef>(-6, 1), Gain<CTrimCoef>(-150.5, 0),
                            Gain<CGainCoef>(-80, 0), Gain<CAttnCoef>(-3, 1), Dynamics(4), Delay(137));
         },
         [] {
             return Objects(Edge(10, true, 0, 20000), Edge(10, true, 1, 20000), Gain<CXoverGainCoef>(150, 0),
                            Band(EQ_NOTCH, 20, 0, 69), Delay(4800), Edge(2, false, 0, 20));
         }},
        {"the same notch twice, objects that count as flat and an exact zero",
         [] { return Objects(Band(EQ_NOTCH, 20, 0, 30), Band(EQ_PEQ, 60, 12, 8), Delay(12)); },
         [] {
             auto off = Band(EQ_PEQ, 1000, 12, 1);
             off->active = FALSE;
             return Objects(Band(EQ_NOTCH, 20, 0, 30), std::move(off), Band(EQ_THROUGH, 1000, 0, 1),
                            Band(EQ_HORN, 0, 0, 0), Band(EQ_FBS, 500, 0, 5), Delay(500, FALSE), Zero());
         }},
    };
}

// The engine without the extras is built once per case; each order then starts from a new engine
// and must both return to it and agree with the reference arithmetic.
TEST(ResponseEngineRoundTrip, ObjectsDividedOutAgainLeaveTheChainWithoutThem)
{
    for (const RoundTripCase& c : Cases()) {
        const Owned chainObjects = c.chain();
        const Owned extraObjects = c.extras();
        const Chain chain = View(chainObjects), extras = View(extraObjects);
        CResponseEngine without;
        without.MultiplyIn(chain);
        for (Order order : kOrders) {
            SCOPED_TRACE(testing::Message() << c.name << ", order " << static_cast<int>(order));
            const std::vector<Step> steps = RoundTrip(chain, extras, order);
            CResponseEngine engine;
            Perform(engine, steps);
            ExpectSameResponse(engine, without);
            ReferenceEngine reference;
            Perform(reference, steps);
            ExpectMatchesReference(engine, reference);
            // Stops at the first fatal failure instead of repeating it for every remaining case
            // and order.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(ResponseEngineRoundTrip, NotchBelowTheGridTakenOutOfADelayLeavesTheDelayAlone)
{
    CResponseEngine engine;
    const auto delay = Delay(70000);  // no delay at all, and still in use
    const auto notch = Band(EQ_NOTCH, 6.0157, 0.0, 1.9246);
    engine.MultiplyIn(*delay);
    engine.MultiplyIn(*notch);
    EXPECT_LT(engine.GetMagnitude(0), -150.0);  // its zero sits on the lowest row
    engine.DivideOut(*notch);
    // Exactly 0 dB and 0 degrees, not merely near them, once the notch's zero is divided out.
    EXPECT_EQ(engine.GetMagnitude(0), 0.0);
    EXPECT_EQ(engine.GetPhase(0), 0.0);
    EXPECT_NEAR(std::abs(engine.GetResponse(0) - cd(1.0, 0.0)), 0.0, 1e-12);
}

// Random chains of every equaliser, crossover, gain and delay kind, with further objects
// multiplied in and divided out again in shuffled order.
class RandomChains
{
public:
    // A fixed seed makes every run draw the same chains.
    explicit RandomChains(unsigned seed) : m_random(seed) {}

    // Both bounds are inclusive; a new distribution is made on each call.
    int Count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    bool OneIn(int n) { return Count(1, n) == 1; }
    std::mt19937& Engine() { return m_random; }

    // A frequency anywhere on the grid and beyond it, often right on a row or at either end.
    double Frequency()
    {
        // One draw in six each gives 20 Hz, 20 kHz or an exact row; the other half are log-uniform
        // from 5 Hz to 25 kHz, beyond the grid at both ends.
        switch (Count(0, 5)) {
        case 0: return 20.0;
        case 1: return 20000.0;
        case 2: return RowHz(Count(0, kRows - 1));
        default: return std::pow(10.0, Uniform(std::log10(5.0), std::log10(25000.0)));
        }
    }

    std::unique_ptr<CEQCoef> Object()
    {
        static const int kEqualiserTypes[] = {EQ_PEQ,        EQ_HPF6,       EQ_HPF12, EQ_LPF6,  EQ_LPF12,   EQ_HIGH_SHELF,
                                              EQ_LOW_SHELF,  EQ_HORN,       EQ_NOTCH, EQ_ALL_PASS, EQ_FBS, EQ_THROUGH};
        // Drawn before the switch, so every gain kind shares the range from -90 to 20 dB.
        const double dB = Uniform(-90.0, 20.0);
        const double polarity = Count(0, 1);
        // Seven kinds are drawn one time in ten each; the remaining three in ten are equalisers.
        switch (Count(0, 9)) {
        case 0: return Edge(Count(0, kXoverTypeCount - 1), OneIn(2), Count(0, 1), Frequency());
        case 1: return Gain<CGainCoef>(dB, polarity);
        case 2: return Gain<CTrimCoef>(OneIn(4) ? -160.0 : dB, polarity);
        case 3: return Gain<CXoverGainCoef>(OneIn(4) ? Uniform(-160.0, 160.0) : dB, polarity);
        case 4: return Gain<CAttnCoef>(dB, polarity);
        case 5: return Dynamics(dB);
        // Delays mix large and ordinary sample counts, and one in six is inactive.
        case 6: return Delay(OneIn(5) ? 70000u : static_cast<unsigned>(Count(0, 20000)), OneIn(6) ? FALSE : TRUE);
        default: {
            const int type = kEqualiserTypes[Count(0, std::size(kEqualiserTypes) - 1)];
            // Q is log-uniform from 0.1 to 100, and one band in eight is made inactive.
            auto band = Band(type, Frequency(), Uniform(-16.0, 16.0), std::pow(10.0, Uniform(-1.0, 2.0)));
            if (OneIn(8)) band->active = FALSE;
            return band;
        }
        }
    }

    Owned Objects(int count)
    {
        Owned owned;
        for (int k = 0; k < count; ++k) owned.push_back(Object());
        return owned;
    }

private:
    std::mt19937 m_random;
};

TEST(ResponseEngineRoundTrip, RandomChainsReadAsTheSectionBySectionArithmeticAndReturnWithoutTheExtras)
{
    // 1500 seeded rounds of one to twenty chain objects and up to four extras.
    RandomChains random(530);
    for (int n = 0; n < 1500; ++n) {
        SCOPED_TRACE(n);
        const Owned chainObjects = random.Objects(random.Count(1, 20));
        const Owned extraObjects = random.Objects(random.Count(0, 4));
        const Chain chain = View(chainObjects), extras = View(extraObjects);
        // Extras are divided out in shuffled order, unrelated to where Interleave put them.
        Chain out = extras;
        std::shuffle(out.begin(), out.end(), random.Engine());
        // Each step independently uses a one-pass call or one call per object.
        const std::vector<Step> steps = {{Interleave(chain, extras), false, random.OneIn(2)},
                                         {out, true, random.OneIn(2)}};

        CResponseEngine with;
        // The multiply step alone, checked against the reference before anything is divided.
        Perform(with, {steps.front()});
        ReferenceEngine referenceWith;
        Perform(referenceWith, {steps.front()});
        ExpectMatchesReference(with, referenceWith);

        CResponseEngine engine;
        Perform(engine, steps);
        ReferenceEngine reference;
        Perform(reference, steps);
        ExpectMatchesReference(engine, reference);

        CResponseEngine without;
        without.MultiplyIn(chain);
        // After the round trip the engine must read as the chain alone, built in one pass.
        ExpectSameResponse(engine, without);
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
