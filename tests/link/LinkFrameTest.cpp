/*
 * Checks framing in both directions. CCommLink::BuildFrame and LinkFrame::Build must produce exact
 * bytes, with escaping, sequence numbers and CRC, and LinkFrame::Parse must reject damaged or
 * oversized frames. The receive path, CCommLink::ReceiveFrame, runs against ScriptedPort, which
 * serves queued bytes and advances a FakeClock on each status call. This lets the receiver's time
 * limits run out without real waiting. ReceiverFixture gives the port to the link and keeps a raw
 * pointer to it, so the test can push bytes and count reads and purges.
 */
#include "CCommLink.h"
#include "Crc16.h"
#include "FakeClock.h"
#include "LinkFrame.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Copies out exactly the bytes of the last built frame.
Bytes Transmitted(const CCommLink& link)
{
    return Bytes(link.GetTransmitBuffer(), link.GetTransmitBuffer() + link.GetTransmitLength());
}

// A transport that hands out scripted bytes, with the real transports' frame-length scan.
struct ScriptedPort : ILinkPort
{
    // Advanced by the status calls; it must be set before the port is polled.
    FakeClock* clock = nullptr;
    // Bytes not yet read, in arrival order.
    std::deque<BYTE> ring;
    int reportedFrameLength = -1; // >= 0 overrides the scan
    int purges = 0;
    // Total bytes handed out by Read, which shows how far the receiver copied.
    int readBytes = 0;

    BOOL Open(const std::string&, int) override { return TRUE; }
    BOOL Close() override { return TRUE; }
    bool IsOpen() const override { return true; }
    int GetAvailable() override
    {
        // One tick per status call, so time passes for a receiver that waits on an empty port.
        clock->Advance(1);
        return static_cast<int>(ring.size());
    }
    int GetFrameLength() override
    {
        clock->Advance(1);
        if (reportedFrameLength >= 0)
            return reportedFrameLength;
        // The frame ends at the first flag found at index 7 or later. This skips the opening flag,
        // and the shortest frame has eight bytes. A 10-byte empty frame scans to 10, and 5 bytes
        // holding only the opening flag scan to 0.
        for (std::size_t i = 0; i < ring.size(); ++i)
            if (ring[i] == LINK_FLAG && i + 1 >= 8)
                return static_cast<int>(i) + 1;
        return 0;
    }
    int Read(BYTE* buffer, int count) override
    {
        int n = 0;
        // Hands out at most count bytes and stops early when the queue runs dry.
        while (n < count && !ring.empty()) {
            buffer[n++] = ring.front();
            ring.pop_front();
        }
        readBytes += n;
        return n;
    }
    BOOL Write(const BYTE*, int) override { return TRUE; }
    void Purge() override
    {
        ++purges;
        // Drops everything queued, including good frames behind a bad one.
        ring.clear();
    }
};

struct ReceiverFixture : ::testing::Test
{
    FakeClock clock{5000};
    ScriptedPort* port = nullptr;
    CCommLink link;
    // The port is moved into the link, but the raw pointer stays usable because the link keeps it
    // for the fixture's life.
    ReceiverFixture()
    {
        auto p = std::make_unique<ScriptedPort>();
        p->clock = &clock;
        port = p.get();
        link.SetPort(std::move(p));
    }
    void Push(const Bytes& bytes) { port->ring.insert(port->ring.end(), bytes.begin(), bytes.end()); }
};

Bytes Frame(BYTE control, BYTE unit, const Bytes& payload)
{
    // Builds into a transmit-sized buffer and returns only the n bytes the builder wrote.
    BYTE out[LINK_TX_BUFFER];
    const int n = LinkFrame::Build(control, unit, payload.data(), static_cast<int>(payload.size()), out, sizeof out);
    return Bytes(out, out + n);
}

} // namespace

TEST(LinkFrameBuild, KnownFramesGoOutByteForByte)
{
    CCommLink link;
    const BYTE fanPoll[] = {0xE3, 0x00};
    link.BuildFrame(FALSE, FALSE, FALSE, 1, fanPoll, 2);
    // Layout: flag, FF 03 00 23, control (sequence in the low nibble), unit, payload, CRC high
    // then low, flag.
    EXPECT_EQ(Transmitted(link), (Bytes{0x7E, 0xFF, 0x03, 0x00, 0x23, 0x00, 0x01, 0xE3, 0x00, 0x16, 0xBB, 0x7E}));

    // Ten more builds bring the sequence to 10, that is 0x0A.
    for (int seq = 1; seq <= 10; ++seq)
        link.BuildFrame(FALSE, FALSE, FALSE, 1, fanPoll, 2);
    // Sequence 10 gives the CRC 0x7E10, whose high byte must be escaped.
    EXPECT_EQ(Transmitted(link),
              (Bytes{0x7E, 0xFF, 0x03, 0x00, 0x23, 0x0A, 0x01, 0xE3, 0x00, 0x7D, 0x5E, 0x10, 0x7E}));

    // A fresh link starts again at sequence 0. With all units addressed the unit byte is 0x1F, and
    // the first two flags set give control 0x60.
    CCommLink fresh;
    const BYTE connect[] = {0xE0, 0x04, 0x40, 0x00, 0x00, 0x00};
    fresh.BuildFrame(TRUE, TRUE, FALSE, LINK_ALL_UNITS, connect, 6);
    EXPECT_EQ(Transmitted(fresh), (Bytes{0x7E, 0xFF, 0x03, 0x00, 0x23, 0x60, 0x1F, 0xE0, 0x04, 0x40, 0x00,
                                         0x00, 0x00, 0xE8, 0x3E, 0x7E}));
}

TEST(LinkFrameBuild, SequenceNumbersRunZeroToFifteenAndTheBusyBitIsNeverSet)
{
    CCommLink link;
    // Forty builds wrap the sequence twice. With all three flags set the high nibble is 0x70, so
    // bit 0x80 stays clear.
    for (int i = 0; i < 40; ++i) {
        link.BuildFrame(TRUE, TRUE, TRUE, 0x7F, nullptr, 0);
        Bytes sent = Transmitted(link);
        LinkFrame parsed;
        ASSERT_TRUE(LinkFrame::Parse(sent.data(), static_cast<int>(sent.size()), true, parsed));
        EXPECT_EQ(parsed.control & 0x0F, i % 16);
        EXPECT_EQ(parsed.control & 0xF0, 0x70);
        EXPECT_EQ(parsed.unit, 0x3F); // the unit byte keeps bits 0-5 only
    }
}

TEST(LinkFrameParse, EscapedFlagsInsideTheDataComeBackAsSent)
{
    // The payload holds both the flag and the escape byte, so both must be escaped in the frame
    // and restored by Parse.
    const Bytes payload{0x93, 0x05, 0x7E, 0x7D, 0x7E, 0x20, 0x5E};
    Bytes frame = Frame(0x03, 0x01, payload);
    for (std::size_t i = 1; i + 1 < frame.size(); ++i)
        EXPECT_NE(frame[i], LINK_FLAG);
    LinkFrame parsed;
    ASSERT_TRUE(LinkFrame::Parse(frame.data(), static_cast<int>(frame.size()), true, parsed));
    EXPECT_EQ(parsed.control, 0x03);
    EXPECT_EQ(parsed.unit, 0x01);
    ASSERT_EQ(parsed.payloadLength, static_cast<int>(payload.size()));
    EXPECT_EQ(Bytes(parsed.payload, parsed.payload + parsed.payloadLength), payload);
}

TEST(LinkFrameParse, AnyFlippedBitBetweenTheFlagsIsRejected)
{
    const Bytes good = Frame(0x00, 0x01, Bytes{0xE2, 0x02, 0x00, 0x7F, 0x12, 0x34});
    // Every single-bit change in every byte between the flags must fail to parse.
    for (std::size_t byte = 1; byte + 1 < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes bad = good;
            bad[byte] ^= static_cast<BYTE>(1 << bit);
            LinkFrame parsed;
            EXPECT_FALSE(LinkFrame::Parse(bad.data(), static_cast<int>(bad.size()), true, parsed))
                << "byte " << byte << " bit " << bit;
        }
    }
}

TEST(LinkFrameParse, LengthLimits)
{
    LinkFrame parsed;
    // Empty payload: flag, four header bytes, control, unit, two CRC bytes and flag make 10 bytes.
    Bytes empty = Frame(0x00, 0x01, {});
    ASSERT_EQ(empty.size(), 10u);
    EXPECT_TRUE(LinkFrame::Parse(empty.data(), 10, true, parsed));
    EXPECT_EQ(parsed.payloadLength, 0);

    // Nine bytes leave room for only one byte where the two CRC bytes belong.
    Bytes nine{0x7E, 0xFF, 0x03, 0x00, 0x23, 0x00, 0x01, 0x00, 0x7E};
    EXPECT_FALSE(LinkFrame::Parse(nine.data(), 9, false, parsed));

    Bytes largest(LINK_MAX_PAYLOAD, 0x11);
    Bytes frame = Frame(0x00, 0x01, largest);
    EXPECT_TRUE(LinkFrame::Parse(frame.data(), static_cast<int>(frame.size()), true, parsed));
    EXPECT_EQ(parsed.payloadLength, LINK_MAX_PAYLOAD);

    // One byte more, with a correct CRC, is still dropped.
    Bytes raw{0xFF, 0x03, 0x00, 0x23, 0x00, 0x01};
    raw.insert(raw.end(), LINK_MAX_PAYLOAD + 1, 0x11);
    const int crc = CalcCrc16(raw.data(), raw.size());
    raw.push_back(static_cast<BYTE>(crc >> 8));
    raw.push_back(static_cast<BYTE>(crc));
    Bytes oversized{LINK_FLAG};
    oversized.insert(oversized.end(), raw.begin(), raw.end());
    oversized.push_back(LINK_FLAG);
    // No flag byte may sit inside, so the frame is rejected only for its length and not for
    // framing.
    ASSERT_EQ(std::count(oversized.begin() + 1, oversized.end() - 1, LINK_FLAG), 0);
    EXPECT_FALSE(LinkFrame::Parse(oversized.data(), static_cast<int>(oversized.size()), true, parsed));
}

TEST_F(ReceiverFixture, ValidFrameIsReceivedOnceThenTheNextCallReadsNothing)
{
    Push(Frame(0x00, 0x01, Bytes{0xE3, 0x01, 0x80}));
    Push(Frame(0x01, 0x01, Bytes{0xE3, 0x01, 0x00}));
    // The second frame is still queued. The call after a completed frame returns 0, and only the
    // next call receives it.
    ASSERT_EQ(link.ReceiveFrame(), 2);
    EXPECT_EQ(link.GetReceived().payload[2], 0x80);
    EXPECT_EQ(link.ReceiveFrame(), 0); // completed by the previous call
    ASSERT_EQ(link.ReceiveFrame(), 2);
    EXPECT_EQ(link.GetReceived().control, 0x01);
}

TEST_F(ReceiverFixture, BadFrameEmptiesTheTransport)
{
    Bytes bad = Frame(0x00, 0x01, Bytes{0xE3, 0x01, 0x80});
    // Corrupts a payload byte so the CRC fails.
    bad[8] ^= 0x01;
    Push(bad);
    Push(Frame(0x00, 0x01, Bytes{0xE3, 0x01, 0x80}));
    EXPECT_EQ(link.ReceiveFrame(), 0);
    // One purge also throws away the good frame that followed.
    EXPECT_EQ(port->purges, 1);
    EXPECT_TRUE(port->ring.empty());
}

TEST_F(ReceiverFixture, NothingWithinTenMillisecondsIsNoFrame)
{
    // An empty port costs at least 10 ticks and fewer than 20.
    const DWORD start = GetTickCount();
    EXPECT_EQ(link.ReceiveFrame(), 0);
    EXPECT_GE(GetTickCount() - start, 10u);
    EXPECT_LT(GetTickCount() - start, 20u);
}

TEST_F(ReceiverFixture, UnfinishedFrameIsGivenUpAfterASecondAndItsBytesStay)
{
    // Only the opening flag is present, so the scan never finds an end.
    Push(Bytes{0x7E, 0xFF, 0x03, 0x00, 0x23});
    const DWORD start = GetTickCount();
    EXPECT_EQ(link.ReceiveFrame(), 0);
    EXPECT_GE(GetTickCount() - start, 1000u);
    // Only the opening byte was consumed; the other four are still queued.
    EXPECT_EQ(port->ring.size(), 4u);
}

TEST_F(ReceiverFixture, FrameLengthBeyondTheReceiveBufferIsNeverCopiedIn)
{
    // The reported length exceeds the receive buffer. Only the opening byte is read before the
    // purge.
    Push(Bytes(20000, 0x55));
    port->reportedFrameLength = 20000;
    EXPECT_EQ(link.ReceiveFrame(), 0);
    EXPECT_EQ(port->readBytes, 1); // only the opening byte
    EXPECT_EQ(port->purges, 1);

    // The next call may copy LINK_RX_BUFFER bytes in all. The 0x55 filler still gives no valid
    // frame.
    port->reportedFrameLength = LINK_RX_BUFFER - 1; // the largest length that fits is read
    Push(Bytes(LINK_RX_BUFFER, 0x55));
    EXPECT_EQ(link.ReceiveFrame(), 0);
    EXPECT_EQ(port->readBytes, 1 + LINK_RX_BUFFER);
}
