/*
 * Checks three small helpers: the 16-bit CRC on fixed vectors and fed in pieces, the packing of a
 * record into the bytes that travel on the link, and a millisecond timeout test against a fake
 * clock that wraps at 32 bits.
 */
#include "Crc16.h"
#include "FakeClock.h"
#include "PackedParamRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

int Crc(const std::string& text)
{
    return CalcCrc16(reinterpret_cast<const BYTE*>(text.data()), text.size());
}

} // namespace

TEST(Crc16, KnownVectors)
{
    struct Case { const char* text; int crc; } cases[] = {
        {"123456789", 0xD64E},
        {"abc", 0xAEB5},
        {"", 0x0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crc(c.text), c.crc) << c.text;
}

TEST(Crc16, BuiltInPiecesEqualsOneCall)
{
    const std::string text = "123456789";
    const auto* bytes = reinterpret_cast<const BYTE*>(text.data());
    // Each piece is non-empty: a call with no bytes is the one that finishes the CRC.
    for (std::size_t split = 1; split < text.size(); ++split) {
        // Seeding with 0xFFFF and chaining the running value through two calls gives the same CRC
        // as one call, at every split point.
        int seed = UpdateCrc16(0xFFFF, bytes, split);
        seed = UpdateCrc16(seed, bytes + split, text.size() - split);
        EXPECT_EQ(UpdateCrc16(seed, nullptr, 0), 0xD64E) << "split at " << split;
    }
}

TEST(PackedParamRecord, TakesOnlyTheTravellingBytesInLinkOrder)
{
    ParamRecord record;
    record.value = 0x12345678;
    record.word1 = 0xABCD0305; // upper half is local data
    record.word2 = 0xDEADBEEF;
    record.attr = 0x09;
    record.flags = 0xFF;
    record.spare[0] = record.spare[1] = 0x55;

    // Seven bytes: attr, then word1's lower half and the value, each high byte first; word2,
    // flags, the spare bytes and word1's upper half are left out.
    const BYTE expected[7] = {0x09, 0x03, 0x05, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(PackParamRecord(record).bytes, expected, 7), 0);
}

TEST(HasTimeElapsed, OrdinaryWrappedAndFutureStamps)
{
    FakeClock clock;
    struct Case { DWORD start; DWORD now; DWORD ms; BOOL elapsed; } cases[] = {
        {1000, 1999, 1000, FALSE},
        {1000, 2000, 1000, TRUE},
        {0xFFFFFF00u, 768, 1000, TRUE},   // 1024 ms across the wrap
        {0xFFFFFF00u, 256, 1000, FALSE},  // 512 ms across the wrap
        {6000, 5000, 1000, FALSE},        // stamp 1000 ms in the future
        {6000, 6999, 1000, FALSE},
        {6000, 7000, 1000, TRUE},
    };
    for (const auto& c : cases) {
        clock.Set(c.now);
        EXPECT_EQ(HasTimeElapsed(c.start, c.ms), c.elapsed) << c.start << " -> " << c.now;
    }
}
