/*
 * Checks every coefficient class against the design it comes from. Each case sets parameters and
 * runs Compute, then compares the clamped frequency, gain and Q. It then evaluates the five
 * coefficients with ref::Biquad on every grid row and at a few probe frequencies. Expected
 * responses are analog prototypes taken through a prewarped bilinear transform, or cookbook
 * all-pass, notch and horn-shelf forms. Further tests cover the factory's starting state, kinds
 * and names, the base clamp, identity detection, the horn corner table, and the gain and delay
 * objects, whose setters write b0 or b1 directly.
 */
#include "BiquadReference.h"
#include "CAttnCoef.h"
#include "CCompCoef.h"
#include "CDelayCoef.h"
#include "CEQCoef.h"
#include "CFBSCoef.h"
#include "CGainCoef.h"
#include "CHornEQCoef.h"
#include "CPEQCoef.h"
#include "CTrimCoef.h"
#include "CXoverGainCoef.h"
#include "EQFilterType.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using cd = std::complex<double>;
using Response = std::function<cd(double w)>;
const cd j(0.0, 1.0);

// The analog prototype H(s) seen through the bilinear transform with the corner prewarped to K:
// s = j tan(w/2) / K. This is the textbook design the coefficient formulas come from.
Response Bilinear(double hz, double kScale, std::function<cd(cd)> analog)
{
    // The corner angle w = 2*pi*hz/Fs maps to s = j/kScale. With kScale 1 the corner lands on
    // analog frequency 1; otherwise |s| = 1 moves to tan(w/2) = kScale*tan(pi*hz/Fs).
    return [=](double w) {
        const double K = std::tan(ref::kPi * hz / ref::kFs) * kScale;
        return analog(j * std::tan(w / 2.0) / K);
    };
}

// The audio-equaliser cookbook forms of the all-pass and the notch, with alpha = sin(w0/2)/Q.
Response CookbookAllPass(double hz, double q)
{
    return [=](double w) {
        const double w0 = 2.0 * ref::kPi * hz / ref::kFs;
        const double alpha = std::sin(w0 / 2.0) / q;
        const cd z1 = std::polar(1.0, -w), z2 = z1 * z1;
        // Numerator and denominator are mirror images, so |H| = 1 at every angle, which the
        // all-pass case's 0 dB probes rely on.
        return ((1.0 - alpha) - 2.0 * std::cos(w0) * z1 + (1.0 + alpha) * z2) /
               ((1.0 + alpha) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha) * z2);
    };
}

Response CookbookNotch(double hz, double q)
{
    return [=](double w) {
        const double w0 = 2.0 * ref::kPi * hz / ref::kFs;
        const double alpha = std::sin(w0 / 2.0) / q;
        const cd z1 = std::polar(1.0, -w), z2 = z1 * z1;
        // The numerator is zero at z = e^(±j w0), so the response vanishes at hz.
        return (1.0 - 2.0 * std::cos(w0) * z1 + z2) / ((1.0 + alpha) - 2.0 * std::cos(w0) * z1 + (1.0 - alpha) * z2);
    };
}

// First-order shelf through the horn corner: 1 at 0 Hz, 10^((G + 1.6)/20) at half the sample rate.
Response HornShelf(double corner, double dB)
{
    return [=](double w) {
        const double wc = 2.0 * ref::kPi * corner / ref::kFs;
        const double c = (std::sin(wc) - 1.0) / std::cos(wc);
        // M carries the factor (1 - c), so at z = -1 the ratio M/(1 - c) leaves exactly the level
        // 10^((dB + 1.6)/20). That is why the horn probes read 1.6 dB above the gain.
        const double M = std::pow(10.0, (dB + 1.6) / 20.0) * (1.0 - c);
        const cd z1 = std::polar(1.0, -w);
        return ((M + c + 1.0) / 2.0 + (c + 1.0 - M) / 2.0 * z1) / (1.0 + c * z1);
    };
}

Response Flat()
{
    return [](double) { return cd(1.0, 0.0); };
}

double Lin(double dB) { return std::pow(10.0, dB / 20.0); }

struct Probe {
    double hz;  // 24000 stands for exactly half the sample rate
    double dB;
};

struct CoefCase {
    const char* name;
    int type;
    double hz, dB, q, k;
    double wantHz, wantDb, wantQ;  // parameters after the clamp
    // expected maps a digital angle to a complex response. Each probe is a spot level in dB,
    // checked to 1e-9.
    Response expected;
    std::vector<Probe> probes;
};

std::vector<CoefCase> Cases()
{
    // A boost puts A into the numerator's damping term and a cut puts it into the denominator's.
    // So at the corner s = j the ratio is A or 1/A, that is ±|dB|.
    auto peq = [](double hz, double dB, double q) {
        const double A = Lin(std::fabs(dB));
        if (dB >= 0) return Bilinear(hz, 1.0, [=](cd s) { return (s * s + A / q * s + 1.0) / (s * s + s / q + 1.0); });
        return Bilinear(hz, 1.0, [=](cd s) { return (s * s + s / q + 1.0) / (s * s + A / q * s + 1.0); });
    };
    // The low-pass scales K by k and the high-pass by 1/k, so a factor above 1 raises a low-pass
    // corner and lowers a high-pass one.
    auto lp2 = [](double hz, double q, double k) { return Bilinear(hz, k, [=](cd s) { return 1.0 / (s * s + s / q + 1.0); }); };
    auto hp2 = [](double hz, double q, double k) {
        return Bilinear(hz, 1.0 / k, [=](cd s) { return s * s / (s * s + s / q + 1.0); });
    };
    auto lp1 = [](double hz, double k) { return Bilinear(hz, k, [](cd s) { return 1.0 / (s + 1.0); }); };
    auto hp1 = [](double hz, double k) { return Bilinear(hz, 1.0 / k, [](cd s) { return s / (s + 1.0); }); };
    // The shelves are squared first-order shelves: 12 dB per octave, shelf gain G.
    auto hiShelf = [](double hz, double dB) {
        // At s = j a boost gives |(Sj + 1)/(j + 1)|^2 = (S^2 + 1)/2 = (Lin(dB) + 1)/2, the level
        // of the 6 kHz probe. At s = 0 it gives 1, and towards infinity S^2 = Lin(dB).
        const double S = std::sqrt(Lin(std::fabs(dB)));
        if (dB >= 0) return Bilinear(hz, 1.0, [=](cd s) { return std::pow((S * s + 1.0) / (s + 1.0), 2); });
        return Bilinear(hz, 1.0, [=](cd s) { return std::pow((s + 1.0) / (S * s + 1.0), 2); });
    };
    auto loShelf = [](double hz, double dB) {
        // The low shelf mirrors this: S^2 at s = 0 and 1 towards infinity.
        const double S = std::sqrt(Lin(std::fabs(dB)));
        if (dB >= 0) return Bilinear(hz, 1.0, [=](cd s) { return std::pow((s + S) / (s + 1.0), 2); });
        return Bilinear(hz, 1.0, [=](cd s) { return std::pow((s + 1.0) / (s + S), 2); });
    };
    // About -3.01 dB, the level |1/(j + 1)| of a first-order section at its corner.
    const double halfPower = 20.0 * std::log10(std::sqrt(0.5));

    // Each row holds the name, type, and the hz, dB, q and k given to SetParams. Then come the
    // frequency, gain and Q expected after the clamp, a response built from those clamped values,
    // and the probes. A second-order high-pass has |H| = Q at its corner, so its probe there
    // expects 20 log10 of Q.
    return {
        {"PEQ boost", EQ_PEQ, 1000, 6, 2, 1, 1000, 6, 2, peq(1000, 6, 2), {{1000, 6.0}, {24000, 0.0}}},
        {"PEQ cut", EQ_PEQ, 250, -9, 1.4, 1, 250, -9, 1.4, peq(250, -9, 1.4), {{250, -9.0}}},
        {"PEQ +15 dB is computed at 14.95", EQ_PEQ, 1000, 15, 1, 1, 1000, 14.95, 1, peq(1000, 14.95, 1), {{1000, 14.95}}},
        {"PEQ -15 dB stays", EQ_PEQ, 1000, -15, 1, 1, 1000, -15, 1, peq(1000, -15, 1), {{1000, -15.0}}},
        {"PEQ -15.5 dB clamps", EQ_PEQ, 1000, -15.5, 1, 1, 1000, -15, 1, peq(1000, -15, 1), {{1000, -15.0}}},
        {"PEQ low limits", EQ_PEQ, 10, 3, 0.1, 1, 20, 3, 0.266666667, peq(20, 3, 0.266666667), {{20, 3.0}}},
        {"PEQ high limits", EQ_PEQ, 25000, 3, 100, 1, 20000, 3, 69.24876028, peq(20000, 3, 69.24876028), {{20000, 3.0}}},
        {"FBS cut", EQ_FBS, 3150, -12, 30, 1, 3150, -12, 30, peq(3150, -12, 30), {{3150, -12.0}}},
        {"FBS limits", EQ_FBS, 5, 16, 0.2, 1, 20, 14.95, 0.266666667, peq(20, 14.95, 0.266666667), {}},
        {"HPF 6 dB", EQ_HPF6, 1000, 0, 0, 1, 1000, 0, 0, hp1(1000, 1), {{1000, halfPower}, {24000, 0.0}}},
        {"HPF 6 dB frequency factor", EQ_HPF6, 1000, 0, 0, 1.5, 1000, 0, 0, hp1(1000, 1.5), {}},
        {"HPF 6 dB low limit", EQ_HPF6, 2, 0, 0, 1, 20, 0, 0, hp1(20, 1), {{20, halfPower}}},
        {"LPF 6 dB", EQ_LPF6, 5000, 0, 0, 1, 5000, 0, 0, lp1(5000, 1), {{5000, halfPower}, {0, 0.0}}},
        {"LPF 6 dB frequency factor", EQ_LPF6, 5000, 0, 0, 0.8, 5000, 0, 0, lp1(5000, 0.8), {}},
        {"LPF 6 dB high limit", EQ_LPF6, 30000, 0, 0, 1, 20000, 0, 0, lp1(20000, 1), {}},
        {"HPF 12 dB", EQ_HPF12, 120, 0, 0.707, 1, 120, 0, 0.707, hp2(120, 0.707, 1), {{120, 20 * std::log10(0.707)}}},
        {"HPF 12 dB Q 3 clamps", EQ_HPF12, 120, 0, 3.0, 1, 120, 0, 2.562915, hp2(120, 2.562915, 1), {{120, 20 * std::log10(2.562915)}}},
        {"HPF 12 dB factor", EQ_HPF12, 800, 0, 1, 1.27, 800, 0, 1, hp2(800, 1, 1.27), {}},
        {"LPF 12 dB Q low clamps", EQ_LPF12, 2000, 0, 0.3, 1, 2000, 0, 0.5, lp2(2000, 0.5, 1), {{2000, 20 * std::log10(0.5)}, {0, 0.0}}},
        {"LPF 12 dB factor", EQ_LPF12, 2000, 0, 1.0, 0.79, 2000, 0, 1.0, lp2(2000, 1.0, 0.79), {}},
        {"High shelf boost at 1 kHz moves to 6 kHz", EQ_HIGH_SHELF, 1000, 6, 0, 1, 6000, 6, 0, hiShelf(6000, 6),
         {{24000, 6.0}, {0, 0.0}, {6000, 20 * std::log10((Lin(6) + 1) / 2)}}},
        {"High shelf cut clamps", EQ_HIGH_SHELF, 25000, -13, 0, 1, 20000, -12, 0, hiShelf(20000, -12), {{24000, -12.0}}},
        {"Low shelf boost at 1 kHz moves to 500 Hz", EQ_LOW_SHELF, 1000, 6, 0, 1, 500, 6, 0, loShelf(500, 6),
         {{0, 6.0}, {24000, 0.0}}},
        {"Low shelf cut clamps", EQ_LOW_SHELF, 10, -20, 0, 1, 20, -12, 0, loShelf(20, -12), {{0, -12.0}}},
        {"Notch Q 1 clamps", EQ_NOTCH, 1000, 0, 1.0, 1, 1000, 0, 8.651358596, CookbookNotch(1000, 8.651358596), {{0, 0.0}}},
        {"Notch high Q", EQ_NOTCH, 60, 0, 80, 1, 60, 0, 69.24876028, CookbookNotch(60, 69.24876028), {}},
        {"All pass", EQ_ALL_PASS, 700, 0, 0.1, 1, 700, 0, 0.266666667, CookbookAllPass(700, 0.266666667),
         {{700, 0.0}, {100, 0.0}, {10000, 0.0}}},
        {"Horn 1.3 dB uses the 1.0 dB row", EQ_HORN, 500, 1.3, 0, 1, 21248, 1.3, 0, HornShelf(21248, 1.3),
         {{0, 0.0}, {24000, 2.9}}},
        {"Horn 20 dB clamps to 18", EQ_HORN, 500, 20, 0, 1, 18209, 18, 0, HornShelf(18209, 18), {{24000, 19.6}}},
        {"Horn below 0.5 dB uses the 0.5 dB row", EQ_HORN, 500, 0.3, 0, 1, 21989, 0.3, 0, HornShelf(21989, 0.3),
         {{24000, 1.9}}},
        {"Horn 0 dB is flat", EQ_HORN, 500, 0, 0, 1, 500, 0, 0, Flat(), {{24000, 0.0}}},
        {"Horn cut clamps to 0", EQ_HORN, 500, -3, 0, 1, 500, 0, 0, Flat(), {}},
        {"Through ignores everything", EQ_THROUGH, 5, 40, 900, 1, 5, 40, 900, Flat(), {{1000, 0.0}}},
    };
}

// Other probes use ref::kPi like the grid, so 0 Hz gives angle 0, that is z = 1.
double ProbeAngle(double hz)
{
    // Half the sample rate is evaluated exactly at z = -1.
    return hz == 24000 ? M_PI : 2.0 * ref::kPi * hz / ref::kFs;
}

TEST(EQCoef, EveryClassMatchesItsTextbookResponseAfterTheClamp)
{
    for (const CoefCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto coef = CreateCoefForType(c.type);
        ASSERT_TRUE(coef);
        coef->SetParams(c.hz, c.dB, c.q, c.k, TRUE);
        coef->Compute();
        EXPECT_DOUBLE_EQ(coef->frequency, c.wantHz);
        EXPECT_DOUBLE_EQ(coef->gain, c.wantDb);
        EXPECT_DOUBLE_EQ(coef->q, c.wantQ);
        EXPECT_EQ(coef->GetKind(), CEQCoef::KindBiquad);

        double k[5];
        coef->GetCoefficients(k);
        // The 242 grid angles come from ref::GridAngle. The tolerance is relative to |want| once
        // that exceeds 1.
        for (int row = 0; row < 242; ++row) {
            const double w = ref::GridAngle(row);
            const cd got = ref::Biquad(k, w);
            const cd want = c.expected(w);
            ASSERT_NEAR(std::abs(got - want), 0.0, 1e-9 * std::max(1.0, std::abs(want))) << "row " << row;
        }
        for (const Probe& p : c.probes) {
            const cd got = ref::Biquad(k, ProbeAngle(p.hz));
            EXPECT_NEAR(ref::Db(got), p.dB, 1e-9) << "at " << p.hz << " Hz";
        }
    }
}

TEST(EQCoef, NotchIsSilentAtItsCentre)
{
    auto notch = CreateCoefForType(EQ_NOTCH);
    // The zero is placed on the centre angle, so |H| there stays below 1e-12.
    notch->SetParams(1000, 0, 20, 1, TRUE);
    notch->Compute();
    double k[5];
    notch->GetCoefficients(k);
    EXPECT_LT(std::abs(ref::Biquad(k, 2.0 * ref::kPi * 1000 / ref::kFs)), 1e-12);
}

TEST(EQCoef, NewObjectsHoldTheIdentityAndTheirStartingState)
{
    // Every type starts with b0 = 1 and the other coefficients 0, except the delay, whose b0 is 0.
    // Only the gain, trim and crossover-gain types start active.
    for (int type = 0; type < EQ_FILTER_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        auto coef = CreateCoefForType(type);
        ASSERT_TRUE(coef);
        const bool isDelay = type == EQ_DELAY;
        EXPECT_EQ(coef->b0, isDelay ? 0.0 : 1.0);
        EXPECT_EQ(coef->b1, 0.0);
        EXPECT_EQ(coef->b2, 0.0);
        EXPECT_EQ(coef->a1, 0.0);
        EXPECT_EQ(coef->a2, 0.0);
        const bool startsActive = type == EQ_GAIN || type == EQ_TRIM || type == EQ_XOVER_GAIN;
        EXPECT_EQ(coef->active, startsActive ? TRUE : FALSE);
    }
    // Types outside 0 to EQ_FILTER_TYPE_COUNT - 1 yield nullptr.
    EXPECT_EQ(CreateCoefForType(-1), nullptr);
    EXPECT_EQ(CreateCoefForType(EQ_FILTER_TYPE_COUNT), nullptr);
}

TEST(EQCoef, KindsAndNamesFollowTheTypeTable)
{
    // kinds holds, by type index, the integer each object's GetKind must return.
    const int kinds[EQ_FILTER_TYPE_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 2};
    for (int type = 0; type < EQ_FILTER_TYPE_COUNT; ++type)
        EXPECT_EQ(CreateCoefForType(type)->GetKind(), kinds[type]) << type;
    EXPECT_STREQ(EQFilterTypeName(EQ_HPF12), "HPF (12 dB)");
    EXPECT_STREQ(EQFilterTypeName(EQ_HIGH_SHELF), "High Shelving");
    EXPECT_STREQ(EQFilterTypeName(EQ_GAIN), "Gain");
    EXPECT_STREQ(EQFilterTypeName(EQ_DELAY), "");
    // An out-of-range type returns the same name as the delay type.
    EXPECT_STREQ(EQFilterTypeName(99), "");
}

TEST(EQCoef, BaseClampKeepsValuesOnTheLimits)
{
    struct Row {
        double hz, dB, q, wantHz, wantDb, wantQ;
    } rows[] = {
        {20.0, -15.0, 0.01, 20.0, -15.0, 0.01},
        {19.9, -15.1, 0.009, 20.0, -15.0, 0.01},
        {20000.0, 14.95, 70.0, 20000.0, 14.95, 70.0},
        {20000.1, 15.0, 70.1, 20000.0, 14.95, 70.0},
        {1000.0, 14.99, 5.0, 1000.0, 14.99, 5.0},
    };
    // CEQCoef's own Clamp keeps the frequency in 20 to 20000 Hz, the gain in -15 to 14.95 dB and Q
    // in 0.01 to 70. Values on the limits stay unchanged. The class clamps in the cases above are
    // narrower, such as Q 0.266666667 to 69.24876028 for a PEQ.
    for (const Row& r : rows) {
        CEQCoef coef;
        coef.SetParams(r.hz, r.dB, r.q, 1.0, TRUE);
        coef.Clamp();
        EXPECT_EQ(coef.frequency, r.wantHz);
        EXPECT_EQ(coef.gain, r.wantDb);
        EXPECT_EQ(coef.q, r.wantQ);
    }
}

TEST(EQCoef, FlatPeakingBandIsNotTheIdentityButFlatSuppressorFilterIs)
{
    CPEQCoef peq;
    // A PEQ at 0 dB still has non-identity coefficients, though its magnitude is 1, here checked
    // at 0.3 radians.
    peq.SetParams(1000, 0.0, 1.0, 1.0, TRUE);
    peq.Compute();
    double k[5];
    peq.GetCoefficients(k);
    EXPECT_FALSE(peq.IsIdentity(k));
    EXPECT_NEAR(std::abs(ref::Biquad(k, 0.3)), 1.0, 1e-12);

    CFBSCoef fbs;
    fbs.SetParams(1000, 0.0, 1.0, 1.0, FALSE);
    fbs.Compute();
    EXPECT_EQ(fbs.active, TRUE);  // the suppressor's clamp switches it on
    fbs.GetCoefficients(k);
    // At 0 dB the suppressor computes exact identity coefficients; a -3 dB cut does not.
    EXPECT_TRUE(fbs.IsIdentity(k));
    fbs.SetParams(1000, -3.0, 1.0, 1.0, TRUE);
    fbs.Compute();
    fbs.GetCoefficients(k);
    EXPECT_FALSE(fbs.IsIdentity(k));
}

TEST(EQCoef, HornCornerRowsCoverTheTableWithoutLeavingIt)
{
    // The table rows run from 0 to 35. Every gain up to 0.5 dB shares row 0, and 18 dB reaches row
    // 35. The horn cases take their corner from this table by gain, e.g. 21989 Hz for 0.3 dB.
    EXPECT_EQ(CHornEQCoef::CornerIndex(0.1), 0);
    EXPECT_EQ(CHornEQCoef::CornerIndex(0.49), 0);
    EXPECT_EQ(CHornEQCoef::CornerIndex(0.5), 0);
    EXPECT_EQ(CHornEQCoef::CornerIndex(1.3), 1);
    EXPECT_EQ(CHornEQCoef::CornerIndex(17.99), 34);
    EXPECT_EQ(CHornEQCoef::CornerIndex(18.0), 35);
    EXPECT_EQ(HornCornerTable[0], 21989);
    EXPECT_EQ(HornCornerTable[35], 18209);
}

struct GainCase {
    // make builds the object with a chosen active flag. set reaches the class's SetGain through a
    // static_cast, so both must name the same class.
    const char* name;
    std::function<std::unique_ptr<CEQCoef>()> make;
    std::function<void(CEQCoef&)> set;
    double wantB0;
    BOOL wantActive;
};

template <class T>
std::function<std::unique_ptr<CEQCoef>()> MakeWith(BOOL active)
{
    return [active] {
        auto c = std::make_unique<T>();
        c->active = active;
        return c;
    };
}

template <class T>
std::function<void(CEQCoef&)> SetGainTo(double dB, double polarity)
{
    return [=](CEQCoef& c) { static_cast<T&>(c).SetGain(dB, polarity); };
}

TEST(EQCoef, GainKindsApplyTheirLimitsMuteAndPolarity)
{
    // At -80 dB the fader and dynamics floor b0 at ±1e-14, while the fader passes -70 dB as
    // Lin(-70). The crossover gain keeps -80 dB as 1e-4 and mutes -160 dB to ±1e-30, as the trim
    // does below -150 dB. Upper limits are 15 dB for fader and crosspoint, 150 for the crossover
    // gain and 10 for dynamics. Polarities 1, 0.25 and 2 negate b0, while 0 does not. The
    // crosspoint switches on, dynamics takes its flag from its argument, and the others keep
    // theirs.
    const GainCase cases[] = {
        {"fader -80 dB inverted", MakeWith<CGainCoef>(TRUE), SetGainTo<CGainCoef>(-80, 1), -1e-14, TRUE},
        {"fader keeps active", MakeWith<CGainCoef>(FALSE), SetGainTo<CGainCoef>(-6, 0), Lin(-6), FALSE},
        {"fader +20 dB clamps", MakeWith<CGainCoef>(TRUE), SetGainTo<CGainCoef>(20, 0), Lin(15), TRUE},
        {"fader -70 dB is not muted", MakeWith<CGainCoef>(TRUE), SetGainTo<CGainCoef>(-70, 0), Lin(-70), TRUE},
        {"fader any polarity inverts", MakeWith<CGainCoef>(TRUE), SetGainTo<CGainCoef>(0, 0.25), -1.0, TRUE},
        {"crosspoint switches on", MakeWith<CAttnCoef>(FALSE), SetGainTo<CAttnCoef>(-80, 0), 1e-14, TRUE},
        {"crosspoint +16 dB", MakeWith<CAttnCoef>(FALSE), SetGainTo<CAttnCoef>(16, 1), -Lin(15), TRUE},
        {"crossover gain -80 dB", MakeWith<CXoverGainCoef>(TRUE), SetGainTo<CXoverGainCoef>(-80, 0), 1e-4, TRUE},
        {"crossover gain +200 dB", MakeWith<CXoverGainCoef>(TRUE), SetGainTo<CXoverGainCoef>(200, 0), Lin(150), TRUE},
        {"crossover gain muted", MakeWith<CXoverGainCoef>(FALSE), SetGainTo<CXoverGainCoef>(-160, 2), -1e-30, FALSE},
        {"trim -150 dB", MakeWith<CTrimCoef>(TRUE), SetGainTo<CTrimCoef>(-150, 0), Lin(-150), TRUE},
        {"trim muted inverted", MakeWith<CTrimCoef>(TRUE), SetGainTo<CTrimCoef>(-151, 1), -1e-30, TRUE},
        {"dynamics +12 dB", MakeWith<CCompCoef>(FALSE),
         [](CEQCoef& c) { static_cast<CCompCoef&>(c).SetGain(12, TRUE); }, Lin(10), TRUE},
        {"dynamics muted and off", MakeWith<CCompCoef>(TRUE),
         [](CEQCoef& c) { static_cast<CCompCoef&>(c).SetGain(-80, FALSE); }, 1e-14, FALSE},
    };
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto coef = c.make();
        // b1 and a1 are preset to 0.5 to show that SetGain clears every coefficient but b0.
        coef->b1 = coef->a1 = 0.5;  // stale values must go
        c.set(*coef);
        EXPECT_DOUBLE_EQ(coef->b0, c.wantB0);
        EXPECT_EQ(coef->b1, 0.0);
        EXPECT_EQ(coef->b2, 0.0);
        EXPECT_EQ(coef->a1, 0.0);
        EXPECT_EQ(coef->a2, 0.0);
        EXPECT_EQ(coef->active, c.wantActive);
        EXPECT_EQ(coef->GetKind(), CEQCoef::KindGain);
        // Compute leaves a gain object alone.
        coef->Compute();
        EXPECT_DOUBLE_EQ(coef->b0, c.wantB0);
    }
}

TEST(EQCoef, DelayHoldsItsSamplesAndNeverPassesAsIdentity)
{
    CDelayCoef delay;
    // SetDelay stores the sample count in b1 and the active flag as given. Even when inactive, a
    // delay never counts as identity.
    delay.SetDelay(480, FALSE);
    EXPECT_EQ(delay.b1, 480.0);
    EXPECT_EQ(delay.active, FALSE);
    double k[5];
    delay.GetCoefficients(k);
    EXPECT_FALSE(delay.IsIdentity(k));

    // 70000 samples is refused and stored as 0, with b0 reading 0; 65535 is kept.
    delay.SetDelay(70000, TRUE);
    EXPECT_EQ(delay.b1, 0.0);
    EXPECT_EQ(delay.active, TRUE);
    EXPECT_EQ(delay.b0, 0.0);
    delay.SetDelay(65535, TRUE);
    EXPECT_EQ(delay.b1, 65535.0);
}

}  // namespace
