/*
 * Computes the Through filter's coefficients, which are always the identity.
 */
#include "CThruCoef.h"

void CThruCoef::Compute()
{
    SetIdentity();
}
