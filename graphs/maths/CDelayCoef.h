#pragma once
// Pure delay; the delay in samples at 48 kHz is held in b1.
#include "CEQCoef.h"

class CDelayCoef : public CEQCoef {
public:
    CDelayCoef() { b0 = 0.0; }
    int GetKind() const override { return KindDelay; }
    void Compute() override {}
    void SetDelay(unsigned int samples, BOOL isActive);
};
