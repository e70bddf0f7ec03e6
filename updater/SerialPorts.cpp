/*
 * Lists serial ports by scanning the kernel's tty class folder. Each entry name is split into a
 * known kind prefix and a number, and kept only if a device stands behind it. The kept entries are
 * sorted by kind, then by number, so ttyS2 comes before ttyS10. The configured extra paths are
 * then added at the end.
 */
#include "SerialPorts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Kinds in the order they are listed.
constexpr std::array<std::string_view, 3> kKinds = {"ttyS", "ttyUSB", "ttyACM"};

struct PortEntry
{
    size_t kind;
    unsigned long number;
    std::string name;
};

bool ParsePortName(const std::string& name, size_t& kind, unsigned long& number)
{
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const std::string_view prefix = kKinds[k];
        // The name must be longer than the prefix, so a bare "ttyS" with no digits is rejected.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // At most six digits keeps stoul well within range; a name such as ttyUSB0a fails the
        // digit test and is skipped.
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        kind = k;
        number = std::stoul(digits);
        return true;
    }
    return false;
}

// A ttyS entry exists for every possible legacy UART; only a known UART type means a port.
bool HasRealPort(const fs::path& entry, size_t kind)
{
    std::error_code error;
    // An entry without a "device" entry is left out of the list.
    if (!fs::exists(entry / "device", error))
        return false;
    if (kKinds[kind] != "ttyS")
        return true;
    std::ifstream typeFile(entry / "type");
    int type = 0;
    // A missing or unreadable type file, or type 0, leaves the port out.
    return (typeFile >> type) && type != 0;
}

} // namespace

std::vector<std::string> EnumSerialPorts(const std::string& sysClassTty, const std::vector<std::string>& extraPorts)
{
    std::vector<PortEntry> found;
    std::error_code error;
    // If the folder can't be opened, or an error occurs partway through, the scan stops with what
    // it has found so far instead of throwing.
    for (fs::directory_iterator it(sysClassTty, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        size_t kind;
        unsigned long number;
        if (ParsePortName(name, kind, number) && HasRealPort(it->path(), kind))
            found.push_back({kind, number, name});
    }
    std::sort(found.begin(), found.end(), [](const PortEntry& a, const PortEntry& b) {
        // The name is the last tie-breaker, so names with the same number, such as ttyS01 and
        // ttyS1, still sort in a fixed order.
        return std::tie(a.kind, a.number, a.name) < std::tie(b.kind, b.number, b.name);
    });

    std::vector<std::string> ports;
    for (const PortEntry& entry : found)
        ports.push_back(entry.name);
    for (const std::string& extra : extraPorts) {
        // Empty paths are dropped, and so is any path already listed, whether as a found port or
        // as an earlier extra.
        if (!extra.empty() && std::find(ports.begin(), ports.end(), extra) == ports.end())
            ports.push_back(extra);
    }
    return ports;
}
