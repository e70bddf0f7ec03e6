#include "CLinkPort.h"
#include "DataSignal.h"
#include "EchoResponder.h"
#include "HardTimeout.h"
#include "MapLinkSettings.h"
#include "TcpEndpoint.h"
#include "TransportTestSupport.h"
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The link port with a simulated unit on both a pseudo-terminal and a loopback port, and
// settings that name them the way the application would.
class LinkPortLines : public ::testing::Test
{
protected:
    HardTimeout hardTimeout{60s, "link port test"};
    UnitSimulator sim{std::make_unique<EchoResponder>()};
    MapLinkSettings settings;
    DataSignal data;
    CLinkPort port{&settings};

    void SetUp() override
    {
        ASSERT_TRUE(sim.Start(UnitSimulator::Options{}));
        settings.ints["Socket IP Address"] = 0x7F000001;
        settings.ints["Socket Port Number"] = sim.TcpPort();
        settings.strings["Extra Serial Ports"] = sim.SerialPath();
        // Nothing on the fake system: the simulator's line is the only serial port.
        port.SetSerialPortList(CSerialPortList("/nonexistent/sys", "/nonexistent/dev"));
        port.SetDataNotify(data.Callback());
    }
    bool WaitForAvailable(int count)
    {
        return data.WaitUntil([&] { return port.GetAvailable() >= count; }, WaitMs);
    }
    void ExpectEchoOfPollFrame()
    {
        ASSERT_TRUE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
        ASSERT_TRUE(WaitForAvailable(static_cast<int>(PollFrame.size())));
        BYTE frame[16] = {};
        ASSERT_EQ(port.Read(frame, 1), 1);
        ASSERT_EQ(port.GetFrameLength(), 11);
        ASSERT_EQ(port.Read(frame + 1, 11), 11);
        EXPECT_EQ(Bytes(frame, frame + 12), PollFrame);
        EXPECT_EQ(port.GetAvailable(), 0);
    }
};

} // namespace

TEST_F(LinkPortLines, SpeedMinusOneOpensTheSocketFromTheProfile)
{
    ASSERT_TRUE(port.Open("", CLinkPort::TcpSpeed));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.IsSocketInUse());
    EXPECT_TRUE(sim.WaitForTcpConnections(1, WaitMs));
    ExpectEchoOfPollFrame();
}

TEST_F(LinkPortLines, MoreThan512WaitingBytesOnTcpAreThrownAwayByTheNextLook)
{
    ASSERT_TRUE(port.Open("", CLinkPort::TcpSpeed));
    ASSERT_TRUE(sim.WaitForTcpConnections(1, WaitMs));
    // A frame's worth is kept.
    sim.Send(SimLine::Tcp, Bytes(500, 0x66));
    ASSERT_TRUE(WaitForAvailable(500));
    EXPECT_EQ(port.GetAvailable(), 500);
    port.Purge();
    // 600 bytes: however they arrive, the look that finds more than 512 empties the line.
    sim.Send(SimLine::Tcp, Bytes(600, 0x66));
    ASSERT_TRUE(data.WaitUntil([&] { return port.HasInput(); }, WaitMs));
    EXPECT_TRUE(data.WaitUntil([&] { return port.GetAvailable() == 0 && !port.HasInput(); }, WaitMs));
    EXPECT_EQ(port.GetAvailable(), 0);
}

TEST_F(LinkPortLines, RefusedTcpOpensAndTheUnitNeverSpeaks)
{
    // Whether the peer takes the connection shows only in the handshake that follows.
    TcpEndpoint probe;
    ASSERT_TRUE(probe.Listen(0));
    settings.ints["Socket Port Number"] = probe.Port();
    probe.Close();
    EXPECT_TRUE(port.Open("", CLinkPort::TcpSpeed));
    EXPECT_TRUE(port.IsSocketInUse());
    EXPECT_TRUE(data.WaitUntil([&] { return port.IsLineLost(); }, WaitMs));
    EXPECT_FALSE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
    EXPECT_EQ(port.GetAvailable(), 0);
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkPortLines, ASerialPortOpensByItsComName)
{
    ASSERT_TRUE(port.Open("COM201", 38400));
    EXPECT_FALSE(port.IsSocketInUse());
    EXPECT_TRUE(sim.WaitForSerialBaud(38400, WaitMs));
    ExpectEchoOfPollFrame();
}

TEST_F(LinkPortLines, UnknownPortNamesDoNotOpen)
{
    EXPECT_FALSE(port.Open("COM1", 9600));
    EXPECT_FALSE(port.Open("COM202", 9600));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkPortLines, SwitchesBetweenTheTransports)
{
    ASSERT_TRUE(port.Open("COM201", 115200));
    ExpectEchoOfPollFrame();
    ASSERT_TRUE(port.Open("", CLinkPort::TcpSpeed));
    ExpectEchoOfPollFrame();
    ASSERT_TRUE(port.Open(sim.SerialPath(), 115200));
    EXPECT_FALSE(port.IsSocketInUse());
    ExpectEchoOfPollFrame();
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkPortLines, ALostLineShowsAsAFailedWrite)
{
    ASSERT_TRUE(port.Open("COM201", 38400));
    sim.Drop(SimLine::Serial);
    ASSERT_TRUE(data.WaitUntil([&] { return port.IsLineLost(); }, WaitMs));
    EXPECT_FALSE(port.Write(PollFrame.data(), static_cast<int>(PollFrame.size())));
}

TEST_F(LinkPortLines, ASerialPurgeLeavesWhatTheDriverHoldsToComeInAfterwards)
{
    ASSERT_TRUE(port.Open("COM201", 115200));
    // While the engine waits for a frame the reader leaves the line alone, so the bytes stay in
    // the driver until the engine lets go.
    port.SetEngineWaiting(true);
    sim.Send(SimLine::Serial, Bytes(40, 0x11));
    ASSERT_TRUE(sim.WaitUntilSent(SimLine::Serial, WaitMs));
    // Nobody tells of bytes the reader leaves alone: look until the driver has them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    while (!port.HasInput() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(port.HasInput());
    port.Purge();
    port.SetEngineWaiting(false);
    EXPECT_TRUE(WaitForAvailable(40));
    BYTE taken[64] = {};
    EXPECT_EQ(Bytes(taken, taken + port.Read(taken, 64)), Bytes(40, 0x11));
}

TEST_F(LinkPortLines, PurgeEmptiesTheActiveRing)
{
    for (int speed : {CLinkPort::TcpSpeed, 115200}) {
        ASSERT_TRUE(port.Open(speed == CLinkPort::TcpSpeed ? "" : "COM201", speed));
        if (speed == CLinkPort::TcpSpeed) {
            ASSERT_TRUE(sim.WaitForTcpConnections(1, WaitMs));
        }
        sim.Send(speed == CLinkPort::TcpSpeed ? SimLine::Tcp : SimLine::Serial, Bytes(50, 0x77));
        ASSERT_TRUE(WaitForAvailable(50));
        port.Purge();
        EXPECT_EQ(port.GetAvailable(), 0) << speed;
    }
}
