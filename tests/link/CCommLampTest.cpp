/*
 * Checks the link lamp against a fake clock and a display that counts how often the lamp asks to
 * be redrawn: a sent frame lights it, and Tick puts it out once the hold has run out.
 */
#include "CCommLamp.h"
#include "FakeClock.h"
#include "ILampDisplay.h"

#include <gtest/gtest.h>

namespace {

struct CountingDisplay : ILampDisplay
{
    int refreshes = 0;
    int RefreshLamp() override { return ++refreshes; }
};

struct LampFixture : ::testing::Test
{
    FakeClock clock{5000};
    CountingDisplay display;
    CCommLamp lamp;
    // With the link up, the unlit lamp shows image 1.
    LampFixture() { lamp.SetDisplay(&display); lamp.SetLink(TRUE); }
};

} // namespace

TEST_F(LampFixture, SentFrameLightsOnlyTheSendingLampUntilTheHoldRunsOut)
{
    lamp.OnFrameSent();
    EXPECT_EQ(lamp.ImageIndex(), 3);
    clock.Advance(10);
    EXPECT_FALSE(lamp.Tick());
    clock.Advance(1);
    // 11 ms after the frame the hold has run out, so Tick reports a change.
    EXPECT_TRUE(lamp.Tick());
    EXPECT_EQ(lamp.ImageIndex(), 1);
    // One refresh lit the lamp and one put it out.
    EXPECT_EQ(display.refreshes, 2);
}

TEST_F(LampFixture, SecondFrameWithinTheHoldOnlyMovesTheStamp)
{
    lamp.OnFrameSent();
    clock.Advance(5);
    lamp.OnFrameSent();
    EXPECT_EQ(display.refreshes, 1);
    clock.Advance(10);
    EXPECT_FALSE(lamp.Tick()); // 10 ms after the second frame: still lit
}

TEST_F(LampFixture, ImageFollowsTheFlags)
{
    lamp.OnBytesReceived();
    EXPECT_EQ(lamp.ImageIndex(), 2);
    lamp.OnFrameSent();
    // Receiving and sending together give image 4; receiving alone gave 2 and sending alone gives
    // 3.
    EXPECT_EQ(lamp.ImageIndex(), 4);
    lamp.SetLink(FALSE);
    EXPECT_EQ(lamp.ImageIndex(), 0);
}
