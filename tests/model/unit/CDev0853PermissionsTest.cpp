/*
 * Checks when the unit allows parameters and settings to be edited, and how protect levels are
 * written. A record's protect level lives in bits 6 and 7 of word1, and the cases show a record
 * editable while its level does not exceed the document's user level. The shown memory, the
 * document's rights and the unit's online state can each refuse edits. Setting a fader's level
 * spreads it over the linked pair and its fader group in one undo step with one message.
 */
#include "UserMessages.h"
#include "Unit0853Fixture.h"

using L = Layout0853;

class Permissions0853Test : public Unit0853Test
{
protected:
    void SetLevel(int record, int level)
    {
        // Clears bits 6 and 7 (mask 0xC0) and writes the level there; level 3 gives 0xC0.
        Rec(record).word1 = (Rec(record).word1 & ~0xC0u) | (static_cast<DWORD>(level) << 6);
    }
};

TEST_F(Permissions0853Test, RecordLevelAgainstUserLevel)
{
    // With user 0 only level 0 passes; with user 2, levels 1 and 2 pass and level 3 fails.
    struct Case { int userLevel; int recordLevel; BOOL editable; } cases[] = {
        {0, 0, TRUE}, {0, 1, FALSE}, {2, 1, TRUE}, {2, 2, TRUE}, {2, 3, FALSE}};
    for (const auto& c : cases) {
        doc.userLevel = c.userLevel;
        SetLevel(L::Delay(3), c.recordLevel);
        EXPECT_EQ(unit->CanEditParameter(L::Delay(3)), c.editable)
            << "user " << c.userLevel << " record " << c.recordLevel;
        // Index -1 is editable at every user level tried.
        EXPECT_TRUE(unit->CanEditParameter(-1));
    }
    // GetUserLevel returns the level set last in the loop, 2.
    EXPECT_EQ(unit->GetUserLevel(), 2);
}

TEST_F(Permissions0853Test, ShownMemoryAndOfflineUnitRefuse)
{
    // A nonzero shown memory blocks parameter, crossover and link edits, but configuration and
    // names stay allowed until doc.rights is cleared.
    Sys(CDataMan::kSysShownMemory).value = 3;
    EXPECT_FALSE(unit->CanEditParameter(-1));
    EXPECT_FALSE(unit->CanChangeXoverCombination());
    EXPECT_FALSE(unit->CanChangeLinkAndGroups());
    EXPECT_TRUE(unit->CanChangeConfiguration());
    EXPECT_TRUE(unit->CanChangeNames());
    doc.rights = FALSE;
    EXPECT_FALSE(unit->CanChangeConfiguration());
    EXPECT_FALSE(unit->CanChangeNames());

    Sys(CDataMan::kSysShownMemory).value = 0;
    doc.rights = TRUE;
    doc.connected = TRUE;
    // State -3 while connected refuses every edit check, yet storing to memory 4 is still allowed;
    // state 1 lifts the refusal.
    unit->SetOnlineState(-3); // comparing after connecting: not on line yet
    EXPECT_FALSE(unit->CanEditParameter(-1));
    EXPECT_FALSE(unit->CanChangeConfiguration());
    EXPECT_FALSE(unit->CanChangeXoverCombination());
    EXPECT_FALSE(unit->CanChangeLinkAndGroups());
    EXPECT_FALSE(unit->CanChangeNames());
    EXPECT_TRUE(unit->CanStoreMemory(4));
    unit->SetOnlineState(1);
    EXPECT_TRUE(unit->CanEditParameter(-1));
    EXPECT_TRUE(unit->CanChangeLinkAndGroups());
}

TEST_F(Permissions0853Test, FaderLevelFollowsThePairAndTheGroup)
{
    unit->LinkPair(0, ET_INPUT_FADER);
    for (int n : {0, 1, 4})
        Rec(L::InFaderGroup(n)).value = (1u << 16) | (1u << 17) | (1u << 20);
    doc.messages.clear();
    doc.undo.RemoveAll();
    const auto before = Snapshot();
    // A nonzero return means the level changed; records 289, 290 and 293 take level 2 while 291
    // stays 0, and one UM_PROTECTIONCHANGED is posted with a second value of 0.
    EXPECT_NE(unit->SetElementProtectLevel(0, ET_INPUT_FADER, 2), 0);
    for (int record : {289, 290, 293})
        EXPECT_EQ(Rec(record).ProtectLevel(), 2) << record;
    EXPECT_EQ(Rec(291).ProtectLevel(), 0);
    ASSERT_EQ(doc.CountMessages(UM_PROTECTIONCHANGED), 1);
    EXPECT_EQ(doc.messages.back().second, 0);
    EXPECT_EQ(unit->GetElementProtectLevel(4, ET_INPUT_FADER), 2);

    ASSERT_EQ(doc.undo.GetStepCount(), 1);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
}

TEST_F(Permissions0853Test, SameLevelChangesNothing)
{
    const int steps = doc.undo.GetStepCount();
    // Asking for the level the gate already has returns 0, adds no undo step and posts nothing.
    EXPECT_EQ(unit->SetElementProtectLevel(3, ET_GATE, 0), 0);
    EXPECT_EQ(doc.undo.GetStepCount(), steps);
    EXPECT_EQ(doc.CountMessages(UM_PROTECTIONCHANGED), 0);
}

TEST_F(Permissions0853Test, TrimLevelCoversAllFiveRecords)
{
    // The trim level goes on all five trim records of input 2, 10 to 14, and records 9 and 15 on
    // either side are left alone.
    unit->SetElementProtectLevel(2, ET_TRIM, 3);
    for (int record = 10; record <= 14; ++record)
        EXPECT_EQ(Rec(record).ProtectLevel(), 3) << record;
    EXPECT_EQ(Rec(9).ProtectLevel(), 0);
    EXPECT_EQ(Rec(15).ProtectLevel(), 0);
    EXPECT_EQ(unit->GetElementProtectLevel(2, ET_TRIM), 3);
}

TEST_F(Permissions0853Test, ModuleCardLevelSitsOnTheCardsFirstRecord)
{
    // Slot 0 holds code 1 and slot 1 holds code 3; each card's level goes on one record, 699 or
    // 724, and an empty slot gives level 0.
    const int codes[9] = {1, 3, 0, 0, 0, 0, 0, 0, 0};
    unit->SetSlotModules(codes);
    unit->SetElementProtectLevel(0, ET_MODULE, 1);
    EXPECT_EQ(Rec(699).ProtectLevel(), 1);
    unit->SetElementProtectLevel(1, ET_MODULE, 2);
    EXPECT_EQ(Rec(724).ProtectLevel(), 2);
    EXPECT_EQ(unit->GetElementProtectLevel(1, ET_MODULE), 2);
    EXPECT_EQ(unit->GetElementProtectLevel(5, ET_MODULE), 0); // no card: no record
}
