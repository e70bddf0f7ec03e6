/*
 * Overrides Compute and Clamp; neither of them reads q or gain.
 */
#pragma once
// First-order high-pass.
#include "CEQCoef.h"

class CHPF6Coef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
