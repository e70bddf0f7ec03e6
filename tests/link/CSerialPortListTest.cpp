/*
 * Builds a throwaway directory tree that stands in for the kernel's tty class directory and /dev,
 * then checks what CSerialPortList makes of it. SetUp fills the tree with one entry of each kind
 * the list must accept or reject, and TearDown deletes the whole tree. The tests compare the COM
 * names and paths that List and ResolveDevicePath return against it, including extra ports given
 * as plain file paths.
 */
#include "CSerialPortList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A made-up /sys/class/tty and /dev with every kind of entry the list has to judge.
class FakeSystem : public ::testing::Test
{
protected:
    fs::path root;
    fs::path sys;
    fs::path dev;

    void SetUp() override
    {
        // mkdtemp rewrites the X's in place and returns null on failure, so after the check
        // pattern holds the name of the directory it created.
        char pattern[] = "/tmp/q5-ports-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        sys = root / "sys";
        dev = root / "dev";
        fs::create_directories(sys);
        fs::create_directories(dev);
        // These two directories are the targets of the subsystem links that Bound makes, so the
        // bus a port is bound to is read from where its link points.
        fs::create_directories(root / "bus" / "pnp");
        fs::create_directories(root / "bus" / "platform");

        Uart("ttyS0", "4");  // a 16550A answered
        Uart("ttyS1", "0");  // placeholder: nothing at that address
        // ttyS2 on the pnp bus is expected as COM3, while ttyS3 on the platform bus is left out of
        // the expected list.
        Bound("ttyS2", "pnp");
        Bound("ttyS3", "platform");
        Tty("ttyUSB0", true);
        Tty("ttyUSB1", false); // no device node
        Tty("ttyACM2", true);
        // tty0 and ttySX have device nodes, but neither appears in the expected list.
        Tty("tty0", true);
        Uart("ttyS100", "4"); // beyond the numbers we give out
        Tty("ttySX", true);
        Touch(root / "pty-a");
        Touch(root / "pty-c");
    }
    void TearDown() override { fs::remove_all(root); }

    static void Touch(const fs::path& path) { std::ofstream(path) << ""; }
    // A tty counts only as a directory under sys; whether a node exists under dev is chosen
    // separately, which lets ttyUSB1 be dropped for lacking one.
    void Tty(const std::string& name, bool withNode)
    {
        fs::create_directories(sys / name);
        if (withNode)
            Touch(dev / name);
    }
    void Uart(const std::string& name, const std::string& type)
    {
        Tty(name, true);
        std::ofstream(sys / name / "type") << type << "\n";
    }
    void Bound(const std::string& name, const std::string& bus)
    {
        Tty(name, true);
        fs::create_directories(sys / name / "device" / "driver");
        fs::create_symlink(root / "bus" / bus, sys / name / "device" / "subsystem");
    }
    // The middle path is never created, so no port appears for it, yet pty-c still gets COM203
    // because each extra keeps the number of its position.
    std::vector<std::string> Extras() const
    {
        return {(root / "pty-a").string(), (root / "missing").string(), (root / "pty-c").string()};
    }
};

} // namespace

// The expected numbers follow the kernel names: ttySn gives COM(n+1), ttyUSBn gives COM(101+n),
// ttyACMn gives COM(151+n) and the extra at index i gives COM(201+i), so ttyACM2 becomes COM153.
TEST_F(FakeSystem, ListsRealPortsInComOrderWithStableNumbers)
{
    const CSerialPortList list(sys.string(), dev.string());
    const std::vector<SerialPortEntry> ports = list.List(Extras());
    std::vector<std::pair<std::string, std::string>> got;
    for (const SerialPortEntry& port : ports)
        got.emplace_back(port.name, port.path);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"COM1", (dev / "ttyS0").string()},     {"COM3", (dev / "ttyS2").string()},
        {"COM101", (dev / "ttyUSB0").string()}, {"COM153", (dev / "ttyACM2").string()},
        {"COM201", (root / "pty-a").string()},  {"COM203", (root / "pty-c").string()},
    };
    EXPECT_EQ(got, expected);
}

// COM names match in any case ("com101"), and a name that is not a COM name comes back unchanged.
// COM2 (the placeholder UART), COM4 (the platform-bound port), COM202 (the missing extra), the
// empty string, LPT1 and a bare COM all give the empty string.
TEST_F(FakeSystem, ResolvesComNamesAndTakesPathsAsTheyStand)
{
    const CSerialPortList list(sys.string(), dev.string());
    EXPECT_EQ(list.ResolveDevicePath("COM3", Extras()), (dev / "ttyS2").string());
    EXPECT_EQ(list.ResolveDevicePath("com101", Extras()), (dev / "ttyUSB0").string());
    EXPECT_EQ(list.ResolveDevicePath("COM203", Extras()), (root / "pty-c").string());
    EXPECT_EQ(list.ResolveDevicePath("/dev/whatever", {}), "/dev/whatever");
    for (const char* unknown : {"COM2", "COM202", "COM4", "", "LPT1", "COM"})
        EXPECT_EQ(list.ResolveDevicePath(unknown, Extras()), "") << unknown;
}

// A sysfs root that does not exist gives an empty list rather than an error.
TEST(SerialPortList, MissingSysfsGivesAnEmptyList)
{
    const CSerialPortList list("/nonexistent/sys", "/nonexistent/dev");
    EXPECT_TRUE(list.List({}).empty());
}
