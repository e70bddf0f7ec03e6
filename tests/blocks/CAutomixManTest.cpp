/*
 * Tests the automix manager on input channels. AutomixFixture binds it to the fixture's store,
 * configures it with 1 and attaches the fake view, so notifications land in view.messages. The
 * tests cover default reads, clamping, inverted on/off storage and decoding of the group byte.
 * They also cover copying to a linked partner, the order of sends on line, reset with undo, undo
 * and redo of single fields, the three print variants, tab pages and the plug-in interface.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CAutomixMan.h"

namespace {

using L = Layout0853;

struct AutomixFixture : BlockFixture
{
    AutomixFixture() : automix(&Store(), 0)
    {
        automix.Configure(1);
        automix.AddView(&view);
    }
    CAutomixMan automix;
};

} // namespace

TEST_F(AutomixFixture, DefaultsReadFromTheLaidOutRecords)
{
    // 12 channels, matching the 12 inputs that the fixture writes into the I/O configuration
    // record.
    EXPECT_EQ(automix.GetChannelCount(), 12);
    EXPECT_EQ(automix.GetGateThreshold(3, -1), -40);
    EXPECT_EQ(automix.GetGateDepth(3, -1), -20);
    EXPECT_EQ(automix.GetLevelAttack(3, -1), 9);
    EXPECT_EQ(automix.GetLevelRelease(3, -1), 7);
    EXPECT_EQ(automix.GetDuckerPriority(3, -1), 7);
    EXPECT_EQ(automix.GetDuckerDepth(3, -1), -20);
    EXPECT_EQ(automix.GetNomAttenuation(2, -1), 10);
}

TEST_F(AutomixFixture, SettersClampAndUnchangedValuesDoNothing)
{
    // The values traced here are all clamped: threshold -80 becomes -50 and 25 becomes 20, ducker
    // priority 12 becomes 7, level attack 40 becomes 24, and NOM attenuation 50 becomes 20.
    // Setting the value already stored adds no undo step and sends no view message.
    automix.SetGateThreshold(0, -80);
    EXPECT_EQ(automix.GetGateThreshold(0, -1), -50);
    automix.SetGateThreshold(0, 25);
    EXPECT_EQ(automix.GetGateThreshold(0, -1), 20);
    const int steps = UndoSteps();
    const std::size_t messages = view.messages.size();
    automix.SetGateThreshold(0, 20);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(view.messages.size(), messages);
    automix.SetDuckerPriority(0, 12);
    EXPECT_EQ(automix.GetDuckerPriority(0, -1), 7);
    automix.SetLevelAttack(0, 40);
    EXPECT_EQ(automix.GetLevelAttack(0, -1), 24);
    automix.SetNomAttenuation(1, 50);
    EXPECT_EQ(automix.GetNomAttenuation(1, -1), 20);
}

TEST_F(AutomixFixture, OnOffSettersStoreTheOppositeOfTheirArgument)
{
    // Argument 1 stores 0 and 0 stores 1. An argument of 2 after 1 reads back as 1, not the 0 that
    // 1 gave.
    automix.SetGateOn(0, 1);
    EXPECT_EQ(automix.GetGateOn(0, -1), 0);
    automix.SetGateOn(0, 0);
    EXPECT_EQ(automix.GetGateOn(0, -1), 1);
    automix.SetGateOn(0, 1);
    automix.SetGateOn(0, 2);
    EXPECT_EQ(automix.GetGateOn(0, -1), 1);
}

TEST_F(AutomixFixture, GroupByteOutOfRangeReadsAsA)
{
    // The group sits in the second GateMode word at bits 16 to 23. A byte of 0x80 or 0x04 reads as
    // 0 (group A), while 0x02 reads as 2.
    SetValue(L::GateMode(0) + 1, 0x00800000);
    EXPECT_EQ(automix.GetAutomixGroup(0, -1), 0);
    SetValue(L::GateMode(0) + 1, 0x00040000);
    EXPECT_EQ(automix.GetAutomixGroup(0, -1), 0);
    SetValue(L::GateMode(0) + 1, 0x00020000);
    EXPECT_EQ(automix.GetAutomixGroup(0, -1), 2);
}

TEST_F(AutomixFixture, LinkedPartnerTakesEveryRunAndGroupChangesAreAnnouncedForBoth)
{
    // Linking input 2 pairs it with 3. An edit on 2 copies the four Gate words and two words each
    // of GateMode and GateDucker to 3, and the hold edit on 3 shows up on 2, so the link works in
    // both directions.
    LinkInputPair(2);
    automix.SetDuckerDepth(2, -33);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Value(L::Gate(3) + k), Value(L::Gate(2) + k));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Value(L::GateMode(3) + k), Value(L::GateMode(2) + k));
        EXPECT_EQ(Value(L::GateDucker(3) + k), Value(L::GateDucker(2) + k));
    }
    automix.SetGateHold(3, 5);
    EXPECT_EQ(automix.GetGateHold(2, -1), 5);
    // A group change on a linked channel is announced for both members of the pair, 4 and 5.
    LinkInputPair(4);
    automix.SetAutomixGroup(4, 2);
    EXPECT_TRUE(DocumentGot({UM_AUTOMIXGROUPCHANGED, 4, 0}));
    EXPECT_TRUE(DocumentGot({UM_AUTOMIXGROUPCHANGED, 5, 0}));
    EXPECT_EQ(automix.GetAutomixGroup(5, -1), 2);
}

TEST_F(AutomixFixture, AnEditGoesOutBeforeTheLinkedPartnersCopy)
{
    LinkInputPair(2);
    // Flags are cleared before going on line, so the log holds only what this one edit sends.
    ClearSendFlags();
    OnlineLog log(*this);
    automix.SetGateThreshold(2, -12);
    ASSERT_EQ(log.exchanges.size(), 2u);
    auto records = [](const OnlineLog::Exchange& exchange) {
        std::vector<int> out;
        for (const auto& entry : exchange)
            out.push_back(entry.first);
        return out;
    };
    // Runs go out by their heads: first the channel's gate run, then the partner's three runs.
    EXPECT_EQ(records(log.exchanges[0]), (std::vector<int>{L::Gate(2)}));
    EXPECT_EQ(records(log.exchanges[1]), (std::vector<int>{L::Gate(3), L::GateMode(3), L::GateDucker(3)}));
    EXPECT_EQ(automix.GetGateThreshold(3, -1), -12);
}

TEST_F(AutomixFixture, ResetOfAChannelAlsoResetsTheNomAttenuationAndIsUndone)
{
    automix.SetNomAttenuation(0, 3);
    automix.SetGateThreshold(7, 5);
    automix.SetDuckerOn(7, 0);
    // Takes a snapshot of records 192 to 288 as a block, so the undo can be checked word by word.
    std::vector<DWORD> before;
    for (int r = 192; r <= 288; ++r)
        before.push_back(Value(r));
    // Resetting channel 7 restores its gate and ducker defaults and also resets the common NOM
    // word, even though the only NOM change was to group A.
    automix.ResetElement(7, 4);
    EXPECT_EQ(automix.GetGateThreshold(7, -1), -40);
    EXPECT_EQ(automix.GetDuckerOn(7, -1), 0);
    // 0x0A0A0A0A holds 10 in each of its four bytes, which is the default every group reads back
    // and the value the NOM print-out shows for groups A to D.
    EXPECT_EQ(Value(L::kGateCommon), 0x0A0A0A0Au);
    automix.SetCurrentChannel(7);
    Undo(&automix);
    for (int r = 192; r <= 288; ++r)
        EXPECT_EQ(Value(r), before[static_cast<std::size_t>(r - 192)]) << r;
}

TEST_F(AutomixFixture, UndoOfOneGroupsNomAttenuationLeavesTheOthers)
{
    // Each NOM edit is its own undo step. After both are undone, one redo brings back only group B
    // (15), while group D stays at 10.
    automix.SetNomAttenuation(1, 15);
    automix.SetNomAttenuation(3, 4);
    Undo(&automix); // group D back to 10
    Undo(&automix); // group B back to 10
    EXPECT_EQ(Value(L::kGateCommon), 0x0A0A0A0Au);
    Redo(&automix);
    EXPECT_EQ(automix.GetNomAttenuation(1, -1), 15);
    EXPECT_EQ(automix.GetNomAttenuation(3, -1), 10);
}

TEST_F(AutomixFixture, UndoOfFieldSettersReplaysEachField)
{
    struct Case { CAutomixMan::Field field; int value; };
    // Each value must differ from the stored one (checked below), or there would be no step to
    // undo.
    const Case cases[] = {{CAutomixMan::GateDepth, -50}, {CAutomixMan::GateRelease, 9}, {CAutomixMan::GateOn, 0},
                          {CAutomixMan::NomOn, 0}, {CAutomixMan::DuckerRelease, 3}, {CAutomixMan::DuckerOn, 0},
                          {CAutomixMan::LevelRelease, 2}, {CAutomixMan::AutomixGroup, 3}};
    automix.SetCurrentChannel(9);
    for (const Case& c : cases) {
        const int before = automix.Get(c.field, 9, -1);
        ASSERT_TRUE(automix.Set(c.field, 9, c.value));
        ASSERT_NE(automix.Get(c.field, 9, -1), before);
        Undo(&automix);
        EXPECT_EQ(automix.Get(c.field, 9, -1), before) << c.field;
    }
    // The low 16 bits of the restore message carry channel 9; the high half is 4.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, 0x00040009}));
}

TEST_F(AutomixFixture, PrintsTheThreeParts)
{
    // A ducker depth of -70 prints as "-Inf." in the first data row.
    automix.SetDuckerDepth(0, -70);
    CPageWriter& w = Writer(0);
    automix.PrintTitle(&w);
    automix.PrintHeader(&w);
    automix.PrintRows(&w, -1);
    // The title's 48 columns are the sum of the group cells: the blank 5, Level 11 (Attack 5 +
    // Release 6), NOM 5 (On/Off 5), and Ducker 27 (6 + 5 + 5 + 6 + 5).
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Automix", 48, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"", 5, 7}, {"Level", 11, 15}, {"NOM", 5, 15}, {"Ducker", 27, 15}}));
    EXPECT_EQ(Specs(Row(2)),
              (std::vector<CellSpec>{{"", 5, 13}, {"Attack (ms)", 5, 15}, {"Release (ms)", 6, 15}, {"On/Off", 5, 15},
                                     {"Priority Level", 6, 15}, {"Depth (dB)", 5, 15}, {"Attack (ms)", 5, 15},
                                     {"Release (ms)", 6, 15}, {"On/Off", 5, 15}}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"Input 1", "  10", "200", "Off", "8", "-Inf.", "10", "10", "Off"}));
    // 15 rows: three title and header rows plus one per channel (12).
    EXPECT_EQ(Rows().size(), 15u);

    CPageWriter& g = Writer(1);
    automix.PrintTitle(&g);
    automix.PrintHeader(&g);
    automix.PrintRows(&g, -1);
    // Variant 1 prints the gate table: 5 + 38 + 5 = 48 columns. The Group cell is two lines tall,
    // with borders 7 on top and 13 below, so it spans both header rows.
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"", 5, 7}, {"Gate", 38, 15}, {"Group", 5, 7}}));
    EXPECT_EQ(Row(1)[2].Lines(), 2);
    EXPECT_EQ(Specs(Row(2)).back(), (CellSpec{"", 5, 13}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"Input 1", "-40", "0", "-20", "10", "10", "10", "Off", "Group A"}));

    CPageWriter& n = Writer(2);
    automix.PrintTitle(&n);
    automix.PrintHeader(&n);
    // Variant 2 prints a single NOM row of four 5-column cells (20 columns in all), and PrintRows
    // reports that one row.
    EXPECT_EQ(automix.PrintRows(&n, -1), 1);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Automix", 20, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"NOM Attenuation", 20, 15}}));
    EXPECT_EQ(Rows()[2], (std::vector<std::string>{"Group A", "Group B", "Group C", "Group D"}));
    EXPECT_EQ(Specs(Row(3)), (std::vector<CellSpec>{{"10", 5, 15}, {"10", 5, 15}, {"10", 5, 15}, {"10", 5, 15}}));
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(AutomixFixture, OpensFourPages)
{
    FakeTabBar bar;
    // An unconfigured manager still asks for four pages, and no current manager is left set
    // afterwards.
    CAutomixMan fresh(&Store(), 0);
    EXPECT_TRUE(fresh.CreateTabPages(&bar));
    ASSERT_EQ(bar.requests.size(), 4u);
    EXPECT_EQ(bar.requests[1].title, "Gate All");
    EXPECT_EQ(bar.requests[2].title, "NOM");
    EXPECT_EQ(bar.requests[3].title, "Ducker");
    EXPECT_EQ(bar.requests[3].tabIndex, 3);
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
}

TEST_F(AutomixFixture, ThePlugInInterfaceAnswersZero)
{
    int value = 7;
    // The automix plug-in answers 0 and also overwrites the output value with 0.
    EXPECT_EQ(automix.GetAutomixBlockInfo()->GetInfo(1, 2, 3, &value), 0);
    EXPECT_EQ(value, 0);
}
