#include "LinkSettings.h"

#include "ILinkSettings.h"

#include <cstdio>

int GetUseStreamSocket(const ILinkSettings* settings)
{
    return settings ? settings->GetProfileInt(UseStreamSocketKey, 0) : 0;
}

DWORD GetSocketIpAddress(const ILinkSettings* settings)
{
    // The profile keeps the address as a signed int; the bits are what counts.
    const int fallback = static_cast<int>(DefaultSocketIpAddress);
    return static_cast<DWORD>(settings ? settings->GetProfileInt(SocketIpAddressKey, fallback)
                                       : fallback);
}

int GetSocketPortNumber(const ILinkSettings* settings)
{
    return settings ? settings->GetProfileInt(SocketPortNumberKey, DefaultSocketPortNumber)
                    : DefaultSocketPortNumber;
}

std::vector<std::string> GetExtraSerialPorts(const ILinkSettings* settings)
{
    std::vector<std::string> paths;
    if (!settings)
        return paths;
    const std::string text = settings->GetProfileString(ExtraSerialPortsKey, "");
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string path = text.substr(start, end - start);
        const size_t first = path.find_first_not_of(" \t");
        const size_t last = path.find_last_not_of(" \t");
        if (first != std::string::npos)
            paths.push_back(path.substr(first, last - first + 1));
        start = end + 1;
    }
    return paths;
}

std::string FormatIpAddress(DWORD address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (address >> 24) & 0xFFu,
                  (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu);
    return text;
}
