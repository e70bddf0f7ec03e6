/*
 * Tests for the serial ring buffer and its larger socket variant, driven only through their public
 * calls with a fan-status poll as the sample frame. Bytes go in with Append, and the tests then
 * check GetFrameLength, the locked frame queries and the waits against expected counts. The
 * frame-length cases run at both ring sizes. The locked queries are only called while the guard
 * from Lock() is held. Each ring is filled right before it is queried.
 */
#include "CCommRingBuffer.h"
#include "CSocketRingBuffer.h"
#include "HardTimeout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using namespace std::chrono_literals;
// Longer than the test's hard time-out: a wake that never comes fails the test.
constexpr int kForever = 600000;

// A fan-status poll to unit 1 without its opening flag.
const Bytes PollTail = {0xFF, 0x03, 0x00, 0x23, 0x00, 0x01, 0xE3, 0x00, 0x16, 0xBB, 0x7E};

// Append's return value, the number of bytes the ring took, is ignored here; tests that care about
// dropped bytes call Append directly.
void Put(CCommRingBuffer& ring, const Bytes& bytes)
{
    ring.Append(bytes.data(), static_cast<int>(bytes.size()));
}

// a is taken by value, so the vectors named in the case tables stay unchanged when they are
// joined.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool IsUnderway(CCommRingBuffer& ring)
{
    const auto lock = ring.Lock();
    return ring.IsFrameUnderwayLocked();
}

// countAfterScan is what GetCount reports after the scan, so each case also shows which leading
// bytes the scan threw away.
struct FrameCase
{
    const char* name;
    Bytes ring;
    int length;
    int countAfterScan;
};

class FrameLength : public ::testing::TestWithParam<FrameCase>
{
};

} // namespace

TEST_P(FrameLength, FindsTheFirstCompleteFrame)
{
    // Each case runs on both the default ring and the socket ring, so the scan is checked at two
    // capacities.
    for (int size : {CCommRingBuffer::DefaultSize, CSocketRingBuffer::SocketRingSize}) {
        CCommRingBuffer ring(size);
        Put(ring, GetParam().ring);
        EXPECT_EQ(ring.GetFrameLength(), GetParam().length);
        EXPECT_EQ(ring.GetCount(), GetParam().countAfterScan);
    }
}

// In FlagAtSeventhPlaceRestartsTheScan the flag at index 6 counts as an opening flag. The six
// bytes before it and the flag itself are dropped, which leaves PollTail: length 11, count 11. A
// flag at index 7 instead ends an 8-byte frame.
INSTANTIATE_TEST_SUITE_P(
    Rings, FrameLength,
    ::testing::Values(
        FrameCase{"PlainPoll", PollTail, 11, 11},
        FrameCase{"DoubledOpeningFlagIsDropped", Concat({0x7E}, PollTail), 11, 11},
        FrameCase{"FlagAtEighthPlaceEndsAShortFrame", {1, 2, 3, 4, 5, 6, 7, 0x7E}, 8, 8},
        FrameCase{"FlagAtSeventhPlaceRestartsTheScan", Concat({1, 2, 3, 4, 5, 6, 0x7E}, PollTail), 11, 11},
        FrameCase{"NoClosingFlagYet", {0xFF, 0x03, 0x00, 0x23, 0x00, 0x01, 0xE3, 0x00, 0x16}, 0, 9},
        FrameCase{"OnlyFlagsLeaveNothing", {0x7E, 0x7E, 0x7E}, 0, 0},
        FrameCase{"EmptyRing", {}, 0, 0},
        FrameCase{"SecondFrameStaysBehindTheFirst", Concat(PollTail, Concat({0x7E}, PollTail)), 11, 23}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(CommRingBuffer, AFrameIsUnderwayFromItsOpeningFlagUntilItsClosingFlag)
{
    const Bytes opened = {0x7E};
    const Bytes part(PollTail.begin(), PollTail.begin() + 5);
    const struct
    {
        const char* name;
        Bytes ring;
        bool underway;
    } cases[] = {
        {"empty", {}, false},
        {"opening flag alone", opened, true},
        {"part of a frame", Concat(opened, part), true},
        {"doubled opening flag", Concat({0x7E, 0x7E}, part), true},
        {"whole frame", Concat(opened, PollTail), false},
        {"whole frame and part of the next", Concat(Concat(opened, PollTail), part), false},
        {"bytes before any flag", Concat({0x55, 0x55}, Concat(opened, part)), false},
    };
    for (const auto& c : cases) {
        CCommRingBuffer ring(64);
        Put(ring, c.ring);
        EXPECT_EQ(IsUnderway(ring), c.underway) << c.name;
        EXPECT_EQ(ring.GetCount(), static_cast<int>(c.ring.size())) << c.name << ": the look drops nothing";
    }
    // 1 flag plus 15 bytes fill all 16 places. No closing flag can arrive, so the ring reports no
    // frame underway.
    CCommRingBuffer full(16);
    Put(full, Concat(opened, Bytes(15, 0x11)));
    EXPECT_FALSE(IsUnderway(full)) << "a full ring waits for nothing";
}

TEST(CommRingBuffer, AFrameIsUnderwayExactlyWhenTheLinkTakingItsOpeningFlagWouldFindNoFrameYet)
{
    // Random runs of bytes, flags among them often, held against what the link does: take the
    // first byte, then ask for the frame length.
    std::mt19937 random(530);
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes(random() % 40);
        for (BYTE& b : bytes)
            b = random() % 4 == 0 ? 0x7E : static_cast<BYTE>(random());
        if (!bytes.empty() && random() % 2)
            bytes[0] = 0x7E;
        CCommRingBuffer looked(64);
        CCommRingBuffer taken(64);
        Put(looked, bytes);
        Put(taken, bytes);
        BYTE first = 0;
        // Only a run whose first byte is the flag can open a frame. Any other first byte means
        // nothing is underway, whatever follows.
        const bool opened = taken.Read(&first, 1) == 1 && first == 0x7E;
        EXPECT_EQ(IsUnderway(looked), opened && taken.GetFrameLength() == 0) << "round " << round;
    }
}

TEST(CommRingBuffer, TheRestOfAFrameUnderwayIsCountedByItsLengthByte)
{
    // Opening flag, header, control, unit, then command 0x12 with 20 data bytes announced.
    const Bytes start = {0x7E, 0xFF, 0x03, 0x00, 0x23, 0x05, 0x01, 0x12, 20};
    // Expected totals are 12 plus the announced 20, that is 32 bytes. With the 9 start bytes in,
    // 32 - 9 = 23 are still to come; with 19 in, 13 remain. Any deviation from this header layout
    // gives 0.
    const struct
    {
        const char* name;
        Bytes ring;
        int toCome;
    } cases[] = {
        {"length byte just in", start, 12 + 20 - 9},
        {"some data in", Concat(start, Bytes(10, 0x00)), 12 + 20 - 19},
        {"more in than announced", Concat(start, Bytes(30, 0x00)), 0},
        {"length byte not yet in", Bytes(start.begin(), start.end() - 1), 0},
        {"a stuffed control byte moves the length", {0x7E, 0xFF, 0x03, 0x00, 0x23, 0x7D, 0x5E, 0x01, 0x12, 20}, 0},
        {"another header", {0x7E, 0xFF, 0x03, 0x00, 0x24, 0x05, 0x01, 0x12, 20}, 0},
        {"frame complete", Concat(Concat({0x7E}, PollTail), Bytes(5, 0x00)), 0},
    };
    for (const auto& c : cases) {
        CCommRingBuffer ring(256);
        Put(ring, c.ring);
        const auto lock = ring.Lock();
        EXPECT_EQ(ring.FrameBytesToComeLocked(), c.toCome) << c.name;
    }
}

TEST(CommRingBuffer, FrameInTwoChunksHasNoLengthUntilItsClosingFlagArrives)
{
    CSocketRingBuffer ring;
    Put(ring, Bytes(PollTail.begin(), PollTail.begin() + 5));
    EXPECT_EQ(ring.GetFrameLength(), 0);
    Put(ring, Bytes(PollTail.begin() + 5, PollTail.end()));
    EXPECT_EQ(ring.GetFrameLength(), 11);
}

TEST(CommRingBuffer, AWaitingEngineWakesOnTheFirstByteAndAgainOnTheClosingFlag)
{
    HardTimeout hardTimeout{60s, "ring waits"};
    CCommRingBuffer ring;
    EXPECT_EQ(ring.WaitForBytes(0), 0);
    EXPECT_EQ(ring.WaitForFrame(0), 0);
    // The appending thread must wake the waiter. If it did not, the kForever wait would run into
    // the hard timeout and fail the test.
    std::thread reader([&] { Put(ring, Bytes(PollTail.begin(), PollTail.begin() + 5)); });
    EXPECT_GE(ring.WaitForBytes(kForever), 1);
    reader.join();
    EXPECT_EQ(ring.WaitForFrame(0), 0) << "no closing flag yet";
    reader = std::thread([&] { Put(ring, Bytes(PollTail.begin() + 5, PollTail.end())); });
    EXPECT_EQ(ring.WaitForFrame(kForever), 11);
    reader.join();
}

TEST(CommRingBuffer, ReadTakesBytesInOrderAcrossTheWrap)
{
    CCommRingBuffer ring(16);
    Bytes first(12);
    for (int i = 0; i < 12; ++i)
        first[static_cast<size_t>(i)] = static_cast<BYTE>(i);
    Put(ring, first);
    BYTE out[16] = {};
    ASSERT_EQ(ring.Read(out, 10), 10);
    // Write position wraps: 12 -> 16 -> 0 -> 6.
    Put(ring, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29});
    EXPECT_EQ(ring.GetCount(), 12);
    // Asking for 16 bytes returns only the 12 held: 2 left from the first batch, then the 10 that
    // wrapped.
    ASSERT_EQ(ring.Read(out, 16), 12);
    const Bytes expected = {10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(Bytes(out, out + 12), expected);
}

TEST(CommRingBuffer, FrameScanFollowsTheWrap)
{
    CCommRingBuffer ring(16);
    Put(ring, Bytes(10, 0x00));
    BYTE discard[10];
    ring.Read(discard, 10);
    Put(ring, PollTail);
    EXPECT_EQ(ring.GetFrameLength(), 11);
}

TEST(CommRingBuffer, BytesThatFindTheRingFullAreDropped)
{
    CCommRingBuffer ring(8);
    EXPECT_EQ(ring.Append(Bytes(6, 1).data(), 6), 6);
    // With 6 of 8 places used, only 2 and 3 fit. Then 4 and 5 are dropped, and the bytes already
    // stored are kept.
    EXPECT_EQ(ring.Append(Bytes{2, 3, 4, 5}.data(), 4), 2);
    EXPECT_EQ(ring.GetCount(), 8);
    BYTE out[8];
    ASSERT_EQ(ring.Read(out, 8), 8);
    EXPECT_EQ(out[6], 2);
    EXPECT_EQ(out[7], 3);
}

TEST(CommRingBuffer, ClearEmptiesAndReadOfNothingGivesZero)
{
    CCommRingBuffer ring;
    Put(ring, PollTail);
    ring.Clear();
    BYTE out[4];
    EXPECT_EQ(ring.GetCount(), 0);
    EXPECT_EQ(ring.Read(out, 4), 0);
    // A negative length reads nothing and returns 0.
    EXPECT_EQ(ring.Read(out, -1), 0);
}

TEST(CommRingBuffer, SocketRingKeepsAsMuchAsItsSize)
{
    CSocketRingBuffer ring;
    const Bytes big(5000, 0x55);
    // Append reports only SocketRingSize bytes taken out of the 5000 offered, which shows that
    // capacity caps it.
    EXPECT_EQ(ring.Append(big.data(), 5000), CSocketRingBuffer::SocketRingSize);
    EXPECT_EQ(ring.GetCount(), CSocketRingBuffer::SocketRingSize);
}
