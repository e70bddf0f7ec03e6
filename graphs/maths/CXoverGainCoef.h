#pragma once
// Crossover output gain: a pure gain with polarity and a wide range.
#include "CEQCoef.h"

class CXoverGainCoef : public CEQCoef {
public:
    CXoverGainCoef() { active = TRUE; }
    int GetKind() const override { return KindGain; }
    void Compute() override {}
    void SetGain(double dB, double polarity);
};
