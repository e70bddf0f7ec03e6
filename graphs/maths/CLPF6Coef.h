/*
 * Overrides Compute and Clamp; neither of them reads q or gain.
 */
#pragma once
// First-order low-pass.
#include "CEQCoef.h"

class CLPF6Coef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
