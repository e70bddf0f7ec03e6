/*
 * Drives CSocketPort over loopback against a UnitSimulator whose echo responder sends each frame
 * straight back, with the simulator's serial line turned off. Every data notification from the
 * port's reader goes into a DataSignal, and the tests wait on the port's ring count instead of
 * sleeping. Connect must follow Create, and a closed port needs a new Create before it can
 * reconnect. The tests cover how frames are split up and counted in the ring, refused and invalid
 * addresses, a peer that drops partway through a frame, reconnecting, Drain and closing twice.
 */
#include "CSocketPort.h"
#include "DataSignal.h"
#include "EchoResponder.h"
#include "HardTimeout.h"
#include "TcpEndpoint.h"
#include "TransportTestSupport.h"
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A port on a loopback port where nothing listens: bound once, then given up.
int UnusedLoopbackPort()
{
    // The port comes from Listen(0), so the system picks it, and the probe goes out of scope
    // before the caller uses it. The result is 0 only when Listen failed.
    TcpEndpoint probe;
    return probe.Listen(0) ? probe.Port() : 0;
}

// A TCP port connected to the simulator's listener, echoing unit behind it.
class TcpLine : public ::testing::Test
{
protected:
    HardTimeout hardTimeout{60s, "TCP transport test"};
    UnitSimulator sim{std::make_unique<EchoResponder>()};
    DataSignal data;
    CSocketPort port;

    void SetUp() override
    {
        UnitSimulator::Options options;
        // Only the TCP listener is started, so these tests need no pseudo-terminal.
        options.serial = false;
        ASSERT_TRUE(sim.Start(options));
        // The callback is set before any connection so that every notification is counted, as the
        // two-segment test relies on.
        port.SetDataNotify(data.Callback());
    }
    // The simulator counts every connection since it started, so a reconnect after an earlier one
    // must wait for 2.
    void Connect(int expectedConnections = 1)
    {
        ASSERT_TRUE(port.Create());
        ASSERT_TRUE(port.Connect("127.0.0.1", sim.TcpPort()));
        ASSERT_TRUE(sim.WaitForTcpConnections(expectedConnections, WaitMs));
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
        ASSERT_TRUE(port.Send(PollFrame.data(), static_cast<int>(PollFrame.size())));
        ASSERT_TRUE(WaitForCount(static_cast<int>(PollFrame.size())));
        EXPECT_EQ(TakeFrame(port.Ring()), PollFrame);
    }
};

} // namespace

TEST_F(TcpLine, ExchangesAFrameWithThePeer)
{
    Connect();
    EXPECT_TRUE(port.IsConnected());
    ExpectEchoOfPollFrame();
    EXPECT_EQ(sim.Received(SimLine::Tcp), PollFrame);
}

TEST_F(TcpLine, ConnectsByHostName)
{
    ASSERT_TRUE(port.Create());
    ASSERT_TRUE(port.Connect("localhost", sim.TcpPort()));
    ExpectEchoOfPollFrame();
}

// After the first five bytes, only WaitForBytes sees them, and no notification is raised. Once the
// opening flag has been read out, the frame length stays 0 while the frame is open. The rest then
// brings one notification and a length of 11, which is the 12-byte poll frame minus the flag
// already taken.
TEST_F(TcpLine, FrameInTwoSegmentsHasNoLengthAndWakesNobodyUntilItsClosingFlag)
{
    Connect();
    sim.Send(SimLine::Tcp, Slice(PollFrame, 0, 5));
    // Only the engine's own look at the line sees the first part.
    ASSERT_EQ(port.WaitForBytes(WaitMs), 5);
    EXPECT_EQ(data.Count(), 0U);
    BYTE flag = 0;
    ASSERT_EQ(port.Ring().Read(&flag, 1), 1);
    EXPECT_EQ(port.Ring().GetFrameLength(), 0);
    sim.Send(SimLine::Tcp, Slice(PollFrame, 5, PollFrame.size()));
    ASSERT_TRUE(WaitForCount(11));
    EXPECT_EQ(port.Ring().GetFrameLength(), 11);
    EXPECT_EQ(data.Count(), 1U);
}

TEST_F(TcpLine, TwoFramesInOneSegmentComeOutOneAtATime)
{
    Connect();
    // Two 12-byte poll frames in one send make 24 bytes. Taking one frame must leave exactly the
    // other 12 in the ring.
    Bytes two = PollFrame;
    two.insert(two.end(), PollFrame.begin(), PollFrame.end());
    sim.Send(SimLine::Tcp, two);
    ASSERT_TRUE(WaitForCount(24));
    EXPECT_EQ(TakeFrame(port.Ring()), PollFrame);
    EXPECT_EQ(port.Ring().GetCount(), 12);
    EXPECT_EQ(TakeFrame(port.Ring()), PollFrame);
}

TEST_F(TcpLine, KeepsMoreThan512WaitingBytes)
{
    Connect();
    sim.Send(SimLine::Tcp, Bytes(600, 0x33));
    ASSERT_TRUE(WaitForCount(600));
    // Unlike the link port, the socket port keeps all 600 bytes even after it is asked to wait for
    // data again.
    port.WaitForData(1);
    EXPECT_EQ(port.Ring().GetCount(), 600);
}

TEST_F(TcpLine, RefusedConnectionEndsAsALostLine)
{
    const int unused = UnusedLoopbackPort();
    ASSERT_NE(unused, 0);
    ASSERT_TRUE(port.Create());
    // Refused at once, or under way and then refused: either way nothing can be sent.
    if (port.Connect("127.0.0.1", unused)) {
        EXPECT_TRUE(WaitForLineLost());
    }
    EXPECT_FALSE(port.Send(PollFrame.data(), static_cast<int>(PollFrame.size())));
    EXPECT_EQ(port.Ring().GetCount(), 0);
}

TEST_F(TcpLine, RefusesAnAddressItCannotUse)
{
    ASSERT_TRUE(port.Create());
    // Port 0 and 70000, which lies above the 16-bit TCP port range, are turned down by Connect,
    // and Create turns down an address it cannot parse.
    EXPECT_FALSE(port.Connect("127.0.0.1", 0));
    EXPECT_FALSE(port.Connect("127.0.0.1", 70000));
    EXPECT_FALSE(port.Create(0, "not-an-address"));
}

TEST_F(TcpLine, SurvivesThePeerClosingInMidFrame)
{
    Connect();
    // Six bytes of the frame arrive and then the peer closes. They stay in the ring, but TakeFrame
    // finds no closing flag and gives nothing.
    sim.Send(SimLine::Tcp, Slice(PollFrame, 0, 6), true);
    ASSERT_TRUE(WaitForLineLost());
    EXPECT_EQ(port.Ring().GetCount(), 6);
    EXPECT_EQ(TakeFrame(port.Ring()), Bytes{});
    EXPECT_FALSE(port.Send(PollFrame.data(), static_cast<int>(PollFrame.size())));
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.HasSocket());
}

TEST_F(TcpLine, ReconnectsAfterTheConnectionIsGone)
{
    Connect();
    sim.Drop(SimLine::Tcp);
    ASSERT_TRUE(WaitForLineLost());
    // Close followed by a new Create and Connect brings the port back, and the lost-line state is
    // cleared.
    port.Close();
    Connect(2);
    EXPECT_FALSE(port.IsLineLost());
    ExpectEchoOfPollFrame();
}

TEST_F(TcpLine, DrainThrowsAwayWhatCameIn)
{
    Connect();
    sim.Send(SimLine::Tcp, Bytes(100, 0x44));
    ASSERT_TRUE(WaitForCount(100));
    // Drain empties the ring but leaves the connection usable, as the echo that follows shows.
    port.Drain();
    EXPECT_EQ(port.Ring().GetCount(), 0);
    ExpectEchoOfPollFrame();
}

TEST_F(TcpLine, ClosingTwiceIsHarmless)
{
    Connect();
    EXPECT_TRUE(port.Close());
    // A second Close on a closed port still returns true.
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.IsConnected());
}
