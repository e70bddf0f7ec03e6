#pragma once
#include "WinTypes.h"

#include <string>
#include <vector>

class ILinkSettings;

// The link's profile values with their defaults. A null settings store gives the defaults.
inline constexpr const char* UseStreamSocketKey = "Use Stream Socket";
inline constexpr const char* SocketIpAddressKey = "Socket IP Address";
inline constexpr const char* SocketPortNumberKey = "Socket Port Number";
// Device paths, separated by ';', listed as serial ports next to the system's own (a
// pseudo-terminal of the unit simulator, an adapter with an unusual name).
inline constexpr const char* ExtraSerialPortsKey = "Extra Serial Ports";

// 192.168.0.10, one byte per field with the first field in bits 24-31.
inline constexpr DWORD DefaultSocketIpAddress = 0xC0A8000A;
inline constexpr int DefaultSocketPortNumber = 256;

int GetUseStreamSocket(const ILinkSettings* settings);
DWORD GetSocketIpAddress(const ILinkSettings* settings);
int GetSocketPortNumber(const ILinkSettings* settings);
std::vector<std::string> GetExtraSerialPorts(const ILinkSettings* settings);

// "a.b.c.d" from an address with the first field in bits 24-31.
std::string FormatIpAddress(DWORD address);
// "a.b.c.d:port" (four decimal fields 0-255, port 1-65535) into an address as above and a port;
// false, with nothing written, for any other text.
bool ParseSocketAddress(const std::string& text, DWORD* address, int* port);
