#pragma once
// The 1/24-octave frequency grid on which filter frequencies are snapped and stepped, the fine
// resolution of three significant digits, and the text form of a frequency.
#include "WinTypes.h"

#include <string>

inline constexpr int kFrequencyGridSize = 241;

// Entry k of the grid in units of 0.1 Hz (200 = 20 Hz ... 200000 = 20 kHz); k in 0..240.
int FrequencyGridEntry(int k);

// A frequency in Hz as whole 0.1 Hz units, truncated twice as the grid comparisons expect.
long long FrequencyToGridUnits(double hz);

// A typed frequency in Hz as whole 0.1 Hz units for snapping: every typed 0.1 Hz value keeps
// its own count.
long long FrequencyToSnapUnits(double hz);

double SnapFrequency(double hz, BOOL fine);
double StepFrequencyUp(double hz, BOOL fine, double steps);
double StepFrequencyDown(double hz, BOOL fine, double steps);

// "%4.1f" below 100 Hz, "%4.0f" below 1 kHz, "%4.2fk" below 10 kHz, else "%4.1fk"; " Hz" appended
// when withUnit is set.
std::string FormatFrequency(double hz, BOOL withUnit);
