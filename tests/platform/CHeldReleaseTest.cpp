// The release of a gesture held while its step is answered, and what a step asks of the link
// first: no step starts while the link waits, and a step waits for the request the link has out.
#include "CHeldRelease.h"
#include "ILinkSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The link as the gestures see it: whether it waits, and what its answer to a request brings.
struct ScriptedLink : ILinkSteps
{
    bool waiting = false;
    int awaited = 0;
    std::function<void()> answer; // what happens while the request out is answered
    bool IsWaiting() const override { return waiting; }
    void AwaitAnswer() override
    {
        ++awaited;
        if (answer)
            answer();
    }
};

class HeldReleaseTest : public testing::Test
{
protected:
    void SetUp() override { CHeldRelease::SetLink(&link); }
    void TearDown() override { CHeldRelease::ForgetLink(&link); }

    ScriptedLink link;
    CHeldRelease held;
    std::string log;

    bool Ask()
    {
        return held.Ask([] { return true; }, [this] { log += "step;"; }, [this] { log += "released;"; });
    }
};

} // namespace

TEST_F(HeldReleaseTest, NoStepStartsWhileTheLinkWaits)
{
    EXPECT_FALSE(CHeldRelease::AnyAsking());
    link.waiting = true;
    EXPECT_TRUE(CHeldRelease::AnyAsking());
    link.waiting = false;
    // While a step is answered, the link's request out included, no other gesture steps.
    bool askingInside = false;
    link.answer = [&] { askingInside = CHeldRelease::AnyAsking(); };
    EXPECT_TRUE(Ask());
    EXPECT_TRUE(askingInside);
    EXPECT_FALSE(CHeldRelease::AnyAsking());
}

TEST_F(HeldReleaseTest, AStepWaitsForTheLinksAnswerAndIsNotTakenWhenTheGestureEndedMeanwhile)
{
    // Answered: the step follows the answer.
    link.answer = [&] { log += "answer;"; };
    EXPECT_TRUE(Ask());
    EXPECT_EQ(log, "answer;step;");
    // The unit given up meanwhile: the link's window took the gesture's release, and its step is
    // not taken; the release comes once the wait is over.
    log.clear();
    link.answer = [&] {
        log += "window;";
        held.Release([this] { log += "released;"; });
    };
    EXPECT_TRUE(Ask());
    EXPECT_EQ(log, "window;released;");
    EXPECT_EQ(link.awaited, 2);
    // The widget gone with the window: nothing of it is touched.
    log.clear();
    bool alive = true;
    link.answer = [&] { alive = false; };
    EXPECT_FALSE(held.Ask([&] { return alive; }, [this] { log += "step;"; }, [this] { log += "released;"; }));
    EXPECT_EQ(log, "");
}
