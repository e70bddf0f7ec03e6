#include "../link/HardTimeout.h"
#include "EchoResponder.h"
#include "TcpEndpoint.h"
#include "UnitSimulator.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<BYTE>;
using namespace std::chrono_literals;
constexpr int WaitMs = 10000;

// A responder that answers each byte with its complement and says hello on every tick.
class ScriptedResponder : public IUnitResponder
{
public:
    void OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out) override
    {
        for (std::size_t i = 0; i < length; ++i)
            out.push_back(static_cast<BYTE>(~data[i]));
    }
    void OnTick(DWORD, std::vector<BYTE>& out) override
    {
        if (!m_greeted)
            out.push_back(0xA5);
        m_greeted = true;
    }
    void OnLineOpened() override { m_greeted = false; }

private:
    bool m_greeted = false;
};

// A plain client socket, as a program without our transport would open it.
class RawClient
{
public:
    explicit RawClient(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(m_fd); }
    bool IsConnected() const { return m_connected; }
    void Send(const Bytes& bytes) { ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size())); }
    // Reads until count bytes came or the peer closed; each wait bounded by poll.
    Bytes Receive(std::size_t count)
    {
        Bytes got;
        BYTE buffer[256];
        while (got.size() < count) {
            pollfd readable{m_fd, POLLIN, 0};
            if (poll(&readable, 1, WaitMs) <= 0)
                break;
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// The program's end of the simulator's serial line, raw at speed; -1 when it cannot be set up.
int OpenRawLine(const std::string& path, speed_t speed)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (fd < 0 || tcgetattr(fd, &settings) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    cfmakeraw(&settings);
    cfsetspeed(&settings, speed);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads from the line until count bytes came or a wait ran out; reads gets the size of each read.
Bytes ReadLine(int fd, std::size_t count, std::vector<std::size_t>* reads = nullptr)
{
    Bytes got;
    BYTE buffer[64];
    while (got.size() < count) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, WaitMs) != 1)
            break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.insert(got.end(), buffer, buffer + n);
        if (reads)
            reads->push_back(static_cast<std::size_t>(n));
    }
    return got;
}

// A unit on the simulator's serial line alone, at the far end of a raw line at speed.
struct SerialRig
{
    SerialRig(speed_t speed, bool awake) : sim(std::make_unique<EchoResponder>())
    {
        UnitSimulator::Options options;
        options.tcpPort = UnitSimulator::NoTcp;
        options.awake = awake;
        if (sim.Start(options))
            fd = OpenRawLine(sim.SerialPath(), speed);
    }
    ~SerialRig()
    {
        if (fd >= 0)
            close(fd);
    }
    SerialRig(const SerialRig&) = delete;
    SerialRig& operator=(const SerialRig&) = delete;

    UnitSimulator sim;
    int fd = -1;
};

// The line's pace is the same whether the unit sleeps until its next byte is due or stays awake.
class UnitSimulatorPace : public ::testing::TestWithParam<bool>
{
};

} // namespace

TEST(UnitSimulator, AnswersOnTcpThroughItsResponderAndGreetsEachNewConnection)
{
    HardTimeout hardTimeout{60s, "AnswersOnTcpThroughItsResponderAndGreetsEachNewConnection"};
    UnitSimulator sim(std::make_unique<ScriptedResponder>());
    UnitSimulator::Options options;
    options.serial = false;
    ASSERT_TRUE(sim.Start(options));
    EXPECT_GE(sim.TcpPort(), 1024);
    for (int connection = 1; connection <= 2; ++connection) {
        RawClient client(sim.TcpPort());
        ASSERT_TRUE(client.IsConnected());
        ASSERT_TRUE(sim.WaitForTcpConnections(connection, WaitMs));
        EXPECT_EQ(client.Receive(1), Bytes{0xA5});
        client.Send({0x00, 0x0F});
        EXPECT_EQ(client.Receive(2), (Bytes{0xFF, 0xF0}));
    }
}

TEST(UnitSimulator, ANewConnectionReplacesTheOldOne)
{
    HardTimeout hardTimeout{60s, "ANewConnectionReplacesTheOldOne"};
    UnitSimulator sim(std::make_unique<EchoResponder>());
    UnitSimulator::Options options;
    options.serial = false;
    ASSERT_TRUE(sim.Start(options));
    RawClient first(sim.TcpPort());
    ASSERT_TRUE(sim.WaitForTcpConnections(1, WaitMs));
    RawClient second(sim.TcpPort());
    ASSERT_TRUE(sim.WaitForTcpConnections(2, WaitMs));
    EXPECT_TRUE(first.Receive(1).empty()); // closed by the simulator
    second.Send({0x42});
    EXPECT_EQ(second.Receive(1), Bytes{0x42});
}

TEST(UnitSimulator, CountsWhatTheUnitSaidAndThePausesBeforeTheProgramsTurns)
{
    HardTimeout hardTimeout{60s, "CountsWhatTheUnitSaidAndThePausesBeforeTheProgramsTurns"};
    UnitSimulator sim(std::make_unique<ScriptedResponder>());
    UnitSimulator::Options options;
    options.serial = false;
    ASSERT_TRUE(sim.Start(options));
    RawClient client(sim.TcpPort());
    ASSERT_TRUE(client.IsConnected());
    ASSERT_EQ(client.Receive(1), Bytes{0xA5});
    // Each turn of the program after the unit has spoken is one pause; the unit's own bytes
    // are counted as they leave.
    for (std::size_t turn = 1; turn <= 3; ++turn) {
        client.Send({0x01});
        ASSERT_EQ(client.Receive(1), Bytes{0xFE});
        EXPECT_EQ(sim.ProgramGaps(SimLine::Tcp).size(), turn);
    }
    EXPECT_EQ(sim.SentCount(SimLine::Tcp), 4u);
    for (const std::int64_t gap : sim.ProgramGaps(SimLine::Tcp))
        EXPECT_GE(gap, 0);
    EXPECT_TRUE(sim.ProgramGaps(SimLine::Serial).empty());
}

TEST(UnitSimulator, ListensOnlyOnUnprivilegedLoopbackPorts)
{
    HardTimeout hardTimeout{60s, "ListensOnlyOnUnprivilegedLoopbackPorts"};
    TcpEndpoint endpoint;
    EXPECT_FALSE(endpoint.Listen(256));
    EXPECT_FALSE(endpoint.Listen(70000));
    ASSERT_TRUE(endpoint.Listen(0));
    EXPECT_GE(endpoint.Port(), 1024);
}

TEST(UnitSimulator, SerialLineIsAPseudoTerminalThatReadsTheProgramsSpeed)
{
    HardTimeout hardTimeout{60s, "SerialLineIsAPseudoTerminalThatReadsTheProgramsSpeed"};
    UnitSimulator sim(std::make_unique<EchoResponder>());
    UnitSimulator::Options options;
    options.tcpPort = UnitSimulator::NoTcp;
    ASSERT_TRUE(sim.Start(options));
    const std::string path = sim.SerialPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(sim.TcpPort(), 0);
    EXPECT_EQ(sim.SerialBaud(), UnitSimulator::FallbackBaud);

    const int fd = OpenRawLine(path, B19200);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(sim.WaitForSerialBaud(19200, WaitMs));
    const BYTE byte = 0x3C;
    ASSERT_EQ(write(fd, &byte, 1), 1);
    pollfd readable{fd, POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, WaitMs), 1);
    BYTE echoed = 0;
    EXPECT_EQ(read(fd, &echoed, 1), 1);
    EXPECT_EQ(echoed, byte);
    close(fd);

    ASSERT_TRUE(sim.ReopenSerialLine());
    EXPECT_FALSE(sim.SerialPath().empty());
}

TEST_P(UnitSimulatorPace, TheProgramsBytesTakeTheirTimeOnTheLineBeforeTheUnitHearsThem)
{
    HardTimeout hardTimeout{60s, "TheProgramsBytesTakeTheirTimeOnTheLineBeforeTheUnitHearsThem"};
    SerialRig rig(B9600, GetParam());
    ASSERT_GE(rig.fd, 0);
    UnitSimulator& sim = rig.sim;
    const int fd = rig.fd;

    // 48 bytes of 10 bits need 50 ms at 9600 baud to reach the unit, and the echo of the last
    // one a byte time more to come back: written at once, they cannot all be back sooner.
    Bytes sent(48);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<BYTE>(i * 5);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(write(fd, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    const Bytes echoed = ReadLine(fd, sent.size());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_EQ(echoed, sent);
    EXPECT_EQ(sim.Received(SimLine::Serial), sent);
}

// The program's port hands on what the unit says a receive FIFO's worth at a time, and the
// rest of a burst once its last byte has crossed the line; never a byte before its time.
TEST_P(UnitSimulatorPace, TheUnitsBurstReachesTheProgramAFifoAtATime)
{
    HardTimeout hardTimeout{60s, "TheUnitsBurstReachesTheProgramAFifoAtATime"};
    SerialRig rig(B9600, GetParam());
    ASSERT_GE(rig.fd, 0);
    UnitSimulator& sim = rig.sim;
    ASSERT_TRUE(sim.WaitForSerialBaud(9600, WaitMs));

    Bytes burst(40);
    for (std::size_t i = 0; i < burst.size(); ++i)
        burst[i] = static_cast<BYTE>(i);
    const auto start = std::chrono::steady_clock::now();
    sim.Send(SimLine::Serial, burst);
    std::vector<std::size_t> reads;
    const Bytes got = ReadLine(rig.fd, burst.size(), &reads);
    // 40 bytes of 10 bits take 41.7 ms at 9600 baud.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 41ms);
    ASSERT_EQ(got, burst);
    reads.pop_back(); // the end of the burst
    for (const std::size_t n : reads)
        EXPECT_GE(n, UnitSimulator::ReceiveFifoBytes);
}

INSTANTIATE_TEST_SUITE_P(SleepingOrAwake, UnitSimulatorPace, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Awake" : "Sleeping"; });
