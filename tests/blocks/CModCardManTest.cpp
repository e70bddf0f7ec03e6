/*
 * Exercises the managers of the plug-in cards: the two-channel microphone card, the four-channel
 * card built with code 3, the four-channel card built with code 10, and the two-channel card that
 * reads channel status. The fixture fills the six slots with the codes 1, 1, 3, 10, 9, 1 and
 * attaches a view to the microphone manager so that its notifications can be checked. Tests read
 * the card words and slot words in the shared store, the undo steps and the messages sent to the
 * document.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "CMod2ch167Man.h"
#include "CMod2chMan.h"
#include "CMod4chMan.h"
#include "ParamRecordArchive.h"

namespace {

using L = Layout0853;

struct CardFixture : BlockFixture
{
    CardFixture() : mic(&Store(), 0), select(&Store(), 0, 3), digital(&Store(), 0, 10)
    {
        // Slot 2 takes code 3, matching the select manager, and slot 3 takes code 10, matching the
        // digital manager.
        SetSlotCodes({1, 1, 3, 10, 9, 1});
        mic.AddView(&view);
    }
    CMod2chMan mic;
    CMod4chMan select;
    CMod4chMan digital;
};

} // namespace

TEST_F(CardFixture, ManagersTakeTheirPageClasses)
{
    EXPECT_EQ(mic.GetViewClass(), "CMod2chTabView");
    EXPECT_EQ(select.GetViewClass(), "CMod4chTabView");
    EXPECT_EQ(digital.GetViewClass(), "CMod4ch245TabView");
    CMod2ch167Man status(&Store(), 0);
    EXPECT_EQ(status.GetViewClass(), "CMod2ch167TabView");
    Store().SystemRecord(L::SysModuleStatus(8)).value = 0x02830000; // Non Audio, pre-emphasis, 48k
    EXPECT_STREQ(CModCardMan::ChannelStatusText(status.GetChannelStatus(8)), "Non Audio");
    EXPECT_STREQ(CModCardMan::FsText(status.GetFsCode(8)), "48k");
    EXPECT_STREQ(CModCardMan::EmphasisText(status.GetEmphasis(8)), "Detect");
    // Codes outside the table print as a dashed placeholder.
    EXPECT_STREQ(CModCardMan::FsText(6), "---------");
    EXPECT_STREQ(CModCardMan::ChannelStatusText(5), "---------");
}

TEST_F(CardFixture, PhantomAndPadKeepTheLowBitsAndFollowTheLinkedPartner)
{
    LinkInputPair(4);
    mic.SetPad(4, 2);
    // Pad 2 lands in the top byte, while the low three bytes keep their default 0x0A0A0A.
    EXPECT_EQ(Value(L::CardWord2(4)), 0x020A0A0Au);
    // Inputs 4 and 5 are linked, so both card words of the partner are copied from input 4.
    EXPECT_EQ(Value(L::CardWord2(5)), Value(L::CardWord2(4)));
    EXPECT_EQ(Value(L::CardWord1(5)), Value(L::CardWord1(4)));
    // The second argument is the state the control showed. Here it is Off, so phantom power is
    // switched on for input 4 and its partner.
    mic.SetPhantomPower(4, 0); // showed Off: switches on
    EXPECT_EQ(mic.GetPhantom(5, -1), 1);
    EXPECT_EQ(mic.GetLastInput(), 4);
    EXPECT_EQ(UndoSteps(), 2);
    // Repeating the call with the same shown state adds no undo step.
    mic.SetPhantomPower(4, 0);
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_TRUE(ViewGot({UM_VALUESCHANGED, 0, 0}));
}

TEST_F(CardFixture, ReplayCopiesToThePartnerOfTheReplayedInput)
{
    LinkInputPair(0);
    mic.SetPad(0, 2);
    mic.SetPad(4, 1); // the last edit is elsewhere
    // The first undo takes back pad 1 on input 4, and the second takes back pad 2 on input 0 and
    // its partner.
    Undo(&mic);
    Undo(&mic);
    EXPECT_EQ(mic.GetPad(0, -1), 0);
    EXPECT_EQ(mic.GetPad(1, -1), 0);
    EXPECT_EQ(mic.GetPad(5, -1), 0) << "an unlinked input is left alone";
    // Redo replays the step of input 0 and copies its value to partner 1 again, even though the
    // manager's last edit was on input 4.
    Redo(&mic);
    EXPECT_EQ(mic.GetPad(1, -1), 2);
}

TEST_F(CardFixture, ResetAndItsUndoCoverAllFourRecordsOfTheSlot)
{
    mic.SetPad(2, 3);
    mic.SetPhantomPower(3, 0);
    const DWORD before[4] = {Value(L::CardWord1(2)), Value(L::CardWord1(3)), Value(L::CardWord2(2)),
                             Value(L::CardWord2(3))};
    // Element 13 of slot 1 covers inputs 2 and 3. The reset rewrites both card words of each
    // input, four records in all, and after it they read 13.
    mic.ResetElement(1, 13);
    EXPECT_EQ(Value(L::CardWord1(3)), 13u);
    EXPECT_EQ(Value(L::CardWord2(2)), 13u);
    Undo(&mic);
    EXPECT_EQ(Value(L::CardWord1(2)), before[0]);
    EXPECT_EQ(Value(L::CardWord1(3)), before[1]);
    EXPECT_EQ(Value(L::CardWord2(2)), before[2]);
    EXPECT_EQ(Value(L::CardWord2(3)), before[3]);
    // The restore message carries 13 in its high half and slot 1 in its low half.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, 0xD0001}));
}

TEST_F(CardFixture, PasteGoesOnlyToTheElementsRecords)
{
    CMemFile file;
    {
        CArchive out(file, CArchive::store);
        // The archive header is element 13 and a record count of 6, followed by six records with
        // distinct low values.
        out << 13 << 6;
        for (int n = 0; n < 6; ++n) {
            ParamRecord rec;
            rec.value = 0x01000000u + static_cast<DWORD>(n);
            WriteParamRecord(out, rec);
        }
    }
    file.SeekToBegin();
    CArchive in(file, CArchive::load);
    EXPECT_TRUE(mic.PasteElement(0, 13, in, 0));
    // Only the first four records are taken: card words 1 and 2 of inputs 0 and 1.
    EXPECT_EQ(Value(L::CardWord1(0)), 0x01000000u);
    EXPECT_EQ(Value(L::CardWord1(1)), 0x01000001u);
    EXPECT_EQ(Value(L::CardWord2(0)), 0x01000002u);
    EXPECT_EQ(Value(L::CardWord2(1)), 0x01000003u);
    // Input 2's card word keeps its default, so the extra records do not spill into the next
    // input.
    EXPECT_EQ(Value(L::CardWord1(2)), 0x000A0A0Au);
}

TEST_F(CardFixture, LineSelectModesAndClicks)
{
    const int slot = 2;
    SetValue(L::SlotLineWord(slot), 0x01020000); // SELECT, line 2
    select.SetMode(slot, 0);
    // Switching to MIX ALL sets all four line bits, 0x0F in the third byte, and clears the mode
    // byte.
    EXPECT_EQ(Value(L::SlotLineWord(slot)), 0x000F0000u);
    select.SetMode(slot, 1);
    // Going back to SELECT selects only the first line.
    EXPECT_EQ(Value(L::SlotLineWord(slot)), 0x01010000u);
    select.ClickLine(slot, 0); // the selected line: none is left
    // Clicking the selected line clears it, which leaves no line selected.
    EXPECT_EQ(Value(L::SlotLineWord(slot)), 0x01000000u);
    select.ClickLine(slot, 2);
    EXPECT_EQ(Value(L::SlotLineWord(slot)), 0x01040000u);
    select.SetMode(slot, 0);
    select.ClickLine(slot, 1); // MIX ALL inverts one line
    // In MIX ALL, a click flips only its own bit: 0x0F with bit 0x02 cleared gives 0x0D.
    EXPECT_EQ(Value(L::SlotLineWord(slot)), 0x000D0000u);
    EXPECT_TRUE(DocumentGot({UM_GROUPCHANGED, 0, 0}));
    // The code-10 card in slot 3 reads mode 1.
    EXPECT_EQ(digital.GetMode(3, -1), 1);
}

TEST_F(CardFixture, UndoOfLineChangesRestoresTheSlotWord)
{
    const int slot = 2;
    const DWORD before = Value(L::SlotLineWord(slot));
    select.SetMode(slot, 1);
    select.ClickLine(slot, 3);
    select.SetCurrentChannel(slot);
    Undo(&select);
    Undo(&select);
    EXPECT_EQ(Value(L::SlotLineWord(slot)), before);
    // The restore message carries 13 in its high half and slot 2 in its low half.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, 0xD0002}));
}

TEST_F(CardFixture, TheDigitalCardsManagerRestoresNothing)
{
    CMod2ch167Man status(&Store(), 0);
    const DWORD before = Value(L::CardWord1(8));
    // A step is recorded for the word first, and then the word is changed outside the manager.
    status.RecordUndo(4, 13, L::CardWord1(8), 0, 0);
    SetValue(L::CardWord1(8), 0x01000000);
    Undo(&status);
    // Undo through this manager leaves the word as it was changed.
    EXPECT_EQ(Value(L::CardWord1(8)), 0x01000000u);
    EXPECT_NE(before, 0x01000000u);
}

TEST_F(CardFixture, PrintRows)
{
    mic.SetPad(0, 3);
    mic.SetPhantomPower(0, 0);
    SetValue(L::SlotLineWord(2), 0x01040000);
    CPageWriter& w = Writer();
    mic.PrintRow(&w, 0, -1);
    mic.PrintRow(&w, 1, -1);
    w.NewLines(1);
    select.PrintRow(&w, 2, -1);
    // Both microphone inputs of slot 0 print into one row of four cells, phantom and pad for each
    // input.
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"On", 6, 14}, {"MIC -50dB", 6, 14}, {"Off", 6, 14},
                                                     {"LINE +4dB", 6, 14}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"SELECT", 6, 14}, {"Off", 5, 14}, {"Off", 5, 14},
                                                     {"On", 5, 14}, {"Off", 5, 14}}));
    // The mode cell spans two lines.
    EXPECT_EQ(Row(1)[0].Lines(), 2);
}

TEST_F(CardFixture, ThePlugInInterfacesOfTheCardsAnswerZero)
{
    int value = 7;
    // The interface returns 0 and writes 0 over the 7 placed in the out value.
    EXPECT_EQ(mic.GetMicCardInfo()->GetInfo(0, 1, 2, 3, 4, &value), 0);
    EXPECT_EQ(value, 0);
    value = 7;
    EXPECT_EQ(select.GetLineSelectInfo()->GetInfo(0, 1, 2, 3, 4, &value), 0);
    EXPECT_EQ(value, 0);
}
