#include "CResponseEngine.h"

#include "CEQCoef.h"
#include "EQConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kIdentity[5] = {1.0, 0.0, 0.0, 0.0, 0.0};

// The caches' step of a value given in steps: the integer part (towards zero) of x + 0.5.
double StepOf(double x)
{
    return std::trunc(x + 0.5);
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

// The rows are taken kLanes at a time, so that the compiler keeps a block of rows in vector
// registers while the sections go by; the products of up to kSectionsPerDivision numerators and
// denominators are kept apart and divided once.
constexpr int kLanes = 8;
constexpr int kSectionsPerDivision = 8;

// Runs on any x86-64 processor; the vector units a processor has are picked when it loads. The
// file is built without fused multiply-adds (graphs/CMakeLists.txt): a section's numerator and
// denominator here must be, to the last bit, those that BiquadAt gives when it is divided out.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define Q5_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define Q5_VECTOR_CLONES
#endif

Q5_VECTOR_CLONES
void MultiplyRows(const CResponseEngine::Section* sections, int count, double* re, double* im)
{
    constexpr int kRows = ResponseGrid::kRows;
    const ResponseGrid& g = ResponseGrid::Get();
    for (int first = 0; first < kRows; first += kLanes) {
        // The last block repeats the last row in its spare lanes and stores none of them.
        double c1[kLanes], c2[kLanes], s1[kLanes], s2[kLanes], hr[kLanes], hi[kLanes];
        for (int l = 0; l < kLanes; ++l) {
            const int i = std::min(first + l, kRows - 1);
            c1[l] = g.cosW[i];
            c2[l] = g.cos2W[i];
            s1[l] = g.sinW[i];
            s2[l] = g.sin2W[i];
            hr[l] = re[i];
            hi[l] = im[i];
        }
        for (int from = 0; from < count; from += kSectionsPerDivision) {
            const int to = std::min(count, from + kSectionsPerDivision);
            double nr[kLanes], ni[kLanes], dr[kLanes], di[kLanes];
            for (int l = 0; l < kLanes; ++l) {
                nr[l] = dr[l] = 1.0;
                ni[l] = di[l] = 0.0;
            }
            for (int s = from; s < to; ++s) {
                const double b0 = sections[s].c[0], b1 = sections[s].c[1], b2 = sections[s].c[2];
                const double a1 = sections[s].c[3], a2 = sections[s].c[4];
                for (int l = 0; l < kLanes; ++l) {
                    const double xr = b0 + b1 * c1[l] + b2 * c2[l];
                    const double xi = -(b1 * s1[l] + b2 * s2[l]);
                    const double yr = 1.0 - a1 * c1[l] - a2 * c2[l];
                    const double yi = a1 * s1[l] + a2 * s2[l];
                    const double pr = nr[l] * xr - ni[l] * xi;
                    ni[l] = nr[l] * xi + ni[l] * xr;
                    nr[l] = pr;
                    const double qr = dr[l] * yr - di[l] * yi;
                    di[l] = dr[l] * yi + di[l] * yr;
                    dr[l] = qr;
                }
            }
            for (int l = 0; l < kLanes; ++l) {
                // H N / D = H N conj(D) / |D|^2
                const double r = 1.0 / (dr[l] * dr[l] + di[l] * di[l]);
                const double br = (nr[l] * dr[l] + ni[l] * di[l]) * r;
                const double bi = (ni[l] * dr[l] - nr[l] * di[l]) * r;
                const double h = hr[l] * br - hi[l] * bi;
                hi[l] = hr[l] * bi + hi[l] * br;
                hr[l] = h;
            }
        }
        const int n = std::min(kLanes, kRows - first);
        for (int l = 0; l < n; ++l) {
            re[first + l] = hr[l];
            im[first + l] = hi[l];
        }
    }
}

// 20 log10 |H| in steps of 0.02 dB: 500 log10 |H|^2 saves the square root. Within a hair of a
// half step the two forms may round apart, so there, and where |H|^2 leaves the range of normal
// numbers, the value is taken from |H| itself.
double QuantisedDecibels(double re, double im)
{
    const double power = re * re + im * im;
    if (power >= std::numeric_limits<double>::min() && power <= std::numeric_limits<double>::max()) {
        const double steps = 500.0 * std::log10(power);
        // Away from a half step the two forms fall on the same step.
        if (std::fabs(std::fabs(steps - std::round(steps)) - 0.5) > 1e-6) return 0.02 * StepOf(steps);
    }
    const double m = std::hypot(re, im);
    return m == 0.0 ? CResponseEngine::kNoMagnitude : 0.02 * StepOf(1000.0 * std::log10(m));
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
    // Plain biquads one after another go through the rows in one pass.
    constexpr int kBatch = 32;
    Section batch[kBatch];
    int pending = 0;
    for (const CEQCoef* coef : coefs) {
        if (!coef) continue;
        if (coef->GetKind() != CEQCoef::KindGain && coef->GetKind() != CEQCoef::KindDelay) {
            if (!EffectiveCoefficients(*coef, batch[pending].c)) continue;
            if (++pending == kBatch) {
                MultiplySections(batch, pending);
                pending = 0;
            }
            continue;
        }
        MultiplySections(batch, pending);
        pending = 0;
        ApplyCoef(*coef, false);
    }
    MultiplySections(batch, pending);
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

bool CResponseEngine::EffectiveCoefficients(const CEQCoef& coef, double c[5])
{
    if (coef.active)
        coef.GetCoefficients(c);
    else
        std::copy(kIdentity, kIdentity + 5, c);
    return !coef.IsIdentity(c);
}

void CResponseEngine::ApplyCoef(const CEQCoef& coef, bool divide)
{
    double c[5];
    if (!EffectiveCoefficients(coef, c)) return;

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
    Section section;
    std::copy(c, c + 5, section.c);
    MultiplySections(&section, 1);
}

void CResponseEngine::MultiplySections(const Section* sections, int count)
{
    if (count <= 0) return;
    double savedRe[kRows], savedIm[kRows];
    std::copy(responseRe, responseRe + kRows, savedRe);
    std::copy(responseIm, responseIm + kRows, savedIm);
    MultiplyRows(sections, count, responseRe, responseIm);
    // An exact zero factor (a notch right on a row) or a row that was already zero comes out of
    // the fast pass as zero, a product beyond the range of doubles as zero or not finite; such
    // rows are done again one section at a time, counting the zeros.
    for (int i = 0; i < kRows; ++i) {
        const bool finite = std::isfinite(responseRe[i]) && std::isfinite(responseIm[i]);
        if (finite && (responseRe[i] != 0.0 || responseIm[i] != 0.0)) continue;
        responseRe[i] = savedRe[i];
        responseIm[i] = savedIm[i];
        for (int s = 0; s < count; ++s) MultiplyRowBySection(i, sections[s]);
    }
    MarkDirty();
}

void CResponseEngine::MultiplyRowBySection(int i, const Section& section)
{
    const auto [nr, ni, dr, di] = BiquadAt(section.c, ResponseGrid::Get(), i);
    if (nr == 0.0 && ni == 0.0) {
        // The factor is counted instead of multiplied in, so that it can be divided out again.
        ++zeroFactors[i];
        return;
    }
    const double dd = dr * dr + di * di;
    const double br = (nr * dr + ni * di) / dd;
    const double bi = (ni * dr - nr * di) / dd;
    const double hr = responseRe[i], hi = responseIm[i];
    responseRe[i] = hr * br - hi * bi;
    responseIm[i] = hr * bi + hi * br;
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
    const double radians = std::remainder(degrees, 360.0) * (kPi / 180.0);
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
    for (int i = 0; i < kRows; ++i)
        magnitude[i] = zeroFactors[i] > 0 ? kNoMagnitude : QuantisedDecibels(responseRe[i], responseIm[i]);
    magnitudeDirty = FALSE;
}

void CResponseEngine::RefreshPhase()
{
    if (!phaseDirty) return;
    for (int i = 0; i < kRows; ++i) {
        const std::complex<double> h = GetResponse(i);
        double degrees;
        if (h.imag() != 0.0)
            degrees = StepOf(std::atan2(h.imag(), h.real()) * (180.0 / kPi) * 3.0) / 3.0;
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
