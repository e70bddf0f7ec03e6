/*
 * Tests the record groups of CDataMan. For each record there is a sync range. A grouped block
 * follows an edit to its partner, and only in the part of the value its kind allows, across
 * channels and across every store in the registry. The tests also cover free and used group
 * numbers and the block setters for on, group, value, mode and numbering. Further tests cover link
 * attributes and the registry's bookkeeping. Groups lays out element types in the fixture's store
 * before each test.
 */
#include "DataManFixture.h"

#include "UndoGates.h"

namespace {

class Groups : public StoreTest
{
protected:
    // Each Groups test starts with element types assigned, which the group and block lookups
    // depend on.
    Groups() { LayOutTypes(store()); }
};

TEST(SyncRange, EveryRecordLiesInItsOwnRange)
{
    // For every record, first <= index < first + count <= kMemoryRecords.
    for (int index = 0; index < CDataMan::kMemoryRecords; ++index) {
        int first = -1;
        int count = 0;
        CDataMan::GetSyncRange(index, &first, &count);
        ASSERT_LE(first, index) << index;
        ASSERT_GT(first + count, index) << index;
        ASSERT_LE(first + count, CDataMan::kMemoryRecords) << index;
    }
}

TEST(SyncRange, RangesSpanTheChannelsOfOneRecordSet)
{
    // Each case names the first and last record of the range, and last is derived as first + count
    // - 1, e.g. index 23 gives 0 and count 60.
    struct Case { int index, first, last; } cases[] = {
        {0, 0, 59}, {23, 0, 59}, {59, 0, 59},       // trims of every input
        {60, 24, 167}, {155, 24, 167},               // HPF and PEQ
        {200, 192, 239}, {288, 288, 288},            // gate runs, shared gate record
        {289, 289, 300}, {300, 289, 300}, {313, 313, 324}, // fader levels, group masks
        {357, 350, 357}, {374, 374, 381},
        {398, 390, 453}, {382, 382, 389}, {461, 454, 461}, // crossover bands, heads, second words
        {462, 462, 605}, {620, 606, 629}, {645, 638, 645},
        {740, 740, 752}, {800, 753, 848}, {850, 849, 856}, {860, 857, 868}, {904, 869, 904},
    };
    for (const auto& c : cases) {
        int first = 0;
        int count = 0;
        CDataMan::GetSyncRange(c.index, &first, &count);
        EXPECT_EQ(first, c.first) << c.index;
        EXPECT_EQ(first + count - 1, c.last) << c.index;
    }
}

// A block put into a group with the same block of another channel follows its edits, for
// every block kind that can be grouped.
TEST(LinkedBlocks, EveryGroupedBlockFollowsAcrossChannels)
{
    struct Case { const char* name; int type; int a; int b; bool upperHalfOnly; } cases[] = {
        {"trim", 1, 0, 11, false},
        {"HPF/PEQ", 2, 1, 9, false},
        {"input comp", 3, 0, 7, false},
        {"gate", 4, 2, 10, false},
        {"input fader", 5, 0, 4, true},
        {"output fader", 7, 1, 6, true},
        {"output filter", 8, 0, 5, false},
        {"output comp", 9, 3, 4, false},
        {"delay", 10, 0, 7, true},
        {"crossover", 21, 0, 3, false},
    };
    for (const auto& c : cases) {
        auto unit = std::make_unique<TestUnit>();
        CDataMan& s = unit->GetDataMan();
        CDataManRegistry registry;
        registry.Add(&s);
        LayOutTypes(s);
        // A crossover's type is 21 plus its output, so outputs 0 and 3 use types 21 and 24.
        const int typeA = c.type == 21 ? 21 + c.a : c.type;
        const int typeB = c.type == 21 ? 21 + c.b : c.type;
        if (c.type == 21) {
            s.MemoryRecord(0, 382 + c.a).value = 0x0100; // one-way crossovers
            s.MemoryRecord(0, 382 + c.b).value = 0x0100;
        }
        s.SetBlockGroup(c.a, typeA, 7, FALSE);
        s.SetBlockGroup(c.b, typeB, 7, FALSE);
        const int a = s.GetBlockRecordIndex(c.a, typeA, 0, 0);
        const int b = s.GetBlockRecordIndex(c.b, typeB, 0, 0);
        ASSERT_GE(a, 0) << c.name;
        ASSERT_GE(b, 0) << c.name;
        // Clears send flags so the check below sees only the flag the edit sets.
        s.ClearMemoryFlags(0, PRF_SEND);

        s.SetParam(a, 0x12340056, PRF_SEND, FALSE);
        // For upper-half kinds only bits 16-31 are copied, so b keeps its own low half. A low half
        // of 0 gives 0x12340000.
        const DWORD expected = c.upperHalfOnly ? (0x12340000u | (s.MemoryRecord(0, b).value & 0xFFFF)) : 0x12340056u;
        EXPECT_EQ(s.MemoryRecord(0, b).value, expected) << c.name;
        EXPECT_TRUE(s.MemoryRecord(0, b).flags & PRF_SEND) << c.name;
        ASSERT_FALSE(unit->linkedHooks.empty()) << c.name;
        // The last linked hook carries the group, 7, and the index of the written record a.
        EXPECT_EQ(unit->linkedHooks.back().b, 7) << c.name;
        EXPECT_EQ(unit->linkedHooks.back().c, a) << c.name;
        registry.RemoveAll();
    }
}

TEST_F(Groups, FaderLevelFollowsOnlyFaderLevelsAndReachesEveryUnit)
{
    TestUnit second;
    registry.Add(&second.GetDataMan());
    LayOutTypes(second.GetDataMan());
    // Group 3 joins the input faders of inputs 0 and 4 here and of input 9 in the second unit.
    store().SetBlockGroup(0, 5, 3, FALSE);
    store().SetBlockGroup(4, 5, 3, FALSE);
    second.GetDataMan().SetBlockGroup(9, 5, 3, FALSE);
    // Read before the edit so the mask can be shown unchanged afterwards.
    const DWORD mask4 = edit(313 + 4).value;

    store().SetParam(289, 0xFF380000, PRF_SEND, FALSE); // -20.0 dB
    EXPECT_EQ(edit(289 + 4).value, 0xFF380000u);
    EXPECT_EQ(second.GetDataMan().MemoryRecord(0, 289 + 9).value, 0xFF380000u);
    EXPECT_EQ(edit(313 + 4).value, mask4) << "a group mask is no fader level";
    EXPECT_EQ(edit(301 + 4).value, 0u);
    EXPECT_EQ(edit(289 + 5).value, 0u) << "input 5 is in no group";
}

TEST_F(Groups, LinkedFaderMovesByTheStepOnlyFromZero)
{
    // Record 291, a type-5 member of group 2, follows source record 289. Only its bits 16-30
    // decide whether it moves.
    struct Case { DWORD member; DWORD source; DWORD result; } cases[] = {
        {0x00000011, 0x00050000, 0x00050011},  // bits 16-30 zero: moves by +5
        {0x80000000, 0x00050000, 0x80050000},  // bit 31 set, bits 16-30 zero: 0x8000 + d
        {0x80000000, 0x7FFF0000, 0x7FFF0000},  // d = -1
        {0x00010000, 0x00050000, 0x00010000},  // bits 16-30 not zero: stays
        {0x7FFF0000, 0x00050000, 0x7FFF0000},
    };
    for (const auto& c : cases) {
        ParamRecord& member = edit(291);
        SetType(member, 5, 0, 2);
        member.attr |= PRA_LINKED;
        member.value = c.member;
        ParamRecord source;
        SetType(source, 5, 0, 2);
        source.value = c.source;
        store().FollowGroupValue(289, &source, PRF_SEND);
        EXPECT_EQ(member.value, c.result) << std::hex << c.member << " by " << c.source;
        // Flags are cleared at the end of each case, so a mark cannot carry over into the next
        // case.
        EXPECT_TRUE(member.flags & PRF_SEND) << "every visited member is marked";
        member.flags = 0;
    }
}

TEST_F(Groups, DelayMembersFollow)
{
    struct Case { BYTE attr; DWORD member; DWORD source; DWORD result; } cases[] = {
        {0, 0x00000033, 0x00070000, 0x00070033},            // unlinked: takes bits 16-31
        {PRA_LINKED, 0x00100000, 0x000000FE, 0x000E0000},   // linked: moves by the signed step byte
        {PRA_LINKED, 0x00100001, 0x000000FE, 0x00100001},   // its own step byte is not 0: stays
    };
    for (const auto& c : cases) {
        ParamRecord& member = edit(641);
        SetType(member, 10, 0, 6);
        // The same record serves every case, so PRA_LINKED is cleared before the case's own attr
        // is applied.
        member.attr = static_cast<BYTE>((member.attr & ~PRA_LINKED) | c.attr);
        member.value = c.member;
        ParamRecord source;
        SetType(source, 10, 0, 6);
        source.value = c.source;
        store().FollowGroupValue(638, &source, 0);
        EXPECT_EQ(member.value, c.result) << std::hex << c.member;
    }
}

TEST_F(Groups, OnlyTheWrittenRecordIsMarkedWhileTheLinkIsOpen)
{
    store().SetBlockGroup(0, 9, 5, FALSE);
    store().SetBlockGroup(1, 9, 5, FALSE);
    store().ClearMemoryFlags(0, PRF_SEND);
    store().SetLink(&link); // open, unit off line: nothing is sent
    store().SetParam(606, 0x42, PRF_SEND, FALSE);
    // While the link is open the value still follows, but only the written record 606 is marked.
    EXPECT_EQ(edit(609).value, 0x42u);
    EXPECT_FALSE(edit(609).flags & PRF_SEND);
    EXPECT_TRUE(edit(606).flags & PRF_SEND);

    // Once the link is closed the member 609 is marked as well.
    link.open = false;
    store().SetParam(606, 0x43, PRF_SEND, FALSE);
    EXPECT_TRUE(edit(609).flags & PRF_SEND);
}

TEST_F(Groups, SiblingValuesGetOnlyTheLowerHalf)
{
    // Records 640 and 642 share type 33. Writing 0x00050007 to 640 gives 642 only the low half,
    // 0x0007.
    SetType(edit(640), 33);
    SetType(edit(642), 33);
    store().SetParam(640, 0x00050007, PRF_SEND, FALSE);
    EXPECT_EQ(edit(640).value, 0x00050007u);
    EXPECT_EQ(edit(642).value, 0x00000007u);
    ASSERT_EQ(unit->siblingHooks.size(), 1u);
    EXPECT_EQ(unit->siblingHooks[0].a, 33);

    // g_bReplaying is global and is reset right after, so later tests do not run as a replay.
    g_bReplaying = TRUE;
    store().SetParam(640, 1, PRF_SEND, FALSE);
    g_bReplaying = FALSE;
    EXPECT_EQ(unit->siblingHooks.size(), 1u) << "no hook while undo replays";
    EXPECT_EQ(edit(642).value, 1u);
}

TEST_F(Groups, SiblingRecordsBecomeWholeCopies)
{
    // Same type 32 and item 1 make 639 and 644 siblings. Record 645 has item 0 and stays
    // untouched.
    SetType(edit(639), 32, 1);
    SetType(edit(644), 32, 1);
    SetType(edit(645), 32, 0); // another item
    ParamRecord rec = edit(639);
    rec.value = 0x99;
    rec.word2 = 0x1234;
    rec.spare[0] = 7;
    store().SetParamRecord(639, rec);
    EXPECT_EQ(edit(644).value, 0x99u);
    EXPECT_EQ(edit(644).word2, 0x1234u);
    EXPECT_EQ(edit(644).spare[0], 7);
    EXPECT_TRUE(edit(644).flags & PRF_SEND);
    EXPECT_EQ(edit(645).value, 0u);
}

TEST_F(Groups, FreeGroupNumbers)
{
    TestUnit second;
    registry.Add(&second.GetDataMan());
    EXPECT_EQ(store().GetFreeGroup(), 1);
    SetType(edit(10), 1, 0, 1);
    SetType(second.GetDataMan().MemoryRecord(0, 20), 1, 0, 2);
    SetType(edit(30), 1, 0, 4);
    // Groups 1, 2 and 4 are used across the two units, so 3 is the lowest free one.
    EXPECT_EQ(registry.FindFreeGroup(), 3);
    // Groups 1-127 go into this store and 128-255 into the second, so the result 0 shows the
    // search covers both units.
    for (int g = 1; g <= 255; ++g)
        SetType(g < 128 ? edit(100 + g) : second.GetDataMan().MemoryRecord(0, 100 + g), 1, 0, g);
    EXPECT_EQ(store().GetFreeGroup(), 0);
}

TEST_F(Groups, GroupQueriesAcrossUnits)
{
    TestUnit second;
    registry.Add(&second.GetDataMan());
    SetType(second.GetDataMan().MemoryRecord(0, 290), 5, 0, 8);
    second.GetDataMan().MemoryRecord(0, 290).attr |= PRA_LINKED;
    // This store's own queries see only its records, so group 8, used in the second unit, gives
    // -1. The registry finds it across units and reports it as linked.
    EXPECT_EQ(store().FindGroupRecord(8, 0), -1);
    EXPECT_EQ(store().IsGroupLinked(8, 0), -1);
    EXPECT_EQ(registry.GetGroupLinkState(8, 0), 1);
    EXPECT_EQ(registry.GetGroupLinkState(9, 0), -1);

    SetType(edit(291), 5, 0, 8);
    SetType(edit(640), 10, 0, 9);
    WORD used[256] = {};
    // Group 8 is type 5 in both units yet appears in used only once.
    EXPECT_EQ(store().CountUsedGroups(used, 5), 1) << "group 8 counted once for both units";
    EXPECT_EQ(used[8], 1);
    EXPECT_EQ(store().CountUsedGroups(used, 10), 1);
    EXPECT_EQ(store().CountUsedGroupsInUnit(used, 10), 0);
}

TEST_F(Groups, SetBlockOnMarksButSendsNothingWithNoFlush)
{
    // Going online lets link.transfers count what is sent.
    GoOnline();
    // With the last argument TRUE, gate records 200, 244 and 268 of input 2 are switched on and
    // marked, but nothing is sent. The FALSE call below sends.
    store().SetBlockOn(2, 4, TRUE, TRUE);
    for (int index : {200, 244, 268}) {
        EXPECT_TRUE(edit(index).attr & PRA_ON) << index;
        EXPECT_TRUE(edit(index).flags & PRF_SEND) << index;
    }
    EXPECT_EQ(link.transfers, 0);
    store().SetBlockOn(2, 4, FALSE, FALSE);
    EXPECT_FALSE(edit(200).attr & PRA_ON);
    EXPECT_GT(link.transfers, 0);
}

TEST_F(Groups, SetBlockOnSwitchesTheGroup)
{
    store().SetBlockGroup(0, 9, 2, FALSE);
    store().SetBlockGroup(5, 9, 2, FALSE);
    store().SetBlockOn(0, 9, TRUE, TRUE);
    // Switching output 0's block on also switches output 5's record, 606 + 15, because both are in
    // group 2.
    EXPECT_TRUE(edit(606 + 15).attr & PRA_ON);
}

TEST_F(Groups, SetBlockGroupPutsEveryRecordOfTheBlockIntoTheGroup)
{
    // The HPF/PEQ block of input 3 has records 66, 102 and 105 as its items, and all three get
    // group 12.
    store().SetBlockGroup(3, 2, 12, TRUE);
    for (int index : {66, 102, 105}) {
        EXPECT_EQ(edit(index).LinkGroup(), 12) << index;
        EXPECT_TRUE(edit(index).attr & PRA_LINKED) << index;
    }
    EXPECT_EQ(edit(67).LinkGroup(), 0) << "continuations stay out";
    EXPECT_EQ(edit(68).LinkGroup(), 0);
    EXPECT_TRUE(store().IsEdited());
}

TEST_F(Groups, SetBlockValueGivesEveryRecordTheValue)
{
    // 462 + 18 is 480, band 0's record. It is switched on first so the test can see SetBlockValue
    // clear PRA_ON.
    edit(462 + 18).attr |= PRA_ON;
    store().SetBlockValue(1, 8, 0x447A0000, TRUE);
    for (int band = 0; band < 6; ++band) {
        EXPECT_EQ(edit(480 + 3 * band).value, 0x447A0000u) << band;
        EXPECT_FALSE(edit(480 + 3 * band).attr & PRA_ON) << "a filter bank is switched off";
    }
    // For input 0's fader block the value lands in record 325.
    store().SetBlockValue(0, 5, 0x00010000, TRUE);
    EXPECT_EQ(edit(325).value, 0x00010000u);
}

TEST_F(Groups, SetBlockModeWithAnIndexReplacesItemZero)
{
    // With index 500 given, record 500 takes the place of item zero. So 500, 102 and 105 get level
    // 2 while 66 keeps 0.
    store().SetBlockMode(3, 2, 2, 500);
    EXPECT_EQ(edit(500).ProtectLevel(), 2);
    EXPECT_EQ(edit(102).ProtectLevel(), 2);
    EXPECT_EQ(edit(105).ProtectLevel(), 2);
    EXPECT_EQ(edit(66).ProtectLevel(), 0);
}

TEST_F(Groups, SetBlockModeByKind)
{
    edit(382 + 4).value = 0x0100; // outputs 4 and 5 form a crossover
    edit(382 + 5).value = 0x0200;
    // Type 25 is 21 + 4, the crossover of output 4. It reaches records 422, 426 and 458 of output
    // 4 and 430, 434 and 459 of output 5.
    store().SetBlockMode(4, 25, 3, -1);
    for (int index : {422, 426, 458, 430, 434, 459})
        EXPECT_EQ(edit(index).ProtectLevel(), 3) << index;
    EXPECT_EQ(edit(386).ProtectLevel(), 0) << "the head word keeps its level";

    SetType(edit(641), 34);
    store().SetBlockMode(3, 34, 1, -1);
    EXPECT_EQ(edit(641).ProtectLevel(), 1);

    // Input 0's fader block spans records 289, 301, 313 and 325, twelve apart.
    store().SetBlockMode(0, 5, 1, -1);
    for (int index : {289, 301, 313, 325})
        EXPECT_EQ(edit(index).ProtectLevel(), 1) << index;
}

TEST_F(Groups, ProtectionLevelFollowsTheGroup)
{
    // Inputs 0 and 2 share group 4 in the comp block, so input 0's level reaches record 875 and
    // marks it for sending.
    store().SetBlockGroup(0, 3, 4, FALSE);
    store().SetBlockGroup(2, 3, 4, FALSE);
    store().ClearMemoryFlags(0, PRF_SEND);
    store().SetBlockMode(0, 3, 2, -1);
    EXPECT_EQ(edit(875).ProtectLevel(), 2);
    EXPECT_TRUE(edit(875).flags & PRF_SEND);
}

TEST_F(Groups, RenumberStaysWithinTheBlock)
{
    store().SystemRecord(CDataMan::kSysTransferMemory).value = 0;
    // Input 3's HPF/PEQ records 66, 67 and 102-107 are numbered 0-7 in that order.
    store().RenumberBlockRecords(3, 2, -1);
    const int records[] = {66, 67, 102, 103, 104, 105, 106, 107};
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(edit(records[n]).ItemNumber(), n) << records[n];
        EXPECT_TRUE(edit(records[n]).flags & PRF_SEND) << records[n];
    }
    EXPECT_EQ(edit(67).flags & PRF_RUNCONT, PRF_RUNCONT) << "the flag bits of the run stay";
    EXPECT_EQ(edit(68).ItemNumber(), 0) << "input 4 keeps its numbers";
    EXPECT_EQ(edit(108).ItemNumber(), 0);

    edit(480).attr |= PRA_ON;
    // A combined output's filter is addressed as type 18, but its records keep type 8: there
    // is nothing of type 18 to number.
    store().RenumberBlockRecords(1, 18, 0);
    for (int n = 0; n < 18; ++n)
        EXPECT_EQ(edit(480 + n).ItemNumber(), 0);
    // Type 8 numbers output 1's records 480-497 as 0-17, keeps PRA_ON and leaves 498 untouched.
    store().RenumberBlockRecords(1, 8, 0);
    for (int n = 0; n < 18; ++n)
        EXPECT_EQ(edit(480 + n).ItemNumber(), n);
    EXPECT_TRUE(edit(480).attr & PRA_ON);
    EXPECT_EQ(edit(498).ItemNumber(), 0);

    store().RenumberBlockRecords(0, 5, 0);
    EXPECT_EQ(edit(301).ItemNumber(), 0);
}

TEST_F(Groups, CopyLinkAttributes)
{
    ParamRecord src;
    // The high byte gives group 10 and 0xC0 gives level 3, as the cases below expect.
    src.word1 = 0x0A00 | 0xC0;
    src.attr = PRA_LINKED;
    // what 1 copies group and link, 2 the level, 3 both and 0 nothing. Any nonzero what sets
    // PRF_SEND, and the type stays 22.
    struct Case { int what; int group; BOOL linked; int level; } cases[] = {
        {1, 10, TRUE, 0}, {2, 0, FALSE, 3}, {3, 10, TRUE, 3}, {0, 0, FALSE, 0},
    };
    for (const auto& c : cases) {
        // A fresh unit per case, so no case sees an earlier copy.
        auto fresh = std::make_unique<TestUnit>();
        CDataMan& s = fresh->GetDataMan();
        LayOutTypes(s);
        s.CopyLinkAttributes(400, &src, c.what);
        const ParamRecord& r = s.MemoryRecord(0, 400);
        EXPECT_EQ(r.LinkGroup(), c.group) << c.what;
        EXPECT_EQ((r.attr & PRA_LINKED) != 0, c.linked != 0) << c.what;
        EXPECT_EQ(r.ProtectLevel(), c.level) << c.what;
        EXPECT_EQ(r.ElementType(), 22) << c.what;
        EXPECT_EQ((r.flags & PRF_SEND) != 0, c.what != 0) << c.what;
    }
}

TEST_F(Groups, CopyLinkAttributesReachesSiblingsOfHighTypes)
{
    SetType(edit(639), 32, 1);
    SetType(edit(644), 32, 1);
    ParamRecord src;
    // Gives group 5, which must reach sibling 644 as well as 639.
    src.word1 = 0x0500;
    src.attr = PRA_LINKED;
    store().CopyLinkAttributes(639, &src, 1);
    EXPECT_EQ(edit(644).LinkGroup(), 5);
    EXPECT_TRUE(edit(644).attr & PRA_LINKED);
}

TEST(Registry, AddRemoveAndLifetime)
{
    CDataManRegistry registry;
    auto first = std::make_unique<TestUnit>();
    auto second = std::make_unique<TestUnit>();
    registry.Add(&first->GetDataMan());
    registry.Add(&second->GetDataMan());
    // A second Add of the same store is ignored, leaving two stores.
    registry.Add(&first->GetDataMan()); // once only
    EXPECT_EQ(registry.GetStores().size(), 2u);
    EXPECT_EQ(first->GetDataMan().GetRegistry(), &registry);

    registry.Remove(&first->GetDataMan());
    EXPECT_EQ(first->GetDataMan().GetRegistry(), nullptr);
    EXPECT_EQ(registry.GetStores().size(), 1u);

    // Destroying a unit takes its store out of the registry, and destroying a registry clears each
    // store's pointer to it.
    second.reset(); // a deleted unit leaves the registry
    EXPECT_TRUE(registry.GetStores().empty());

    {
        CDataManRegistry shortLived;
        shortLived.Add(&first->GetDataMan());
    }
    EXPECT_EQ(first->GetDataMan().GetRegistry(), nullptr) << "no pointer to a dead registry";
}

} // namespace

namespace {

TEST_F(Groups, BlockSettersEndOnADamagedBlockWithoutFlushing)
{
    GoOnline();
    // Input 3's trim record is of another type: the block counts one record it never finds.
    SetType(edit(15), 2);
    // Record 16 is flagged beforehand, so an unchanged flag and zero transfers show that no flush
    // took place.
    edit(16).flags = PRF_SEND;
    store().SetBlockGroup(3, 1, 5, FALSE);
    store().SetBlockValue(3, 1, 0x42, FALSE);
    // The damaged block makes every setter stop. SetBlockModeRecords reports FALSE, and no record
    // 0-59 gets group 5.
    EXPECT_FALSE(store().SetBlockModeRecords(3, 1, 2, -1));
    EXPECT_EQ(link.transfers, 0);
    EXPECT_EQ(edit(16).flags, PRF_SEND);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(edit(i).LinkGroup(), 0) << i;

    store().SetBlockGroup(4, 1, 5, FALSE); // a sound block flushes
    EXPECT_GT(link.transfers, 0);
    // The flush also sends input 3's pending records, leaving no bytes.
    EXPECT_EQ(store().CountPendingBytes(3, FALSE), 0);
}

} // namespace
