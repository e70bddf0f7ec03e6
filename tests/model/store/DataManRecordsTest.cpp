/*
 * Exercises the record store behind each unit: its default system and memory records, the edited
 * flag and who is told when it changes, and a family of writers that differ in which memory image
 * they target, which parts of a record they keep and whether they mark an edit. Lookup tests on a
 * store with its block types laid out map a channel, block type and item to a record index. They
 * also count block records, resolve crossover groups and collect a block's records, with runs
 * expanded, into entries closed by two trailing records. Writers are checked against fresh
 * TestUnit objects so each case starts from constructor defaults.
 */
#include "DataManFixture.h"

#include "UndoGates.h"

namespace {

using Records = StoreTest;

TEST_F(Records, ConstructorDefaults)
{
    // Expected constructor values for a sample of system records, as index and value pairs; the
    // loop names any failing index.
    struct Case { int index; DWORD value; } cases[] = {
        {0, 0x30000}, {1, 0x10000}, {2, 0x10000}, {3, 1}, {7, 1}, {48, 0},
        {206, 0x01FF0000}, {279, 0x01000000}, {286, 0x01070000}, {287, 0},
        {311, 0x02000000}, {318, 0x02070000}, {319, 0}, {262, 128},
        {263, 0x77777777}, {265, 0x70000000}, {45, 0}, {46, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().SystemRecord(c.index).value, c.value) << "system record " << c.index;
    EXPECT_FALSE(store().IsEdited());
    // Record 904 starts at zero in every memory image, not only in the edit data.
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        EXPECT_EQ(store().MemoryRecord(m, 904).value, 0u);
}

TEST_F(Records, EditedFlagTellsDocumentAndMainWindowOnlyOnChange)
{
    RecordingMainWindow window;
    // Clearing the flag sends UM_MODIFIEDCHANGED to the main window but does not call the
    // document, so calls stays 0.
    store().SetEditedFlag(FALSE); // clear already: the message still goes
    EXPECT_EQ(window.messages, std::vector<unsigned>{UM_MODIFIEDCHANGED});
    EXPECT_EQ(document.calls, 0);

    // The first real change calls the document once with modified set and adds a second window
    // message.
    store().SetEditedFlag(TRUE);
    EXPECT_TRUE(store().IsEdited());
    EXPECT_EQ(document.calls, 1);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(window.messages.size(), 2u);

    store().SetEditedFlag(TRUE); // set already: nothing
    EXPECT_EQ(document.calls, 1);
    EXPECT_EQ(window.messages.size(), 2u);
}

TEST_F(Records, SetParamNoEditedLeavesEditedFlagAndDocumentAlone)
{
    RecordingMainWindow window;
    // The trailing TRUE writes value and flags into the edit data yet leaves the edited flag, the
    // document and the main window untouched.
    store().SetParam(300, 0x1234, PRF_SEND, TRUE);
    EXPECT_EQ(edit(300).value, 0x1234u);
    EXPECT_EQ(edit(300).flags, PRF_SEND);
    EXPECT_FALSE(store().IsEdited());
    EXPECT_EQ(document.calls, 0);
    EXPECT_TRUE(window.messages.empty());
}

// Each writer goes to its own memory and sets the edited flag only where it should.
TEST_F(Records, WritersTargetTheirMemory)
{
    struct Case {
        const char* name;
        std::function<void(CDataMan&)> write;
        int memory;
        BOOL edited; // only the edit data being shown marks edits, so none while Memory 3 is shown
    } cases[] = {
        {"SetParam", [](CDataMan& s) { s.SetParam(10, 77, PRF_SEND, FALSE); }, 3, FALSE},
        {"SetParamWords", [](CDataMan& s) { s.SetParamWords(10, 1, 77, 0, 0, 0, 0); }, 3, FALSE},
        {"PutParamValue", [](CDataMan& s) { s.PutParamValue(10, 77); }, 5, FALSE},
        {"InitParam", [](CDataMan& s) { s.InitParam(10, 1, 77, 0); }, 0, FALSE},
        {"SetParamAllMemories", [](CDataMan& s) { s.SetParamAllMemories(10, 77, 0); }, 16, FALSE},
    };
    // Each case uses a fresh unit so one writer's record 10 cannot leak into the next case's zero
    // checks.
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TestUnit>();
        CDataMan& s = fresh->GetDataMan();
        // Shown memory 3 and transfer memory 5 both differ from the edit data in memory 0, so each
        // writer's target can be told apart: SetParam and SetParamWords land in 3, PutParamValue
        // in 5 and InitParam in 0.
        s.SystemRecord(CDataMan::kSysShownMemory).value = 3;
        s.SystemRecord(CDataMan::kSysTransferMemory).value = 5;
        c.write(s);
        EXPECT_EQ(s.MemoryRecord(c.memory, 10).value, 77u) << c.name;
        for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
            // SetParamAllMemories writes every image, so the zero check on the other memories is
            // skipped for it.
            if (m != c.memory && std::string(c.name) != "SetParamAllMemories") {
                EXPECT_EQ(s.MemoryRecord(m, 10).value, 0u) << c.name << " memory " << m;
            }
        }
        EXPECT_EQ(s.IsEdited(), c.edited) << c.name;
    }
}

TEST_F(Records, WritersOnEditDataSetEditedUnlessTheyInitialise)
{
    struct Case { const char* name; std::function<void(CDataMan&)> write; BOOL edited; } cases[] = {
        {"SetParam", [](CDataMan& s) { s.SetParam(10, 1, PRF_SEND, FALSE); }, TRUE},
        {"SetParamAttr", [](CDataMan& s) { s.SetParamAttr(10, 0x09); }, TRUE},
        {"SetParamWord1And2", [](CDataMan& s) { s.SetParamWord1And2(10, 1, 2); }, TRUE},
        {"SetParamRecord", [](CDataMan& s) { s.SetParamRecord(10, ParamRecord{}); }, TRUE},
        {"SetParamRecords", [](CDataMan& s) { s.SetParamRecords(10, 2, 1, 2, 3, 4, 5, 6, 7); }, TRUE},
        {"PutParamRecord", [](CDataMan& s) { ParamRecord r; s.PutParamRecord(10, &r); }, FALSE},
        {"InitParamRun", [](CDataMan& s) { s.InitParamRun(10, 2, 1, 1, 2, 0, 0, 0); }, FALSE},
        {"SetStampRecord", [](CDataMan& s) { s.SetStampRecord(9, ParamRecord{}); }, FALSE},
    };
    // Writers that only put, stamp or initialise records (PutParamRecord, InitParamRun,
    // SetStampRecord) leave the flag clear; the editing writers set it.
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TestUnit>();
        c.write(fresh->GetDataMan());
        EXPECT_EQ(fresh->GetDataMan().IsEdited(), c.edited) << c.name;
    }
}

TEST_F(Records, PartialWord1WritersKeepTheLocalHalf)
{
    // PutParamRecord writes into the transfer memory, here 2, so record 20 of memory 2 is the one
    // checked.
    store().SystemRecord(CDataMan::kSysTransferMemory).value = 2;
    ParamRecord& transfer = store().MemoryRecord(2, 20);
    transfer.word1 = 0xABCD0000;
    transfer.flags = PRF_READ;
    ParamRecord rec;
    rec.value = 0x11223344;
    rec.word1 = 0x5555C345;
    rec.attr = 0x1A;
    rec.flags = 0xFF;
    // Traced: value and attr are copied whole, word1 keeps the target's upper half 0xABCD and
    // takes the source's lower half 0xC345 to give 0xABCDC345, and the target's flags stay
    // PRF_READ rather than the source's 0xFF.
    store().PutParamRecord(20, &rec);
    EXPECT_EQ(transfer.value, 0x11223344u);
    EXPECT_EQ(transfer.word1, 0xABCDC345u);
    EXPECT_EQ(transfer.attr, 0x1A);
    EXPECT_EQ(transfer.flags, PRF_READ);

    store().SystemRecord(30).word1 = 0x99990000;
    // SetStampRecord on a system record merges word1 the same way, 0x9999 above 0xC345, and leaves
    // flags at 0.
    store().SetStampRecord(30, rec);
    EXPECT_EQ(store().SystemRecord(30).word1, 0x9999C345u);
    EXPECT_EQ(store().SystemRecord(30).flags, 0);

    edit(40).word1 = 0x77770000 | 0xFFFF;
    edit(40).attr = 0xFF;
    edit(40).flags = PRF_READ;
    // InitParamItem replaces the value, sets attr to the item number shifted left by 3 (5 << 3 =
    // 40) and ORs the new flags onto the existing PRF_READ.
    store().InitParamItem(40, 5, 0x7F, 0x42, PRF_SEND);
    EXPECT_EQ(edit(40).word1, 0x7777003Fu); // type only: level and group cleared
    EXPECT_EQ(edit(40).attr, 5 << 3);
    EXPECT_EQ(edit(40).value, 0x42u);
    EXPECT_EQ(edit(40).flags, PRF_READ | PRF_SEND);
}

TEST_F(Records, InitParamRunMarksHeadAndMakesFollowersExactlyContinuations)
{
    for (int i = 100; i < 104; ++i)
        edit(i).flags = 0xFF;
    edit(100).flags = PRF_READ;
    // A run of 3 starting at 100: the head keeps its flags and gains PRF_SEND and PRF_RUNHEAD,
    // each follower's flags become exactly PRF_RUNCONT whatever they were, and record 103 outside
    // the run is untouched; the values 1, 2 and 3 go one per record, each with type 9 and item 2.
    store().InitParamRunItem(100, 3, 2, 9, 1, 2, 3, 4, PRF_SEND);
    EXPECT_EQ(edit(100).flags, PRF_READ | PRF_SEND | PRF_RUNHEAD);
    EXPECT_EQ(edit(101).flags, PRF_RUNCONT);
    EXPECT_EQ(edit(102).flags, PRF_RUNCONT);
    EXPECT_EQ(edit(103).flags, 0xFF); // beyond the run
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(edit(100 + i).value, static_cast<DWORD>(i + 1));
        EXPECT_EQ(edit(100 + i).ElementType(), 9);
        EXPECT_EQ(edit(100 + i).ItemNumber(), 2);
    }
}

TEST_F(Records, MultiRecordWritersTakeAtMostFourAndStopAtTheLastRecord)
{
    // Four values fill 900 to 903, with PRF_SEND only on the first record.
    store().SetParamWords(900, 4, 1, 2, 3, 4, PRF_SEND);
    EXPECT_EQ(edit(903).value, 4u);
    EXPECT_EQ(edit(900).flags, PRF_SEND);
    EXPECT_EQ(edit(901).flags, 0);

    // A count of 4 from 903 is cut to the two records left; 904, the last one written, carries the
    // word1, word2 and attr arguments, and again only the first record gets PRF_SEND.
    store().SetParamRecords(903, 4, 7, 8, 9, 10, 0x105, 0x66, 0x0A); // only 903 and 904 exist
    EXPECT_EQ(edit(903).value, 7u);
    EXPECT_EQ(edit(904).value, 8u);
    EXPECT_EQ(edit(904).word1, 0x105u);
    EXPECT_EQ(edit(904).word2, 0x66u);
    EXPECT_EQ(edit(904).attr, 0x0A);
    EXPECT_EQ(edit(903).flags, PRF_SEND);
    EXPECT_EQ(edit(904).flags, 0);

    // Clearing the flag first shows that out-of-range indexes on either side are dropped without
    // marking an edit.
    store().SetEditedFlag(FALSE);
    store().SetParam(905, 1, PRF_SEND, FALSE); // outside: ignored
    store().SetParam(-1, 1, PRF_SEND, FALSE);
    EXPECT_FALSE(store().IsEdited());
}

TEST_F(Records, SetParamAllMemoriesMarksOnlyTheEditData)
{
    // The value goes into every memory image, but PRF_SEND is set only in memory 0.
    store().SetParamAllMemories(723, 0x000F0000, PRF_SEND);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        EXPECT_EQ(store().MemoryRecord(m, 723).value, 0x000F0000u);
        EXPECT_EQ(store().MemoryRecord(m, 723).flags, m == 0 ? PRF_SEND : 0) << m;
    }
}

// --- joining a group -----------------------------------------------------------------------

struct JoinCase
{
    const char* name;
    int type;
    // Attribute bits ORed into the joining record: 0 or PRA_LINKED.
    BYTE joinerAttr;
    DWORD expectedValue;
    // Expected PRA_ON bit of the record after joining.
    BYTE expectedOn;
};

TEST_F(Records, SetParamRecordJoiningAGroupTakesWhatTheGroupShares)
{
    const JoinCase cases[] = {
        // a fader takes the group's level and keeps its own lower half
        {"fader unlinked", 7, 0, 0x1234BBBB, 0},
        // linked: keeps its whole value
        {"fader linked", 7, PRA_LINKED, 0xAAAABBBB, 0},
        // any other type takes the whole value and the on bit
        {"gate unlinked", 9, 0, 0x12345678, PRA_ON},
        {"gate linked", 9, PRA_LINKED, 0xAAAABBBB, 0},
    };
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TestUnit>();
        // Each case gets its own registry holding only this store, so the group search finds the
        // member written just below.
        CDataManRegistry reg;
        CDataMan& s = fresh->GetDataMan();
        reg.Add(&s);
        // First member of group 4, item 1, in output 0's record of the same set.
        ParamRecord& member = s.MemoryRecord(0, 358);
        SetType(member, c.type, 1, 4);
        member.value = 0x12345678;
        member.word1 |= 0x80; // protection level 2
        member.attr |= PRA_ON | PRA_GROUPOPTION;
        // Record 361 starts with the same type and item but no group; the joiner brings group 4.
        SetType(s.MemoryRecord(0, 361), c.type, 1, 0);

        ParamRecord joiner;
        SetType(joiner, c.type, 1, 4);
        joiner.value = 0xAAAABBBB;
        joiner.attr |= c.joinerAttr;
        // Traced for the unlinked fader: the member's upper half 0x1234 replaces the joiner's
        // 0xAAAA while its own 0xBBBB stays, giving 0x1234BBBB; a linked joiner keeps 0xAAAABBBB.
        s.SetParamRecord(361, joiner);

        // In every case the joined record takes the member's protection level and group option, is
        // marked for sending and keeps group 4.
        const ParamRecord& got = s.MemoryRecord(0, 361);
        EXPECT_EQ(got.value, c.expectedValue) << c.name;
        EXPECT_EQ(got.attr & PRA_ON, c.expectedOn) << c.name;
        EXPECT_EQ(got.ProtectLevel(), 2) << c.name;
        EXPECT_TRUE(got.attr & PRA_GROUPOPTION) << c.name;
        EXPECT_TRUE(got.flags & PRF_SEND) << c.name;
        EXPECT_EQ(got.LinkGroup(), 4) << c.name;
    }
}

TEST_F(Records, SetParamRecordFindsTheGroupInAnotherUnit)
{
    // A second unit in the fixture's registry holds the only member of group 9, so the search has
    // to cross units.
    TestUnit other;
    registry.Add(&other.GetDataMan());
    ParamRecord& member = other.GetDataMan().MemoryRecord(0, 352);
    SetType(member, 7, 0, 9);
    member.value = 0x56780000;
    SetType(edit(355), 7, 0, 0);
    ParamRecord joiner = edit(355);
    // Puts group 9 into word1 from bit 8, making the joiner a member of the other unit's group.
    joiner.word1 |= 9 << 8;
    joiner.value = 0x00000011;
    // The fader takes its upper half 0x5678 from the other unit's member and keeps its own lower
    // half 0x0011, giving 0x56780011.
    store().SetParamRecord(355, joiner);
    EXPECT_EQ(edit(355).value, 0x56780011u);
}

// --- lookups -------------------------------------------------------------------------------

class Lookups : public StoreTest
{
protected:
    // Every lookup test starts from the block type layout that LayOutTypes writes into the store.
    Lookups() { LayOutTypes(store()); }
};

TEST_F(Lookups, BlockRecordIndexFollowsTheLayout)
{
    // Outputs 2 and 3 form a crossover.
    edit(382 + 2).value = 0x0100;
    edit(382 + 3).value = 0x0200;
    // Each case is channel, type, item and the expected index in memory 0, with -1 for no record.
    // Type 6 maps item n to 740 + n up to item 128 (12 gives 752, 128 gives 868), type 22 answers
    // only for a combined output, and out-of-range channels or types give -1.
    struct Case { int channel, type, item, index; } cases[] = {
        {0, 0, 5, 0},
        {4, 1, 0, 20},
        {4, 1, 1, -1},        // trim records carry item 0
        {3, 2, 0, 66}, {3, 2, 1, 102}, {3, 2, 2, 105}, {3, 2, 9, 66},
        {11, 3, 0, 902}, {11, 3, 1, -1},
        {3, 4, 7, 204},       // items above 3 fall back to the item-0 formula
        {3, 4, 1, 246}, {3, 4, 2, 270}, {3, 4, 3, 288},
        {5, 5, 0, 294}, {5, 5, 1, 306}, {5, 5, 2, 318}, {5, 5, 3, 330},
        {0, 6, 12, 752}, {0, 6, 128, 868}, {0, 6, 165, -1},
        {7, 7, 0, 357}, {7, 7, 1, 365}, {7, 7, 2, 373}, {7, 7, 3, 381},
        {2, 8, 5, 513}, {2, 8, 6, -1},
        {7, 9, 0, 627}, {6, 10, 0, 644},
        {0, 11, 0, 646}, {0, 12, 0, 650}, {0, 14, 0, 263},
        {0, 16, 11, 695}, {0, 16, 12, -1},
        {2, 22, 0, 406}, {2, 22, 1, 410}, {2, 22, 2, 456}, {2, 22, 4, 410}, {2, 22, -1, -1},
        {1, 22, 0, -1},       // output 1 is not combined
        {12, 2, 0, -1}, {8, 7, 0, -1}, {-1, 5, 0, -1}, {0, 41, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().GetBlockRecordIndex(c.channel, c.type, c.item, 0), c.index)
            << "channel " << c.channel << " type " << c.type << " item " << c.item;
}

TEST_F(Lookups, TrimFollowsTheSelectedLineOfALineSelectCard)
{
    // Slot 3 (inputs 4 and 5) holds a line-select card with line 3 selected.
    store().SystemRecord(CDataMan::kSysSlotWord).value = 0x00300000;
    edit(725).value = 0x01040000;
    EXPECT_EQ(unit->GetLineSelect(5), 3);
    EXPECT_EQ(store().GetBlockRecordIndex(5, 1, 0, 0), 28);
    edit(725).value = 0x000F0000; // all lines mixed
    EXPECT_EQ(store().GetBlockRecordIndex(5, 1, 0, 0), 25);
    // With the slot word naming a plain input card, GetLineSelect reports 0 even though record 725
    // still selects a line.
    store().SystemRecord(CDataMan::kSysSlotWord).value = 0x00100000; // a plain input card
    edit(725).value = 0x01040000;
    EXPECT_EQ(unit->GetLineSelect(5), 0);
}

TEST_F(Lookups, ModuleCardRecordsDependOnTheSlotsModule)
{
    store().SystemRecord(CDataMan::kSysSlotWord).value = 0x013A0000; // slots 0-3: 0, 1, 3, 10
    struct Case { int slot, item, index; } cases[] = {
        {1, 0, 701}, {1, 1, 702}, {1, 2, 713}, {1, 3, 714},
        {2, 0, 725}, {3, 2, 726}, {0, 0, -1}, {4, 0, -1},
    };
    // Module 1 in slot 1 has four card records and module 3 in slot 2 has one, while the slot with
    // module 0 and slot 4 have none; CountBlockRecords agrees for slots 1 and 2.
    for (const auto& c : cases)
        EXPECT_EQ(store().GetBlockRecordIndex(c.slot, 13, c.item, 0), c.index) << c.slot << "/" << c.item;
    EXPECT_EQ(store().CountBlockRecords(1, 13, 0), 4);
    EXPECT_EQ(store().CountBlockRecords(2, 13, 0), 1);
}

TEST_F(Lookups, PerOutputDelayKindsAreSearchedNearTheOutput)
{
    // Only record 640 carries type 33; the search window depends on the output, reaching 640 from
    // outputs 0 and 2 but not from output 3.
    SetType(edit(640), 33);
    EXPECT_EQ(store().GetBlockRecordIndex(2, 33, 0, 0), 640);
    EXPECT_EQ(store().GetBlockRecordIndex(0, 33, 0, 0), 640); // 638-641 are searched for output 0
    EXPECT_EQ(store().GetBlockRecordIndex(3, 33, 0, 0), -1);
    // Found, but not counted: every type above 28 counts no records.
    EXPECT_EQ(store().CountBlockRecords(2, 33, 0), 0);
}

TEST_F(Lookups, CountBlockRecords)
{
    edit(382 + 2).value = 0x0100; // outputs 2 and 3 combined, 4 not a member
    edit(382 + 3).value = 0x0200;
    edit(382 + 5).value = 0x01020100; // output 5: a one-way crossover borrowing 1 + 2 bands
    SetType(edit(462 + 18 * 6 + 3), 0); // output 6 lost one filter band
    // Combined outputs 2 and 3 count 6 and 3 type-21 records and the non-member output 4 counts
    // none; output 6 counts 5 type-8 bands against 6 for an untouched output, because one band
    // lost its type.
    struct Case { int channel, type, count; } cases[] = {
        {2, 21, 6}, {3, 21, 3}, {4, 21, 0}, {5, 25, 3},
        {5, 8, 3}, {6, 8, 5}, {0, 8, 6},
        {0, 6, 129}, {0, 2, 3}, {0, 4, 3}, {0, 5, 4}, {0, 7, 4},
        {0, 1, 1}, {11, 1, 1}, {0, 3, 1}, {0, 9, 1}, {0, 10, 1}, {0, 11, 1}, {0, 16, 12},
        {0, 0, 0}, {0, 33, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().CountBlockRecords(c.channel, c.type, 0), c.count) << c.channel << "/" << c.type;
    // Clearing the type of record 869 leaves output 0 with no type-3 records.
    SetType(edit(869), 0);
    EXPECT_EQ(store().CountBlockRecords(0, 3, 0), 0);
    SetType(edit(11), 0); // the trim block counts its one lookup record, not its five words
    EXPECT_EQ(store().CountBlockRecords(11, 1, 0), 0);
}

TEST_F(Lookups, CrossoverCombination)
{
    // One link byte per channel, placed in bits 8 to 15 of records 382 to 389.
    const DWORD linkBytes[8] = {1, 2, 2, 0, 1, 2, 1, 0};
    for (int j = 0; j < 8; ++j)
        edit(382 + j).value = linkBytes[j] << 8;
    // Traced: a 1 starts a group and the 2s after it join, so channels 0 to 2 form a group of 3
    // headed by 0 and channels 4 and 5 a group of 2 headed by 4; channel 6 has no 2 after it and
    // counts 1. Members report 0, and channels with byte 0 report -1 and head themselves.
    struct Case { int channel, count, head; } cases[] = {
        {0, 3, 0}, {1, 0, 0}, {2, 0, 0}, {3, -1, 3}, {4, 2, 4}, {5, 0, 4}, {6, 1, 6}, {7, -1, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store().GetChannelLinkCount(c.channel, 0), c.count) << c.channel;
        EXPECT_EQ(store().FindGroupHeadChannel(c.channel, 0), c.head) << c.channel;
    }
}

TEST_F(Lookups, LookupsWithMemoryMinusOneUseTheShownMemory)
{
    store().MemoryRecord(4, 294).value = 0x44;
    store().SystemRecord(CDataMan::kSysShownMemory).value = 4;
    SetType(store().MemoryRecord(4, 869), 0);
    ParamRecord out;
    // Memory -1 reads memory 4, the shown one, so record 294 comes back with its value 0x44.
    EXPECT_EQ(store().GetBlockRecord(5, 5, 0, &out, -1), 294);
    EXPECT_EQ(out.value, 0x44u);
    // The same -1 sees record 869 cleared only in memory 4, so it counts 0 where memory 0 counts
    // 1.
    EXPECT_EQ(store().CountBlockRecords(0, 3, -1), 0);
    EXPECT_EQ(store().CountBlockRecords(0, 3, 0), 1);
    store().SystemRecord(CDataMan::kSysShownMemory).value = 99; // damaged: falls back to the edit data
    EXPECT_EQ(store().GetShownMemory(), 0);
}

TEST_F(Lookups, GetBlockRecordLeavesOutUntouchedWhenNothingIsFound)
{
    ParamRecord out;
    out.value = 0xDEAD;
    // Type 22 for the uncombined output 1 has no record, so -1 comes back and out keeps 0xDEAD.
    EXPECT_EQ(store().GetBlockRecord(1, 22, 0, &out, 0), -1);
    EXPECT_EQ(out.value, 0xDEADu);
}

TEST_F(Lookups, CollectBlockRecordsExpandsRunsAndCloses)
{
    std::vector<BlockRecordEntry> entries;
    // Gate of input 1: a run of 4, a run of 2, a run of 2 -> 8 records, then the two closers.
    ASSERT_EQ(store().CollectBlockRecords(1, 4, entries, 0), 10);
    // Both closing entries carry index 0.
    const int indexes[] = {196, 197, 198, 199, 242, 243, 266, 267, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(entries[i].index, indexes[i]) << i;
    EXPECT_EQ(entries[8].record.value, 0u);
    EXPECT_EQ(entries[8].record.word1, 0u);
    // The record that ended the last run is 268 (input 2's second gate pair).
    edit(268).word2 = 0x3333;
    edit(268).attr = 0x55;
    store().CollectBlockRecords(1, 4, entries, 0);
    EXPECT_EQ(entries[9].record.value, edit(268).value);
    EXPECT_EQ(entries[9].record.word1, edit(268).word1);
    EXPECT_EQ(entries[9].record.word2, 0x3333u);
    EXPECT_EQ(entries[9].record.attr, 0);
    EXPECT_EQ(entries[9].record.flags, 0);
}

TEST_F(Lookups, CollectBlockRecordsWithoutRunsClosesWithZeros)
{
    std::vector<BlockRecordEntry> entries;
    // Type 5 of input 3 gives four single records and two closers; 328 is the fourth, and with no
    // run to end the last closer is zero.
    ASSERT_EQ(store().CollectBlockRecords(3, 5, entries, 0), 6);
    EXPECT_EQ(entries[3].index, 328);
    EXPECT_EQ(entries[5].record.value, 0u);
    EXPECT_EQ(entries[5].record.word1, 0u);
}

TEST_F(Lookups, CollectBlockRecordsEndsOnDamagedRecords)
{
    std::vector<BlockRecordEntry> entries;
    // The count sees a trim at record 3, but input 3's trim record (15) is of another type:
    // the item walk would never find it.
    SetType(edit(15), 2);
    // Only the two closing entries remain once the walk misses the damaged trim.
    EXPECT_EQ(store().CollectBlockRecords(3, 1, entries, 0), 2);
    // A run goes on as long as its records carry the continuation mark, however long: here
    // 870-880 (input 4's head at 881 ends it), and 881 closes.
    for (int i = 870; i < 880; ++i)
        edit(i).flags = PRF_RUNCONT;
    store().CollectBlockRecords(0, 3, entries, 0);
    // Head 869 plus 870 to 880 makes 12 entries, with 880 at position 11, followed by the two
    // closers, the second carrying 881's word1.
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[11].index, 880);
    EXPECT_EQ(entries[13].record.word1, edit(881).word1);
    // A run at the very end of the memory closes with a zero record.
    store().CollectBlockRecords(11, 3, entries, 0);
    // Input 11's run ends at the last record, so nothing follows it to copy and the second closer
    // is zero.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[4].record.word1, 0u);
}

} // namespace
