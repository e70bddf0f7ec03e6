#pragma once
#include "SettingRanges.h"
#include "WinTypes.h"

#include <array>
#include <string>

// The conversions between delay samples (48 kHz) and times or distances that the delay and
// the short-delay blocks share, and the delay settings of the profile. The speed of sound
// follows the air temperature kept in the profile.
namespace DelayUnits {

constexpr int kMaxSamples = 32767;
constexpr int kUnitMs = 0;
constexpr int kUnitMeters = 1;
constexpr int kUnitInches = 2;
constexpr int kUnitFeet = 3;

// "Delay-Unit": 0 meters, 1 inches, 2 feet.
int GetDelayUnit();
void SetDelayUnit(int unit);
// The air temperature is kept at or above absolute zero, so the speed of sound
// (331.5 + 0.61 T m/s) always stays positive and distances never divide by zero.
constexpr double kMinTemperature = SettingRanges::Find(SettingRanges::kSettings, "Delay-Temperature2")->low;
double ClampTemperature(double celsius);
// Degrees Celsius: "Delay-Temperature2", or the older "Delay-Temperature" / 10000; clamped.
double GetTemperature();
// "Delay-CorF": 1 Centigrade, 0 Fahrenheit.
int GetTemperatureScale();
void SaveTemperature(double celsius, int scale);
double SpeedOfSound();

// What the delay options dialog shows and returns: the distance unit (0 meters, 1 inches,
// 2 feet), the scale (0 Centigrade, 1 Fahrenheit) and the temperature in that scale.
struct Options
{
    int unit = 0;
    int scale = 0;
    double temperature = 21.0;
};
Options LoadOptions();
// Stores the unit and the temperature, always in Centigrade, with the chosen scale.
void SaveOptions(const Options& options);

double SamplesToUnit(unsigned samples, int unit);
WORD UnitToSamples(double value, BOOL distance);
std::string FormatDelay(int samples, int unit);
// "meters", "inches", "feet", or "ms" for a unit value outside them.
std::string GetUnitName();

} // namespace DelayUnits

// The four step sizes of a delay editor's spin buttons, in samples, and the one the user chose;
// each editor keeps its own choice while the program runs.
class DelaySteps
{
public:
    constexpr DelaySteps(std::array<int, 4> samples, int index) : m_samples(samples), m_index(index) {}
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // The chosen step; an index outside 0-2 takes the largest.
    int GetSamples() const { return GetSamples(m_index); }
    int GetSamples(int index) const { return m_samples[index >= 0 && index < 3 ? index : 3]; }

private:
    std::array<int, 4> m_samples;
    int m_index;
};
