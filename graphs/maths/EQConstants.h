#pragma once
// Every response is drawn as the unit computes it: 48 kHz, and pi to ten decimals, so the
// curves on screen match the unit's own arithmetic rather than the exact mathematical value.

inline constexpr double kSampleRate = 48000.0;
inline constexpr double kPi = 3.1415926535;
