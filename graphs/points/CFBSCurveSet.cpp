/*
 * A curve set whose points are made as feedback suppressor filters.
 */
#include "CFBSCurveSet.h"

#include "CFBSPoint.h"

CGraphPoint* CFBSCurveSet::CreatePoint()
{
    return new CFBSPoint(this);
}
