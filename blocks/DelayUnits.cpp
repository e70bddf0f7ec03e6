/*
 * Converts delay samples at 48 kHz to and from milliseconds and distances, and reads and writes
 * the unit and temperature settings under "Settings". The speed of sound is worked out from the
 * profile's temperature on each call.
 */
#include "DelayUnits.h"
#include "BlockSupport.h"
#include "IBlockProfile.h"
#include "NumberParsing.h"
#include "SpeedOfSound.h"

#include <algorithm>
#include <cmath>

namespace DelayUnits {

namespace {

const std::string kSection = "Settings";
constexpr int kDefaultOldTemperature = 210000; // 21.0 degrees

// Units per metre; metres, and any other unit, use 1.
double DistanceFactor(int unit)
{
    switch (unit) {
    case kUnitInches: return 39.366;
    case kUnitFeet: return 3.279;
    default: return 1.0;
    }
}

// Rounds half up by adding 0.5 before truncating. For 25 samples in ms, 520.83 + 0.5 truncates to
// 521, so the result is 0.521.
double RoundTo(double raw, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::trunc(raw * scale + 0.5) / scale;
}

} // namespace

int GetDelayUnit()
{
    return GetBlockProfile()->GetInt(kSection, "Delay-Unit", 0);
}

void SetDelayUnit(int unit)
{
    GetBlockProfile()->WriteInt(kSection, "Delay-Unit", unit);
}

double ClampTemperature(double celsius)
{
    return SettingRanges::Clamp(kSection, "Delay-Temperature2", celsius, kDefaultOldTemperature * 0.0001);
}

double GetTemperature()
{
    const std::string text = GetBlockProfile()->GetString(kSection, "Delay-Temperature2", "");
    if (text.empty())
        return GetBlockProfile()->GetInt(kSection, "Delay-Temperature", kDefaultOldTemperature) * 0.0001;
    // The number at the start counts, whatever follows it; a text without one reads as 0.
    double celsius = 0.0;
    ParseNumber(text.c_str(), &celsius);
    return ClampTemperature(celsius);
}

int GetTemperatureScale()
{
    return GetBlockProfile()->GetInt(kSection, "Delay-CorF", 1);
}

void SaveTemperature(double celsius, int scale)
{
    // Stored as text with six decimals; GetTemperature clamps it again when it reads it back.
    GetBlockProfile()->WriteString(kSection, "Delay-Temperature2", FormatText("%f", ClampTemperature(celsius)));
    GetBlockProfile()->WriteInt(kSection, "Delay-CorF", scale);
}

Options LoadOptions()
{
    Options options;
    options.unit = GetDelayUnit();
    // The profile's 1 (Centigrade) becomes options scale 0. 21 degrees Centigrade shows as 69.8 in
    // Fahrenheit.
    options.scale = GetTemperatureScale() == 1 ? 0 : 1;
    const double celsius = GetTemperature();
    options.temperature = options.scale == 1 ? celsius * 1.8 + 32.0 : celsius;
    return options;
}

void SaveOptions(const Options& options)
{
    const bool fahrenheit = options.scale == 1;
    // 69.8 F gives (69.8 - 32) * 5/9 = 21.0 C, saved with profile scale 0.
    const double celsius = fahrenheit ? (options.temperature - 32.0) * 0.5555555555555556 : options.temperature;
    SaveTemperature(celsius, fahrenheit ? 0 : 1);
    SetDelayUnit(options.unit);
}

double SpeedOfSound()
{
    return SpeedOfSoundAt(GetTemperature());
}

double SamplesToUnit(unsigned samples, int unit)
{
    // Only the low 16 bits count. At 21 degrees the speed is about 344.3 m/s, so 480 samples read
    // 10.000 ms or 3.443 m.
    const double x = samples & 0xFFFF;
    switch (unit) {
    case kUnitMs: return RoundTo(x / 48.0, 3);
    case kUnitMeters: return RoundTo(SpeedOfSound() * x / 48000.0, 3);
    case kUnitInches: return RoundTo(SpeedOfSound() * 39.366 * x / 48000.0, 1);
    case kUnitFeet: return RoundTo(SpeedOfSound() * 3.279 * x / 48000.0, 2);
    default: return RoundTo(x, 3);
    }
}

WORD UnitToSamples(double value, BOOL distance)
{
    // Zero, negatives and NaN all give 0 samples.
    if (!(value > 0.0))
        return 0;
    // Profile units 0-2 shift by one onto kUnitMeters to kUnitFeet.
    const int unit = distance ? GetDelayUnit() + 1 : kUnitMs;
    if (unit < 0 || unit > kUnitFeet)
        return 0;
    if (unit == kUnitMs) {
        // Any value from 32767 / 48 (about 682.6 ms) up is capped at kMaxSamples.
        if (value >= kMaxSamples / 48.0)
            return kMaxSamples;
        return static_cast<WORD>(std::trunc(value * 48.0 + 0.5));
    }
    const double metresPerSecond = SpeedOfSound() * DistanceFactor(unit);
    if (value >= metresPerSecond * kMaxSamples / 48000.0)
        return kMaxSamples;
    // 3.443 m at 344.31 m/s gives 48000 * 3.443 / 344.31, about 479.99, which rounds to 480.
    return static_cast<WORD>(std::trunc(48000.0 * value / metresPerSecond + 0.5));
}

std::string FormatDelay(int samples, int unit)
{
    const double value = SamplesToUnit(static_cast<unsigned>(samples), unit);
    switch (unit) {
    // The width and decimals match the rounding SamplesToUnit used for the unit.
    case kUnitInches: return FormatText("%7.1f", value);
    case kUnitFeet: return FormatText("%7.2f", value);
    default: return FormatText("%7.3f", value);
    }
}

std::string GetUnitName()
{
    switch (GetDelayUnit()) {
    case 0: return "meters";
    case 1: return "inches";
    case 2: return "feet";
    default: return "ms";
    }
}

} // namespace DelayUnits
