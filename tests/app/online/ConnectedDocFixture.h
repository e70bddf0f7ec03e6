#pragma once
// A document connected to the simulated unit over a restarting port, with a test unit that has
// every memory stored: the fixture of the editors' on-line tests.
#include "AppFixture.h"
#include "CBlockManagerFactory.h"
#include "CCommLink.h"
#include "CMiraDoc.h"
#include "FakeClock.h"
#include "OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class ConnectedDocTest : public CleanProfileTest
{
protected:
    ConnectedDocTest() : sim(CUnitSim::Options{}) { clock.SetAutoAdvance(1); }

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
