/*
 * Tests the output delay block, the crossover alignment block and the shared unit helpers against
 * an in-memory store and profile. DelayFixture builds a CDelayMan on the store, configures it and
 * attaches a view that records messages. ShortDelayFixture adds a CShortDelayMan on the same
 * store. The tests cover how sample counts become text, how edits clamp and spread to linked or
 * grouped records, and what undo, redo, printing and the plug-in interface give back. Settings go
 * to the memory profile that ProfileScope installs, so no test sees another test's settings.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CDelayMan.h"
#include "CShortDelayMan.h"
#include "DelayUnits.h"
#include "IBlockProfile.h"

namespace {

using L = Layout0853;

// Each test gets a profile of its own.
struct ProfileScope
{
    // Installs the test's own memory profile and keeps the one it replaced, so the destructor can
    // put it back even when an expectation fails.
    ProfileScope() { previous = SetBlockProfile(&profile); }
    ~ProfileScope() { SetBlockProfile(previous); }
    CMemoryProfile profile;
    IBlockProfile* previous;
};

struct DelayFixture : BlockFixture
{
    // Members are built in declaration order, so the profile scope already exists when delay is
    // built and configured, and it is destroyed after delay.
    DelayFixture() : delay(&Store(), 0)
    {
        delay.Configure(0);
        delay.AddView(&view);
    }
    ProfileScope profile;
    CDelayMan delay;
};

} // namespace

TEST(DelayUnits, TimesDistancesAndTheirLimits)
{
    ProfileScope scope;
    // 48 samples read as 1.000 ms, so one sample is 1/48 ms and prints as 0.021. The largest
    // count, 32767, is 32767/48 = 682.646 ms.
    EXPECT_EQ(DelayUnits::FormatDelay(48, DelayUnits::kUnitMs), "  1.000");
    EXPECT_EQ(DelayUnits::FormatDelay(1, DelayUnits::kUnitMs), "  0.021");
    EXPECT_EQ(DelayUnits::FormatDelay(32767, DelayUnits::kUnitMs), "682.646");
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 21.0);
    EXPECT_EQ(DelayUnits::FormatDelay(139, DelayUnits::kUnitMeters), "  0.997");
    // Conversions back to samples clamp to 0 .. 32767, so a huge distance gives 32767 and a
    // negative time gives 0.
    EXPECT_EQ(DelayUnits::UnitToSamples(1e9, TRUE), 32767);
    EXPECT_EQ(DelayUnits::UnitToSamples(0.0, TRUE), 0);
    EXPECT_EQ(DelayUnits::UnitToSamples(-4.0, FALSE), 0);
    EXPECT_EQ(DelayUnits::UnitToSamples(1.0, FALSE), 48);
    EXPECT_EQ(DelayUnits::GetUnitName(), "meters");
    scope.profile.WriteString("Settings", "Delay-Temperature2", "warm");
    // A stored text with no leading number reads as 0 degrees, not as the 21-degree default.
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 0.0);
    // Colder than anything can be: held at absolute zero, so sound still has a speed.
    scope.profile.WriteString("Settings", "Delay-Temperature2", "-1000");
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), DelayUnits::kMinTemperature);
    EXPECT_GT(DelayUnits::SpeedOfSound(), 0.0);
    // At the floor temperature, one meter is 48000 / 164.9 ≈ 291 samples, against far fewer at 21
    // degrees.
    EXPECT_EQ(DelayUnits::UnitToSamples(1.0, TRUE), 291); // 1 m at 164.9 m/s
    // Saving clamps in the same way as reading, so -600 in the second scale is stored as the
    // floor.
    DelayUnits::SaveTemperature(-600.0, 1);
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), DelayUnits::kMinTemperature);
    DelayUnits::SaveTemperature(30.5, 0);
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 30.5);
    EXPECT_EQ(DelayUnits::GetTemperatureScale(), 0);
    DelayUnits::SetDelayUnit(2);
    EXPECT_EQ(DelayUnits::GetUnitName(), "feet");
}

// The stored temperature is the decimal number its text begins with, whatever follows; a text
// that begins with no decimal number is 0 degrees.
TEST(DelayUnits, TheStoredTemperatureIsTheDecimalNumberItsTextBeginsWith)
{
    ProfileScope scope;
    const struct
    {
        const char* stored;
        double celsius;
    } cases[] = {
        {"21.500000", 21.5}, {" 22.5 C", 22.5}, {"\t19.25", 19.25}, {"1e1", 10.0},
        {".5", 0.5},         {"0x1A", 0.0},     {"21,5", 21.0},      {"\n30", 0.0},
    };
    // Leading spaces and tabs are skipped but a newline is not. Reading stops at the first
    // character that cannot continue a decimal number, so "0x1A" stops after the 0 and "21,5"
    // after the 21.
    for (const auto& c : cases) {
        scope.profile.WriteString("Settings", "Delay-Temperature2", c.stored);
        EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), c.celsius) << c.stored;
    }
}

TEST_F(DelayFixture, OptionsShowFahrenheitAndStoreCentigrade)
{
    DelayUnits::Options shown = DelayUnits::LoadOptions();
    EXPECT_EQ(shown.unit, 0);
    EXPECT_EQ(shown.scale, 0);
    EXPECT_DOUBLE_EQ(shown.temperature, 21.0);
    // Fahrenheit 77 is stored as (77 - 32) * 5 / 9 = 25 Celsius, written with six decimals. It is
    // shown again as 77 when read back with scale 1.
    delay.ApplyOptions({2, 1, 77.0});
    EXPECT_EQ(profile.profile.GetString("Settings", "Delay-Temperature2", ""), "25.000000");
    EXPECT_EQ(profile.profile.GetInt("Settings", "Delay-CorF", -1), 0);
    EXPECT_EQ(DelayUnits::GetUnitName(), "feet");
    shown = DelayUnits::LoadOptions();
    EXPECT_EQ(shown.scale, 1);
    EXPECT_NEAR(shown.temperature, 77.0, 1e-9);
    EXPECT_TRUE(ViewGot({UM_DELAYCHANGED, 0, 0}));
}

TEST_F(DelayFixture, ConfigurationFindsPresentAndForeignRecords)
{
    // The unit has 8 outputs, and configuration marks each one present whose record holds a delay.
    EXPECT_EQ(delay.GetOutputCount(), 8);
    EXPECT_TRUE(delay.IsChannelPresent(0));
    // Clearing word1 of output 3's record in memory 0 makes the next Configure treat that output
    // as absent.
    Store().MemoryRecord(0, L::Delay(3)).word1 = 0; // no delay in this memory
    delay.Configure(0);
    EXPECT_FALSE(delay.IsChannelPresent(3));
}

TEST_F(DelayFixture, SetDelayClampsToTheGroupRangeAndCopiesToTheLinkedPartner)
{
    LinkOutputPair(2);
    // 40000 is above the 32767 ceiling and is clamped to it. The linked partner, output 3, gets
    // the same word.
    delay.SetDelay(2, 40000);
    EXPECT_EQ(delay.GetDelay(2, -1), 32767);
    EXPECT_EQ(Value(L::Delay(3)), Value(L::Delay(2)));
    EXPECT_EQ(UndoSteps(), 1);
    // Setting the value that is already stored records no second undo step.
    delay.SetDelay(2, 32767);
    EXPECT_EQ(UndoSteps(), 1);

    // A keep-offset group spanning 100 .. 30000 samples.
    for (int j : {4, 5})
        Store().MemoryRecord(-1, L::Delay(j)).word1 |= 0x0300;
    // The delay sits in the high 16 bits of the record, so 100 << 16 is a delay of 100 samples.
    SetValue(L::Delay(4), 100u << 16);
    SetValue(L::Delay(5), 30000u << 16);
    int min = 32767, max = 0;
    delay.GetGroupRange(3, &min, &max);
    EXPECT_EQ(min, 100);
    EXPECT_EQ(max, 30000);
    // With a keep-offset span of 100 .. 30000, output 4 (the lowest) may rise by at most 32767 -
    // 30000 = 2767. Its maximum becomes 100 + 2767 = 2867, which keeps output 5 at or below 32767.
    delay.SetGroupRange(3, min, max);
    EXPECT_EQ(delay.GetMinDelay(4), 0);
    EXPECT_EQ(delay.GetMaxDelay(4), 100 + 2767);
    // 5000 exceeds the 2867 maximum that SetGroupRange gave, so it is clamped to that.
    delay.SetDelay(4, 5000);
    EXPECT_EQ(delay.GetDelay(4, -1), 2867);
}

TEST_F(DelayFixture, ALinkedRecordSendsItsStepAndForgetsIt)
{
    Store().MemoryRecord(-1, L::Delay(1)).attr |= PRA_LINKED;
    // The delay is in the high half. The 0x0100 bits in the low half are expected to survive the
    // edit unchanged.
    SetValue(L::Delay(1), (200u << 16) | 0x0100);
    delay.SetDelay(1, 210);
    EXPECT_EQ(Value(L::Delay(1)), (210u << 16) | 0x0100);
}

TEST_F(DelayFixture, AKeepOffsetGroupMovesEveryMemberByTheWholeChange)
{
    // Outputs 4 and 5 keep their offset in group 3; the step byte carries at most 127 samples.
    for (int j : {4, 5}) {
        Store().MemoryRecord(-1, L::Delay(j)).word1 |= 0x0300;
        Store().MemoryRecord(-1, L::Delay(j)).attr |= PRA_LINKED;
    }
    SetValue(L::Delay(4), 1000u << 16);
    SetValue(L::Delay(5), 3000u << 16);
    struct Move { int to; int other; };
    // Output 5 must stay 2000 samples above output 4 for every move: +200 and -301 exceed the 127
    // a step byte holds, +1 is the smallest move, and +4100 is large.
    for (const Move& m : {Move{1200, 3200}, Move{1201, 3201}, Move{900, 2900}, Move{5000, 7000}}) {
        delay.SetDelay(4, m.to);
        EXPECT_EQ(Value(L::Delay(4)), static_cast<DWORD>(m.to) << 16) << m.to;
        EXPECT_EQ(Value(L::Delay(5)), static_cast<DWORD>(m.other) << 16) << m.to;
    }
}

TEST_F(DelayFixture, AGroupGivenByAnotherTypeGoesThroughTheBlockPath)
{
    // Output 2's record carries a per-output type: a group given by that type goes in through the
    // block path, where the store counts no records above type 28, so no record takes it.
    const int record = L::Delay(2);
    // Replaces the low six bits of word1 with type 33 and keeps the rest, then reconfigures so the
    // block reads the new type.
    Store().MemoryRecord(0, record).word1 = (Store().MemoryRecord(0, record).word1 & ~0x3Fu) | (31 + 2);
    delay.Configure(0);
    delay.SetDelay(2, 480);
    EXPECT_EQ(delay.GetDelay(2, -1), 480);
    EXPECT_EQ(delay.GetMaxDelay(2), 32767);
    // Type 33 is above the 28 the store counts, so the element stays in group 0. The following
    // undo leaves both the group and the 480-sample delay as they are.
    delay.SetElementGroup(2, 31 + 2, 4, FALSE);
    EXPECT_EQ(delay.GetGroup(2), 0);
    Undo(&delay);
    EXPECT_EQ(delay.GetGroup(2), 0);
    EXPECT_EQ(delay.GetDelay(2, -1), 480);

    // The delay's own type goes through the delay column, which tells its pages.
    delay.SetElementGroup(3, ET_DELAY, 4, FALSE);
    // A group set by the delay's own type reaches the view as a values-changed message for output
    // 3.
    EXPECT_TRUE(ViewGot({UM_VALUESCHANGED, 3, 0}));
}

TEST_F(DelayFixture, UndoReplaysDelayAndOnSwitch)
{
    // Two steps are recorded, the delay first and the on switch second, so undo takes back the
    // switch first.
    delay.SetDelay(6, 480);
    delay.SetDelayOn(6, 1);
    Undo(&delay);
    EXPECT_EQ(delay.GetDelayOn(6, -1), 0);
    EXPECT_EQ(delay.GetDelay(6, -1), 480);
    Undo(&delay);
    EXPECT_EQ(delay.GetDelay(6, -1), 0);
    // The restored-block message packs 10, the type that ResetElement is given in the next test,
    // into the high half and output 6 into the low half.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, (10 << 16) | 6}));
    Redo(&delay);
    EXPECT_EQ(delay.GetDelay(6, -1), 480);
}

TEST_F(DelayFixture, ResetOfALinkedOutputResetsBothAndIsUndone)
{
    LinkOutputPair(0);
    delay.SetDelay(0, 960);
    delay.SetDelayOn(0, 1);
    // After the delay edit and the on edit, the reset is a third step. It clears everything above
    // the low byte of both linked records, and one undo brings back delay and switch together.
    delay.ResetElement(0, 10);
    EXPECT_EQ(UndoSteps(), 3);
    EXPECT_EQ(Value(L::Delay(0)) >> 8, 0u);
    EXPECT_EQ(Value(L::Delay(1)) >> 8, 0u);
    Undo(&delay);
    EXPECT_EQ(delay.GetDelay(0, -1), 960);
    EXPECT_EQ(delay.GetDelayOn(0, -1), 1);
}

TEST_F(DelayFixture, PrintsHeaderAndRowsInTheDistanceUnit)
{
    // Unit 1 shows distance in inches, and the header names that unit.
    profile.profile.WriteInt("Settings", "Delay-Unit", 1);
    delay.SetDelay(0, 48);
    delay.SetDelayOn(0, 1);
    CPageWriter& w = Writer();
    delay.PrintHeader(&w);
    w.NewLines(1);
    // Output 0 holds 48 samples, which shows as 1.000 ms and 13.6 inches, with On.
    delay.PrintRow(&w, 0, -1);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"", 5, 15}, {"Delay (ms)", 6, 14}, {"Delay (inches)", 7, 14},
                                                     {"On/Off", 4, 14}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"Output 1", 5, 15}, {"  1.000", 6, 14}, {"   13.6", 7, 14},
                                                     {"On", 4, 14}}));
    // Output 8 is past the 8 outputs (0 .. 7), so its time shows as dashes.
    EXPECT_EQ(delay.GetTimeText(8, -1), "-----");
}

namespace {

struct ShortDelayFixture : DelayFixture
{
    // The alignment block shares the fixture's store and view with the output delay block, so
    // edits through either show through the other.
    ShortDelayFixture() : alignment(&Store(), 0) { alignment.AddView(&view); }
    // Combines ways outputs from head: the head's link byte is 1, the members' 2; each member
    // gave two filter bands to the crossover.
    void Combine(int head, int ways)
    {
        // Writes the crossover head record of each output in the run: 0x100 in the low half marks
        // the head and 0x200 a member.
        for (int k = 0; k < ways; ++k)
            SetValue(L::XoverHead(head + k), 0x01010000u | (k == 0 ? 0x100u : 0x200u));
    }
    CShortDelayMan alignment;
};

} // namespace

TEST_F(ShortDelayFixture, AThreeWayGroupHasThreeChannelsAndAnAbsentFourth)
{
    Combine(2, 3);
    alignment.Configure(2, 0);
    // Combining outputs 2, 3 and 4 gives three channels that map in order to their delay records.
    // Channel 3 has no output behind it, and the record of output 3 is found as channel 1.
    EXPECT_EQ(alignment.GetChannelCount(), 3);
    EXPECT_EQ(alignment.GetRecord(0), L::Delay(2));
    EXPECT_EQ(alignment.GetRecord(2), L::Delay(4));
    EXPECT_FALSE(alignment.IsChannelPresent(3));
    EXPECT_EQ(alignment.FindChannel(L::Delay(3)), 1);
}

TEST_F(ShortDelayFixture, StepsOfItsOwn)
{
    struct Case { int index; int samples; };
    // The alignment block's step table runs 1, 48, 96 and 240 samples for indices 0 to 3.
    for (const Case& c : {Case{0, 1}, Case{1, 48}, Case{2, 96}, Case{3, 240}}) {
        CShortDelayMan::Steps().SetIndex(c.index);
        EXPECT_EQ(CShortDelayMan::Steps().GetSamples(), c.samples);
    }
    CShortDelayMan::Steps().SetIndex(0);
    // Setting the alignment index to 0 leaves the output delay block's own index at 1, so the two
    // tables are separate.
    EXPECT_EQ(CDelayMan::Steps().GetIndex(), 1);
}

TEST_F(ShortDelayFixture, EditsTheOutputDelayAndUndoRestoresDelayAndOnTogether)
{
    Combine(2, 3);
    alignment.Configure(2, 0);
    alignment.SetDelay(1, 96);
    // Channel 1 of the group starting at output 2 is output 3, and its delay record is the one the
    // output delay block reads.
    EXPECT_EQ(delay.GetDelay(3, -1), 96); // the output delay block sees the same record
    alignment.SetDelayOn(1, 1);
    EXPECT_EQ(UndoSteps(), 2);
    // The switch is already on, so the second set adds no step and the count stays 2.
    alignment.SetDelayOn(1, 1);
    EXPECT_EQ(UndoSteps(), 2);
    // The newest step has type 23 and kind 1.
    EXPECT_EQ(unit.document.undo.GetNewestStep()->GetType(), 21 + 2);
    EXPECT_EQ(unit.document.undo.GetNewestStep()->GetKind(), 1);
    Undo(&alignment);
    Undo(&alignment);
    EXPECT_EQ(Value(L::Delay(3)), 0u);
    // The restored block is the crossover element of the output whose delay changed.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, ((3 + 21) << 16) | 3}));
}

TEST_F(ShortDelayFixture, AligningOneDriverSendsItsOwnRecordAloneWithoutAStepByte)
{
    // A 2-way group on the stereo-linked pair (2, 3); output 2 keeps its offset in a link group
    // of its own, so the delay block would send its change as steps.
    Combine(2, 2);
    alignment.Configure(2, 0);
    LinkOutputPair(2);
    Store().MemoryRecord(-1, L::Delay(2)).word1 |= 0x0500;
    Store().MemoryRecord(-1, L::Delay(2)).attr |= PRA_LINKED;
    SetValue(L::Delay(2), (100u << 16) | 0x0100u);
    SetValue(L::Delay(3), 700u << 16);
    ClearSendFlags();

    // The log records what the edits send, and the send flags were cleared just before, so only
    // these two edits appear in it.
    OnlineLog log(*this);
    alignment.SetDelay(0, 400);
    alignment.SetDelayOn(0, 0);
    using Sent = OnlineLog::Exchange;
    ASSERT_EQ(log.exchanges.size(), 2u);
    // Each exchange carries only output 2's record, with the delay in the high half, even though
    // output 2 is stereo-linked to output 3 and sits in a keep-offset group.
    EXPECT_EQ(log.exchanges[0], (Sent{{L::Delay(2), (400u << 16) | 0x0100u}}));
    EXPECT_EQ(log.exchanges[1], (Sent{{L::Delay(2), 400u << 16}}));
    // The linked partner keeps its 700-sample delay, since the alignment edit is not copied to it.
    EXPECT_EQ(Value(L::Delay(3)), 700u << 16);
}

TEST_F(ShortDelayFixture, AMemberTheCrossoverDidNotTakeHasNoRecordToTouch)
{
    Combine(0, 2);
    // Overwriting output 1's head record removes the link value, so the group's second way has no
    // delay record.
    SetValue(L::XoverHead(1), 0x200); // output 1 keeps all its bands
    alignment.Configure(0, 0);
    // A channel without a record reads -1, and edits to it change no word and record no step.
    EXPECT_EQ(alignment.GetRecord(1), -1);
    const DWORD before = Value(L::Delay(1));
    alignment.SetDelay(1, 500);
    EXPECT_EQ(Value(L::Delay(1)), before);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ShortDelayFixture, PrintsHeaderAndTheRowOfAnOutput)
{
    Combine(2, 2);
    alignment.Configure(2, 0);
    alignment.SetDelay(1, 480);
    CPageWriter& w = Writer();
    alignment.PrintHeader(&w);
    // The row is chosen by output number, 3, which is the group's second way. Its 480 samples show
    // as 480 / 48 = 10.000 ms.
    alignment.PrintRow(&w, 3, -1);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Delay (ms)", 5, 15}, {"Delay (meters)", 6, 14}, {"On/Off", 3, 14}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{" 10.000", 5, 14}, {"  3.443", 6, 14}, {"Off", 3, 14}}));
}

TEST_F(ShortDelayFixture, BothDelayBlocksAnswerThePlugInInterfaceByOutput)
{
    Combine(2, 2);
    alignment.Configure(2, 0);
    profile.profile.WriteInt("Settings", "Delay-Unit", 2);
    delay.SetDelay(3, 48);
    std::string text;
    // Both interfaces take an output number and return 0 on success. Output 3 is the same record
    // for both blocks, so both read 48 samples as 1.000 ms, whatever the distance unit is.
    EXPECT_EQ(delay.GetDelayInfo()->GetTimeText(3, -1, &text), 0);
    EXPECT_EQ(text, "  1.000");
    EXPECT_EQ(alignment.GetDelayInfo()->GetTimeText(3, -1, &text), 0);
    EXPECT_EQ(text, "  1.000") << "output 3 is the group's second way";
    EXPECT_EQ(alignment.GetDelayInfo()->GetUnitText(&text), 0);
    EXPECT_EQ(text, "feet");
}
