/*
 * Both Clamp overloads look up the entry through Known, which asserts in debug builds, then limit
 * the value; without an entry the value passes unchanged.
 */
#include "SettingRanges.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace SettingRanges {

namespace {

const Range* Known(std::string_view section, std::string_view entry)
{
    const Range* range = Find(section, entry);
    assert(range && "a number read from the settings needs its range in SettingRanges");
    return range;
}

} // namespace

int Clamp(std::string_view section, std::string_view entry, int value)
{
    const Range* range = Known(section, entry);
    if (!range)
        return value;
    // Clamping in double keeps bounds such as -kAnyInt - 1 exact; for Left Margin, 12000 becomes
    // 9999.
    return static_cast<int>(std::clamp(static_cast<double>(value), range->low, range->high));
}

double Clamp(std::string_view section, std::string_view entry, double value, double fallback)
{
    const Range* range = Known(section, entry);
    // NaN and infinities give fallback, even for an unknown entry.
    if (!std::isfinite(value))
        return fallback;
    return range ? std::clamp(value, range->low, range->high) : value;
}

} // namespace SettingRanges
