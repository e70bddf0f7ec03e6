/*
 * Exercises the trim manager. The level and polarity setters are clamped and keep the low byte of
 * each trim word. The tests also cover which trim record an input on a line-select card uses,
 * copying to linked partners, per-input reset with undo and redo, printing and the plug-in text
 * interface. The fixture configures the manager and attaches a view so that level-change messages
 * can be read back.
 */
#include "BlockTestSupport.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "CTrimMan.h"

namespace {

struct TrimFixture : BlockFixture
{
    TrimFixture() : trim(&Store(), 0)
    {
        trim.Configure(1, 0);
        trim.AddView(&view);
    }
    CTrimMan trim;
};

} // namespace

TEST_F(TrimFixture, LevelIsClampedKeepsTheLowByteAndMakesOneUndoStep)
{
    SetValue(Layout0853::Trim(3), 0x00000A5);
    trim.SetLevel(3, 200);
    // 200 is clamped to the maximum of 150. It is written as 0x0096 into the high half, while the
    // low byte 0xA5 is kept.
    EXPECT_EQ(trim.GetLevel(3, -1), 150);
    EXPECT_EQ(Value(Layout0853::Trim(3)), 0x009600A5u);
    EXPECT_TRUE(IsMarkedForSending(Layout0853::Trim(3)));
    EXPECT_EQ(UndoSteps(), 1);
    // Writing the level the input already holds records no step.
    trim.SetLevel(3, 150); // unchanged
    EXPECT_EQ(UndoSteps(), 1);
    trim.SetLevel(3, -400);
    // The lower clamp is -150. Texts show tenths, so -150 reads "-15.0".
    EXPECT_EQ(trim.GetLevel(3, -1), -150);
    EXPECT_EQ(trim.FormatTrim(3, -1), "-15.0");
    // Input 12 lies past the twelve inputs 0..11, so a dashed placeholder is returned.
    EXPECT_EQ(trim.FormatTrim(12, -1), "------");
    EXPECT_EQ(view.messages.back(), (SentMessage{UM_LEVELCHANGED, 3, 0}));
}

TEST_F(TrimFixture, LineSelectCardInSelectModeEditsTheSelectedLinesRecord)
{
    SetSlotCodes({1, 3, 1, 1, 1, 1});
    SetValue(Layout0853::SlotLineWord(1), 0x01040000); // SELECT, line 3
    // Input 2 sits on slot 1, whose line-select card is in SELECT mode, so its trim lives in the
    // record of the selected line.
    EXPECT_EQ(trim.GetTrimRecord(2, -1), Layout0853::Trim(2, 3));
    trim.SetLevel(2, 25);
    EXPECT_EQ(HighHalf(Value(Layout0853::Trim(2, 3))), 25);
    // The mixed record of input 2 stays untouched.
    EXPECT_EQ(Value(Layout0853::Trim(2)), 0u);
    SetValue(Layout0853::SlotLineWord(1), 0x01010000); // line 1
    EXPECT_EQ(trim.GetTrimRecord(2, -1), Layout0853::Trim(2, 1));
    SetValue(Layout0853::SlotLineWord(1), 0x000F0000); // MIX ALL
    // In MIX ALL the input uses its ordinary record again.
    EXPECT_EQ(trim.GetTrimRecord(2, -1), Layout0853::Trim(2));
}

TEST_F(TrimFixture, LinkedPartnerTakesTheWholeWord)
{
    LinkInputPair(0);
    trim.SetPolarity(1, 1);
    // The partner receives the whole word, level and polarity alike.
    EXPECT_EQ(Value(Layout0853::Trim(0)), Value(Layout0853::Trim(1)));
    EXPECT_EQ(trim.FormatPolarity(0, -1), "Inverse");
    EXPECT_EQ(trim.FormatPolarity(2, -1), "Normal");
}

TEST_F(TrimFixture, UndoOfALineTwoChangeRestoresThatRecordAndRedoBringsItBack)
{
    SetSlotCodes({1, 1, 3, 1, 1, 1});
    SetValue(Layout0853::SlotLineWord(2), 0x01020000); // SELECT, line 2 -> record 27
    trim.SetLevel(5, 60);
    ASSERT_EQ(Value(27) >> 16, 60u);
    trim.SetCurrentChannel(5);
    view.messages.clear();
    Undo(&trim);
    EXPECT_EQ(Value(27), 0u);
    // The undo used up the only step.
    EXPECT_EQ(UndoSteps(), 0);
    // The message carries 5, the current channel, in its low half.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, 0x10005}));
    Redo(&trim);
    EXPECT_EQ(Value(27) >> 16, 60u);
}

TEST_F(TrimFixture, ResetWritesZeroTrimAndIsUndone)
{
    SetValue(Layout0853::Trim(4), 0x00640133);
    // The reset zeroes everything except the low byte, so 0x00640133 becomes 0x33.
    trim.ResetElement(4, 1);
    EXPECT_EQ(Value(Layout0853::Trim(4)), 0x33u);
    trim.SetCurrentChannel(4);
    Undo(&trim);
    EXPECT_EQ(Value(Layout0853::Trim(4)), 0x00640133u);
}

TEST_F(TrimFixture, ResetOfALinkedPairIsAStepPerInput)
{
    LinkInputPair(4);
    SetValue(Layout0853::Trim(4), 0x00640100);
    SetValue(Layout0853::Trim(5), 0x00640100);
    trim.ResetElement(4, 1);
    EXPECT_EQ(Value(Layout0853::Trim(4)), 0u);
    EXPECT_EQ(Value(Layout0853::Trim(5)), 0u);
    // Each of the two inputs gets its own step.
    EXPECT_EQ(UndoSteps(), 2);
    // The partner's step saved its word after the copy had cleared it; the input's own step
    // brings the old word back to both.
    trim.SetCurrentChannel(5);
    Undo(&trim);
    EXPECT_EQ(Value(Layout0853::Trim(5)), 0u);
    trim.SetCurrentChannel(4);
    Undo(&trim);
    EXPECT_EQ(Value(Layout0853::Trim(4)), 0x00640100u);
    EXPECT_EQ(Value(Layout0853::Trim(5)), 0x00640100u);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TrimFixture, PrintsAHeaderAndOneRowPerInput)
{
    trim.SetLevel(0, -35);
    CPageWriter& w = Writer();
    trim.PrintTitle(&w);
    trim.PrintHeader(&w);
    // Twelve rows are printed, one per input, below the title and the header.
    EXPECT_EQ(trim.PrintRows(&w, -1), 12);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"", 5, 15}, {"Trim (dB)", 6, 14}, {"Polarity", 6, 14}}));
    // A level of -35 is printed in tenths as "-3.5".
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"Input 1", 5, 15}, {"-3.5", 6, 14}, {"Normal", 6, 14}}));
    EXPECT_EQ(Rows().size(), 13u);
    EXPECT_EQ(Rows().back()[0], "Input 12");
    EXPECT_FALSE(Row(0)[0].hasText);
}

TEST_F(TrimFixture, ThePlugInInterfaceReadsTrimAndPolarity)
{
    trim.SetLevel(4, -55);
    trim.SetPolarity(4, 1);
    std::string text;
    // The text getter returns 0 and writes the same text that FormatTrim gives, here "-5.5" for
    // -55.
    EXPECT_EQ(trim.GetTrimBlockInfo()->GetTrimText(4, -1, &text), 0);
    EXPECT_EQ(text, "-5.5");
    EXPECT_EQ(trim.GetTrimBlockInfo()->GetPolarityText(4, -1, &text), 0);
    EXPECT_EQ(text, "Inverse");
}
