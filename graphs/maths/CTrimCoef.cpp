/*
 * Computes the input trim's gain factor from a level in dB and a polarity.
 */
#include "CTrimCoef.h"

void CTrimCoef::SetGain(double dB, double polarity)
{
    SetGainFactor(dB, 150.0, -150.0, 1e-30, PolaritySign(polarity));
}
