#include "CResponseEngine.h"

#include "CEQCoef.h"
#include "EQConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double kIdentity[5] = {1.0, 0.0, 0.0, 0.0, 0.0};

// Half away from zero, so that -6 dB reads as -6.00 just as +6 dB reads as 6.00.
double RoundHalfAway(double x)
{
    return std::round(x);
}

// Numerator N = nr + j ni and denominator D = dr + j di of the biquad c (b0, b1, b2, a1, a2) at
// row i of the grid.
struct BiquadTerms
{
    double nr;
    double ni;
    double dr;
    double di;
};

BiquadTerms BiquadAt(const double c[5], const ResponseGrid& g, int i)
{
    const double b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    return {b0 + b1 * g.cosW[i] + b2 * g.cos2W[i], -(b1 * g.sinW[i] + b2 * g.sin2W[i]),
            1.0 - a1 * g.cosW[i] - a2 * g.cos2W[i], a1 * g.sinW[i] + a2 * g.sin2W[i]};
}

}  // namespace

CResponseEngine::CResponseEngine()
{
    ResponseGrid::Get();
    for (int i = 0; i < kRows; ++i) {
        responseRe[i] = baseRe[i] = 1.0;
        responseIm[i] = baseIm[i] = 0.0;
        zeroFactors[i] = 0;
        magnitude[i] = phase[i] = groupDelay[i] = 0.0;
    }
    Reset();
}

void CResponseEngine::MarkDirty()
{
    magnitudeDirty = phaseDirty = groupDelayDirty = TRUE;
}

BOOL CResponseEngine::MultiplyIn(std::span<const CEQCoef* const> coefs)
{
    for (const CEQCoef* coef : coefs)
        if (coef) ApplyCoef(*coef, false);
    return TRUE;
}

BOOL CResponseEngine::DivideOut(std::span<const CEQCoef* const> coefs)
{
    for (const CEQCoef* coef : coefs)
        if (coef) ApplyCoef(*coef, true);
    return TRUE;
}

BOOL CResponseEngine::MultiplyIn(const CEQCoef& coef)
{
    ApplyCoef(coef, false);
    return TRUE;
}

BOOL CResponseEngine::DivideOut(const CEQCoef& coef)
{
    ApplyCoef(coef, true);
    return TRUE;
}

void CResponseEngine::ApplyCoef(const CEQCoef& coef, bool divide)
{
    double c[5];
    if (coef.active)
        coef.GetCoefficients(c);
    else
        std::copy(kIdentity, kIdentity + 5, c);
    if (coef.IsIdentity(c)) return;

    switch (coef.GetKind()) {
    case CEQCoef::KindGain:
        if (divide)
            DivideBiquad(c);
        else
            MultiplyGain(c[0]);
        break;
    case CEQCoef::KindDelay:
        ApplyDelay(divide ? -c[1] : c[1]);
        break;
    default:
        if (divide)
            DivideBiquad(c);
        else
            MultiplyBiquad(c);
        break;
    }
}

void CResponseEngine::MultiplyBiquad(const double c[5])
{
    const ResponseGrid& g = ResponseGrid::Get();
    for (int i = 0; i < kRows; ++i) {
        const auto [nr, ni, dr, di] = BiquadAt(c, g, i);
        const bool zero = nr == 0.0 && ni == 0.0;
        const double dd = dr * dr + di * di;
        // B = N / D; a zero factor is counted instead of multiplied in.
        const double br = zero ? 1.0 : (nr * dr + ni * di) / dd;
        const double bi = zero ? 0.0 : (ni * dr - nr * di) / dd;
        const double hr = responseRe[i], hi = responseIm[i];
        responseRe[i] = hr * br - hi * bi;
        responseIm[i] = hr * bi + hi * br;
        zeroFactors[i] += zero ? 1 : 0;
    }
    MarkDirty();
}

void CResponseEngine::DivideBiquad(const double c[5])
{
    const ResponseGrid& g = ResponseGrid::Get();
    for (int i = 0; i < kRows; ++i) {
        const auto [nr, ni, dr, di] = BiquadAt(c, g, i);
        if (nr == 0.0 && ni == 0.0) {
            // The factor is an exact zero: it was counted, not multiplied in. Without such a
            // count the row stays as it is rather than turning into 0/0.
            if (zeroFactors[i] > 0) --zeroFactors[i];
            continue;
        }
        // H / B = H * D / N
        const double hr = responseRe[i], hi = responseIm[i];
        const double tr = hr * dr - hi * di;
        const double ti = hr * di + hi * dr;
        const double nn = nr * nr + ni * ni;
        responseRe[i] = (tr * nr + ti * ni) / nn;
        responseIm[i] = (ti * nr - tr * ni) / nn;
    }
    MarkDirty();
}

void CResponseEngine::MultiplyGain(double factor)
{
    if (factor == 0.0) {
        for (int i = 0; i < kRows; ++i) ++zeroFactors[i];
    } else {
        for (int i = 0; i < kRows; ++i) {
            responseRe[i] *= factor;
            responseIm[i] *= factor;
        }
    }
    MarkDirty();
}

void CResponseEngine::ApplyDelay(double samples)
{
    const ResponseGrid& g = ResponseGrid::Get();
    for (int i = 0; i < kRows; ++i) {
        const double angle = -g.delayOmega[i] * samples;
        const double cr = std::cos(angle), ci = std::sin(angle);
        const double hr = responseRe[i], hi = responseIm[i];
        responseRe[i] = hr * cr - hi * ci;
        responseIm[i] = hr * ci + hi * cr;
    }
    MarkDirty();
}

void CResponseEngine::Reset()
{
    for (int i = 0; i < kRows; ++i) {
        responseRe[i] = baseRe[i] * amplitude;
        responseIm[i] = baseIm[i] * amplitude;
        zeroFactors[i] = 0;
    }
    if (delay != 0.0) ApplyDelay(-delay);
    MarkDirty();
}

void CResponseEngine::ResetBase()
{
    amplitude = 1.0;
    delay = 0.0;
    for (int i = 0; i < kRows; ++i) {
        baseRe[i] = 1.0;
        baseIm[i] = 0.0;
    }
    Reset();
}

void CResponseEngine::ClearBase()
{
    std::fill(baseRe, baseRe + kRows, 0.0);
    std::fill(baseIm, baseIm + kRows, 0.0);
    MarkDirty();
}

void CResponseEngine::ClearResponse()
{
    std::fill(responseRe, responseRe + kRows, 0.0);
    std::fill(responseIm, responseIm + kRows, 0.0);
    std::fill(zeroFactors, zeroFactors + kRows, 0);
    MarkDirty();
}

void CResponseEngine::AddResponse(const CResponseEngine& other)
{
    for (int i = 0; i < kRows; ++i) {
        const std::complex<double> sum = GetResponse(i) + other.GetResponse(i);
        responseRe[i] = sum.real();
        responseIm[i] = sum.imag();
        zeroFactors[i] = 0;
    }
    MarkDirty();
}

BOOL CResponseEngine::SetCalibrationAmplitude(double dB)
{
    const double factor = std::pow(10.0, dB / 20.0);
    if (factor == amplitude) return FALSE;
    amplitude = factor;
    return TRUE;
}

BOOL CResponseEngine::SetCalibrationDelay(double samples)
{
    if (samples == delay) return FALSE;
    delay = samples;
    return TRUE;
}

int CResponseEngine::SetBaseValue(double hz, double re, double im)
{
    if (!(hz >= 20.0)) return -1;
    const int row = ResponseGrid::RowOf(hz);
    // Measured files reach well above the grid; those points have no row to go to.
    if (!ResponseGrid::IsRow(row)) return -1;
    baseRe[row] = re;
    baseIm[row] = im;
    return row;
}

BOOL CResponseEngine::SetBasePoint(double hz, double dB, double degrees)
{
    if (!(hz >= 20.0)) return FALSE;
    if (!ResponseGrid::IsRow(ResponseGrid::RowOf(hz))) return FALSE;
    // Phases come wrapped or not; the remainder is exact, so whole turns cost no precision.
    // Measured degrees owe nothing to the unit's filter arithmetic: they take the exact pi.
    const double radians = std::remainder(degrees, 360.0) * (std::numbers::pi / 180.0);
    const double magnitude = std::pow(10.0, dB / 20.0);
    SetBaseValue(hz, magnitude * std::cos(radians), magnitude * std::sin(radians));
    return TRUE;
}

BOOL CResponseEngine::FillBaseGaps()
{
    const ResponseGrid& g = ResponseGrid::Get();
    int previous = -1;
    for (int i = 0; i < kRows; ++i) {
        if (baseRe[i] == 0.0 && baseIm[i] == 0.0) continue;
        if (previous >= 0 && i - previous > 1) {
            const double span = g.frequency[i] - g.frequency[previous];
            for (int j = previous + 1; j < i; ++j) {
                const double t = (g.frequency[j] - g.frequency[previous]) / span;
                baseRe[j] = baseRe[previous] + (baseRe[i] - baseRe[previous]) * t;
                baseIm[j] = baseIm[previous] + (baseIm[i] - baseIm[previous]) * t;
            }
        }
        previous = i;
    }
    return TRUE;
}

std::complex<double> CResponseEngine::GetResponse(int row) const
{
    if (!ResponseGrid::IsRow(row) || zeroFactors[row] > 0) return {0.0, 0.0};
    return {responseRe[row], responseIm[row]};
}

std::complex<double> CResponseEngine::GetBase(int row) const
{
    if (!ResponseGrid::IsRow(row)) return {0.0, 0.0};
    return {baseRe[row], baseIm[row]};
}

void CResponseEngine::RefreshMagnitude()
{
    if (!magnitudeDirty) return;
    for (int i = 0; i < kRows; ++i) {
        const double m = zeroFactors[i] > 0 ? 0.0 : std::hypot(responseRe[i], responseIm[i]);
        // 20 log10 m in steps of 0.02 dB.
        magnitude[i] = m == 0.0 ? kNoMagnitude : 0.02 * RoundHalfAway(1000.0 * std::log10(m));
    }
    magnitudeDirty = FALSE;
}

void CResponseEngine::RefreshPhase()
{
    if (!phaseDirty) return;
    for (int i = 0; i < kRows; ++i) {
        const std::complex<double> h = GetResponse(i);
        double degrees;
        if (h.imag() != 0.0)
            degrees = RoundHalfAway(std::atan2(h.imag(), h.real()) * (180.0 / kPi) * 3.0) / 3.0;
        else
            degrees = h.real() < 0.0 ? 180.0 : 0.0;  // a plain inverted gain reads as 180 degrees
        phase[i] = degrees;
    }
    phaseDirty = FALSE;
}

void CResponseEngine::RefreshGroupDelay()
{
    if (!groupDelayDirty) return;
    const ResponseGrid& g = ResponseGrid::Get();
    for (int i = 1; i < kRows - 1; ++i) {
        const std::complex<double> below = GetResponse(i - 1);
        const std::complex<double> here = GetResponse(i);
        const std::complex<double> above = GetResponse(i + 1);
        const double span = g.frequency[i + 1] - g.frequency[i - 1];
        const double dRe = (above.real() - below.real()) / span;
        const double dIm = (above.imag() - below.imag()) / span;
        const double power = here.real() * here.real() + here.imag() * here.imag();
        // 159 approximates 1000 / (2 pi): milliseconds from the phase slope per Hz.
        groupDelay[i] = power == 0.0 ? 0.0 : 159.0 * (here.imag() * dRe - here.real() * dIm) / power;
    }
    groupDelay[0] = groupDelay[1];
    groupDelay[kRows - 1] = groupDelay[kRows - 2];
    groupDelayDirty = FALSE;
}

double CResponseEngine::Interpolate(const double* values, double hz) const
{
    const ResponseGrid& g = ResponseGrid::Get();
    const int e = std::clamp(ResponseGrid::RowOf(hz), 0, kRows - 1);
    const double fe = g.frequency[e];
    if (hz == fe) return values[e];
    const int n = fe < hz ? e + 1 : e - 1;
    if (!ResponseGrid::IsRow(n)) return values[e];
    return values[e] + (values[n] - values[e]) * (hz - fe) / (g.frequency[n] - fe);
}

double CResponseEngine::GetMagnitudeAt(double hz)
{
    RefreshMagnitude();
    return Interpolate(magnitude, hz);
}

double CResponseEngine::GetPhaseAt(double hz)
{
    RefreshPhase();
    return Interpolate(phase, hz);
}

double CResponseEngine::GetGroupDelayAt(double hz)
{
    RefreshGroupDelay();
    return Interpolate(groupDelay, hz);
}

double CResponseEngine::GetMaxMagnitude() const
{
    double best = kNoMagnitude;
    for (double m : magnitude) best = std::max(best, m);
    return best;
}

double CResponseEngine::FindMagnitudeCrossing(CResponseEngine& other, int first, int end)
{
    RefreshMagnitude();
    other.RefreshMagnitude();
    first = std::clamp(first, 0, kRows - 1);
    end = std::clamp(end, 0, kRows);
    const ResponseGrid& g = ResponseGrid::Get();
    auto difference = [&](int i) { return magnitude[i] - other.magnitude[i]; };
    const bool startsAbove = difference(first) >= 0.0;
    for (int i = first + 1; i < end; ++i) {
        if ((difference(i) >= 0.0) == startsAbove) continue;
        // Both curves as straight lines between rows i - 1 and i: where do they meet?
        const double before = difference(i - 1);
        const double after = difference(i);
        const double t = before / (before - after);
        return g.frequency[i - 1] + t * (g.frequency[i] - g.frequency[i - 1]);
    }
    return -1.0;
}

double CResponseEngine::GetMagnitude(int row)
{
    RefreshMagnitude();
    return ResponseGrid::IsRow(row) ? magnitude[row] : kNoMagnitude;
}

double CResponseEngine::GetPhase(int row)
{
    RefreshPhase();
    return ResponseGrid::IsRow(row) ? phase[row] : 0.0;
}

double CResponseEngine::GetGroupDelay(int row)
{
    RefreshGroupDelay();
    return ResponseGrid::IsRow(row) ? groupDelay[row] : 0.0;
}

const double* CResponseEngine::Magnitudes()
{
    RefreshMagnitude();
    return magnitude;
}

const double* CResponseEngine::Phases()
{
    RefreshPhase();
    return phase;
}

const double* CResponseEngine::GroupDelays()
{
    RefreshGroupDelay();
    return groupDelay;
}
