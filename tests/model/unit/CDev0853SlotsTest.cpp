/*
 * Checks how the unit packs I/O types and slot module codes into system words, and how module
 * changes rewrite card records. SetIoTypes and SetSlotModules write Sys words that the matching
 * getters read back. ApplyModuleChange compares the old and new code lists, writes card and
 * line-select records into the edit data and into every memory from 0 to 16, and stamps Sys 9 and
 * 24 only when something changed. The line select is read from the card record of the slot serving
 * an input, and only for certain card codes.
 */
#include "Unit0853Fixture.h"

using L = Layout0853;

TEST_F(Unit0853Test, IoTypesKeepTheCountsAndMarkDigitalChannels)
{
    int in[12], out[8];
    std::fill(in, in + 12, 1);
    std::fill(out, out + 8, 1);
    in[3] = 0;
    out[7] = 0;
    // The top 12 bits of the config word must survive; the low 20 bits become 0x00880, bits 7 and
    // 11, one for each channel set to type 0, which reads back as digital.
    const DWORD before = Sys(L::kSysIoConfig).value;
    const DWORD word = unit->SetIoTypes(in, out);
    EXPECT_EQ(word & 0xFFFFFu, 0x00880u);
    EXPECT_EQ(word & 0xFFF00000u, before & 0xFFF00000u);
    EXPECT_EQ(Sys(L::kSysIoConfig).value, word);
    EXPECT_FALSE(unit->IsInputAnalog(3));
    EXPECT_TRUE(unit->IsInputAnalog(2));
    EXPECT_EQ(unit->GetOutputTypeText(7), "Digital");
    EXPECT_EQ(unit->GetInputTypeText(0), "Analog");
}

TEST_F(Unit0853Test, SlotModulesPackIntoTheSlotWords)
{
    // One nibble per slot with slot 0 highest, so 1,3,0,9,A,0,4,5 gives 0x1309A045; the ninth
    // code, 6, replaces only the top nibble of kSysSlot9, turning 0x0ABCDEF1 into 0x6ABCDEF1.
    const int codes[9] = {1, 3, 0, 9, 10, 0, 4, 5, 6};
    Sys(L::kSysSlot9).value = 0x0ABCDEF1;
    unit->SetSlotModules(codes);
    EXPECT_EQ(Sys(CDataMan::kSysSlotWord).value, 0x1309A045u);
    EXPECT_EQ(Sys(L::kSysSlot9).value, 0x6ABCDEF1u);
    int out[8];
    unit->GetSlotModules(out);
    EXPECT_EQ(std::vector<int>(out, out + 8), std::vector<int>(codes, codes + 8));
    EXPECT_EQ(unit->GetSlot9Module(), 6);
    // Packing the slots does not mark the slot word PRF_SEND.
    EXPECT_EQ(Sys(CDataMan::kSysSlotWord).flags & PRF_SEND, 0);
    EXPECT_EQ(unit->GetModuleName(0), "Q-140");
    EXPECT_EQ(unit->GetModuleName(1), "Q-238T");
    EXPECT_EQ(unit->GetModuleName(3), "Q-167DN");
    EXPECT_EQ(unit->GetModuleName(4), "Q-245LX");
    EXPECT_EQ(unit->GetModuleName(6), ""); // code 4 has no editor
    EXPECT_EQ(CDev0853::GetModuleModelName(2), "Q-152");
    const int plain[9] = {2, 0, 0, 0, 0, 0, 0, 0, 0};
    unit->SetSlotModules(plain);
    EXPECT_EQ(unit->GetModuleName(0), ""); // no editor for code 2
}

TEST_F(Unit0853Test, LineSelectOfALineSelectCard)
{
    int codes[9] = {0, 0, 3, 0, 0, 0, 0, 0, 0}; // slot 3 serves inputs 4 and 5
    unit->SetSlotModules(codes);
    // Each case pairs a word of record 725 with the line it should give; inputs 4 and 5 both read
    // the card, while input 6 gives 0.
    struct Case { DWORD word; int line; } cases[] = {
        {0x01040000, 3}, {0x01010A0A, 1}, {0x000F0000, 0}, {0x01000000, 0}, {0x02040000, 0}};
    for (const auto& c : cases) {
        Rec(725).value = c.word;
        EXPECT_EQ(unit->GetLineSelect(5), c.line) << std::hex << c.word;
        EXPECT_EQ(unit->GetLineSelect(4), c.line);
        EXPECT_EQ(unit->GetLineSelect(6), 0);
    }
    Rec(725).value = 0x01040000;
    codes[2] = 1;
    unit->SetSlotModules(codes);
    EXPECT_EQ(unit->GetLineSelect(5), 0);
    EXPECT_EQ(unit->GetLineSelect(12), 0);
    codes[2] = 10;
    unit->SetSlotModules(codes);
    EXPECT_EQ(unit->GetLineSelect(5), 3);
    // The block lookup for input 5's trim follows the selected line and picks Trim(5, 3).
    EXPECT_EQ(Store().GetBlockRecordIndex(5, ET_TRIM, 0, -1), L::Trim(5, 3));
}

TEST_F(Unit0853Test, ModuleChangeWritesTheLineSelectWordsIntoEveryMemory)
{
    // Slot 1 gets a line-select card, loses it; the slot word of the edit data and of every
    // memory says line 1 selected, then all lines mixed, with nothing in the low half.
    int before[9] = {}, after[9] = {};
    after[1] = 10;
    // Returns true when the code lists differ; record 724 in memories 0 to 16 takes the new word,
    // and Sys 9 and 24 take the stamp 1234.
    EXPECT_TRUE(unit->ApplyModuleChange(before, after, 1234));
    for (int m = 0; m <= 16; ++m)
        EXPECT_EQ(Value(724, m), 0x01010000u) << "memory " << m;
    EXPECT_EQ(Sys(9).value, 1234u);
    EXPECT_EQ(Sys(24).value, 1234u);

    std::swap(before[1], after[1]);
    unit->ApplyModuleChange(before, after, 1235);
    for (int m = 0; m <= 16; ++m)
        EXPECT_EQ(Value(724, m), 0x000F0000u) << "memory " << m;

    // From the line-select card of code 3 to code 10 and back.
    int a[9] = {}, b[9] = {};
    a[2] = 3;
    b[2] = 10;
    // Going from code 3 to code 10 in slot 2 writes 0x01010000 to record 725, and going back
    // writes 0x000F0000, marked PRF_SEND.
    unit->ApplyModuleChange(a, b, 1);
    EXPECT_EQ(Value(725), 0x01010000u);
    unit->ApplyModuleChange(b, a, 2);
    EXPECT_EQ(Value(725), 0x000F0000u);
    EXPECT_TRUE(Rec(725).flags & PRF_SEND);
}

TEST_F(Unit0853Test, TwoChannelCardLeavingResetsItsCardWords)
{
    int before[9] = {}, after[9] = {};
    // Card code 1 leaving slot 2 zeroes records 703, 704, 715 and 716 in each memory checked (0, 3
    // and 16), while record 702 keeps its default.
    before[2] = 1;
    unit->ApplyModuleChange(before, after, 7);
    for (int record : {703, 704, 715, 716})
        for (int m : {0, 3, 16})
            EXPECT_EQ(Value(record, m), 0u) << record;
    EXPECT_EQ(Value(702), L::kCardWordDefault); // slot 1 untouched
    // An unchanged configuration writes nothing and keeps the memory stamps.
    Sys(9).value = 99;
    EXPECT_FALSE(unit->ApplyModuleChange(after, after, 8));
    EXPECT_EQ(Sys(9).value, 99u);
}

TEST_F(Unit0853Test, Slot9ContactModuleGetsDefaultPins)
{
    int before[9] = {}, after[9] = {};
    // Code 13 in the ninth slot writes default pin words into Sys 281 and 313, marks 313 PRF_SEND
    // and leaves 290 at 0.
    after[8] = 13;
    unit->ApplyModuleChange(before, after, 1);
    EXPECT_EQ(Sys(281).value, 0x01020000u);
    EXPECT_EQ(Sys(313).value, 0x02020000u);
    EXPECT_EQ(Sys(290).value, 0u);
    EXPECT_TRUE(Sys(313).flags & PRF_SEND);
}

TEST_F(Unit0853Test, CrossfadeTimeText)
{
    Sys(343).value = 0x23000000;
    // The top byte 0x23 is 35, shown as "3.5"; index 1 reads "0.0".
    EXPECT_EQ(unit->GetCrossfadeTime(0), 0x23);
    EXPECT_EQ(unit->GetCrossfadeText(0), "3.5");
    EXPECT_EQ(unit->GetCrossfadeText(1), "0.0");
}

TEST_F(Unit0853Test, ModuleStatusOnlyWhileConnected)
{
    Sys(L::SysModuleStatus(4)).value = 0x05000000;
    // Module status reads -1 off line and 5 once connected.
    EXPECT_EQ(unit->GetInputModuleStatus(4), -1);
    doc.connected = TRUE;
    EXPECT_EQ(unit->GetInputModuleStatus(4), 5);
}
