#pragma once
#include <string>
#include <vector>

struct SerialPortEntry
{
    std::string name; // "COMn", what the settings and the port search keep
    std::string path; // the device to open
};

// The machine's serial ports under the names the port search and the settings use.
// Each device keeps its own number whatever else is plugged in:
//   /dev/ttyS<k>   -> COM<k+1>    (k 0-99)
//   /dev/ttyUSB<k> -> COM<101+k>  (k 0-49)
//   /dev/ttyACM<k> -> COM<151+k>  (k 0-49)
//   extra path i   -> COM<201+i>  (i 0-55, in the order of the setting)
// ttyS devices count only with a real port behind them (the kernel makes a few for every PC).
class CSerialPortList
{
public:
    explicit CSerialPortList(std::string sysClassTty = "/sys/class/tty", std::string devDir = "/dev");

    // Ordered by COM number. Extra paths that do not exist are left out but keep their number.
    std::vector<SerialPortEntry> List(const std::vector<std::string>& extraPaths) const;
    // "COMn" (any case) to its device path; a path beginning with '/' is taken as it stands;
    // empty when the name is unknown.
    std::string ResolveDevicePath(const std::string& portName,
                                  const std::vector<std::string>& extraPaths) const;

private:
    bool HasRealUart(const std::string& ttyName) const;
    void AddKernelPorts(const std::string& prefix, int firstCom, int maxIndex,
                        std::vector<SerialPortEntry>& ports) const;

    std::string m_sysClassTty;
    std::string m_devDir;
};
