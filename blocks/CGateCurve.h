#pragma once
#include "CTransferCurve.h"

class CAutomixMan;

// The gate's static characteristic of one input: output over input level with the hysteresis
// band, the depth of the closed gate and the threshold handle. One per input, owned by the
// automatic mixer's manager; the gate graph draws the lines this model computes and drags its
// handle through it.
class CGateCurve : public CTransferCurve
{
public:
    CGateCurve(CAutomixMan& manager, int channel);

    // Threshold T, hysteresis H and depth D in dB, of the shown memory by default.
    int GetThreshold(int memory = -1) const;
    int GetHysteresis(int memory = -1) const;
    int GetDepth(int memory = -1) const;

    void Recalc() override;

    using Segment = PixelSegment;
    // The curve as the graph draws it: the open gate down to T - H, the verticals at T - H and
    // T + H, and the closed gate (output = input + D) unless the depth closes it off (-70 dB).
    std::vector<Segment> Lines() const;
    PixelPoint HandlePoint() const { return m_handle; }
    const PixelRect& HandleRect() const { return m_handleRect; }

    // 0 on the handle (grown by 5 pixels), else -1.
    int HitTest(int x, int y) const;
    // One drag step to a pixel: the threshold becomes the larger of the point's two levels,
    // truncated to whole dB. TRUE when the threshold changed.
    bool Drag(int x, int y);
    // The threshold of the drag (clamped, one undo step, sent at once). A linked partner takes
    // the threshold alone and sends it with the next edit; the pages are not told, the gate
    // page follows the drag itself. TRUE when it changed.
    bool SetThreshold(int dB);

    // Meter levels in dB while the unit is on line (-100 off line): the input, or with
    // inputOnly false the output after the gate.
    double GetLevel(int input, bool inputOnly) const;

private:
    void WriteThreshold(int channel, int dB);

    CAutomixMan& m_manager;
    PixelPoint m_handle;
    PixelRect m_handleRect;
    PixelPoint m_upper, m_lower, m_depthLow, m_depthHigh, m_rightEnd, m_bottomEnd;
};
