/*
 * Caps at +10 dB, mutes under -70 dB and never inverts; active follows the caller.
 */
#include "CCompCoef.h"

void CCompCoef::SetGain(double dB, BOOL isActive)
{
    SetGainFactor(dB, 10.0, -70.0, 1e-14, 1.0);
    active = isActive;
}
