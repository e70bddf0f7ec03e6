#pragma once
// High shelving: the square of a first-order shelf (12 dB per octave, shelf gain = gain).
#include "CEQCoef.h"

class CHiAttBstCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
