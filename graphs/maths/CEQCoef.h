#pragma once
// Base of the filter coefficient classes: one biquad section (or a pure gain or delay) that the
// response engine multiplies into a curve. Only for drawing; the unit computes its own filters.
#include "WinTypes.h"

class CEQCoef {
public:
    enum Kind { KindBiquad = 0, KindGain = 1, KindDelay = 2 };

    CEQCoef() = default;
    virtual ~CEQCoef() = default;

    // Clamps, then computes the five coefficients from frequency, gain, q and frequencyFactor.
    virtual void Compute();
    virtual int GetKind() const { return KindBiquad; }
    virtual void Clamp();
    // TRUE when the five values (b0, b1, b2, a1, a2) are exactly the identity.
    virtual BOOL IsIdentity(const double* coefficients) const;

    BOOL SetParams(double hz, double dB, double quality, double factor, BOOL isActive);

    // The five coefficients in engine order: b0, b1, b2, a1, a2.
    void GetCoefficients(double out[5]) const;
    void SetIdentity();

    // y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a1 = 0.0, a2 = 0.0;
    double frequency = 1000.0;
    double gain = 0.0;
    double q = 1.0;
    BOOL active = FALSE;
    double frequencyFactor = 1.0;

protected:
    void ClampFrequency(double low, double high);
    void ClampGain(double low, double high);
    void ClampQ(double low, double high);
    // The equaliser's gain limit: +15.0 dB or more is computed as +14.95 dB.
    void ClampEqualiserGain();
    // Sets a pure gain: b0 = factor (signed by polarity), everything else 0.
    void SetGainFactor(double dB, double upper, double muteBelow, double muteFactor, double sign);
    static double PolaritySign(double polarity) { return polarity != 0.0 ? -1.0 : 1.0; }

    // The terms of a first-order shelf at the current frequency and gain: K = tan(pi f / fs),
    // KK = K * K, A = the linear size of |gain|, S = sqrt(A).
    struct ShelfFactors
    {
        double K;
        double KK;
        double A;
        double S;
    };
    ShelfFactors GetShelfFactors() const;
    // Sets the square of the first-order section (n0 + n1 z^-1) / (d0 + d1 z^-1): nMiddle and
    // dMiddle are the middle terms of the squares as b1 and a1 take them (b1 = 2 nMiddle / d0^2,
    // a1 = 2 dMiddle / d0^2), so that each keeps the sign and rounding of its own formula.
    void SetSquaredSection(double n0, double n1, double nMiddle, double d0, double d1, double dMiddle);
};
