#include "LinePacer.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int64_t Ms = 1'000'000;
}

TEST(LinePacer, LetsBytesThroughAtTenBitsEach)
{
    LinePacer pacer;
    const std::int64_t start = 1000 * Ms;
    pacer.StartIfIdle(start, true);
    // 9600 baud: one byte every 1.0417 ms.
    EXPECT_EQ(pacer.TakeDue(start, 100, 9600), 0u);
    EXPECT_EQ(pacer.TakeDue(start + 1 * Ms, 100, 9600), 0u);
    EXPECT_EQ(pacer.TakeDue(start + 2 * Ms, 100, 9600), 1u);
    EXPECT_EQ(pacer.TakeDue(start + 100 * Ms, 99, 9600), 95u);
    EXPECT_EQ(pacer.DueAfter(1, 9600), start + 97 * LinePacer::ByteTime(9600));
}

TEST(LinePacer, NeverGivesMoreThanIsWaitingAndAnIdleLineStartsAfresh)
{
    LinePacer pacer;
    pacer.StartIfIdle(0, true);
    EXPECT_EQ(pacer.TakeDue(1000 * Ms, 5, 115200), 5u);
    // The line was idle for a long time: the next bytes do not come out in a burst.
    pacer.StartIfIdle(5000 * Ms, true);
    EXPECT_EQ(pacer.TakeDue(5000 * Ms + LinePacer::ByteTime(115200) * 3, 50, 115200), 3u);
    // Bytes queued behind busy ones wait for the line.
    pacer.StartIfIdle(5000 * Ms, false);
    EXPECT_EQ(pacer.TakeDue(5000 * Ms + LinePacer::ByteTime(115200) * 3, 50, 115200), 0u);
}
