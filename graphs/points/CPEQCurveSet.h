#pragma once
// The curve of an input's companion PEQ manager: plain equaliser bands that can name their
// high-pass and low-pass points.
#include "CCurveSet.h"

class CPEQCurveSet : public CCurveSet {
public:
    CGraphPoint* GetHighPassPoint(int memory) const override { return FindHighPassPoint(memory); }
    // The first point of type HPF 6 dB or 12 dB.
    CGraphPoint* FindHighPassPoint(int memory) const override;
    CGraphPoint* GetLowPassPoint(int memory) const override { return FindLowPassPoint(memory); }
    // The first point of type LPF 6 dB or 12 dB.
    CGraphPoint* FindLowPassPoint(int memory) const override;

private:
    CGraphPoint* FindOfTypes(int first, int second, int memory) const;
};
