#include "CFBSCoef.h"

void CFBSCoef::Clamp()
{
    CPEQCoef::Clamp();
    // A suppressor filter that is computed is one the unit has placed: it is always in use.
    active = TRUE;
}

BOOL CFBSCoef::IsIdentity(const double* coefficients) const
{
    return gain == 0.0 || CPEQCoef::IsIdentity(coefficients);
}
