#pragma once
// Matrix crosspoint: a pure gain with polarity; setting it switches it on.
#include "CEQCoef.h"

class CAttnCoef : public CEQCoef {
public:
    int GetKind() const override { return KindGain; }
    void Compute() override {}
    void SetGain(double dB, double polarity);
};
