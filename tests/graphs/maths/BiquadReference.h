#pragma once
// Independent evaluation for the tests: the transfer function of five coefficients evaluated
// directly with complex exponentials, and the grid's angles recomputed from scratch.
#include <cmath>
#include <complex>

namespace ref {

inline constexpr double kPi = 3.1415926535;  // the program's pi, so the angles agree
inline constexpr double kFs = 48000.0;

inline double GridAngle(int row)
{
    return 2.0 * kPi * 20.0 * std::pow(10.0, row / 80.0) / kFs;
}

inline double GridFrequency(int row)
{
    return std::pow(10.0, 1.3 + row / 80.0);
}

// H(e^jw) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2).
inline std::complex<double> Biquad(const double c[5], double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (c[0] + c[1] * z1 + c[2] * z2) / (1.0 - c[3] * z1 - c[4] * z2);
}

inline double Db(std::complex<double> h)
{
    return 20.0 * std::log10(std::abs(h));
}

}  // namespace ref
