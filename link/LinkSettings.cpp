/*
 * Reads the link's socket and serial settings from a profile store and converts socket addresses
 * between a packed DWORD and text. Each getter falls back to the header's default when the store
 * is null. FormatIpAddress and ParseSocketAddress share one packing, with the first field in the
 * top byte. An address parsed by one therefore formats back the same through the other, apart from
 * leading zeros.
 */
#include "LinkSettings.h"

#include "ILinkSettings.h"

#include <cstdio>

int GetUseStreamSocket(const ILinkSettings* settings)
{
    // Off unless the store says otherwise; the stored value is returned as it is, not reduced to 0
    // or 1.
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
    // The <= lets the loop see the segment after a trailing ';' and the one segment of empty text;
    // both are empty and get skipped. Example: " /dev/a ;; /dev/b" gives "/dev/a" and "/dev/b".
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::string path = text.substr(start, end - start);
        // Spaces and tabs are trimmed from both ends; a segment of only blanks has no first
        // non-blank character and is dropped.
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

namespace {

// A decimal number of 1 to 5 digits from text[*at], up to limit; moves *at past it.
bool ReadNumber(const std::string& text, size_t* at, unsigned limit, unsigned* value)
{
    size_t i = *at;
    unsigned number = 0;
    // At most five digits are taken, so the value stays below 100000 and cannot overflow unsigned;
    // a sixth digit is left for the caller, whose separator check then fails, as for a field
    // "000001".
    while (i < text.size() && i - *at < 5 && text[i] >= '0' && text[i] <= '9')
        number = number * 10 + static_cast<unsigned>(text[i++] - '0');
    // No digit at all, or a value over limit, fails without moving *at; "256" against a limit of
    // 255 fails here.
    if (i == *at || number > limit)
        return false;
    *at = i;
    *value = number;
    return true;
}

} // namespace

bool ParseSocketAddress(const std::string& text, DWORD* address, int* port)
{
    size_t at = 0;
    DWORD parsed = 0;
    for (int field = 0; field < 4; ++field) {
        unsigned value = 0;
        if (!ReadNumber(text, &at, 255, &value) || at >= text.size() || text[at] != (field < 3 ? '.' : ':'))
            return false;
        ++at;
        parsed = (parsed << 8) | value;
    }
    unsigned portValue = 0;
    if (!ReadNumber(text, &at, 65535, &portValue) || at != text.size() || portValue == 0)
        return false;
    *address = parsed;
    *port = static_cast<int>(portValue);
    return true;
}
