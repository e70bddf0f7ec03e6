#pragma once
// The high-pass edge of a crossover way (records 390 + 8j ..).
#include "CXoverFilterPoint.h"

class CXoverHighPassPoint : public CXoverFilterPoint {
public:
    using CXoverFilterPoint::CXoverFilterPoint;

protected:
    BOOL IsHighPass() const override { return TRUE; }
};
