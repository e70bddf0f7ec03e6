#pragma once
#include <string>
#include <vector>

// The serial ports of this machine as the Comm Settings list shows them: ttyS ports with a real
// UART behind them, then USB serial adapters (ttyUSB) and modems (ttyACM), each kind in the order
// of its number, followed by the extra device paths the user configured (pseudo-terminals,
// unusual drivers), without repeats. sysClassTty is the kernel's tty class folder.
std::vector<std::string> EnumSerialPorts(const std::string& sysClassTty, const std::vector<std::string>& extraPorts);
