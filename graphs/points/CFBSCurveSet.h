#pragma once
// The feedback suppressor's twelve filters on one curve.
#include "CCurveSet.h"

class CFBSCurveSet : public CCurveSet {
public:
    CGraphPoint* CreatePoint() override;
};
