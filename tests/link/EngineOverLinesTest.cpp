/*
 * Runs the protocol engine on a real CLinkPort, parameterised over the serial and TCP lines, with
 * the simulated unit at the far end of a pseudo-terminal or loopback connection. The settings
 * point the socket at the simulator, and its serial path is registered as the only extra port. The
 * link owns the port, and the fixture keeps a raw pointer to it for checks. Connect opens the link
 * and polls until the handshake reaches LS_READY or WaitMs runs out. The tests check the handshake
 * and the goodbye on close, that a unit that goes away is reported lost, and reconnecting once the
 * unit is back.
 */
#include "CLinkPort.h"
#include "HardTimeout.h"
#include "LinkTestRig.h"
#include "MapLinkSettings.h"
#include "TransportTestSupport.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The protocol engine on the real transports, the simulated unit at the far end of a
// pseudo-terminal or a loopback connection; real time throughout.
class EngineOverLines : public ::testing::TestWithParam<SimLine>
{
protected:
    HardTimeout hardTimeout{90s, "engine over real lines"};
    UnitSimulator sim{std::make_unique<UnitSimResponder>()};
    MapLinkSettings settings;
    RecordingHost host;
    ScriptedPrompts prompts;
    CCommLink link;
    CLinkPort* port = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(sim.Start(UnitSimulator::Options{}));
        settings.ints["Socket IP Address"] = 0x7F000001;
        settings.ints["Socket Port Number"] = sim.TcpPort();
        settings.strings["Extra Serial Ports"] = sim.SerialPath();
        auto linkPort = std::make_unique<CLinkPort>(&settings);
        // An empty system port list leaves the simulator's line as the only serial port, so it is
        // COM201.
        linkPort->SetSerialPortList(CSerialPortList("/nonexistent/sys", "/nonexistent/dev"));
        port = linkPort.get();
        link.SetPort(std::move(linkPort));
        link.AttachStore(std::make_unique<ArrayLinkStore>());
        host.link = &link;
        link.SetHost(&host);
        link.SetPrompts(&prompts);
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
    }
    void TearDown() override { link.Close(); }

    bool IsTcp() const { return GetParam() == SimLine::Tcp; }

    // As the port search tries a port: open, then poll until the handshake is done.
    bool Connect()
    {
        // An empty name with TcpSpeed opens the socket from the settings, while COM201 opens the
        // pseudo-terminal at 115200.
        if (!link.Open(IsTcp() ? "" : "COM201", IsTcp() ? CLinkPort::TcpSpeed : 115200))
            return false;
        const DWORD start = GetTickCount();
        while (link.GetState() < LS_READY && !HasTimeElapsed(start, WaitMs))
            link.PollOnce();
        return link.GetState() >= LS_READY;
    }
};

} // namespace

TEST_P(EngineOverLines, HandshakeCompletesAndCloseSaysGoodbye)
{
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(port->IsSocketInUse() == IsTcp());
    link.Close();
    EXPECT_FALSE(port->IsOpen());
    // The goodbye (link control clear, write set) reaches the unit although the line closed.
    EXPECT_TRUE(sim.WaitForResponder(
        [](IUnitResponder& responder) { return !static_cast<UnitSimResponder&>(responder).Unit().IsLinked(); },
        WaitMs));
}

TEST_P(EngineOverLines, AUnitThatGoesAwayIsReportedLostAndNothingHangs)
{
    ASSERT_TRUE(Connect());
    // The answer timeout is cut to 200 ms so the dropped unit is noticed well before WaitMs runs
    // out.
    link.SetAnswerTimeout(200);
    sim.Drop(GetParam());
    const DWORD start = GetTickCount();
    // Polling stops when a loss is reported, when the state falls below ready, or when the time is
    // up. The expectations then require exactly one loss and a closed port.
    while (host.linkLost == 0 && link.GetState() >= LS_READY && !HasTimeElapsed(start, WaitMs))
        link.PollOnce();
    EXPECT_EQ(host.linkLost, 1);
    EXPECT_FALSE(port->IsOpen());
}

TEST_P(EngineOverLines, ReconnectsOnceTheUnitIsBack)
{
    ASSERT_TRUE(Connect());
    link.Close();
    if (!IsTcp()) {
        // Reopening the serial line can give it a new path, so the setting is updated before
        // Connect resolves COM201 again.
        ASSERT_TRUE(sim.ReopenSerialLine());
        settings.strings["Extra Serial Ports"] = sim.SerialPath();
    }
    ASSERT_TRUE(Connect());
}

// The name generator adds Serial or Tcp to each test name instead of an index.
INSTANTIATE_TEST_SUITE_P(Lines, EngineOverLines, ::testing::Values(SimLine::Serial, SimLine::Tcp),
                         [](const ::testing::TestParamInfo<SimLine>& info) {
                             return std::string(info.param == SimLine::Serial ? "Serial" : "Tcp");
                         });
