/*
 * Overrides Compute and Clamp; gain is neither clamped nor used.
 */
#pragma once
// Notch filter.
#include "CEQCoef.h"

class CNotchCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
