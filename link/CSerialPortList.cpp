/*
 * Lists the machine's serial ports under fixed COM numbers and turns a COM name back into a device
 * path. List scans the tty class directory once for each of three name families, keeping a name
 * only when its device node exists, and keeping a ttyS name only when HasRealUart finds a port
 * behind it. It then appends the configured extra paths and sorts the result. ResolveDevicePath
 * builds the list afresh on every call, so it finds a device plugged in since the last call.
 */
#include "CSerialPortList.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Each family owns a fixed block of numbers, so a device's number depends only on its own index:
// ttyUSB3 is COM101+3 = COM104.
constexpr int UartFirstCom = 1;
constexpr int UartCount = 100;
constexpr int UsbFirstCom = 101;
constexpr int UsbCount = 50;
constexpr int AcmFirstCom = 151;
constexpr int AcmCount = 50;
constexpr int ExtraFirstCom = 201;
constexpr int ExtraCount = 56;

// The number behind prefix in name ("ttyUSB12" -> 12); -1 when name is not prefix + digits.
int IndexAfter(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string digits = name.substr(prefix.size());
    // More than three digits is refused before atoi runs, so the value stays at 999 or below; the
    // caller still checks it against the family's count.
    if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return -1;
    return std::atoi(digits.c_str());
}

std::string ComName(int number)
{
    return "COM" + std::to_string(number);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

CSerialPortList::CSerialPortList(std::string sysClassTty, std::string devDir)
    : m_sysClassTty(std::move(sysClassTty)), m_devDir(std::move(devDir))
{
}

bool CSerialPortList::HasRealUart(const std::string& ttyName) const
{
    const fs::path entry = fs::path(m_sysClassTty) / ttyName;
    // The serial core reports the UART type; 0 means no port answered at that address.
    std::ifstream typeFile(entry / "type");
    int type = 0;
    // A number that parses decides on its own; a missing or unreadable file falls through to the
    // driver check.
    if (typeFile >> type)
        return type != 0;
    // Without the attribute, a port bound to a driver on a bus other than the legacy platform
    // placeholder counts as real.
    std::error_code error;
    if (!fs::exists(entry / "device" / "driver", error))
        return false;
    const fs::path subsystem = fs::read_symlink(entry / "device" / "subsystem", error);
    return !error && subsystem.filename() != "platform";
}

void CSerialPortList::AddKernelPorts(const std::string& prefix, int firstCom, int maxIndex,
                                     std::vector<SerialPortEntry>& ports) const
{
    std::error_code error;
    // Because the error_code form is used, a missing directory gives an empty loop rather than an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_sysClassTty, error)) {
        const std::string name = entry.path().filename().string();
        const int index = IndexAfter(name, prefix);
        if (index < 0 || index >= maxIndex)
            continue;
        if (prefix == "ttyS" && !HasRealUart(name))
            continue;
        const std::string device = (fs::path(m_devDir) / name).string();
        if (Exists(device))
            ports.push_back({ComName(firstCom + index), device});
    }
}

std::vector<SerialPortEntry> CSerialPortList::List(const std::vector<std::string>& extraPaths) const
{
    std::vector<SerialPortEntry> ports;
    AddKernelPorts("ttyS", UartFirstCom, UartCount, ports);
    AddKernelPorts("ttyUSB", UsbFirstCom, UsbCount, ports);
    AddKernelPorts("ttyACM", AcmFirstCom, AcmCount, ports);
    // Extras past the 56th are ignored. A missing path is skipped, but its position still sets the
    // number, so the third extra is COM203 even when the first is absent.
    const int extras = std::min(static_cast<int>(extraPaths.size()), ExtraCount);
    for (int i = 0; i < extras; ++i)
        if (Exists(extraPaths[static_cast<size_t>(i)]))
            ports.push_back({ComName(ExtraFirstCom + i), extraPaths[static_cast<size_t>(i)]});
    std::sort(ports.begin(), ports.end(), [](const SerialPortEntry& a, const SerialPortEntry& b) {
        // The digits after "COM" are compared as integers, so COM9 sorts before COM101, which a
        // text comparison would not do.
        return std::atoi(a.name.c_str() + 3) < std::atoi(b.name.c_str() + 3);
    });
    return ports;
}

std::string CSerialPortList::ResolveDevicePath(const std::string& portName,
                                               const std::vector<std::string>& extraPaths) const
{
    // A path beginning with '/' is returned without any check that it exists.
    if (!portName.empty() && portName.front() == '/')
        return portName;
    std::string upper = portName;
    // Upper-casing lets "com3" match the list's "COM3". An empty or unknown name matches nothing
    // and gives the empty result.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const SerialPortEntry& port : List(extraPaths))
        if (port.name == upper)
            return port.path;
    return {};
}
