#include "CDelayCoef.h"

void CDelayCoef::SetDelay(unsigned int samples, BOOL isActive)
{
    // The unit's delay word holds at most 65535 samples; anything larger is no delay at all.
    if (samples > 65535) samples = 0;
    b0 = b2 = a1 = a2 = 0.0;
    b1 = static_cast<double>(samples);
    active = isActive;
}
