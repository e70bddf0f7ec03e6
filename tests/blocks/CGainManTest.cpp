/*
 * Tests the fader block for the input and output sides: how each side maps a channel to its level,
 * on, group and trim records, clamping and undo steps for each setter, copying to linked pairs,
 * and joining or leaving fader groups so that level plus trim, the effective gain, stays the same.
 * GainFixture configures one manager for inputs (side 1) and one for outputs (side 0) on the same
 * store and attaches the view to the input side only. GainOnUnitTest drives the unit's own
 * managers instead, so that undo finds them through the unit.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CBlockManagerFactory.h"
#include "CGainMan.h"
#include "ElementType.h"
#include "Unit0853Fixture.h"

namespace {

using L = Layout0853;

struct GainFixture : BlockFixture
{
    GainFixture() : inputs(&Store(), 0), outputs(&Store(), 0)
    {
        inputs.Configure(1, 0);
        outputs.Configure(0, 0);
        inputs.AddView(&view);
    }
    // Replaces only the high half of a channel's input level word, which holds the level in tenths
    // of a dB, and keeps the low half.
    void SetLevelWord(int c, int level) { SetValue(L::InFaderLevel(c), WithHighHalf(Value(L::InFaderLevel(c)), level)); }
    CGainMan inputs;
    CGainMan outputs;
};

} // namespace

TEST_F(GainFixture, ConfigurationBindsEachSideToItsRecords)
{
    EXPECT_EQ(inputs.GetChannelCount(), 12);
    EXPECT_EQ(outputs.GetChannelCount(), 8);
    // Input channel 0's level word is record 289 and the inputs have 12 channels. For channel 3
    // this gives level 292, on 292 + 12 = 304, group 316 and trim 328. The outputs, with 8
    // channels, give level 357 and trim 357 + 24 = 381 for channel 7.
    EXPECT_EQ(inputs.GetLevelRecord(3), 292);
    EXPECT_EQ(inputs.GetOnRecord(3), 304);
    EXPECT_EQ(inputs.GetGroupRecord(3), 316);
    EXPECT_EQ(inputs.GetTrimRecord(3), 328);
    EXPECT_EQ(outputs.GetLevelRecord(7), 357);
    EXPECT_EQ(outputs.GetTrimRecord(7), 381);
    // Item k of channel c lies k runs of n records after its level word, n the side's channels.
    for (const CGainMan* side : {&inputs, &outputs}) {
        const int n = side->GetChannelCount();
        for (int c = 0; c < n; ++c) {
            const int r0 = side->GetLevelRecord(c);
            EXPECT_EQ(side->GetOnRecord(c), r0 + n) << c;
            EXPECT_EQ(side->GetGroupRecord(c), r0 + 2 * n) << c;
            EXPECT_EQ(side->GetTrimRecord(c), r0 + 3 * n) << c;
        }
    }
    EXPECT_FALSE(outputs.IsChannelPresent(8));
    // Group numbers count from 1, so channel 5 alone is group 6.
    EXPECT_EQ(inputs.GetGroupNumber(5), 6);
    EXPECT_EQ(inputs.GetOtherMemberCount(5), 0);
    // By default an input level is at its -700 floor and shows "-Inf.", while an output level is 0
    // dB.
    EXPECT_EQ(inputs.FormatLevel(0, -1), "-Inf.");
    EXPECT_EQ(outputs.FormatLevel(0, -1), " 0.0");
}

TEST_F(GainFixture, SettersClampAndRecordOneStepPerChange)
{
    // -900 clamps to -700, the stored value already, so no step is recorded.
    inputs.SetLevel(2, -900);
    EXPECT_EQ(inputs.GetLevel(2, -1), -700); // already there: nothing recorded
    EXPECT_EQ(UndoSteps(), 0);
    inputs.SetLevel(2, 250);
    EXPECT_EQ(inputs.GetLevel(2, -1), 100);
    EXPECT_EQ(Value(L::InFaderLevel(2)) & 0xFFFF, 0u);
    EXPECT_EQ(UndoSteps(), 1);
    // Group trim has a lower floor of -800, which also shows as "-Inf.".
    inputs.SetGroupTrim(2, -1000);
    EXPECT_EQ(inputs.GetGroupTrim(2, -1), -800);
    EXPECT_EQ(inputs.FormatGroupTrim(2, -1), "-Inf.");
    EXPECT_EQ(inputs.SetOnOff(2, 0), 0);
    EXPECT_EQ(inputs.GetOnOff(2, -1), 0);
    EXPECT_EQ(UndoSteps(), 3);
    EXPECT_TRUE(ViewGot({UM_LEVELCHANGED, 2, 0}));
    EXPECT_TRUE(ViewGot({UM_ONOFFCHANGED, 2, 0}));
}

TEST_F(GainFixture, LinkedOddChannelCopiesAllFourWordsToTheEvenOne)
{
    LinkInputPair(4);
    // Setting the odd channel of the pair copies the level, on and trim words to the even one but
    // not the group word.
    inputs.SetLevel(5, -123);
    EXPECT_EQ(Value(L::InFaderLevel(4)), Value(L::InFaderLevel(5)));
    EXPECT_EQ(Value(L::InFaderWord(4)), Value(L::InFaderWord(5)));
    EXPECT_EQ(Value(L::InFaderTrim(4)), Value(L::InFaderTrim(5)));
    // Neither is in a group: each keeps only its own bit.
    EXPECT_EQ(Value(L::InFaderGroup(4)), 0x00100000u);
    // The high half of a group word holds one bit per channel at bit 16 + c, so channel 4 has
    // 0x00100000 and channel 5 has 0x00200000.
    EXPECT_EQ(Value(L::InFaderGroup(5)), 0x00200000u);
}

TEST_F(GainFixture, JoinAndLeaveWriteTheirSumsUnclamped)
{
    struct Case { int level3, trim3, level0, trim0; int joinedTrim0, leftLevel0, leftLevel3; };
    // Channel 3 joins channel 0's group; then channel 0 leaves and folds its trim in, and
    // channel 3, left alone, folds in its own.
    const Case cases[] = {
        {100, 0, -700, -800, -1600, -1500, 100},
        {100, 100, 0, 0, -100, 0, 200},
        {-700, -800, -700, -800, -800, -1500, -1500},
    };
    // On joining, channel 0 takes channel 3's level and its trim absorbs the difference. In the
    // first case 100 + (-1600) = -700 + (-800), so the trim goes past its -800 floor. On leaving,
    // level + trim is written back: -1500 is below the -700 level floor, and neither value is
    // clamped.
    for (const Case& c : cases) {
        SetLevelWord(0, c.level0);
        SetLevelWord(3, c.level3);
        SetValue(L::InFaderTrim(0), WithHighHalf(0, c.trim0));
        SetValue(L::InFaderTrim(3), WithHighHalf(0, c.trim3));
        SetValue(L::InFaderGroup(0), 0x00010000);
        SetValue(L::InFaderGroup(3), 0x00080000);
        inputs.RefreshGroupTables();
        inputs.ToggleGroup(3, 5, 0);
        EXPECT_EQ(inputs.GetGroupTrim(0, -1), c.joinedTrim0) << c.level3;
        EXPECT_EQ(inputs.GetLevel(0, -1) + inputs.GetGroupTrim(0, -1), c.level0 + c.trim0) << "gain kept";
        EXPECT_EQ(inputs.GetLevel(3, -1) + inputs.GetGroupTrim(3, -1), c.level3 + c.trim3) << "gain kept";
        inputs.ToggleGroup(0, 5, 0);
        EXPECT_EQ(inputs.GetLevel(0, -1), c.leftLevel0) << c.level3;
        EXPECT_EQ(inputs.GetLevel(3, -1), c.leftLevel3) << c.level3;
        EXPECT_EQ(inputs.GetGroupTrim(0, -1), 0);
        EXPECT_EQ(inputs.GetGroupTrim(3, -1), 0);
    }
}

TEST_F(GainFixture, LeavingRecordsNoUndoStep)
{
    SetLevelWord(2, -100);
    SetLevelWord(6, -100);
    SetValue(L::InFaderTrim(2), WithHighHalf(0, -30));
    SetValue(L::InFaderGroup(2), 0x00440000);
    SetValue(L::InFaderGroup(6), 0x00440000);
    inputs.RefreshGroupTables();
    inputs.SetLevel(2, -90);
    ASSERT_EQ(UndoSteps(), 1);
    // Channels 2 and 6 share group word 0x00440000. When 6 leaves, its word drops to its own bit,
    // 0x00400000, and no undo step is recorded.
    inputs.ToggleGroup(6, 5, 0);
    EXPECT_EQ(Value(L::InFaderGroup(6)), 0x00400000u);
    EXPECT_EQ(UndoSteps(), 1) << "the leave is not undone on its own";
    // Undo takes back the level change before it, on today's layout.
    inputs.SetCurrentChannel(2);
    Undo(&inputs);
    EXPECT_EQ(inputs.GetLevel(2, -1), -100);
    EXPECT_EQ(Value(L::InFaderGroup(6)), 0x00400000u);
}

TEST_F(GainFixture, JoiningKeepsEveryEffectiveGainAndUndoRestoresEveryWord)
{
    SetLevelWord(0, -200);
    SetLevelWord(1, -200);
    SetLevelWord(3, -100);
    // Channels 0 and 1 already form a group.
    SetValue(L::InFaderGroup(0), 0x00030000);
    SetValue(L::InFaderGroup(1), 0x00030000);
    std::vector<DWORD> before;
    // Records 289 .. 336 are all four runs of the 12 input channels: level, on, group and trim.
    for (int r = 289; r <= 336; ++r)
        before.push_back(Value(r));

    inputs.RefreshGroupTables();
    // Channel 3 joins, and all three channels take its -100 level. Channels 0 and 1 keep their
    // -200 gain through trims of -100. The group word becomes bits 0, 1 and 3, which is
    // 0x000B0000.
    inputs.ToggleGroup(3, 5, 0);
    for (int c : {0, 1, 3}) {
        EXPECT_EQ(inputs.GetLevel(c, -1), -100) << c;
        EXPECT_EQ(Value(L::InFaderGroup(c)), 0x000B0000u) << c;
    }
    EXPECT_EQ(inputs.GetGroupTrim(0, -1), -100);
    EXPECT_EQ(inputs.GetGroupTrim(1, -1), -100);
    EXPECT_EQ(inputs.GetGroupTrim(3, -1), 0);
    EXPECT_EQ(inputs.GetOtherMemberCount(3), 2);
    EXPECT_EQ(UndoSteps(), 1);

    // A change of one member moves the whole group.
    inputs.SetLevel(1, -50);
    EXPECT_EQ(inputs.GetLevel(0, -1), -50);
    EXPECT_EQ(inputs.GetLevel(3, -1), -50);
    Undo(&inputs);

    inputs.SetCurrentChannel(3);
    Undo(&inputs);
    // With the level edit undone, the join is the only step left, and its undo restores every word
    // read before the join.
    for (int r = 289; r <= 336; ++r)
        EXPECT_EQ(Value(r), before[static_cast<std::size_t>(r - 289)]) << r;
    EXPECT_TRUE(DocumentGot({UM_LINKCHANGED, 0, 0}));
}

TEST_F(GainFixture, LeavingATwoMemberGroupFoldsTheTrimsIntoTheLevels)
{
    SetLevelWord(2, -100);
    SetLevelWord(6, -100);
    SetValue(L::InFaderTrim(2), WithHighHalf(0, -30));
    SetValue(L::InFaderTrim(6), WithHighHalf(0, 20));
    SetValue(L::InFaderGroup(2), 0x00440000);
    SetValue(L::InFaderGroup(6), 0x00440000);
    inputs.RefreshGroupTables();
    // Leaving folds each trim into its level: channel 6 gets -100 + 20 = -80 and channel 2 gets
    // -100 - 30 = -130. Each ends alone with only its own bit.
    inputs.ToggleGroup(6, 5, 0);
    EXPECT_EQ(inputs.GetLevel(6, -1), -80);
    EXPECT_EQ(inputs.GetLevel(2, -1), -130);
    EXPECT_EQ(inputs.GetGroupTrim(2, -1), 0);
    EXPECT_EQ(inputs.GetGroupTrim(6, -1), 0);
    EXPECT_EQ(Value(L::InFaderGroup(6)), 0x00400000u);
    EXPECT_EQ(Value(L::InFaderGroup(2)), 0x00040000u);
}

TEST_F(GainFixture, ALinkedPairLeavingEndsAsTwoSingleChannels)
{
    LinkInputPair(0);
    for (int c : {0, 1, 2})
        SetValue(L::InFaderGroup(c), 0x00070000);
    inputs.RefreshGroupTables();
    // When linked channel 1 leaves, its partner 0 leaves too. That leaves channel 2 alone, so all
    // three end with their own bits.
    inputs.ToggleGroup(1, 5, 0);
    EXPECT_EQ(Value(L::InFaderGroup(0)), 0x00010000u);
    EXPECT_EQ(Value(L::InFaderGroup(1)), 0x00020000u);
    EXPECT_EQ(Value(L::InFaderGroup(2)), 0x00040000u);
}

TEST_F(GainFixture, ResetWritesTheSideDefaultsWithTheTypeInTheLowBits)
{
    inputs.SetLevel(4, 30);
    inputs.ResetElement(4, 5);
    // The reset writes the side's default level in the high half, 0xFD44 or -700 as a signed
    // 16-bit value for inputs and 0 for outputs, and the reset type in the low bits.
    EXPECT_EQ(Value(L::InFaderLevel(4)), 0xFD440005u);
    EXPECT_EQ(Value(L::InFaderWord(4)), 0x01440005u);
    outputs.SetLevel(1, -30);
    outputs.ResetElement(1, 7);
    EXPECT_EQ(Value(L::OutFaderLevel(1)), 0x00000007u);
    EXPECT_EQ(Value(L::OutFaderWord(1)), 0x01000007u);
}

TEST_F(GainFixture, UndoOfALevelReplaysTheSetterAndRedoMirrorsIt)
{
    inputs.SetLevel(7, -55);
    inputs.SetCurrentChannel(7);
    // Undo replays the setter with the old value for the current channel, so the step is used up.
    // Redo records it again and brings the count back to 1.
    Undo(&inputs);
    EXPECT_EQ(inputs.GetLevel(7, -1), -700);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, (5 << 16) | 7}));
    Redo(&inputs);
    EXPECT_EQ(inputs.GetLevel(7, -1), -55);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(GainFixture, ValueTablePrintsTitleHeaderAndRows)
{
    inputs.SetLevel(0, -123);
    inputs.SetGroupTrim(0, 15);
    // The writer's argument picks the table: 0 gives the value table here and 1 the grouping table
    // in the next test.
    CPageWriter& w = Writer(0);
    inputs.PrintTitle(&w);
    inputs.PrintHeader(&w);
    w.NewLines(1);
    inputs.PrintRow(&w, 0, -1);
    w.NewLines(1);
    inputs.PrintRow(&w, 1, -1);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Fader", 40, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"", 5, 15}, {"GrTrim(dB)", 5, 14}, {"Fader (dB)", 5, 14},
                                                     {"On/Off", 5, 14}}));
    // Values are in tenths of a dB, so a trim of 15 shows as 1.5 and a level of -123 as -12.3.
    EXPECT_EQ(Specs(Row(2)), (std::vector<CellSpec>{{"Input 1", 5, 11}, {" 1.5", 5, 11}, {"-12.3", 5, 11},
                                                     {"On", 5, 15}}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"Input 2", " 0.0", "-Inf.", "On"}));
}

TEST_F(GainFixture, GroupingTablePrintsOneRowPerChannel)
{
    SetValue(L::OutFaderGroup(0), 0x00050000);
    SetValue(L::OutFaderGroup(2), 0x00050000);
    CPageWriter& w = Writer(1);
    outputs.PrintTitle(&w);
    outputs.PrintHeader(&w);
    // Outputs 0 and 2 share a group (bits 0 and 2). Each row marks the channel's own column with
    // dashes and a fellow member with On. The table is the title, the header and 8 rows.
    EXPECT_EQ(outputs.PrintRows(&w, -1), 8);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Output Fader Grouping", 27, 15}}));
    const auto header = Specs(Row(1));
    ASSERT_EQ(header.size(), 9u);
    EXPECT_EQ(header[0], (CellSpec{"", 3, 15}));
    EXPECT_EQ(header[8], (CellSpec{"8", 3, 14}));
    EXPECT_EQ(Rows()[2], (std::vector<std::string>{"1", "---", "Off", "On", "Off", "Off", "Off", "Off", "Off"}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"2", "Off", "---", "Off", "Off", "Off", "Off", "Off", "Off"}));
    EXPECT_EQ(Rows().size(), 10u);
}

TEST_F(GainFixture, BothPagesOpenWithTheManagerCurrentAndNoneWhenAViewIsOpen)
{
    FakeTabBar bar;
    CGainMan fresh(&Store(), 0);
    fresh.Configure(1, 0);
    // A manager with no view creates both pages and returns true. It is the current manager while
    // the bar adds them, and no manager is current afterwards.
    EXPECT_TRUE(fresh.CreateTabPages(&bar));
    ASSERT_EQ(bar.requests.size(), 2u);
    EXPECT_EQ(bar.requests[1].viewClass, "CFaderGrpTabView");
    EXPECT_EQ(bar.requests[1].title, "GrTrim");
    EXPECT_EQ(bar.requests[1].activate, 0);
    EXPECT_EQ(bar.managerDuringAdd, &fresh);
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
    EXPECT_FALSE(inputs.CreateTabPages(&bar)); // has a view
}

TEST_F(GainFixture, TheCurrentChannelJoinsTheTargetGroupByItsNumber)
{
    inputs.SetCurrentChannel(3);
    // Channel 3 joins the group numbered 1, the group of channel 0, because group numbers count
    // from 1.
    inputs.ToggleGroupWithCurrent(1);
    EXPECT_TRUE(inputs.IsInGroupOf(0, 3));
    EXPECT_EQ(inputs.GetGroupNumber(3), 1);
    EXPECT_EQ(outputs.GetGroupTargets().size(), 8u);
    EXPECT_TRUE(ViewGot({UM_GROUPCHANGED, 3, 0}));
}

namespace {

// The unit's own fader managers, their editor open, as the undo history finds them.
class GainOnUnitTest : public Unit0853Test
{
protected:
    void TearDown() override
    {
        // The unit's managers are reset before the base teardown, so none is left holding the
        // editor view.
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }
    CBlockManagerFactory factory;
    FakeView editor;
};

} // namespace

TEST_F(GainOnUnitTest, UndoOfAProtectionLevelRestoresTheLinkedPartnerToo)
{
    unit->LinkPair(2, ET_INPUT_FADER);
    ASSERT_FALSE(unit->GetInputFaderManList(-1).empty());
    unit->GetInputFaderManList(-1).front()->AddView(&editor);
    doc.undo.RemoveAll();
    // Setting the protection level on channel 2 also sets it on linked channel 3, and replaying
    // the one undo step resets both to 0.
    unit->SetElementProtectLevel(2, ET_INPUT_FADER, 2);
    ASSERT_EQ(unit->GetElementProtectLevel(3, ET_INPUT_FADER), 2);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(unit->GetElementProtectLevel(2, ET_INPUT_FADER), 0);
    EXPECT_EQ(unit->GetElementProtectLevel(3, ET_INPUT_FADER), 0);
}

TEST_F(GainFixture, ThePlugInInterfaceReadsALevelAsItIsShown)
{
    inputs.SetLevel(2, -123);
    std::string text;
    // Channel 2's level of -123 tenths reads as the "-12.3" shown in the table, and the call
    // returns 0.
    EXPECT_EQ(inputs.GetFaderBlockInfo()->GetLevelText(2, -1, &text), 0);
    EXPECT_EQ(text, "-12.3");
}
