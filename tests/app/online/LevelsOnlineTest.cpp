// The matrix editor's edits against the simulated unit: a crosspoint goes out at once.
#include "AppFixture.h"
#include "CBlockManagerFactory.h"
#include "CCommLink.h"
#include "CMatrixMan.h"
#include "CMiraDoc.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using L = Layout0853;

class LevelsOnline : public CleanProfileTest
{
protected:
    LevelsOnline() : sim(CUnitSim::Options{}) { clock.SetAutoAdvance(1); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        sim.SetValue(905 + 88, 0x03000000);
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
        doc->GetLink().SetPort(std::make_unique<RestartingSimPort>(sim, &clock));
        doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        doc->SetOnlinePrompts(&prompts);
        doc->SetLinkPrompts(&linkPrompts);
        unit = MakeTestUnit(*doc, 5000);
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(doc->Connect(2), 1);
        ASSERT_TRUE(doc->IsOnline());
    }

    void TearDown() override
    {
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }

    CBlockManagerFactory factory;
    FakeClock clock{100000};
    CUnitSim sim;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    CDev0853* unit = nullptr;
    ScriptedOnlinePrompts prompts;
    ScriptedLinkPrompts linkPrompts;
};

}  // namespace

TEST_F(LevelsOnline, ACrosspointOutsideALinkedBlockReachesTheUnitAtOnce)
{
    CWndManList& list = unit->GetMatrixManList();
    ASSERT_FALSE(list.empty());
    auto* matrix = dynamic_cast<CMatrixMan*>(list.front());
    ASSERT_NE(matrix, nullptr);
    matrix->SetLevel(2, 3, -12, FALSE);
    EXPECT_EQ(static_cast<std::int16_t>(sim.Value(L::Crosspoint(3, 2)) >> 16), -120);
    matrix->SetRouting(2, 3, 1, FALSE);
    EXPECT_EQ((sim.Value(L::MatrixRoute(3)) >> 18) & 1, 1u);
}
