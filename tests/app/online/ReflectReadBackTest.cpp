// Front-panel changes read back from the simulated unit, whatever it answers: the wait window
// closes within the link's time-outs, a read that gets nowhere ends the list, and nothing is
// left marked for a later read to stop on.
#include "SimDocFixture.h"
#include "Layout0853.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr BYTE kInputLevels = 0xE2;
constexpr BYTE kOutputFilters = 0xA2;
constexpr BYTE kMemoryEvent = 0xF1;
constexpr BYTE kEnd = 0xFF;
constexpr int kOutputFilterRows = 8;
constexpr int kOutputFilter1 = 462;

class ReflectReadBack : public ConnectedDocTest
{
protected:
    int Unread() const
    {
        return doc->GetUnit()->GetDataMan().CountFlagged(SCOPE_SYSTEM | SCOPE_MEMORY, PRF_READ | PRF_INFLIGHT);
    }
    // The list as the main frame takes it over, with the time it took.
    DWORD Reflect(const std::vector<BYTE>& list)
    {
        sim.ClearRequests();
        const DWORD start = GetTickCount();
        doc->SetRemoteChangeState(1);
        doc->ReflectRemoteChanges(list.data());
        doc->SetRemoteChangeState(0);
        return GetTickCount() - start;
    }
};

} // namespace

// The levels are a block the program also polls: read back, their answer is the read's answer.
TEST_F(ReflectReadBack, LevelsAndSettingsAreReadOnceEachAndTheListGoesOn)
{
    sim.SetValue(930, 0x40000000);
    sim.SetValue(kOutputFilter1, 0x12345678);
    sim.SetMemoryEvent(0, 4);
    const DWORD took = Reflect({kInputLevels, kOutputFilters, kMemoryEvent, kEnd});
    EXPECT_EQ(sim.CountRequests(kInputLevels), 2); // inputs and outputs, each whole
    EXPECT_EQ(sim.CountRequests(kOutputFilters), kOutputFilterRows);
    EXPECT_EQ(sim.CountRequests(kMemoryEvent), 1);
    EXPECT_LT(took, 1500u);
    EXPECT_EQ(doc->GetUnit()->GetDataMan().SystemRecord(25).value >> 16, 0x4000u);
    EXPECT_EQ(doc->GetCurrentMemory(), 4);
    EXPECT_EQ(Unread(), 0);
    EXPECT_TRUE(doc->IsOnline());
}

// Whatever the unit gives for the first request of the list, the wait ends within the answer
// time-out's three tries and the window's half second.
TEST_F(ReflectReadBack, EveryAnswerTheUnitMayGiveEndsTheWait)
{
    struct Case
    {
        const char* what;
        CUnitSim::Fault fault;
        int count;
        int filterRequests;   // of the output filters' eight rows
        bool listGoesOn;      // the memory event after them is read
        bool online;
    };
    const Case cases[] = {
        {"another block, always", CUnitSim::FAULT_OTHER_BLOCK, 1000, 3, false, true},
        {"no block, always", CUnitSim::FAULT_UNKNOWN_ITEM, 1000, 3, false, true},
        {"another block, once (a late answer)", CUnitSim::FAULT_OTHER_BLOCK, 1, kOutputFilterRows + 1, true, true},
        {"a garbled frame", CUnitSim::FAULT_GARBLE_BYTE, 1, kOutputFilterRows + 1, true, true},
        {"a short answer", CUnitSim::FAULT_SHORT_ANSWER, 1, kOutputFilterRows + 1, true, true},
        {"silence", CUnitSim::FAULT_DROP_ANSWER, 3, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!doc->IsOnline()) {
            ASSERT_EQ(doc->Connect(1), 1);
        }
        const int memory = doc->GetCurrentMemory() == 5 ? 6 : 5;
        sim.SetMemoryEvent(0, memory);
        sim.InjectFault(c.fault, c.count);
        const int shown = prompts.reflectingShown;
        const DWORD took = Reflect({kOutputFilters, kMemoryEvent, kEnd});
        EXPECT_EQ(prompts.reflectingShown, shown + 1);
        EXPECT_LE(took, 3u * 1000u + 500u + 200u);
        EXPECT_EQ(sim.CountRequests(kOutputFilters), c.filterRequests);
        EXPECT_EQ(sim.CountRequests(kMemoryEvent), c.listGoesOn ? 1 : 0);
        EXPECT_EQ(doc->GetCurrentMemory() == memory, c.listGoesOn);
        EXPECT_EQ(doc->IsOnline(), c.online);
        sim.InjectFault(CUnitSim::FAULT_NONE);
        if (c.online) {
            // Nothing the unit did not give stays marked: the next read asks for its own records.
            EXPECT_EQ(Unread(), 0);
            sim.SetValue(kOutputFilter1, 0x0A0B0C0D);
            Reflect({kOutputFilters, kEnd});
            EXPECT_EQ(sim.CountRequests(kOutputFilters), kOutputFilterRows);
            EXPECT_EQ(doc->GetUnit()->GetDataMan().MemoryRecord(0, kOutputFilter1).value >> 8, 0x0A0B0Cu);
        }
    }
}

// A list the main frame takes over after the link went reads nothing and marks nothing.
TEST_F(ReflectReadBack, AListTakenOverAfterADisconnectLeavesNoMarks)
{
    doc->Disconnect(TRUE);
    Reflect({kInputLevels, kOutputFilters, kMemoryEvent, kEnd});
    EXPECT_EQ(prompts.reflectingShown, 1);
    EXPECT_EQ(Unread(), 0);
}
