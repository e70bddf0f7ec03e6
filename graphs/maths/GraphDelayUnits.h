#pragma once
// Delays between samples at 48 kHz and milliseconds, metres, inches or feet (sound at 340 m/s),
// as the graph value helpers show them. The delay blocks convert with the air temperature.
#include "WinTypes.h"

enum DelayUnit { DELAY_MS = 0, DELAY_METRES = 1, DELAY_INCHES = 2, DELAY_FEET = 3 };

// Rounded to 0.001; an unknown unit returns the sample count itself.
double SamplesToUnits(WORD samples, int unit);
// 0 for an amount at or below 0 and for an unknown unit; at most maxSamples.
WORD UnitsToSamples(double amount, int unit, WORD maxSamples);
