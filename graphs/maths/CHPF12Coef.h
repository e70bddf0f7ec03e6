/*
 * Overrides Compute and Clamp; gain is neither clamped nor used.
 */
#pragma once
// Second-order high-pass.
#include "CEQCoef.h"

class CHPF12Coef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
