#pragma once
// Input trim: a pure gain with polarity and a wide range.
#include "CEQCoef.h"

class CTrimCoef : public CEQCoef {
public:
    CTrimCoef() { active = TRUE; }
    int GetKind() const override { return KindGain; }
    void Compute() override {}
    void SetGain(double dB, double polarity);
};
