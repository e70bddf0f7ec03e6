#pragma once
// A document wired to the simulated unit over a restarting port, with scripted prompts
// (SimDocTest); and the same connected, with a test unit that has every memory stored
// (ConnectedDocTest): the fixtures of the on-line tests.
#include "AppFixture.h"
#include "CBlockManagerFactory.h"
#include "CCommLink.h"
#include "CMiraDoc.h"
#include "FakeClock.h"
#include "OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class SimDocTest : public CleanProfileTest
{
protected:
    SimDocTest() { clock.SetAutoAdvance(1); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        sim.SetValue(CDataMan::kSystemLinkBase + 88, 0x03000000); // firmware 3.00
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
        doc->GetLink().SetPort(std::make_unique<RestartingSimPort>(sim, &clock));
        doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        doc->SetOnlinePrompts(&prompts);
        doc->SetLinkPrompts(&linkPrompts);
    }

    void TearDown() override
    {
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }

    FakeClock clock{100000};
    CUnitSim sim;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    ScriptedOnlinePrompts prompts;
    ScriptedLinkPrompts linkPrompts;
};

class ConnectedDocTest : public SimDocTest
{
protected:
    void SetUp() override
    {
        SimDocTest::SetUp();
        unit = MakeTestUnit(*doc, 5000);
        ASSERT_NE(unit, nullptr);
        ASSERT_EQ(doc->Connect(2), 1);
        ASSERT_TRUE(doc->IsOnline());
    }

    CBlockManagerFactory factory;
    CDev0853* unit = nullptr;
};
