#pragma once
#include "WinTypes.h"

// The meter words the unit answers in its system records: the top 16 bits, unsigned, as a
// fraction of 32768 (0x8000 is unity gain, no reduction).
namespace MeterReading {

constexpr double kSilent = -100.0;

// A level meter: 20 log10(v / 32768) + 20 dB; kSilent for 0.
double LevelDb(DWORD word);
// A gain: 20 log10(v / 32768) dB; kSilent for 0.
double GainDb(DWORD word);
// A gain reduction: -20 log10(v / 32768) dB; 100 dB for 0.
double ReductionDb(DWORD word);

} // namespace MeterReading
