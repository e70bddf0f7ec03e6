#pragma once
#include "CTransferCurve.h"

class CCompMan;

// The static characteristic of one compressor or leveler channel on the dynamics graph: the
// knee handle (threshold, or the target level of a leveler) and the ratio handle at the right
// edge, the make-up-gain line, and the channel's meters. One per channel, owned by its
// manager; the graph draws what this model computes and drags the handles through it.
class CDynChannel : public CTransferCurve
{
public:
    enum Handle { kNone = -1, kKnee = 0, kRatio = 1 };

    CDynChannel(CCompMan& manager, int channel);

    bool IsLeveler() const;
    void Recalc() override;

    using Segment = PixelSegment;
    // Below the knee the slope is 1 (a leveler's shifted left by its maximum gain), then the
    // ratio's slope to the right edge.
    std::vector<Segment> CurveLines() const;
    // The same line raised by the make-up gain; empty when the gain is 0 or for a leveler.
    std::vector<Segment> MakeUpLines() const;
    const PixelRect& KneeRect() const { return m_kneeRect; }
    const PixelRect& RatioRect() const { return m_ratioRect; }
    PixelPoint Knee() const { return m_knee; }
    PixelPoint End() const { return m_end; }

    // The knee wins over the ratio handle; a leveler has no ratio handle.
    Handle HitTest(int x, int y) const;
    // The handle a click on empty plot takes: the knee for a leveler, or for a click whose
    // input level lies between -70 dB and the threshold; the ratio handle otherwise.
    Handle HandleForClick(int x, int y) const;
    // One drag step of a handle to a pixel; TRUE when a value changed.
    bool Drag(Handle handle, int x, int y);

    // Meters in dB, on line only: the dynamics input level (-100 off line), the gain reduction
    // (100 off line) and the output level.
    double GetInputLevel() const;
    double GetGainReduction() const;
    double GetOutputLevel() const;

private:
    bool IsOnline() const;

    CCompMan& m_manager;
    PixelPoint m_knee;
    PixelPoint m_end;
    PixelRect m_kneeRect;
    PixelRect m_ratioRect;
    int m_gainOffset = 0;
    int m_shift = 0;
};
