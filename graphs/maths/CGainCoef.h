#pragma once
// Fader gain: a pure gain with polarity.
#include "CEQCoef.h"

class CGainCoef : public CEQCoef {
public:
    CGainCoef() { active = TRUE; }
    int GetKind() const override { return KindGain; }
    void Compute() override {}
    void SetGain(double dB, double polarity);
};
