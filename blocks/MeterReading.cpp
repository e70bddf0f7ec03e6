/*
 * Turns the top 16 bits of a meter word into decibels.
 */
#include "MeterReading.h"

#include <cmath>

namespace MeterReading {

namespace {
double Fraction(DWORD word)
{
    return static_cast<double>(word >> 16) / 32768.0;
}
} // namespace

double LevelDb(DWORD word)
{
    // 0x8000 reads 20 dB here, and 0x0800 (1/16) reads about -4.1 dB.
    return (word >> 16) == 0 ? kSilent : 20.0 * std::log10(Fraction(word)) + 20.0;
}

double GainDb(DWORD word)
{
    return (word >> 16) == 0 ? kSilent : 20.0 * std::log10(Fraction(word));
}

double ReductionDb(DWORD word)
{
    return (word >> 16) == 0 ? -kSilent : -20.0 * std::log10(Fraction(word));
}

} // namespace MeterReading
