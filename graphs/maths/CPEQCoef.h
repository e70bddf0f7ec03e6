#pragma once
// Peaking equaliser band.
#include "CEQCoef.h"

class CPEQCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
};
