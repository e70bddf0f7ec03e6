#pragma once
// Dynamics gain: a pure gain without polarity, switched by its setter.
#include "CEQCoef.h"

class CCompCoef : public CEQCoef {
public:
    int GetKind() const override { return KindGain; }
    void Compute() override {}
    void SetGain(double dB, BOOL isActive);
};
