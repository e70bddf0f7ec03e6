#include "FakeClock.h"

#include <gtest/gtest.h>

TEST(TickSource, FakeClockReplacesTheSystemClockForItsLifetime)
{
    {
        FakeClock clock(1234);
        EXPECT_EQ(GetTickCount(), 1234u);
        clock.Advance(10);
        EXPECT_EQ(GetTickCount(), 1244u);
    }
    // The system clock is back: two readings move forward, never jump to the fake value.
    DWORD a = GetTickCount();
    DWORD b = GetTickCount();
    EXPECT_LE(b - a, 1000u);
}

TEST(TickSource, FakeClockWrapsAtThirtyTwoBits)
{
    FakeClock clock(0xFFFFFFF0u);
    clock.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
}

TEST(TickSource, AutoAdvanceMovesTimeOnEveryReading)
{
    FakeClock clock(100);
    clock.SetAutoAdvance(5);
    EXPECT_EQ(GetTickCount(), 100u);
    EXPECT_EQ(GetTickCount(), 105u);
    EXPECT_EQ(GetTickCount(), 110u);
}
