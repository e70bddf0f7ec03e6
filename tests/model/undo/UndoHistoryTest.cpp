/*
 * Drives the undo and redo histories of a unit inside a test document: edits are bracketed into
 * steps, the old records are captured, and Replay moves a step from one history to the other while
 * restoring records and notifying views. Steps nest and capture whole runs. A step can also cover
 * the whole unit and close its editors, or be handed to the element's manager. Steps serialise to
 * a little-endian byte stream whose layout is checked directly. A global gate switches recording
 * off, and one step limit is shared between histories.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "UndoGates.h"
#include "UserMessages.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

namespace {

class UndoHistoryTest : public ::testing::Test
{
protected:
    CDataMan& Store() { return u.Store(); }
    CTestUnit& Unit() { return *u.unit; }
    CUndoHistory& Undo() { return u.document.undo; }
    CUndoHistory& Redo() { return u.document.redo; }

    // One edit as a block manager makes it: bracket, record the old record, write.
    void Edit(int record, DWORD value, int code = 0)
    {
        // An Edit made outside a bracket becomes its own step, and one made inside BeginUndoStep
        // joins the open step.
        Unit().RecordUndo(nullptr, 0, 5, record, code, FALSE);
        Store().SetParam(record, value, PRF_SEND, FALSE);
    }
    DWORD Value(int record) { return Store().MemoryRecord(0, record).value; }

    UnitInDocument u;
};

} // namespace

TEST_F(UndoHistoryTest, NestedBracketsMakeOneStepAndUndoRestoresBoth)
{
    Store().MemoryRecord(0, 289).value = 0x100;
    Store().MemoryRecord(0, 301).value = 0x200;
    // The outer bracket returns the undo history it opened, so EndUndoStep closes that same one.
    CUndoHistory* outer = Unit().BeginUndoStep(3, 5, 0, FALSE);
    ASSERT_EQ(outer, &Undo());
    Edit(289, 0x111);
    Edit(301, 0x222);
    Unit().EndUndoStep(outer);
    EXPECT_EQ(Undo().GetStepCount(), 1);
    EXPECT_EQ(Undo().GetNewestStep()->GetIndexList(), (std::vector<int>{289, 301}));

    // Undoing moves the step into redo, restores both old values, reopens element (3, 5, 0) once
    // and sends a memory change and then a link change for channel 3.
    EXPECT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(289), 0x100u);
    EXPECT_EQ(Value(301), 0x200u);
    EXPECT_TRUE(Undo().IsEmpty());
    EXPECT_EQ(Redo().GetStepCount(), 1);
    EXPECT_FALSE(Undo().IsOpen());
    EXPECT_FALSE(Redo().IsOpen());
    EXPECT_EQ(Unit().opened, (std::vector<CTestUnit::Opened>{{3, 5, 0}}));
    EXPECT_EQ(u.document.viewMessages,
              (std::vector<SentMessage>{{UM_MEMORYCHANGED, 0, 0}, {UM_LINKCHANGED, 3, 0}}));
}

TEST_F(UndoHistoryTest, RedoAfterUndoGivesTheEditedStateAndMarksForSending)
{
    Store().MemoryRecord(0, 650).value = 1;
    Edit(650, 2);
    Edit(651, 3);
    // Clearing PRF_SEND shows that Replay itself marks the restored record for sending.
    Store().ClearMemoryFlags(0, PRF_SEND);

    ASSERT_TRUE(Undo().Replay(&Redo())); // the newest step: 651
    EXPECT_EQ(Value(650), 2u);
    EXPECT_EQ(Value(651), 0u);
    EXPECT_TRUE(Store().MemoryRecord(0, 651).flags & PRF_SEND);
    EXPECT_EQ(Undo().GetStepCount(), 1);

    Store().ClearMemoryFlags(0, PRF_SEND);
    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(Value(650), 2u);
    EXPECT_EQ(Value(651), 3u);
    EXPECT_TRUE(Store().MemoryRecord(0, 651).flags & PRF_SEND);
    EXPECT_TRUE(Redo().IsEmpty());
    EXPECT_EQ(Undo().GetStepCount(), 2);
}

TEST_F(UndoHistoryTest, RunOfThreeRecordsRestoresEveryValue)
{
    Store().InitParamRun(869, 3, 3, 9, 0x000A0000, 0x0100, 0, 0);
    CUndoHistory* h = Unit().BeginUndoStep(0, 3, 0, FALSE);
    // Recording the run head captures all three records of the run, so undo restores each value.
    Unit().RecordChange(nullptr, h, 869, 0);
    Store().SetParamWords(869, 3, 1, 2, 3, 0, PRF_SEND);
    Unit().EndUndoStep(h);

    ASSERT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(869), 9u);
    EXPECT_EQ(Value(870), 0x000A0000u);
    EXPECT_EQ(Value(871), 0x0100u);

    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(Value(869), 1u);
    EXPECT_EQ(Value(870), 2u);
    EXPECT_EQ(Value(871), 3u);
}

TEST_F(UndoHistoryTest, ChangeWithoutRecordDoesNotShiftTheOthers)
{
    Store().MemoryRecord(0, 10).value = 10;
    Store().MemoryRecord(0, 20).value = 20;
    CUndoHistory* h = Unit().BeginUndoStep(0, 1, 0, FALSE);
    Unit().RecordChange(nullptr, h, 10, 0);
    // A change with no record (-1, code 46) sits between the two real entries without making 10
    // and 20 take each other's old values.
    Unit().RecordChange(nullptr, h, -1, 46);
    Unit().RecordChange(nullptr, h, 20, 0);
    Unit().EndUndoStep(h);
    Store().SetParam(10, 11, PRF_SEND, FALSE);
    Store().SetParam(20, 21, PRF_SEND, FALSE);

    ASSERT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(10), 10u);
    EXPECT_EQ(Value(20), 20u);
    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(Value(10), 11u);
    EXPECT_EQ(Value(20), 21u);
}

TEST_F(UndoHistoryTest, StreamEntryWithoutRecordIsPassedOver)
{
    // A stream written by a recorder that kept the entry of a change without a record.
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        // Each record is written as it stands when recorded, so 20's value is set before its
        // entry.
        Store().MemoryRecord(-1, 10).value = 10;
        Unit().WriteChangeRecords(ar, 10, 0);
        Unit().WriteChangeRecords(ar, -1, 46);
        Store().MemoryRecord(-1, 20).value = 20;
        Unit().WriteChangeRecords(ar, 20, 0);
    }
    file.SeekToBegin();
    CArchive saved(file, CArchive::load);
    // Reading with the index list {10, 20} skips the -1 entry and pairs each kept entry with its
    // record.
    const auto entries = CDeviceMan::ReadStepEntries(saved, {10, 20});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].record, 10);
    EXPECT_EQ(entries[1].record, 20);
    EXPECT_EQ(entries[1].head.value, 20u);
}

TEST_F(UndoHistoryTest, RecordChangedTwiceInOneStepReturnsToItsFirstValue)
{
    Store().MemoryRecord(0, 30).value = 1;
    CUndoHistory* h = Unit().BeginUndoStep(0, 1, 0, FALSE);
    Edit(30, 2);
    // The second edit in the same step keeps the first capture, so undo goes back to 1 rather than
    // 2, and redo returns to 3.
    Edit(30, 3);
    Unit().EndUndoStep(h);

    ASSERT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(30), 1u);
    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(Value(30), 3u);
}

TEST_F(UndoHistoryTest, ClosedGateRecordsNothingAndKeepsRedo)
{
    Edit(40, 5);
    ASSERT_TRUE(Undo().Replay(&Redo()));
    ASSERT_EQ(Redo().GetStepCount(), 1);

    // With the global gate closed, BeginUndoStep returns nullptr and Edit records nothing, so the
    // redo step survives.
    g_bRecordUndo = FALSE;
    EXPECT_EQ(Unit().BeginUndoStep(0, 1, 0, FALSE), nullptr);
    Edit(40, 6);
    g_bRecordUndo = TRUE;
    EXPECT_TRUE(Undo().IsEmpty());
    EXPECT_EQ(Redo().GetStepCount(), 1);

    Edit(40, 7); // a new step empties the redo history
    EXPECT_TRUE(Redo().IsEmpty());
    EXPECT_EQ(Undo().GetStepCount(), 1);
}

TEST_F(UndoHistoryTest, EmptyOrOpenHistoryDoesNotReplay)
{
    // An empty history returns FALSE before sending any view message.
    EXPECT_FALSE(Undo().Replay(&Redo()));
    EXPECT_TRUE(u.document.viewMessages.empty());
    EXPECT_TRUE(u.document.waitCursor.empty()); // not even the wait cursor

    Edit(50, 1);
    CUndoHistory* h = Unit().BeginUndoStep(0, 1, 0, FALSE);
    EXPECT_FALSE(Undo().Replay(&Redo())); // a step is open
    Unit().EndUndoStep(h);
    EXPECT_TRUE(Undo().Replay(&Redo()));
}

TEST_F(UndoHistoryTest, ReplayRunsUnderTheWaitCursor)
{
    Edit(289, 0x111);
    ASSERT_TRUE(Undo().Replay(&Redo()));
    ASSERT_EQ(u.document.viewMessages.size(), 2u); // UM_MEMORYCHANGED, UM_LINKCHANGED
    using Change = UnitTestDocument::WaitCursorChange;
    // Each replay turns the wait cursor on and then off, so a second replay brings the list to
    // four changes.
    EXPECT_EQ(u.document.waitCursor, (std::vector<Change>{{true, 0}, {false, 2}}));
    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(u.document.waitCursor.size(), 4u);
}

TEST_F(UndoHistoryTest, WholeUnitStepClosesEditorsAndAnnouncesTheBlock)
{
    FakeFrame frame;
    Store().SystemRecord(4).value = 1;
    Unit().GetManagers().AddTail(new CWndMan(&Store()));
    Unit().RecordUndo(nullptr, 2, 21, 382, 0, TRUE);
    Store().SetParam(382, 0x100, PRF_SEND, FALSE);

    // Replaying a whole-unit step closes every open editor and manager, clears the frame's
    // contents and response once without hiding the response, and ends with UM_BLOCKRESTORED
    // carrying 21 in the upper half and 2 in the lower half of its last argument, 0x00150002.
    ASSERT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(382), 0u);
    EXPECT_TRUE(Unit().opened.empty());
    EXPECT_TRUE(Unit().GetManagers().IsEmpty());
    EXPECT_EQ(frame.contents.removeAlls, 1);
    EXPECT_EQ(frame.response.removeAlls, 1);
    EXPECT_EQ(frame.response.hides, 0);
    EXPECT_EQ(u.document.viewMessages.back(), (SentMessage{UM_BLOCKRESTORED, 0, (21 << 16) | 2}));
    EXPECT_TRUE(Redo().GetNewestStep()->IsWholeUnit());
}

TEST_F(UndoHistoryTest, ManagerOfTheElementDoesTheReplay)
{
    // The base manager writes nothing back: the step is used up, the record stays.
    CWndMan manager(&Store());
    Unit().editor = &manager;
    Edit(60, 9);
    // With an editor set, the step goes to it: the history is used up and a redo step is made even
    // though record 60 keeps 9.
    ASSERT_TRUE(Undo().Replay(&Redo()));
    EXPECT_EQ(Value(60), 9u);
    EXPECT_TRUE(Undo().IsEmpty());
    EXPECT_EQ(Redo().GetStepCount(), 1);
}

TEST_F(UndoHistoryTest, StepLimitDropsTheOldestStep)
{
    // A history capped at 2 steps drops the oldest as the third ends, leaving 2 steps with step 2
    // newest.
    CUndoHistory limited(&u.document, 2);
    for (int i = 0; i < 3; ++i) {
        limited.BeginStep(0, &Unit(), i, 1, 0);
        limited.EndStep();
    }
    EXPECT_EQ(limited.GetStepCount(), 2);
    EXPECT_EQ(limited.GetNewestStep()->GetIndex(), 2);
    CUndoHistory unlimited(&u.document, -1); // the limit is shared: back to none
    for (int i = 0; i < 3; ++i) {
        limited.BeginStep(0, &Unit(), i, 1, 0);
        limited.EndStep();
    }
    // The two kept steps plus three new ones make 5 once the cap is gone.
    EXPECT_EQ(limited.GetStepCount(), 5);
}

TEST(UndoKind, CodesGiveKinds)
{
    // Code 46 gives kind 1, 47 gives kind 2, any negative code gives kind 1, and the other codes
    // tried give 0.
    struct Case { int code; int kind; } cases[] = {{0, 0}, {45, 0}, {46, 1}, {47, 2}, {48, 0}, {-1, 1}, {-100, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CDeviceMan::UndoKindOfCode(c.code), c.kind) << c.code;
}

TEST_F(UndoHistoryTest, ChangeRecordStreamBytesAndRoundTrip)
{
    Store().InitParamRun(872, 3, 3, 0x11, 0x22, 0x33, 0, PRF_SEND);
    Store().InitParam(875, 3, 0x44, PRF_SEND);
    Store().MemoryRecord(0, 872).word2 = 0xABCD;
    CUndoHistory* h = Unit().BeginUndoStep(1, 3, 0, FALSE);
    Unit().RecordChange(nullptr, h, 872, 7);
    Unit().EndUndoStep(h);
    const std::vector<BYTE> recorded = Undo().GetNewestStep()->GetBytes();

    // index, code, the head, two continuations and the closing record.
    ASSERT_EQ(recorded.size(), 8u + 4 * 16);
    // Reads four bytes low byte first, the order in which the index, code and record words are
    // stored.
    auto dword = [&](std::size_t at) {
        return static_cast<DWORD>(recorded[at]) | static_cast<DWORD>(recorded[at + 1]) << 8
             | static_cast<DWORD>(recorded[at + 2]) << 16 | static_cast<DWORD>(recorded[at + 3]) << 24;
    };
    EXPECT_EQ(dword(0), 872u);
    EXPECT_EQ(dword(4), 7u);
    EXPECT_EQ(dword(8), 0x11u);
    // Within each 16-byte record the value is at 0, word1 at 4 (its low 6 bits equal 3 here),
    // word2 at 8 and flags at 13; the records begin at 8, 24, 40 and 56.
    EXPECT_EQ(dword(8 + 4) & 0x3F, 3u);
    EXPECT_EQ(dword(8 + 8), 0xABCDu);
    EXPECT_EQ(recorded[8 + 13], PRF_RUNHEAD | PRF_SEND);
    EXPECT_EQ(dword(24), 0x22u);
    EXPECT_EQ(recorded[24 + 13], PRF_RUNCONT);
    EXPECT_EQ(dword(40), 0x33u);
    EXPECT_EQ(dword(56), 0x44u); // the closing record
    EXPECT_EQ(recorded[56 + 13], PRF_SEND);

    // Reading the stream back gives the run as a value group.
    CMemFile file(recorded);
    CArchive ar(file, CArchive::load);
    int record = 0, code = 0;
    ParamRecord single;
    CParamGroup group;
    // ReadChangeRecords returns 3 for the run and fills the group with the three values and the
    // head's word2.
    EXPECT_EQ(Unit().ReadChangeRecords(ar, &record, &code, &single, &group), 3);
    EXPECT_EQ(record, 872);
    EXPECT_EQ(group.values[2], 0x33u);
    EXPECT_EQ(group.word2, 0xABCDu);

    // Edit, undo, redo: the redo recorded the edited values, and the step that redo leaves
    // in the undo history is byte for byte the step the edit recorded.
    Store().SetParamWords(872, 3, 1, 2, 3, 0, PRF_SEND);
    ASSERT_TRUE(Undo().Replay(&Redo()));
    ASSERT_TRUE(Redo().Replay(&Undo()));
    EXPECT_EQ(Undo().GetNewestStep()->GetBytes(), recorded);
    EXPECT_EQ(Value(872), 1u);
    EXPECT_EQ(Value(874), 3u);
}
