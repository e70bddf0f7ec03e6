#pragma once
// Low shelving: the square of a first-order shelf (12 dB per octave, shelf gain = gain).
#include "CEQCoef.h"

class CLoAttBstCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
