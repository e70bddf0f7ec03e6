#pragma once
#include <limits>
#include <string_view>

// The range of every number the control program reads from its settings: the range the dialog
// that sets it allows. The settings file is the user's to edit, so a number read from it is
// limited here, in one place, before any arithmetic sees it (a margin in millimetres times ten,
// a distance unit plus one). Switches that no dialog sets are only compared, so any value is
// theirs. The profile readers clamp every number they return through this table.
namespace SettingRanges {

struct Range
{
    std::string_view section;
    std::string_view entry;
    double low;
    double high;
};

inline constexpr double kAnyInt = std::numeric_limits<int>::max();
inline constexpr std::string_view kSettings = "Settings";

inline constexpr Range kRanges[] = {
    // The page settings dialog: whole millimetres, as many as its edits hold either side of 0
    // (the right margin has no entry).
    {kSettings, "Left Margin", -9999, 9999},
    {kSettings, "Top Margin", -9999, 9999},
    {kSettings, "Bottom Margin", -9999, 9999},
    // The delay options dialog: meters, inches or feet; Centigrade (1) or Fahrenheit (0); the air
    // not below absolute zero (far colder, sound would stand still and distances would divide
    // by zero), in degrees and, in the older entry, in 1/10000 degree.
    {kSettings, "Delay-Unit", 0, 2},
    {kSettings, "Delay-CorF", 0, 1},
    {kSettings, "Delay-Temperature2", -273.15, std::numeric_limits<double>::max()},
    {kSettings, "Delay-Temperature", -2731500, kAnyInt},
    // The measured-response import dialog: its four file types, and the switches that offer TD1
    // and CSV files.
    {kSettings, "Last Selected Import-Type", 1, 4},
    {kSettings, "TD1 Files", -kAnyInt - 1, kAnyInt},
    {kSettings, "CSV", -kAnyInt - 1, kAnyInt},
    // The communication settings dialog, and the serial speed the last port search found (-1
    // for none yet).
    {kSettings, "StdCommCnctMode", 0, 1},
    {kSettings, "StdCommPortInt", 0, 255},
    {kSettings, "StdCommSpeedInt", 0, 3},
    {kSettings, "StdCommTimeout", 0, 60},
    {kSettings, "StdCommSpeed", -1, 3},
    // The TCP/IP settings dialog; the address keeps its four fields in all 32 bits.
    {kSettings, "Use Stream Socket", 0, 1},
    {kSettings, "Socket IP Address", -kAnyInt - 1, kAnyInt},
    {kSettings, "Socket Port Number", 256, 65535},
    // The pin of the communication status dialog and the level monitor's place in the View menu.
    {kSettings, "ConnectDialog is pined", 0, 1},
    {kSettings, "ShowLevelMonitor", 0, 1},
    // The print preview's pages side by side.
    {kSettings, "PreviewPages", 1, 2},
    // Switches no dialog sets.
    {kSettings, "Disable-Preset-Date", -kAnyInt - 1, kAnyInt},
    {kSettings, "Disable-Polling-Send", -kAnyInt - 1, kAnyInt},
    {kSettings, "Enable-Level-Monitor-Demo", -kAnyInt - 1, kAnyInt},
    // The rounds of the administrator password's hash for new passwords: a hand-edited file may
    // not weaken them below a hundred thousand; more than ten million is not believed.
    {kSettings, "Password-Iterations", 100000, 10000000},
};

constexpr const Range* Find(std::string_view section, std::string_view entry)
{
    for (const Range& range : kRanges)
        if (range.section == section && range.entry == entry)
            return &range;
    return nullptr;
}

// The value limited to the entry's range. Every number the program reads has its entry: one
// without is a mistake of the program, reported in debug builds, and passes unchanged.
int Clamp(std::string_view section, std::string_view entry, int value);
// The same for a number kept as text; a value that is not finite gives fallback.
double Clamp(std::string_view section, std::string_view entry, double value, double fallback);

} // namespace SettingRanges
