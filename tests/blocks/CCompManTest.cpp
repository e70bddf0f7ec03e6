/*
 * Tests the compressor manager on both sides. The input side (Configure TRUE) covers 12 channels
 * and the output side (FALSE) covers 8. Each channel holds three words: attack index in the low
 * half of word 0 and threshold in its high half, release in the high half of word 1 and gain in
 * its low half, and ratio at bits 16 to 23 of word 2. MakeLeveler writes a leveler channel
 * directly. The tests cover clamping, the leveler's stored threshold, mode switches with linking,
 * undo and redo, texts, print tables, used-channel counts, tab pages and the plug-in interface.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CCompMan.h"

namespace {

using L = Layout0853;

struct CompFixture : BlockFixture
{
    CompFixture() : input(&Store(), 0), output(&Store(), 0)
    {
        input.Configure(TRUE);
        output.Configure(FALSE);
    }
    // The threshold argument is the stored high half. A leveler reads its target level as that
    // value plus the gain, so MakeLeveler(c, -6, 6) shows a target of 0. The release is 4 and the
    // ratio byte is 7.
    void MakeLeveler(int c, int threshold, int gain)
    {
        SetValue(L::InComp(c), WithHighHalf(10, threshold));
        SetValue(L::InComp(c) + 1, WithLowHalf(0x00040000, gain));
        SetValue(L::InComp(c) + 2, 0x00070100);
    }
    CCompMan input;
    CCompMan output;
};

} // namespace

TEST_F(CompFixture, EachSideIsBoundToItsRecords)
{
    EXPECT_EQ(input.GetChannelCount(), 12);
    // The output side uses three records per channel: channel 7 at 627 minus channel 1 at 609 is
    // 18, which is six channel steps.
    EXPECT_EQ(input.GetChannelRecord(2), 875);
    EXPECT_EQ(output.GetChannelCount(), 8);
    EXPECT_EQ(output.GetChannelRecord(7), 627);
    EXPECT_EQ(output.FindChannel(609), 1);
    EXPECT_EQ(input.GetAttack(0, -1), 9);
    EXPECT_EQ(input.GetRelease(0, -1), 10);
}

TEST_F(CompFixture, SettersClampByModeAndLevelerKeepsItsTargetLevel)
{
    EXPECT_TRUE(input.SetThreshold(0, 30));
    EXPECT_EQ(input.GetThreshold(0, -1), 20);
    EXPECT_FALSE(input.SetThreshold(0, 25)); // clamps to what is stored

    // A leveler target of 30 clamps to 10 and is stored as 10 - 6 = 4. Setting the gain to 10 then
    // rewrites the stored value to 0, so the target stays at 10.
    MakeLeveler(1, 0, 6);
    EXPECT_TRUE(input.SetThreshold(1, 30));
    EXPECT_EQ(HighHalf(Value(L::InComp(1))), 4);
    EXPECT_EQ(input.GetThreshold(1, -1), 10);
    EXPECT_TRUE(input.SetGain(1, 10));
    EXPECT_EQ(HighHalf(Value(L::InComp(1))), 0);
    EXPECT_EQ(input.GetThreshold(1, -1), 10);
    EXPECT_FALSE(input.SetRatio(1, 3)); // a leveler's ratio is always infinite
    EXPECT_EQ(input.GetRatio(1, -1), 7);
    // Clamps: leveler attack 99 becomes 20, compressor release 99 becomes 15, and gain -90 becomes
    // -70.
    EXPECT_TRUE(input.SetAttack(1, 99));
    EXPECT_EQ(input.GetAttack(1, -1), 20);
    EXPECT_TRUE(input.SetRelease(0, 99));
    EXPECT_EQ(input.GetRelease(0, -1), 15);
    EXPECT_TRUE(input.SetGain(0, -90));
    EXPECT_EQ(input.GetGain(0, -1), -70);
}

TEST_F(CompFixture, OnOffStoresTheOppositeOfWhatWasShown)
{
    EXPECT_TRUE(input.SetOnOff(3, 0));
    EXPECT_EQ(input.GetOnOff(3, -1), 1);
    EXPECT_TRUE(input.SetOnOff(3, 1));
    EXPECT_EQ(input.GetOnOff(3, -1), 0);
}

TEST_F(CompFixture, ModeSwitchLoadsTheDefaultsAndLinkedPartnerFollows)
{
    LinkInputPair(4);
    // Switching to leveler mode loads its defaults (target 0, gain 6, ratio 7, attack 10, release
    // 4) but keeps the low spare byte 0xA5. The linked partner 4 receives all three words, and
    // both channels are announced.
    SetValue(L::InComp(5) + 2, 0x010000A5); // on, spare byte 0xA5
    EXPECT_TRUE(input.SetMode(5, 1));
    EXPECT_EQ(input.GetThreshold(5, -1), 0); // target level
    EXPECT_EQ(input.GetGain(5, -1), 6);
    EXPECT_EQ(input.GetRatio(5, -1), 7);
    EXPECT_EQ(input.GetAttack(5, -1), 10);
    EXPECT_EQ(input.GetRelease(5, -1), 4);
    EXPECT_EQ(input.GetOnOff(5, -1), 0);
    EXPECT_EQ(Value(L::InComp(5) + 2) & 0xFF, 0xA5u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Value(L::InComp(4) + k), Value(L::InComp(5) + k));
    EXPECT_TRUE(DocumentGot({UM_COMPMODECHANGED, 5, 0}));
    EXPECT_TRUE(DocumentGot({UM_COMPMODECHANGED, 4, 0}));
    // Switching back loads the compressor defaults: attack 9 in word 0, release 10 (0x000A0000) in
    // word 1, and only the spare byte left in word 2.
    EXPECT_TRUE(input.SetMode(5, 0));
    EXPECT_EQ(Value(L::InComp(5)), 0x00000009u);
    EXPECT_EQ(Value(L::InComp(5) + 1), 0x000A0000u);
    EXPECT_EQ(Value(L::InComp(5) + 2), 0x000000A5u);
}

TEST_F(CompFixture, UndoOfAModeSwitchRestoresAllThreeWords)
{
    input.SetThreshold(2, -7);
    input.SetOnOff(2, 0);
    const DWORD before[3] = {Value(L::InComp(2)), Value(L::InComp(2) + 1), Value(L::InComp(2) + 2)};
    input.SetMode(2, 1);
    input.SetCurrentChannel(2);
    Undo(&input);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Value(L::InComp(2) + k), before[k]) << k;
    // The low half carries channel 2; the high half is 3.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, (3 << 16) | 2}));
    Redo(&input);
    EXPECT_EQ(input.GetMode(2, -1), 1);
}

TEST_F(CompFixture, UndoOfAGroupChangeRestoresTheGroupAndRedoSetsItAgain)
{
    // Group 5 on output channel 3. Undo clears the group and PRA_LINKED even while the editor
    // shows channel 0.
    output.SetElementGroup(3, 9, 5, TRUE);
    EXPECT_EQ(Store().MemoryRecord(-1, L::OutComp(3)).LinkGroup(), 5);
    output.SetCurrentChannel(0); // the editor shows another channel
    Undo(&output);
    EXPECT_EQ(Store().MemoryRecord(-1, L::OutComp(3)).LinkGroup(), 0);
    EXPECT_EQ(Store().MemoryRecord(-1, L::OutComp(3)).attr & PRA_LINKED, 0);
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, (9 << 16) | 3}));
    Redo(&output);
    EXPECT_EQ(Store().MemoryRecord(-1, L::OutComp(3)).LinkGroup(), 5);
    EXPECT_NE(Store().MemoryRecord(-1, L::OutComp(3)).attr & PRA_LINKED, 0);
}

TEST_F(CompFixture, UndoOfOneFieldKeepsTheOthers)
{
    input.SetAttack(6, 3);
    input.SetCurrentChannel(6);
    // A later write of another field that the step did not record.
    SetValue(L::InComp(6) + 1, WithLowHalf(Value(L::InComp(6) + 1), -5));
    // Undo restores only the field the step recorded: attack returns to 9, while the later gain of
    // -5 stays.
    Undo(&input);
    EXPECT_EQ(input.GetAttack(6, -1), 9);
    EXPECT_EQ(input.GetGain(6, -1), -5);
}

TEST_F(CompFixture, TextsFollowTheTables)
{
    struct Case { int attack; const char* text; };
    // Compressor attack indexes map to padded texts: 0 gives "0.20", 3 gives " 1.0" and 9 gives "
    // 10". The second argument picks the column: 2 attack, 4 gain, 1 ratio and 0 threshold.
    for (const Case& c : {Case{0, "0.20"}, Case{3, " 1.0"}, Case{9, "  10"}}) {
        SetValue(L::InComp(0), static_cast<DWORD>(c.attack));
        EXPECT_EQ(input.GetCompText(0, 2, -1), c.text);
    }
    SetValue(L::InComp(0) + 1, WithLowHalf(0, -70));
    EXPECT_EQ(input.GetCompText(0, 4, -1), "-Inf.");
    SetValue(L::InComp(0) + 2, 0x00010000);
    // Ratio byte 1 reads "2:1" and 7 reads "Inf.:1".
    EXPECT_EQ(input.GetCompText(0, 1, -1), "2:1");
    SetValue(L::InComp(0) + 2, 0x00070000);
    EXPECT_EQ(input.GetCompText(0, 1, -1), "Inf.:1");
    // Leveler texts on a compressor channel, and compressor texts on a leveler channel, read
    // "-----".
    EXPECT_EQ(input.GetLevelerText(0, 0, -1), "-----");
    MakeLeveler(1, -6, 6);
    // The leveler reads attack index 0 as "  10", where the compressor table reads the same index
    // as "0.20".
    SetValue(L::InComp(1), WithHighHalf(0, -6)); // attack index 0
    EXPECT_EQ(input.GetLevelerText(1, 2, -1), "  10");
    EXPECT_EQ(input.GetLevelerText(1, 0, -1), "0");
    EXPECT_EQ(input.GetCompText(1, 0, -1), "-----");
    // A leveler's gain of -70 (words from the unit or a file) reads as a compressor's does.
    MakeLeveler(2, 0, -70);
    EXPECT_EQ(input.GetLevelerText(2, 1, -1), "-Inf.");
}

TEST_F(CompFixture, PrintsTheCompressorAndTheLevelerTables)
{
    MakeLeveler(1, -6, 6);
    input.SetThreshold(0, -12);
    CPageWriter& w = Writer(0);
    input.PrintTitle(&w);
    input.PrintHeader(&w);
    // PrintRows returns 12, one per input. Leveler channels print dashes in the compressor table.
    // The title's 38 columns are 5 + 7 + 6 + 5 + 5 + 5 + 5.
    EXPECT_EQ(input.PrintRows(&w, -1), 12);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Compressor", 38, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"", 5, 15}, {"Thresh. (dB)", 7, 14}, {"Ratio", 6, 14},
                                                     {"Attack (ms)", 5, 14}, {"Release (ms)", 5, 14},
                                                     {"Gain (dB)", 5, 14}, {"On/Off", 5, 14}}));
    EXPECT_EQ(Rows()[2], (std::vector<std::string>{"Input 1", "-12", "1:1", "  10", "500", "0", "Off"}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"Input 2", "-----", "-----", "-----", "-----", "-----", "-----"}));

    CPageWriter& l = Writer(1);
    input.PrintTitle(&l);
    input.PrintHeader(&l);
    input.PrintRows(&l, -1);
    // The leveler title spans 33 columns: 5 + 7 + 6 + 5 + 5 + 5.
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Leveler", 33, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"", 5, 15}, {"Target Level (dB)", 7, 14},
                                                     {"Make Gain (dB)", 6, 14}, {"Attack (ms)", 5, 14},
                                                     {"Release (ms)", 5, 14}, {"On/Off", 5, 14}}));
    EXPECT_EQ(Rows()[3], (std::vector<std::string>{"Input 2", "0", "6", " 500", "1000", "Off"}));

    CPageWriter& o = Writer(0);
    // Without a title or header, the output side prints just its 8 channel rows.
    output.PrintRows(&o, -1);
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_EQ(Rows()[7][0], "Output 8");
}

TEST_F(CompFixture, UsedChannelsHaveAThresholdOrARatio)
{
    // After a threshold change on channel 0 and a ratio change on channel 4, two channels count as
    // used.
    EXPECT_EQ(input.CountUsedChannels(-1), 0);
    input.SetThreshold(0, 3);
    input.SetRatio(4, 2);
    EXPECT_EQ(input.CountUsedChannels(-1), 2);
    EXPECT_EQ(input.CountUsedChannels(5), 0); // memory 5 still holds nothing
}

TEST_F(CompFixture, OnlyTheInputSideOpensTheLevelerPage)
{
    FakeTabBar bar;
    // The input side asks for three pages, the third being "Leveler All"; the output side asks for
    // only two.
    EXPECT_TRUE(input.CreateTabPages(&bar));
    ASSERT_EQ(bar.requests.size(), 3u);
    EXPECT_EQ(bar.requests[2].title, "Leveler All");
    FakeTabBar outputBar;
    EXPECT_TRUE(output.CreateTabPages(&outputBar));
    ASSERT_EQ(outputBar.requests.size(), 2u);
    EXPECT_EQ(outputBar.requests[1].title, "Comp All");
}

TEST_F(CompFixture, ThePlugInInterfaceReadsACompressorText)
{
    output.SetGain(1, -70);
    std::string text;
    // The plug-in returns 0 and gives the same "-Inf." text that GetCompText shows for a gain of
    // -70 in column 4.
    EXPECT_EQ(output.GetCompBlockInfo()->GetParamText(1, 4, -1, &text), 0);
    EXPECT_EQ(text, "-Inf.");
}
