/*
 * Caps at +15 dB, mutes under -70 dB, and inverts for any nonzero polarity.
 */
#include "CAttnCoef.h"

void CAttnCoef::SetGain(double dB, double polarity)
{
    SetGainFactor(dB, 15.0, -70.0, 1e-14, PolaritySign(polarity));
    active = TRUE;
}
