/*
 * Overrides Compute and Clamp; gain is neither clamped nor used.
 */
#pragma once
// Second-order all-pass.
#include "CEQCoef.h"

class CAPFCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
