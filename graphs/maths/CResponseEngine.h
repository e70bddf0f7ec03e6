#pragma once
// The complex frequency response of one curve on the 242-row grid, and the amplitude, phase and
// group delay derived from it. Elements are multiplied in when added and divided out before they
// change, so a drag never recomputes the whole chain. The maths is plain C++; only the drawing
// operations touch the toolkit.
#include "ResponseGrid.h"
#include "WinTypes.h"

#include <complex>
#include <span>

class CEQCoef;
class CGraphFrame;
class QColor;
class QPainter;

class CResponseEngine {
public:
    static constexpr int kRows = ResponseGrid::kRows;
    // The magnitude of a row whose response is exactly zero.
    static constexpr double kNoMagnitude = -1.7e308;

    CResponseEngine();
    virtual ~CResponseEngine() = default;

    // Each object in turn: its coefficients when active (else the identity), skipped when they are
    // the identity, otherwise applied by its kind.
    BOOL MultiplyIn(std::span<const CEQCoef* const> coefs);
    BOOL DivideOut(std::span<const CEQCoef* const> coefs);
    BOOL MultiplyIn(const CEQCoef& coef);
    BOOL DivideOut(const CEQCoef& coef);

    void MultiplyBiquad(const double coefficients[5]);
    void DivideBiquad(const double coefficients[5]);
    void MultiplyGain(double factor);
    // Multiplies by e^(-jw samples); a negative count advances.
    void ApplyDelay(double samples);

    void Reset();
    void ResetBase();
    void ClearBase();
    void ClearResponse();
    void AddResponse(const CResponseEngine& other);

    BOOL SetCalibrationAmplitude(double dB);
    BOOL SetCalibrationDelay(double samples);
    double GetCalibrationAmplitude() const { return amplitude; }
    double GetCalibrationDelay() const { return delay; }

    // Row written, or -1 when hz lies below 20 Hz or beyond the last row of the grid.
    int SetBaseValue(double hz, double re, double im);
    BOOL SetBasePoint(double hz, double dB, double degrees);
    BOOL FillBaseGaps();

    double GetMagnitudeAt(double hz);
    double GetPhaseAt(double hz);
    double GetGroupDelayAt(double hz);
    double GetMaxMagnitude() const;
    // Frequency where this magnitude curve crosses other's between rows first and end - 1, or -1.
    double FindMagnitudeCrossing(CResponseEngine& other, int first, int end);

    void DrawMagnitude(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour, int penStyle,
                       int penWidth);
    void DrawPhase(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour, int penStyle,
                   int penWidth);
    void DrawGroupDelay(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour, int penStyle,
                        int penWidth);

    // The five coefficients of one biquad (b0, b1, b2, a1, a2).
    struct Section
    {
        double c[5];
    };
    // Multiplies the response by every section in one pass over the rows.
    void MultiplySections(const Section* sections, int count);

    std::complex<double> GetResponse(int row) const;
    std::complex<double> GetBase(int row) const;
    // Cached values of one row; the cache is rebuilt first when the response changed.
    double GetMagnitude(int row);
    double GetPhase(int row);
    double GetGroupDelay(int row);
    const double* Magnitudes();
    const double* Phases();
    const double* GroupDelays();

    double minFrequency = 20.0;
    double maxFrequency = 20000.0;

private:
    void MarkDirty();
    void RefreshMagnitude();
    void RefreshPhase();
    void RefreshGroupDelay();
    double Interpolate(const double* values, double hz) const;
    void ApplyCoef(const CEQCoef& coef, bool divide);
    // The coefficients the object stands for now (the identity when inactive); false for the identity.
    static bool EffectiveCoefficients(const CEQCoef& coef, double c[5]);
    void MultiplyRowBySection(int row, const Section& section);
    void DrawCurve(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour, int penStyle,
                   int penWidth, const double* values);

    // Row i of the response is (responseRe + j responseIm) times 0^zeroFactors[i]: the product of
    // the chain's non-zero factors is kept apart from its exact zeros (a notch right on a row), so
    // such a factor can be divided out again and the row is the product of the rest of the chain.
    double responseRe[kRows];
    double responseIm[kRows];
    int zeroFactors[kRows];
    double baseRe[kRows];
    double baseIm[kRows];
    double magnitude[kRows];
    double phase[kRows];
    double groupDelay[kRows];
    BOOL magnitudeDirty = TRUE;
    BOOL phaseDirty = TRUE;
    BOOL groupDelayDirty = TRUE;
    double amplitude = 1.0;
    double delay = 0.0;
};
