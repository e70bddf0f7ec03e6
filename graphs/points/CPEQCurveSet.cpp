/*
 * Finds the high-pass and low-pass bands of a PEQ curve by filter type, so either may sit at any
 * position among its points.
 */
#include "CPEQCurveSet.h"

#include "CGraphPoint.h"
#include "EQFilterType.h"

// Scans in point order past empty slots; the first match wins, and null is returned when none
// does.
CGraphPoint* CPEQCurveSet::FindOfTypes(int first, int second, int memory) const
{
    for (int i = 0; i < GetPointCount(); ++i) {
        CGraphPoint* point = GetPoint(i);
        if (point && (point->GetType(memory) == first || point->GetType(memory) == second))
            return point;
    }
    return nullptr;
}

CGraphPoint* CPEQCurveSet::FindHighPassPoint(int memory) const
{
    return FindOfTypes(EQ_HPF6, EQ_HPF12, memory);
}

CGraphPoint* CPEQCurveSet::FindLowPassPoint(int memory) const
{
    return FindOfTypes(EQ_LPF6, EQ_LPF12, memory);
}
