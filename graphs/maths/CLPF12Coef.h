/*
 * Replaces the base class's clamped identity with its own Compute and Clamp.
 */
#pragma once
// Second-order low-pass.
#include "CEQCoef.h"

class CLPF12Coef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
