#include "CCommPort.h"
#include "DataSignal.h"
#include "EchoResponder.h"
#include "FakeClock.h"
#include "HardTimeout.h"
#include "PtyEndpoint.h"
#include "TransportTestSupport.h"
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <optional>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A serial port on the slave side of the simulator's pseudo-terminal, echoing unit behind it.
class SerialLine : public ::testing::Test
{
protected:
    HardTimeout hardTimeout{60s, "serial transport test"};
    UnitSimulator sim{std::make_unique<EchoResponder>()};
    DataSignal data;
    CCommPort port;

    void SetUp() override
    {
        UnitSimulator::Options options;
        options.tcpPort = UnitSimulator::NoTcp;
        ASSERT_TRUE(sim.Start(options));
        port.SetDataNotify(data.Callback());
    }
    bool WaitForCount(int count)
    {
        return data.WaitUntil([&] { return port.Ring().GetCount() >= count; }, WaitMs);
    }
    bool WaitForLineLost()
    {
        return data.WaitUntil([&] { return port.IsLineLost(); }, WaitMs);
    }
    void ExpectEchoOfPollFrame()
    {
        ASSERT_TRUE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
        ASSERT_TRUE(WaitForCount(static_cast<int>(PollFrame.size())));
        EXPECT_EQ(TakeFrame(port.Ring()), PollFrame);
        EXPECT_EQ(port.Ring().GetCount(), 0);
    }
};

// Records what the port does with its modem lines and when it waits for the output queue.
class RecordingPort : public CCommPort
{
public:
    std::string events;

protected:
    void SetModemLine(int line, bool on) override
    {
        events += (line == TIOCM_RTS ? "RTS" : "DTR");
        events += on ? "+ " : "- ";
        CCommPort::SetModemLine(line, on);
    }
    void WaitUntilSent(int timeoutMs) override
    {
        events += "drained ";
        CCommPort::WaitUntilSent(timeoutMs);
    }
};

// A driver with serial settings of its own, as an on-board UART or an adapter's driver has;
// the pseudo-terminal under it has none.
class DriverSettingsPort : public CCommPort
{
public:
    std::optional<int> driverFlags; // none: the driver keeps no serial settings
    bool refusesChanges = false;
    int changes = 0;

protected:
    bool GetSerialInfo(serial_struct& info) override
    {
        if (!driverFlags)
            return false;
        info.flags = *driverFlags;
        return true;
    }
    bool SetSerialInfo(const serial_struct& info) override
    {
        if (!driverFlags || refusesChanges)
            return false;
        ++changes;
        driverFlags = info.flags;
        return true;
    }
};

// A port whose waits for room on the line pass on the test's clock: the device is asked, at once,
// whether it takes bytes, and when it does not the whole wait is taken as spent.
class ClockedWaitPort : public CCommPort
{
public:
    explicit ClockedWaitPort(FakeClock& clock) : m_clock(clock) {}

protected:
    Writable WaitUntilWritable(int timeoutMs) override
    {
        const Writable now = CCommPort::WaitUntilWritable(0);
        if (now == Writable::TimedOut)
            m_clock.Advance(static_cast<DWORD>(timeoutMs));
        return now;
    }

private:
    FakeClock& m_clock;
};

} // namespace

TEST_F(SerialLine, ExchangesAFrameAtTheSpeedSetOnTheLine)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 115200));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(sim.WaitForSerialBaud(115200, WaitMs));
    ExpectEchoOfPollFrame();
    EXPECT_EQ(sim.Received(SimLine::Serial), PollFrame);
}

TEST_F(SerialLine, WhileTheEngineHoldsTheLineItsOwnWaitTakesTheBytesAndTheReaderThenTakesOver)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 115200));
    port.SetEngineHoldsLine(true);
    ASSERT_TRUE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
    ASSERT_GE(port.WaitForBytes(WaitMs), 1);
    BYTE first = 0;
    ASSERT_EQ(port.Ring().Read(&first, 1), 1);
    ASSERT_EQ(port.WaitForFrame(WaitMs), 11);
    Bytes frame(12);
    frame[0] = first;
    ASSERT_EQ(port.Ring().Read(frame.data() + 1, 11), 11);
    EXPECT_EQ(frame, PollFrame);
    port.SetEngineHoldsLine(false);
    ExpectEchoOfPollFrame();
}

TEST_F(SerialLine, UnitBytesTakeTheirTimeOnASlowLine)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 9600));
    ASSERT_TRUE(sim.WaitForSerialBaud(9600, WaitMs));
    // 96 bytes of 10 bits need 100 ms at 9600 baud; they cannot all be there sooner.
    const auto start = std::chrono::steady_clock::now();
    sim.Send(SimLine::Serial, Bytes(96, 0x55));
    ASSERT_TRUE(WaitForCount(96));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 95ms);
}

TEST_F(SerialLine, SurvivesTheLineDroppingInMidFrame)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 38400));
    sim.Send(SimLine::Serial, Slice(PollFrame, 0, 6), true);
    ASSERT_TRUE(WaitForLineLost());
    // A hang-up may flush what the reader had not fetched yet, so the ring holds at most the
    // half frame; what matters is that no frame comes out of it and nothing hangs.
    EXPECT_LE(port.Ring().GetCount(), 6);
    EXPECT_EQ(TakeFrame(port.Ring()), Bytes{});
    EXPECT_FALSE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(SerialLine, ReconnectsToAFreshLineAfterALoss)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 38400));
    sim.Drop(SimLine::Serial);
    ASSERT_TRUE(WaitForLineLost());
    ASSERT_TRUE(sim.ReopenSerialLine());
    ASSERT_TRUE(port.Open(sim.SerialPath(), 38400));
    EXPECT_FALSE(port.IsLineLost());
    ExpectEchoOfPollFrame();
}

TEST_F(SerialLine, ClosingTwiceIsHarmlessAndTheLineOpensAgain)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 19200));
    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(port.Open(sim.SerialPath(), 19200));
    ExpectEchoOfPollFrame();
}

TEST_F(SerialLine, RefusesWhatItCannotOpenAndStaysClosed)
{
    const std::string pty = sim.SerialPath();
    const struct
    {
        std::string name;
        int speed;
    } cases[] = {{"/nonexistent/ttyQ", 9600}, {"/dev/null", 9600}, {"COM250", 9600}, {pty, 12345}};
    for (const auto& c : cases) {
        EXPECT_FALSE(port.Open(c.name, c.speed)) << c.name << " at " << c.speed;
        EXPECT_FALSE(port.IsOpen()) << c.name;
    }
}

TEST_F(SerialLine, ASecondPortOnTheSameLineIsRefused)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 9600));
    CCommPort second;
    EXPECT_FALSE(second.Open(sim.SerialPath(), 9600));
    port.Close();
    EXPECT_TRUE(second.Open(sim.SerialPath(), 9600));
}

TEST_F(SerialLine, PurgeThrowsAwayWhatCameInAndLaterBytesStillArrive)
{
    ASSERT_TRUE(port.Open(sim.SerialPath(), 115200));
    sim.Send(SimLine::Serial, Bytes(40, 0x11));
    ASSERT_TRUE(WaitForCount(40));
    port.Purge();
    EXPECT_EQ(port.Ring().GetCount(), 0);
    ExpectEchoOfPollFrame();
}

TEST_F(SerialLine, WriteOnAClosedPortFails)
{
    EXPECT_FALSE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
}

TEST(SerialModemLines, RtsIsHighOnlyWhileAFrameGoesOutAndRefusedLinesDoNotFailTheWrite)
{
    HardTimeout hardTimeout{60s, "modem line test"};
    UnitSimulator sim{std::make_unique<EchoResponder>()};
    UnitSimulator::Options options;
    options.tcpPort = UnitSimulator::NoTcp;
    ASSERT_TRUE(sim.Start(options));
    RecordingPort port;
    ASSERT_TRUE(port.Open(sim.SerialPath(), 115200));
    EXPECT_EQ(port.events, "DTR+ RTS- ");
    port.events.clear();
    const Bytes twenty(20, 0x42);
    // The pseudo-terminal refuses every modem-line call; the write still goes through.
    EXPECT_TRUE(port.Write(twenty.data(), 20));
    EXPECT_EQ(port.events, "RTS+ drained RTS- ");
    EXPECT_TRUE(sim.WaitForReceived(SimLine::Serial, 20, WaitMs));
    port.events.clear();
    port.Close();
    EXPECT_EQ(port.events, "DTR- ");
}

TEST(SerialStalledLine, AWriteThatCannotLeaveInTimeFails)
{
    HardTimeout hardTimeout{60s, "stalled line test"};
    // Nobody reads the far end: the terminal's buffers fill and the write runs into its limit.
    PtyEndpoint farEnd;
    ASSERT_TRUE(farEnd.Open());
    CCommPort port;
    ASSERT_TRUE(port.Open(farEnd.SlavePath(), 115200));
    const Bytes flood(1 << 20, 0x5A);
    EXPECT_FALSE(port.Write(flood.data(), static_cast<int>(flood.size())));
    EXPECT_FALSE(port.IsLineLost());
}

TEST(SerialStalledLine, AWriteGivesUpAfterFiftyMillisecondsAByteAndFiftyMoreAtMostASecond)
{
    HardTimeout hardTimeout{60s, "stalled line test"};
    FakeClock clock(5000);
    PtyEndpoint farEnd; // nobody reads it
    ASSERT_TRUE(farEnd.Open());
    ClockedWaitPort port(clock);
    ASSERT_TRUE(port.Open(farEnd.SlavePath(), 115200));
    // Output suspended: the line takes no byte at all. (Filling its buffers instead is not
    // steady: the terminal may free room after a write gave up.)
    const int line = ::open(farEnd.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(line, 0);
    ASSERT_EQ(::tcflow(line, TCOOFF), 0);
    struct Case
    {
        int bytes;
        DWORD givesUpAfterMs;
    } const cases[] = {{1, 100}, {5, 300}, {12, 650}, {18, 950}, {19, 1000}, {255, 1000}};
    for (const Case& c : cases) {
        const Bytes frame(static_cast<size_t>(c.bytes), 0x7E);
        const DWORD before = clock.Now();
        EXPECT_FALSE(port.Write(frame.data(), c.bytes)) << c.bytes << " bytes";
        EXPECT_EQ(clock.Now() - before, c.givesUpAfterMs) << c.bytes << " bytes";
    }
    EXPECT_FALSE(port.IsLineLost());
    ::tcflow(line, TCOON);
    ::close(line);
}

// What the port wrote before it closed belongs to the line, read or not: the unit may take its
// time reading the goodbye, and a port opened again at once must not throw it away.
TEST(SerialSlowFarEnd, BytesWrittenBeforeClosingReachTheFarEndAfterThePortOpensAgain)
{
    HardTimeout hardTimeout{60s, "slow far end test"};
    PtyEndpoint farEnd; // read only at the end
    ASSERT_TRUE(farEnd.Open());
    CCommPort port;
    ASSERT_TRUE(port.Open(farEnd.SlavePath(), 115200));
    // More than the far end's terminal takes in at once: the rest waits in the line's buffer.
    const Bytes written(12000, 0x5A);
    ASSERT_TRUE(port.Write(written.data(), static_cast<int>(written.size())));
    port.Close();
    ASSERT_TRUE(port.Open(farEnd.SlavePath(), 115200));

    std::size_t arrived = 0;
    BYTE buffer[4096];
    for (int quietPolls = 0; arrived < written.size() && quietPolls < 20;) {
        const ssize_t n = farEnd.Read(buffer, sizeof buffer);
        if (n > 0) {
            arrived += static_cast<std::size_t>(n);
            quietPolls = 0;
            continue;
        }
        pollfd readable{farEnd.MasterFd(), POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0)
            ++quietPolls;
    }
    EXPECT_EQ(arrived, written.size());
    port.Close();
}

TEST(SerialLowLatency, AskedForOnOpeningGivenBackOnClosingAndNoErrorWhereRefused)
{
    HardTimeout hardTimeout{60s, "low latency test"};
    UnitSimulator sim{std::make_unique<EchoResponder>()};
    UnitSimulator::Options options;
    options.tcpPort = UnitSimulator::NoTcp;
    ASSERT_TRUE(sim.Start(options));
    constexpr int kOther = ASYNC_SKIP_TEST | ASYNC_SPD_HI; // the driver's own flags stay as they are
    const struct
    {
        const char* driver;
        std::optional<int> flags;
        bool refuses;
        std::optional<int> whileOpen;
        std::optional<int> afterClose;
        int changes;
    } cases[] = {
        {"takes the flag", kOther, false, kOther | ASYNC_LOW_LATENCY, kOther, 2},
        {"has it set already", kOther | ASYNC_LOW_LATENCY, false, kOther | ASYNC_LOW_LATENCY,
         kOther | ASYNC_LOW_LATENCY, 0},
        {"refuses the change", kOther, true, kOther, kOther, 0},
        {"keeps no serial settings", std::nullopt, false, std::nullopt, std::nullopt, 0},
    };
    std::size_t written = 0;
    for (const auto& c : cases) {
        DriverSettingsPort port;
        port.driverFlags = c.flags;
        port.refusesChanges = c.refuses;
        ASSERT_TRUE(port.Open(sim.SerialPath(), 115200)) << c.driver;
        EXPECT_EQ(port.driverFlags, c.whileOpen) << c.driver;
        const BYTE byte = 0x7E;
        EXPECT_TRUE(port.Write(&byte, 1)) << c.driver;
        // Opening the next port flushes what the unit's side has not read yet: let it read first.
        EXPECT_TRUE(sim.WaitForReceived(SimLine::Serial, ++written, WaitMs)) << c.driver;
        EXPECT_TRUE(port.Close()) << c.driver;
        EXPECT_EQ(port.driverFlags, c.afterClose) << c.driver;
        EXPECT_EQ(port.changes, c.changes) << c.driver;
    }
    // The real pseudo-terminal has no serial settings at all: it opens and carries bytes.
    CCommPort plain;
    ASSERT_TRUE(plain.Open(sim.SerialPath(), 115200));
    const BYTE byte = 0x55;
    EXPECT_TRUE(plain.Write(&byte, 1));
    EXPECT_TRUE(sim.WaitForReceived(SimLine::Serial, written + 1, WaitMs));
}
