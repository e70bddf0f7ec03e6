#pragma once
// The low-pass edge of a crossover way (records 394 + 8j ..).
#include "CXoverFilterPoint.h"

class CXoverLowPassPoint : public CXoverFilterPoint {
public:
    using CXoverFilterPoint::CXoverFilterPoint;

protected:
    BOOL IsHighPass() const override { return FALSE; }
};
