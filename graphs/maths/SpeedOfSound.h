#pragma once
// The speed of sound in air, in metres per second, at a temperature in degrees Celsius.
inline double SpeedOfSoundAt(double celsius)
{
    return 331.5 + 0.61 * celsius;
}
