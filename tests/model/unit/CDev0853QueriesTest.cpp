/*
 * Checks the unit's read-only views of live system records and of its configuration: meter levels
 * in dB and lamp states, contact texts, status words, flow layout, per-block facts and the output
 * switch. The readings come from Sys or block records, and many depend on doc.connected: off line,
 * the meters read -100 dB and the lamps and status words read zero, while the panel lock is read
 * either way. Contact and panel-lock edits are written only when they change something.
 */
#include "UserMessages.h"
#include "Unit0853Fixture.h"

using L = Layout0853;

TEST_F(Unit0853Test, LevelsAndLevelLamps)
{
    doc.connected = TRUE;
    // 0x80000000 reads +20 dB with state 3 and 0x0CCD0000 reads 0 dB with state 1; 0x00010000 and
    // 0x0001FFFF both give -70.3 dB, so the low half does not move the reading, and 0 gives the
    // -100 dB floor.
    struct Case { DWORD word; double db; int state; } cases[] = {
        {0x80000000, 20.0, 3}, {0x0CCD0000, 0.0, 1}, {0x00010000, -70.3, 0}, {0x00000000, -100.0, 0},
        {0x0001FFFF, -70.3, 0}};
    for (const auto& c : cases) {
        Sys(L::SysInputLevel(4)).value = c.word;
        Sys(L::SysOutputLevel(2)).value = c.word;
        EXPECT_NEAR(unit->GetInputLevelDb(4), c.db, 0.05) << std::hex << c.word;
        EXPECT_NEAR(unit->GetOutputLevelDb(2), c.db, 0.05);
        EXPECT_EQ(unit->GetInputLevelState(4), c.state);
        EXPECT_EQ(unit->GetOutputLevelState(2), c.state);
    }
    Sys(L::SysInputLevel(4)).value = 0x80000000;
    // Off line the same full-scale word reads -100 dB and state 0.
    doc.connected = FALSE;
    EXPECT_EQ(unit->GetInputLevelDb(4), -100.0);
    EXPECT_EQ(unit->GetInputLevelState(4), 0);
}

TEST_F(Unit0853Test, LampsAndStatusReadZeroOffLine)
{
    Sys(L::SysInputChannelLamp(3)).value = 0x80000000;
    Sys(L::SysOutputChannelLamp(1)).value = 0x12340000;
    Sys(L::SysInputLamp(0)).value = 0x01000000;
    Sys(L::kSysUnitStatus).value = 0x02000000;
    Sys(L::kSysNomStatus).value = 0x01020304;
    Sys(L::kSysDuckerPriority).value = 0x0A0B0C0D;
    Sys(L::kSysPanelLock).value = 0x01FF0300;
    // Off line the lamps, fan and status read 0, yet the panel lock still reads 3.
    EXPECT_FALSE(unit->IsChannelLampOn(TRUE, 1));
    EXPECT_EQ(unit->GetInputLampState(0), 0);
    EXPECT_EQ(unit->GetCoolingFanState(), 0);
    EXPECT_EQ(unit->GetNomStatus(), 0u);
    EXPECT_EQ(unit->GetPanelLockState(), 3); // not a link reading
    doc.connected = TRUE;
    EXPECT_FALSE(unit->IsChannelLampOn(FALSE, 3));
    EXPECT_TRUE(unit->IsChannelLampOn(TRUE, 1));
    EXPECT_EQ(unit->GetInputLampState(0), 1);
    EXPECT_EQ(unit->GetCoolingFanState(), 2);
    EXPECT_EQ(unit->GetNomStatus(), 0x01020304u);
    EXPECT_EQ(unit->GetDuckerPriority(), 0x0A0B0C0Du);
}

TEST_F(Unit0853Test, ContactTexts)
{
    struct Case {
        BOOL input; DWORD word; const char* function; const char* param; const char* mode;
        const char* target; const char* channel;
    } cases[] = {
        {FALSE, 0x02050000, "Memory", "6", "-----", "-----", "-----"},
        {TRUE, 0x04110000, "Channel On/Off", "-----", "Make", "Output", "Channel 2"},
        {TRUE, 0x05000000, "Channel On/Off", "-----", "Pulse", "Input", "Channel 1"},
        {TRUE, 0x06230000, "Line input", "In 4", "-----", "Slot 3", "-----"},
        {TRUE, 0x00000000, "None", "-----", "-----", "-----", "-----"},
        {TRUE, 0x010F0000, "Memory", "16", "-----", "-----", "-----"},
        {TRUE, 0x020B0000, "Volume Up", "-----", "-----", "Input", "Channel 12"},
        {FALSE, 0x00000000, "Break", "-----", "-----", "-----", "-----"},
        {FALSE, 0x03100000, "Channel On/Off", "-----", "-----", "Output", "Channel 1"},
        {FALSE, 0x04020000, "Contact Input", "3", "-----", "-----", "-----"},
        {FALSE, 0x05500000, "Line input", "In 1", "-----", "Slot 6", "-----"},
        {FALSE, 0x06000000, "-----", "-----", "-----", "-----", "-----"},
        {TRUE, 0x07000000, "Break", "-----", "-----", "-----", "-----"},
        {TRUE, 0xFF000000, "-----", "-----", "-----", "-----", "-----"}};
    // Each word goes into pin 5 of the input or output contact list and all five texts are read
    // back; "-----" is expected wherever a field has no text.
    for (const auto& c : cases) {
        Sys(c.input ? L::SysContactIn(5) : L::SysContactOut(5)).value = c.word;
        EXPECT_EQ(unit->GetContactFunctionText(c.input, 5), c.function) << std::hex << c.word;
        EXPECT_EQ(unit->GetContactParamText(c.input, 5), c.param) << std::hex << c.word;
        EXPECT_EQ(unit->GetContactModeText(c.input, 5), c.mode) << std::hex << c.word;
        EXPECT_EQ(unit->GetContactTargetText(c.input, 5), c.target) << std::hex << c.word;
        EXPECT_EQ(unit->GetContactChannelText(c.input, 5), c.channel) << std::hex << c.word;
    }
    // Pin 32 lies past pins 0 to 31 and reads 0.
    EXPECT_EQ(unit->GetContactWord(TRUE, 32), 0u);
}

TEST_F(Unit0853Test, ContactDialogResultsAreWrittenOnlyWhenChanged)
{
    DWORD words[32];
    for (int pin = 0; pin < 32; ++pin)
        words[pin] = unit->GetContactWord(TRUE, pin);
    // Words read back and passed in unchanged write nothing and leave the document unmodified;
    // changing pin 31 writes it and marks the document modified.
    EXPECT_FALSE(unit->ApplyContactWords(TRUE, words));
    EXPECT_FALSE(doc.modified);
    words[31] = 0x04000000;
    EXPECT_TRUE(unit->ApplyContactWords(TRUE, words));
    EXPECT_EQ(Sys(L::SysContactIn(31)).value, 0x04000000u);
    EXPECT_TRUE(doc.modified);
    // The panel lock works the same way: the current value returns false, while a new one returns
    // true and posts one UM_KEYLOCKCHANGED.
    EXPECT_FALSE(unit->ApplyPanelLock(Sys(L::kSysPanelLock).value));
    EXPECT_TRUE(unit->ApplyPanelLock(0x01FF0100));
    EXPECT_EQ(doc.CountMessages(UM_KEYLOCKCHANGED), 1);
}

TEST_F(Unit0853Test, FlowRowsAndColumns)
{
    // The sizes give outputs 2 to 4 a combination of 3, and every other entry is -1.
    const int sizes[8] = {-1, -1, 3, 3, 3, -1, -1, -1};
    const int zero[8] = {};
    unit->ApplyXoverCombination(sizes, zero, zero, zero, zero, nullptr);
    int w = 0, h = 0;
    // Output 2 reports height 3 in layout 1 and output 3 reports 0; output 0 has no layout 1 row.
    EXPECT_TRUE(unit->GetOutputRowLayout(2, 1, &w, &h));
    EXPECT_EQ(h, 3);
    EXPECT_TRUE(unit->GetOutputRowLayout(3, 1, &w, &h));
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(unit->GetOutputRowLayout(0, 1, &w, &h));
    EXPECT_TRUE(unit->GetOutputRowLayout(0, 2, &w, &h));
    EXPECT_EQ(w, 7);
    EXPECT_TRUE(unit->GetOutputRowLayout(2, 2, &w, &h));
    EXPECT_EQ(w, 3);
    EXPECT_TRUE(unit->GetOutputRowLayout(9, 1, &w, &h));

    // After outputs (6, 7) are linked, the even channel gets a row of height 2 and the odd one
    // gets none; the trim link does the same for inputs (10, 11), while unlinked input 9 keeps
    // height 1.
    unit->LinkPair(6, ET_OUTPUT_FADER);
    EXPECT_TRUE(unit->GetOutputRowLayout(6, 0, &w, &h));
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(unit->GetOutputRowLayout(7, 0, &w, &h));
    unit->LinkPair(10, ET_TRIM);
    EXPECT_TRUE(unit->GetInputRowLayout(10, 0, &w, &h));
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(unit->GetInputRowLayout(11, 0, &w, &h));
    EXPECT_TRUE(unit->GetInputRowLayout(9, 0, &w, &h));
    EXPECT_EQ(h, 1);

    EXPECT_EQ(unit->GetOutputColumnType(9, 0), 11);
    EXPECT_EQ(unit->GetOutputColumnType(9, 1), 12);
    EXPECT_EQ(unit->GetOutputColumnType(3, 1), 21);
    EXPECT_EQ(unit->GetOutputColumnType(1, 1), 0);
    EXPECT_EQ(unit->GetOutputColumnType(8, 1), 0);
    EXPECT_EQ(unit->GetOutputColumnType(0, 4), 10);
    EXPECT_EQ(CDev0853::GetInputColumnType(2), 3);
    EXPECT_EQ(CDev0853::GetInputColumnType(5), 0);
}

TEST_F(Unit0853Test, PerBlockFacts)
{
    // 0x00FE0000 in the gate mode word is expected to read -2, and an untouched input reads 0.
    Rec(L::GateMode(3) + 1).value = 0x00FE0000;
    EXPECT_EQ(unit->GetGateMode(3), -2);
    EXPECT_EQ(unit->GetGateMode(2), 0);
    // 0x00000100 in the third compressor word gives leveler type 1.
    Rec(L::InComp(1) + 2).value = 0x00000100;
    EXPECT_EQ(unit->GetCompLevelerType(1), 1);
    EXPECT_EQ(unit->GetCompLevelerType(0), 0);
    EXPECT_TRUE(unit->HasInputFader(11));
    EXPECT_FALSE(unit->IsOutputFilterEmpty(0));
    EXPECT_TRUE(unit->HasMatchingDelayRecords(0)); // neither delay kind has records of its own
    Rec(L::Delay(0)).word1 = (Rec(L::Delay(0)).word1 & ~0x3Fu) | 31; // the per-output kind
    EXPECT_TRUE(unit->HasMatchingDelayRecords(0)); // no type above 28 counts records
}

TEST_F(Unit0853Test, OutputSwitchTogglesAndRespectsProtection)
{
    // Each toggle flips the switch record between 0 and 1, marks it PRF_SEND and posts
    // UM_ONOFFCHANGED.
    const int record = CDev0853::GetOutputSwitchRecord(4);
    EXPECT_TRUE(unit->ToggleOutputSwitch(4));
    EXPECT_EQ(Value(record), 1u);
    EXPECT_TRUE(Rec(record).flags & PRF_SEND);
    EXPECT_TRUE(unit->ToggleOutputSwitch(4));
    EXPECT_EQ(Value(record), 0u);
    EXPECT_EQ(doc.CountMessages(UM_ONOFFCHANGED), 2);
    // Protect level 3 in bits 6 and 7 makes the toggle refuse and leaves the value unchanged;
    // output 8 is refused as well.
    Rec(record).word1 |= 3 << 6;
    EXPECT_FALSE(unit->ToggleOutputSwitch(4));
    EXPECT_EQ(Value(record), 0u);
    EXPECT_FALSE(unit->ToggleOutputSwitch(8));
}
