#pragma once
// Filter type "Through": always the identity, whatever its parameters.
#include "CEQCoef.h"

class CThruCoef : public CEQCoef {
public:
    void Compute() override;
};
