/*
 * Checks pair linking, fader groups, element groups and matrix queries of the CDev0853 unit
 * through the Unit0853Test fixture, which supplies the unit, its document with undo and redo lists
 * and a message log, and accessors for records. Each test writes records directly with Rec or
 * Store, calls one link, merge, split or query method, and then checks record values and the
 * messages posted. The undo tests also replay the step and use Snapshot and Differences to show
 * that no record is left changed. Layout0853 gives the record indices per channel, and Route
 * builds the per-channel bit that group masks and matrix rows carry in their upper half.
 */
#include "CWndMan.h"
#include "UserMessages.h"
#include "Unit0853Fixture.h"

using L = Layout0853;

namespace {
// Bit for channel n in the upper half of a mask word; for example Route(4) is 1 << 20, or
// 0x00100000, so a group holding channels 2 and 3 reads 0xC after a shift right by 16.
constexpr DWORD Route(int output) { return DWORD{1} << (16 + output); }
}

// Adds MarkInput to the shared fixture so link tests can tell a copied value from one that was
// already there.
class Pairs0853Test : public Unit0853Test
{
protected:
    // Gives input 2 settings of its own in every block, so a copy can be seen.
    void MarkInput(int c)
    {
        // Each of the five trim lines gets its own value, 0x100 to 0x104, so a copy into the wrong
        // line would show up.
        for (int line = 0; line < 5; ++line)
            Rec(L::Trim(c, line)).value = 0x100 + line;
        // Each block gets marker words with its own high half, so a value found in the partner can
        // be traced back to its source block.
        Store().SetParamWords(L::Hpf(c), 2, 0xAAAA0001, 0xAAAA0002, 0, 0, 0);
        Store().SetParamWords(L::Peq(c, 0), 3, 0xBBBB0001, 0xBBBB0002, 0xBBBB0003, 0, 0);
        Store().SetParamWords(L::Peq(c, 1), 3, 0xCCCC0001, 0xCCCC0002, 0xCCCC0003, 0, 0);
        Store().SetParamWords(L::InComp(c), 3, 0xDDDD0001, 0xDDDD0002, 0xDDDD0003, 0, 0);
        Store().SetParamWords(L::Gate(c), 4, 1, 2, 3, 4, 0);
        Store().SetParamWords(L::GateMode(c), 2, 5, 6, 0, 0, 0);
        Store().SetParamWords(L::GateDucker(c), 2, 7, 8, 0, 0, 0);
        // Fader level, fader word and group trim also get distinct values, since linking copies
        // these as well.
        Rec(L::InFaderLevel(c)).value = 0x00640000;
        Rec(L::InFaderWord(c)).value = 0x01230000;
        Rec(L::InFaderTrim(c)).value = 0x000A0000;
    }
};

// Linking is asked for through the odd channel 3, yet input 2 is the source: its values appear in
// input 3, not the other way round.
TEST_F(Pairs0853Test, LinkingAnInputPairCopiesTheEvenChannel)
{
    MarkInput(2);
    // Taken before linking so the loop below can list every record that the link touched.
    const auto before = Snapshot();
    unit->LinkPair(3, ET_INPUT_FADER);
    EXPECT_EQ(Value(730), 0x01000000u);
    // One fader link also reports the trim and gate of the pair as linked, whichever channel is
    // asked.
    EXPECT_TRUE(unit->IsPairLinked(2, ET_TRIM));
    EXPECT_TRUE(unit->IsPairLinked(3, ET_GATE));
    // Each entry is (partner record, source record), covering the first and last trim lines and
    // chosen words of each block.
    const std::pair<int, int> copies[] = {
        {L::Trim(3, 0), L::Trim(2, 0)}, {L::Trim(3, 4), L::Trim(2, 4)}, {L::Hpf(3) + 1, L::Hpf(2) + 1},
        {L::Peq(3, 0) + 2, L::Peq(2, 0) + 2}, {L::Peq(3, 1), L::Peq(2, 1)}, {L::InComp(3) + 1, L::InComp(2) + 1},
        {L::Gate(3) + 3, L::Gate(2) + 3}, {L::GateMode(3) + 1, L::GateMode(2) + 1},
        {L::GateDucker(3), L::GateDucker(2)}, {L::InFaderLevel(3), L::InFaderLevel(2)},
        {L::InFaderWord(3), L::InFaderWord(2)}, {L::InFaderTrim(3), L::InFaderTrim(2)}};
    for (const auto& [dst, src] : copies)
        EXPECT_EQ(Value(dst), Value(src)) << "record " << dst;
    // Input 2 itself keeps everything but its fader-group mask.
    for (int index : Differences(before, Snapshot())) {
        // The changes allowed are record 730, both group masks, the copied blocks of input 3 and
        // its two card words; any other change, such as to input 2's own settings, fails the test.
        const bool partnerSide = index == 730 || index == L::InFaderGroup(2)
            || (index >= L::Trim(3) && index < L::Trim(4)) || index == L::Hpf(3) || index == L::Hpf(3) + 1
            || (index >= L::Peq(3, 0) && index < L::Peq(4, 0)) || (index >= L::InComp(3) && index < L::InComp(4))
            || (index >= L::Gate(3) && index < L::Gate(4)) || index == L::GateMode(3) || index == L::GateMode(3) + 1
            || index == L::GateDucker(3) || index == L::GateDucker(3) + 1 || index == L::InFaderLevel(3)
            || index == L::InFaderWord(3) || index == L::InFaderTrim(3) || index == L::InFaderGroup(3)
            || index == L::CardWord1(3) || index == L::CardWord2(3);
        EXPECT_TRUE(partnerSide) << "record " << index << " changed";
    }
    // 0xC is bits 2 and 3, so both channels share a mask that holds just the pair.
    EXPECT_EQ(Value(L::InFaderGroup(2)) >> 16, 0xCu);
    EXPECT_EQ(Value(L::InFaderGroup(3)) >> 16, 0xCu);
    // Both group masks change, but only one UM_GROUPCHANGED is posted.
    EXPECT_EQ(doc.CountMessages(UM_GROUPCHANGED), 1);
}

TEST_F(Pairs0853Test, LinkingSpreadsTheRoutingOverBothPairs)
{
    // Output pair (4, 5) is linked first, so an input route to output 4 can spread to output 5.
    unit->LinkPair(4, ET_OUTPUT_FADER);
    // Row 2 routes to output 4 and row 3 to output 0; the other bits, 0x0100000A, are kept as
    // written and only the Route bits are checked.
    Rec(L::MatrixRoute(2)).value = 0x0100000A | Route(4);
    Rec(L::MatrixRoute(3)).value = 0x0100000A | Route(0);
    Rec(L::Crosspoint(2, 4)).value = 0x00420000;
    // Linking inputs (2, 3) merges the routes over both linked pairs, so each row now routes to
    // outputs 4 and 5.
    unit->LinkPair(2, ET_INPUT_FADER);
    for (int row : {2, 3}) {
        EXPECT_TRUE(Value(L::MatrixRoute(row)) & Route(4)) << row;
        EXPECT_TRUE(Value(L::MatrixRoute(row)) & Route(5)) << row;
    }
    EXPECT_TRUE(Value(L::MatrixRoute(3)) & Route(0)); // output pair (0, 1) is not linked
    // The level set at crosspoint (2, 4) lands on the other three corners of the 2x2 block.
    for (auto [r, j] : {std::pair{2, 5}, {3, 4}, {3, 5}})
        EXPECT_EQ(Value(L::Crosspoint(r, j)), 0x00420000u) << r << "," << j;
    // Only the copied corners count as linked; the source corner (2, 4), unlinked output 1 and row
    // 12, which has no partner, do not.
    EXPECT_TRUE(unit->IsLinkedCrosspoint(2, 5));
    EXPECT_TRUE(unit->IsLinkedCrosspoint(3, 4));
    EXPECT_FALSE(unit->IsLinkedCrosspoint(2, 4));
    EXPECT_FALSE(unit->IsLinkedCrosspoint(2, 1));
    EXPECT_FALSE(unit->IsLinkedCrosspoint(12, 5));

    // After unlinking, each row keeps only the output of its own parity: row 2 keeps 4 and row 3
    // keeps 5, so neither keeps both.
    unit->UnlinkPair(2, ET_INPUT_FADER);
    EXPECT_TRUE(Value(L::MatrixRoute(2)) & Route(4));
    EXPECT_FALSE(Value(L::MatrixRoute(2)) & Route(5));
    EXPECT_TRUE(Value(L::MatrixRoute(3)) & Route(5));
    EXPECT_FALSE(Value(L::MatrixRoute(3)) & Route(4));
    EXPECT_EQ(Value(731), 0u);
}

TEST_F(Pairs0853Test, UndoOfALinkRestoresEveryRecord)
{
    // Input 6 carries marker values, so the copy into input 7 is part of the change that must be
    // undone.
    MarkInput(6);
    unit->LinkPair(0, ET_OUTPUT_FADER);
    // Input 7 starts in a group with input 9, which must give up its group trim when 7 leaves.
    Rec(L::InFaderGroup(7)).value = Route(7) | Route(9);
    Rec(L::InFaderGroup(9)).value = Route(7) | Route(9);
    Rec(L::InFaderTrim(9)).value = 0x00140000;
    Rec(L::InFaderLevel(9)).value = 0x00100000;
    Rec(L::MatrixRoute(6)).value |= Route(0);
    // Clearing the undo list first makes the link the only step, so a single replay must undo all
    // of it.
    doc.undo.RemoveAll();
    const auto before = Snapshot();

    unit->LinkPair(6, ET_INPUT_FADER);
    const auto after = Snapshot();
    // 0x200 is bit 9 alone.
    EXPECT_EQ(Value(L::InFaderGroup(9)) >> 16, 0x200u); // alone again
    // When 7 leaves, input 9's group trim is folded into its level: 0x00100000 + 0x00140000 =
    // 0x00240000, and the trim returns to zero.
    EXPECT_EQ(Value(L::InFaderLevel(9)), 0x00240000u);
    EXPECT_EQ(Value(L::InFaderTrim(9)), 0u);
    ASSERT_EQ(doc.undo.GetStepCount(), 1);

    // Replaying the one undo step into the redo list must leave no record differing from before,
    // and replaying it back must give the linked state again, folded trim included.
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
    doc.redo.Replay(&doc.undo);
    EXPECT_EQ(Differences(after, Snapshot()), std::vector<int>{});
}

TEST_F(Pairs0853Test, UndoOfAnUnlinkRestoresEveryRecord)
{
    unit->LinkPair(2, ET_OUTPUT_FADER);
    unit->LinkPair(0, ET_INPUT_FADER);
    Rec(L::OutFaderTrim(2)).value = 0xFFF60000; // -1.0 dB group trim
    doc.undo.RemoveAll();
    const auto before = Snapshot();
    // Unlinking through odd output 3 still splits pair (2, 3); output 2 is left alone in its group
    // (0x04, bit 2), and the upper half of its level now holds the trim's 0xFFF6.
    unit->UnlinkPair(3, ET_OUTPUT_FADER);
    EXPECT_EQ(Value(L::OutFaderGroup(2)) >> 16, 0x04u);
    EXPECT_EQ(Value(L::OutFaderLevel(2)) >> 16, 0xFFF6u);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
}

TEST_F(Pairs0853Test, OutputPairCopiesFiltersDynamicsAndDelay)
{
    // Marker values go into band 5 of output 4's filter and into its compressor, delay and fader
    // level, and linking (4, 5) must copy all of them to output 5.
    Store().SetParamWords(L::FilterBand(4, 5), 3, 0x45000000, 9, 8, 0, 0);
    Store().SetParamWords(L::OutComp(4), 3, 1, 2, 3, 0, 0);
    Rec(L::Delay(4)).value = 480;
    Rec(L::OutFaderLevel(4)).value = 0xFF9C0000;
    ParamRecord r = Rec(L::OutComp(4));
    // Bits 6 and 7 of word1 hold the protect level, so 2 << 6 gives level 2, which is expected to
    // be copied with the compressor.
    r.word1 |= 2 << 6; // Mid on output 4's compressor
    Store().SetParamRecord(L::OutComp(4), r);
    unit->LinkPair(4, ET_OUTPUT_FADER);
    EXPECT_EQ(Value(L::FilterBand(5, 5) + 1), 9u);
    EXPECT_EQ(Value(L::OutComp(5) + 2), 3u);
    EXPECT_EQ(Value(L::Delay(5)), 480u);
    EXPECT_EQ(Value(L::OutFaderLevel(5)), 0xFF9C0000u);
    EXPECT_EQ(unit->GetElementProtectLevel(5, ET_OUTPUT_COMP), 2);
    EXPECT_EQ(Value(L::OutputPairLink(5)), 0x01000000u);
}

TEST_F(Pairs0853Test, PairQueries)
{
    // 6 and 7 are partners in both directions; channel 12 has no partner and gives -1.
    EXPECT_EQ(CDev0853::GetPairPartner(6), 7);
    EXPECT_EQ(CDev0853::GetPairPartner(7), 6);
    EXPECT_EQ(CDev0853::GetPairPartner(12), -1);
    // The link record is looked up from the channel and the block type; delay on channel 8 gives
    // 0.
    EXPECT_EQ(CDev0853::GetPairLinkRecord(11, ET_TRIM), 734);
    EXPECT_EQ(CDev0853::GetPairLinkRecord(7, ET_DELAY), 738);
    EXPECT_EQ(CDev0853::GetPairLinkRecord(8, ET_DELAY), 0);
    EXPECT_TRUE(unit->CanLinkPair(4, ET_OUTPUT_FADER));
    Rec(L::XoverHead(5)).value = 0x01000200; // output 5 borrows a band for its slope
    // The crossover borrow on output 5 blocks the output fader link, but not the trim link on the
    // same channel numbers.
    EXPECT_FALSE(unit->CanLinkPair(4, ET_OUTPUT_FADER));
    EXPECT_TRUE(unit->CanLinkPair(4, ET_TRIM));
    unit->LinkPair(4, ET_TRIM);
    // Once the trim link is made, input pair (4, 5) cannot be linked again through its gate.
    EXPECT_FALSE(unit->CanLinkPair(5, ET_GATE));
    EXPECT_FALSE(unit->IsPairLinked(4, ET_MATRIX));
    // Input 5 now counts as linked, while output 5 is still on its own.
    EXPECT_FALSE(unit->IsChannelUnlinked(5, ET_INPUT_FADER));
    EXPECT_TRUE(unit->IsChannelUnlinked(5, ET_OUTPUT_FADER));
}

TEST_F(Pairs0853Test, FaderGroupMergeTakesThePartnerOutOfItsOldGroup)
{
    // Outputs 1, 5 and 6 form a group; linking (0, 1) moves 1 into 0's group and leaves 5
    // and 6 together.
    const DWORD old = Route(1) | Route(5) | Route(6);
    for (int n : {1, 5, 6})
        Rec(L::OutFaderGroup(n)).value = old;
    unit->MergePairFaderGroups(0, ET_OUTPUT_FADER);
    // A count of 2 is outputs 0 and 1 together; IsInFaderGroup is false for a channel asked about
    // itself, as (5, 5) shows.
    EXPECT_EQ(unit->GetFaderGroupCount(0, ET_OUTPUT_FADER), 2);
    EXPECT_TRUE(unit->IsInFaderGroup(0, 1, ET_OUTPUT_FADER));
    EXPECT_TRUE(unit->IsInFaderGroup(1, 0, ET_OUTPUT_FADER));
    EXPECT_FALSE(unit->IsInFaderGroup(5, 1, ET_OUTPUT_FADER));
    EXPECT_TRUE(unit->IsInFaderGroup(5, 6, ET_OUTPUT_FADER));
    EXPECT_FALSE(unit->IsInFaderGroup(5, 5, ET_OUTPUT_FADER));
    // A block type without fader groups gives a count of 0.
    EXPECT_EQ(unit->GetFaderGroupCount(0, ET_MATRIX), 0);

    // Merging into a larger group spreads the mask to every member.
    Rec(L::InFaderGroup(4)).value = Route(4) | Route(8);
    Rec(L::InFaderGroup(8)).value = Route(4) | Route(8);
    // Input 5 joins the group of its partner 4, so inputs 4, 5 and 8 all end with 0x130, which is
    // bits 4, 5 and 8.
    unit->MergePairFaderGroups(5, ET_INPUT_FADER);
    for (int n : {4, 5, 8})
        EXPECT_EQ(Value(L::InFaderGroup(n)) >> 16, 0x130u) << n;
    unit->SplitPairFaderGroups(4, ET_INPUT_FADER); // three channels: stays whole
    EXPECT_EQ(Value(L::InFaderGroup(4)) >> 16, 0x130u);
}

// Unlinking splits the even channel's group of two, whoever its second member is: both
// channels of the pair keep level plus group trim as their level.
TEST_F(Pairs0853Test, UnlinkFoldsTheGroupTrimsOfAGroupOfTwo)
{
    // The pair link is written straight into the record, and output 2 shares its group with output
    // 5 rather than with its partner 3.
    Rec(L::OutputPairLink(2)).value = 0x01000000;
    Rec(L::OutFaderGroup(2)).value = Route(2) | Route(5);
    Rec(L::OutFaderGroup(5)).value = Route(2) | Route(5);
    Rec(L::OutFaderLevel(2)).value = 0x00100000;
    Rec(L::OutFaderTrim(2)).value = 0x00050000;
    Rec(L::OutFaderLevel(3)).value = 0x00200000;
    Rec(L::OutFaderTrim(3)).value = 0x00030000;
    // Each side folds its own trim: 0x00100000 + 0x00050000 = 0x00150000 for output 2 and
    // 0x00200000 + 0x00030000 = 0x00230000 for output 3, with both trims cleared, while the group
    // of 2 and 5 stays.
    unit->UnlinkPair(2, ET_OUTPUT_FADER);
    EXPECT_EQ(Value(L::OutFaderLevel(2)), 0x00150000u);
    EXPECT_EQ(Value(L::OutFaderTrim(2)), 0u);
    EXPECT_EQ(Value(L::OutFaderLevel(3)), 0x00230000u);
    EXPECT_EQ(Value(L::OutFaderTrim(3)), 0u);
    EXPECT_TRUE(unit->IsInFaderGroup(2, 5, ET_OUTPUT_FADER));
}

TEST_F(Pairs0853Test, ElementGroupsAndTheirText)
{
    // The group number sits in word1 from bit 8 up, so 12 << 8 puts the delay of channel 2 in
    // group 12; PRA_LINKED picks the suffix of the text.
    ParamRecord r = Rec(L::Delay(2));
    r.word1 |= 12 << 8;
    r.attr |= PRA_LINKED;
    Rec(L::Delay(2)) = r;
    EXPECT_EQ(unit->GetElementGroup(2, ET_DELAY), 12);
    EXPECT_EQ(unit->GetElementGroupText(2, ET_DELAY), "12(K)");
    Rec(L::Delay(2)).attr &= static_cast<BYTE>(~PRA_LINKED);
    // The suffix is K while PRA_LINKED is set and S once it is cleared; a channel in no group gets
    // empty text.
    EXPECT_EQ(unit->GetElementGroupText(2, ET_DELAY), "12(S)");
    EXPECT_EQ(unit->GetElementGroupText(3, ET_DELAY), "");
    // Group 1 is still free; group 12 exists but is no longer linked, so its flag is 0, and unused
    // group 13 gives -1.
    EXPECT_EQ(unit->GetFreeGroupNumber(), 1);
    EXPECT_EQ(unit->GetGroupLinkFlag(12), 0);
    EXPECT_EQ(unit->GetGroupLinkFlag(13), -1);
}

TEST_F(Pairs0853Test, MatrixQueries)
{
    // 0xFFF has one bit for each of the 12 inputs.
    EXPECT_EQ(unit->GetSpecialRowInputs(3, -1), 0xFFF);
    EXPECT_EQ(unit->GetMatrixPoint(12, 8, -1), 0);
    EXPECT_EQ(unit->GetMatrixPoint(0, 8, -1), 1);
    EXPECT_EQ(unit->GetMatrixPoint(12, 7, -1), 1);
    EXPECT_EQ(unit->GetMatrixPoint(0, 9, -1), 0);
    EXPECT_EQ(unit->GetMatrixColumn(2, -1), -1);
    EXPECT_FALSE(unit->HasSeveralInputs(2, -1)); // only the mic bus row
    Rec(L::MatrixRoute(5)).value |= Route(2);
    // After row 5 routes to output 2, the column mask for output 2 is 1 << 5, and with the mic bus
    // row it now has several inputs.
    EXPECT_EQ(unit->GetMatrixColumn(2, -1), 1 << 5);
    EXPECT_TRUE(unit->HasSeveralInputs(2, -1));
    Rec(L::MatrixRoute(12)).value &= ~Route(2);
    // After row 12 drops output 2, the special row query gives -1 and output 2 no longer has
    // several inputs.
    EXPECT_EQ(unit->GetSpecialRowInputs(2, -1), -1);
    EXPECT_FALSE(unit->HasSeveralInputs(2, -1));
}

namespace {

// Manager that records each SetElementGroup call it receives instead of acting on it.
class GroupingManager : public CWndMan
{
public:
    GroupingManager() : CWndMan(nullptr) {}
    void SetElementGroup(int index, int type, int group, BOOL linked) override
    {
        calls.push_back({index, type, group, linked});
    }
    struct Call { int index, type, group, linked; };
    std::vector<Call> calls;
};

} // namespace

TEST_F(Pairs0853Test, SetElementGroupGoesThroughTheBlockManager)
{
    unit->SetElementGroup(3, ET_GATE, 5, TRUE); // no manager: nothing at all
    EXPECT_EQ(doc.CountMessages(UM_LINKCHANGED), 0);
    auto* manager = new GroupingManager;
    // Once registered for gate blocks, the same call reaches this manager once and posts one
    // UM_LINKCHANGED.
    unit->AdoptManager(CDev0853::MLK_GATE, 0, 0, manager);
    unit->SetElementGroup(3, ET_GATE, 5, TRUE);
    ASSERT_EQ(manager->calls.size(), 1u);
    EXPECT_EQ(manager->calls[0].group, 5);
    EXPECT_EQ(doc.CountMessages(UM_LINKCHANGED), 1);
}

namespace {

// Manager that answers every range query with -10 to 6 and keeps the group it was asked about and
// the last range set.
class RangeManager : public CWndMan
{
public:
    RangeManager() : CWndMan(nullptr) {}
    void GetGroupRange(int group, int* min, int* max) override
    {
        asked = group;
        *min = -10;
        *max = 6;
    }
    void SetGroupRange(int group, int min, int max) override { set = {group, min, max}; }
    int asked = 0;
    std::tuple<int, int, int> set{0, 0, 0};
};

} // namespace

TEST_F(Pairs0853Test, GroupRangesComeFromTheManagersOfTheGroupsType)
{
    auto* faders = new RangeManager;
    // Registered for input faders; the block type of the group's records decides which manager is
    // asked.
    unit->AdoptManager(CDev0853::MLK_INPUT_FADER, 0, 0, faders);
    int min = 0, max = 0;
    EXPECT_FALSE(unit->GetGroupRange(7, &min, &max)); // nobody is in group 7

    ParamRecord r = Rec(L::InFaderLevel(4));
    r.word1 |= 7 << 8;
    Rec(L::InFaderLevel(4)) = r;
    // A range is returned only after some record in the group also carries PRA_LINKED, and then
    // the fader manager's -10 to 6 comes back.
    EXPECT_FALSE(unit->GetGroupRange(7, &min, &max)); // in the group but not linked
    Rec(L::InFaderLevel(4)).attr |= PRA_LINKED;
    EXPECT_TRUE(unit->GetGroupRange(7, &min, &max));
    EXPECT_EQ(faders->asked, 7);
    EXPECT_EQ(min, -10);
    EXPECT_EQ(max, 6);
    // Setting a range goes to the same manager with the values passed through unchanged.
    unit->SetGroupRange(7, -3, 4);
    EXPECT_EQ(faders->set, std::make_tuple(7, -3, 4));

    // A gate record in a linked group has no range.
    r = Rec(L::Gate(2));
    r.word1 |= 8 << 8;
    r.attr |= PRA_LINKED;
    Rec(L::Gate(2)) = r;
    EXPECT_FALSE(unit->GetGroupRange(8, &min, &max));
}
