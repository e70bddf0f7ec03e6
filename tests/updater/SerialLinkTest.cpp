/*
 * Tests the serial link on pseudo-terminals. Full uploads run through the upload engine with a
 * test unit on the far side, checking success at every table speed, failure and abort statuses,
 * and the cancel sequence. Further tests check port-name mapping and refused opens, in-order
 * receive past the ring size, write timeouts on a fake clock, and the order of modem-line changes.
 * PtyBench wires one engine, link and unit together for a single run.
 */
#include "CResourceImages.h"
#include "CSerialLink.h"
#include "CUploadEngine.h"
#include "PtyUnit.h"
#include "QflashIds.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <filesystem>
#include <termios.h>
#include <unistd.h>

namespace {

// Loads a resource through CResourceImages; a failed load is a nonfatal failure tagged with the
// id, and the returned empty vector then makes the caller's checks fail.
std::vector<BYTE> ResourceBytes(int id)
{
    CResourceImages images;
    std::vector<BYTE> bytes;
    EXPECT_TRUE(images.Load(id, bytes)) << id;
    return bytes;
}

// One upload over a pty to a test unit, on the fake clock.
struct PtyBench
{
    // Members are built in declaration order, so clock, unit and link exist before clocked takes
    // references to them, and images exists before engine; reordering the fields would hand out
    // references to unbuilt objects.
    explicit PtyBench(PeerOptions options)
        : unit(std::move(options))
        , clocked(link, clock, unit)
        , engine(clocked, images)
    {
        link.Create();
        // The host names the unit's pty path, so the engine opens the far side of the test unit's
        // line.
        host.port = unit.Path();
    }

    void Run()
    {
        engine.RunUpdate(host);
        // The unit is stopped whatever status the update ended with.
        unit.Stop();
    }

    FakeClock clock{5000};
    CPtyUnit unit;
    CSerialLink link;
    CClockedLink clocked;
    CResourceImages images;
    CUploadEngine engine;
    CTestHost host;
};

} // namespace

TEST(SerialLink, BuiltInImageIsLongEnoughToWrapAndHasItsRecord)
{
    const std::vector<BYTE> image = ResourceBytes(IDR_FIRMWARE_IMAGE);
    const std::vector<BYTE> record = ResourceBytes(IDR_FIRMWARE_CHECK);
    // 255 blocks of 128 bytes are 32640 bytes, so the image needs more blocks than that; a size
    // that is not a multiple of 128 forces a short last block.
    EXPECT_GT(image.size(), 255u * 128);
    EXPECT_NE(image.size() % 128, 0u);
    ASSERT_EQ(record.size(), 24u);
    // The 24-byte record must end in CR LF.
    EXPECT_EQ(record[22], '\r');
    EXPECT_EQ(record[23], '\n');
}

TEST(SerialLink, UploadsTheBuiltInImageOverAPtyAtEachSpeed)
{
    const std::vector<BYTE> image = ResourceBytes(IDR_FIRMWARE_IMAGE);
    for (int speed : CUploadEngine::kSpeedTable) {
        PeerOptions options;
        options.speed = speed;
        // A fresh bench for each speed, so no state carries from one run to the next.
        PtyBench bench(options);
        ASSERT_FALSE(bench.unit.Path().empty());
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << speed;
        EXPECT_TRUE(bench.unit.Peer().RecordAccepted()) << speed;
        EXPECT_EQ(bench.unit.Peer().RecordedImage(), image) << speed;
        EXPECT_GE(bench.unit.Peer().EscapesAnswered(), 1) << speed;
        EXPECT_EQ(bench.host.savedPort, bench.unit.Path());
        // The engine must close the link on completion.
        EXPECT_FALSE(bench.link.IsOpen());
    }
}

TEST(SerialLink, FailuresOverAPtyEndWithTheirStatus)
{
    struct Case { const char* name; std::function<void(PeerOptions&)> setUp; int status; bool cancelled; };
    // "no unit" sets the unit to 1200 and expects no reply; "NAK ten times" refuses block 2 ten
    // times and expects a bad reply followed by the cancel sequence; "wrong reply" swaps the
    // answer to "loading" and expects a bad reply without a cancel.
    const Case cases[] = {
        {"no unit", [](PeerOptions& o) { o.speed = 1200; }, IDS_NO_REPLY, false},
        {"NAK ten times", [](PeerOptions& o) { o.nakBlock[2] = 10; }, IDS_BAD_REPLY, true},
        {"wrong reply", [](PeerOptions& o) { o.replies["loading"] = "no such command\r\n"; }, IDS_BAD_REPLY, false},
    };
    for (const Case& c : cases) {
        PeerOptions options;
        c.setUp(options);
        PtyBench bench(options);
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), c.status) << c.name;
        EXPECT_EQ(bench.unit.Peer().LineEndsWithCancel(), c.cancelled) << c.name;
    }
}

TEST(SerialLink, AbortDuringATransferOverAPtySendsTheCancelSequence)
{
    PtyBench bench({});
    // 50 * 128 = 6400 bytes, so the abort fires once fifty full blocks are reported; PumpAndCheck
    // keeps it latched afterwards.
    bench.host.abortWhen = [&] { return bench.host.progress >= 50 * 128; };
    bench.Run();
    EXPECT_EQ(bench.host.LastStatus(), IDS_ABORTED);
    EXPECT_TRUE(bench.unit.Peer().LineEndsWithCancel());
}

TEST(SerialLink, DevicePathsAndRefusedFiles)
{
    EXPECT_EQ(CSerialLink::DevicePath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(CSerialLink::DevicePath("/dev/pts/3"), "/dev/pts/3");
    // The control program's COM names, as it stores its last port.
    EXPECT_EQ(CSerialLink::DevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(CSerialLink::DevicePath("com3"), "/dev/ttyS2");
    EXPECT_EQ(CSerialLink::DevicePath("COM101"), "/dev/ttyUSB0");
    EXPECT_EQ(CSerialLink::DevicePath("COM152"), "/dev/ttyACM1");

    CSerialLink link;
    // Open fails before Create; Create returns 1 the first time and 0 on a repeat.
    EXPECT_FALSE(link.Open("ttyS0", 115200)) << "no port object yet";
    ASSERT_EQ(link.Create(), 1);
    EXPECT_EQ(link.Create(), 0);
    EXPECT_FALSE(link.Open("", 115200));
    EXPECT_FALSE(link.Open("/nonexistent/ttyQ9", 115200));

    // A plain file is no terminal, whatever the settings name.
    const std::string file = std::filesystem::temp_directory_path() / ("qflash-not-a-tty-" + std::to_string(getpid()));
    // Opening with "w" and closing at once leaves an empty regular file.
    std::fclose(std::fopen(file.c_str(), "w"));
    EXPECT_FALSE(link.Open(file, 115200));
    EXPECT_FALSE(link.IsOpen());
    std::remove(file.c_str());

    CPty pty;
    ASSERT_TRUE(pty.IsValid());
    // A speed missing from the table is refused even on a real terminal.
    EXPECT_FALSE(link.Open(pty.SlavePath(), 12345)) << "speeds outside the table are refused";
    EXPECT_TRUE(link.Open(pty.SlavePath(), 19200));
    EXPECT_EQ(pty.LineSpeed(), 19200);
    link.Destroy();
    EXPECT_FALSE(link.IsOpen());
}

TEST(SerialLink, ReceivedBytesArriveInOrderBeyondTheRingSize)
{
    CPty pty;
    ASSERT_TRUE(pty.IsValid());
    CSerialLink link;
    link.Create();
    ASSERT_TRUE(link.Open(pty.SlavePath(), 115200));

    std::string sent;
    // i*7 alone repeats every 256 bytes; adding i/256 shifts each run of 256, so a dropped or
    // repeated run shows up as a mismatch.
    for (int i = 0; i < 5 * CSerialLink::kRingSize; ++i)
        sent += static_cast<char>(i * 7 + i / 256);
    std::string received;
    size_t written = 0;
    // Feed the line from the far side while reading: the ring fills and must not drop anything.
    for (int rounds = 0; received.size() < sent.size() && rounds < 20000; ++rounds) {
        if (written < sent.size()) {
            const ssize_t n = ::write(pty.Master(), sent.data() + written, std::min<size_t>(700, sent.size() - written));
            if (n > 0)
                written += static_cast<size_t>(n);
        }
        link.WaitReadable(5);
        EXPECT_LE(link.GetCount(), CSerialLink::kRingSize);
        for (int byte; (byte = link.ReadByte()) >= 0;)
            received += static_cast<char>(byte);
    }
    EXPECT_EQ(received, sent);

    ASSERT_EQ(::write(pty.Master(), "abc", 3), 3);
    link.WaitReadable(1000);
    // Flush discards the three bytes already received, leaving a count of 0 and ReadByte returning
    // -1.
    link.Flush();
    EXPECT_EQ(link.GetCount(), 0);
    EXPECT_EQ(link.ReadByte(), -1);

    const BYTE hello[] = {'h', 'i'};
    EXPECT_TRUE(link.Write(hello, 2));
    pollfd in{pty.Master(), POLLIN, 0};
    // Waits up to two seconds for the written bytes to reach the master side.
    ASSERT_EQ(::poll(&in, 1, 2000), 1);
    char back[2] = {};
    EXPECT_EQ(::read(pty.Master(), back, 2), 2);
    EXPECT_EQ(std::string(back, 2), "hi");
    link.Close();
}

namespace {

// A link whose waits for room on the line pass on the test's clock: the line is asked at once
// whether it takes bytes, and when it does not the whole wait counts as spent.
class CClockedWaitLink : public CSerialLink
{
public:
    explicit CClockedWaitLink(FakeClock& clock) : m_clock(clock) {}

protected:
    // Polls with a zero timeout; if the line takes no byte, the clock jumps by the whole timeout
    // and the wait fails.
    bool WaitUntilWritable(int timeoutMs) override
    {
        if (CSerialLink::WaitUntilWritable(0))
            return true;
        m_clock.Advance(static_cast<DWORD>(timeoutMs));
        return false;
    }

private:
    FakeClock& m_clock;
};

} // namespace

TEST(SerialLink, AWriteToAStalledLineGivesUpAfterFiftyMillisecondsAByteAndFiftyMoreAtMostASecond)
{
    FakeClock clock(5000);
    CPty pty;
    ASSERT_TRUE(pty.IsValid());
    CClockedWaitLink link(clock);
    link.Create();
    ASSERT_TRUE(link.Open(pty.SlavePath(), 9600));
    // Output suspended: the line takes no byte at all.
    ASSERT_EQ(::tcflow(pty.Slave(), TCOOFF), 0);
    struct Case
    {
        int bytes;
        DWORD givesUpAfterMs;
    } const cases[] = {{1, 100}, {2, 150}, {16, 850}, {18, 950}, {19, 1000}, {132, 1000}};
    for (const Case& c : cases) {
        const std::vector<BYTE> bytes(static_cast<size_t>(c.bytes), 0x7E);
        const DWORD before = clock.Now();
        EXPECT_FALSE(link.Write(bytes.data(), c.bytes)) << c.bytes << " bytes";
        EXPECT_EQ(clock.Now() - before, c.givesUpAfterMs) << c.bytes << " bytes";
    }
    ::tcflow(pty.Slave(), TCOON);
    link.Close();
}

namespace {

// A link that notes every change of its modem lines.
class CLineRecordingLink : public CSerialLink
{
public:
    std::vector<std::string> changes;

protected:
    // Records the change and then calls the base, so the pty's lines really move; lines other than
    // DTR and RTS are noted as "?".
    void SetModemLine(int line, bool raised) override
    {
        changes.push_back(std::string(line == TIOCM_DTR ? "DTR" : line == TIOCM_RTS ? "RTS" : "?") + (raised ? " up" : " down"));
        CSerialLink::SetModemLine(line, raised);
    }
};

} // namespace

// The system raises DTR and RTS when a port opens; the updater keeps DTR up and RTS down, and
// raises RTS only while it sends.
TEST(SerialLink, RtsIsDownOnceOpenAndUpOnlyWhileSending)
{
    CPty pty;
    ASSERT_TRUE(pty.IsValid());
    CLineRecordingLink link;
    link.Create();
    ASSERT_TRUE(link.Open(pty.SlavePath(), 115200));
    EXPECT_EQ(link.changes, (std::vector<std::string>{"DTR up", "RTS down"}));
    link.changes.clear();
    const BYTE escape = 0x1B;
    // A single byte is enough to see RTS raised around the send.
    EXPECT_TRUE(link.Write(&escape, 1));
    EXPECT_EQ(link.changes, (std::vector<std::string>{"RTS up", "RTS down"}));
    link.Close();
}
