/*
 * Covers the memory side of CDataMan: checksums over the travelling bytes of each memory and of
 * the names range of the system block, storing, recalling and stamping memories, spare copies, the
 * flag helpers, the memory-recall send of the key records, and the compares. Memory 0 is the edit
 * data, and each memory m has a stamp in system record 8 + m holding time, checksum and number,
 * while record 7 takes the number of the memory recalled or stored into. Compares are passed to
 * the link when one is attached and otherwise compare bytes within the store.
 */
#include "DataManFixture.h"

#include "Crc16.h"
#include "PackedParamRecord.h"

namespace {

using Memories = StoreTest;

// Gives each record of a memory values that depend on the seed and on the record index, so fills
// with different seeds differ; word2 and flags are left alone.
void Fill(CDataMan& store, int memory, DWORD seed)
{
    for (int i = 0; i < CDataMan::kMemoryRecords; ++i) {
        ParamRecord& r = store.MemoryRecord(memory, i);
        r.value = seed * 2654435761u + static_cast<DWORD>(i);
        r.word1 = static_cast<DWORD>(i & 0x3F);
        r.attr = static_cast<BYTE>(i);
    }
}

// The checksum computed the long way: CRC-16 over all packed records laid end to end.
int ReferenceChecksum(const ParamRecord* records, int first, int last)
{
    // Both first and last are included, so 0 to 904 covers a whole memory of 905 records.
    std::vector<BYTE> bytes;
    for (int i = first; i <= last; ++i) {
        const PackedParamRecord p = PackParamRecord(records[i]);
        bytes.insert(bytes.end(), p.bytes, p.bytes + 7);
    }
    return CalcCrc16(bytes.data(), bytes.size());
}

TEST_F(Memories, ChecksumKnownValues)
{
    // Computed apart from the program: CRC-16/GENIBUS over the packed records.
    EXPECT_EQ(store().GetMemoryChecksum(1), 0x3EBA); // 6335 zero bytes
    // 833 bytes, zero but for the key-lock default 0x01FF0000 of record 206
    EXPECT_EQ(store().GetNamesChecksum(), 0xC62A);
    // Records of memory 2 get their index as value and attr, which yields checksum 0x8EAF.
    for (int i = 0; i < CDataMan::kMemoryRecords; ++i) {
        store().MemoryRecord(2, i).value = static_cast<DWORD>(i);
        store().MemoryRecord(2, i).attr = static_cast<BYTE>(i);
        store().MemoryRecord(2, i).word2 = 0xFFFFFFFF; // stays home
    }
    EXPECT_EQ(store().GetMemoryChecksum(2), 0x8EAF);
}

TEST_F(Memories, ChecksumsCoverTheTravellingBytesOfTheirRecords)
{
    Fill(store(), 6, 6);
    // The memory checksum spans records 0 to 904, and the names checksum spans system records 95
    // to 213, that is 119 × 7 = 833 bytes.
    EXPECT_EQ(store().GetMemoryChecksum(6), ReferenceChecksum(store().GetMemoryImage(6), 0, 904));
    for (int i = 0; i < CDataMan::kSystemRecords; ++i)
        store().SystemRecord(i).value = static_cast<DWORD>(i * 7919);
    EXPECT_EQ(store().GetNamesChecksum(), ReferenceChecksum(store().GetSystemBlock(), 95, 213));

    struct Case { const char* name; std::function<void(CDataMan&)> change; bool memoryChanges; bool namesChanges; } cases[] = {
        {"value bit of record 904", [](CDataMan& s) { s.MemoryRecord(6, 904).value ^= 1; }, true, false},
        {"link group of record 0", [](CDataMan& s) { s.MemoryRecord(6, 0).word1 ^= 0x100; }, true, false},
        {"attribute byte", [](CDataMan& s) { s.MemoryRecord(6, 500).attr ^= 0x80; }, true, false},
        {"flag byte", [](CDataMan& s) { s.MemoryRecord(6, 500).flags ^= PRF_SEND; }, false, false},
        {"word 2", [](CDataMan& s) { s.MemoryRecord(6, 500).word2 ^= 1; }, false, false},
        {"local half of word 1", [](CDataMan& s) { s.MemoryRecord(6, 500).word1 ^= 0x10000; }, false, false},
        {"system record 95", [](CDataMan& s) { s.SystemRecord(95).value ^= 1; }, false, true},
        {"system record 213", [](CDataMan& s) { s.SystemRecord(213).attr ^= 1; }, false, true},
        {"system record 94", [](CDataMan& s) { s.SystemRecord(94).value ^= 1; }, false, false},
        {"system record 214", [](CDataMan& s) { s.SystemRecord(214).value ^= 1; }, false, false},
    };
    // Changes pile up from case to case, and only whether each checksum moves is compared: value,
    // attr and the low 16 bits of word1 travel, so flags, word2 and bit 16 of word1 leave both
    // sums alone, and system records 94 and 214 fall just outside the names range.
    for (const auto& c : cases) {
        const WORD memoryBefore = store().GetMemoryChecksum(6);
        const WORD namesBefore = store().GetNamesChecksum();
        c.change(store());
        EXPECT_EQ(store().GetMemoryChecksum(6) != memoryBefore, c.memoryChanges) << c.name;
        EXPECT_EQ(store().GetNamesChecksum() != namesBefore, c.namesChanges) << c.name;
    }
}

TEST_F(Memories, StoreIntoItselfOnlyRewritesTheStamp)
{
    Fill(store(), 5, 5);
    // The stamp of memory 5 is system record 8 + 5 = 13; the high half of its word1 and its word2
    // must survive the store.
    store().SystemRecord(13).word1 = 0xABCD0000;
    store().SystemRecord(13).word2 = 0x1111;
    store().SetEditedFlag(TRUE);
    // Storing a memory into itself only rewrites the stamp, with the time, the checksum in the low
    // half of word1 and the memory number in attr; record 7 keeps its value of 1, the edited flag
    // is cleared and nothing is marked for sending.
    store().StoreMemory(5, 5, 1700000000);
    const ParamRecord& stamp = store().SystemRecord(13);
    EXPECT_EQ(stamp.value, 1700000000u);
    EXPECT_EQ(stamp.word1, 0xABCD0000u | store().GetMemoryChecksum(5));
    EXPECT_EQ(stamp.attr, 5);
    EXPECT_EQ(stamp.word2, 0x1111u);
    EXPECT_EQ(store().SystemRecord(7).value, 1u);
    EXPECT_FALSE(store().IsEdited());
    EXPECT_EQ(store().CountPendingBytes(3, FALSE), 0);
}

TEST_F(Memories, StoreEditDataOffLineMarksTheWholeMemory)
{
    Fill(store(), 0, 9);
    store().SetMemoryFlags(0, PRF_SEND);
    // Stored from the edit data with no link attached, memory 3 gets a copy with the same
    // checksum, its stamp in record 11 and record 7 set to 3, and the send marks move from the
    // edit data to every record of memory 3.
    store().StoreMemory(3, 0, 42);
    EXPECT_EQ(store().SystemRecord(11).word1 & 0xFFFF, store().GetMemoryChecksum(3));
    EXPECT_EQ(store().GetMemoryChecksum(3), store().GetMemoryChecksum(0));
    EXPECT_EQ(store().SystemRecord(7).value, 3u);
    for (int i = 0; i < CDataMan::kMemoryRecords; ++i) {
        ASSERT_FALSE(edit(i).flags & PRF_SEND) << i;
        ASSERT_TRUE(store().MemoryRecord(3, i).flags & PRF_SEND) << i;
    }
}

TEST_F(Memories, StoreEditDataOnLineChangesNoFlag)
{
    // With a link attached, flags travel with the copy unchanged and the edit data keeps its own
    // marks.
    store().SetLink(&link);
    Fill(store(), 0, 9);
    edit(8).flags = PRF_SEND;
    store().StoreMemory(3, 0, 42);
    EXPECT_EQ(edit(8).flags, PRF_SEND);
    EXPECT_EQ(store().MemoryRecord(3, 8).flags, PRF_SEND); // copied with the record
    EXPECT_EQ(store().MemoryRecord(3, 9).flags, 0);
    EXPECT_EQ(store().MemoryRecord(3, 9).value, edit(9).value);
}

TEST_F(Memories, RecallCopiesAndClearsTheSendMarks)
{
    RecordingMainWindow window;
    Fill(store(), 4, 4);
    store().SetMemoryFlags(4, PRF_SEND | PRF_READ);
    store().SetEditedFlag(TRUE);
    window.messages.clear();

    // 17 names no memory, so the recall returns without clearing the edited flag, posting a
    // message or changing record 7.
    store().RecallMemory(17); // no such memory: nothing at all
    EXPECT_TRUE(store().IsEdited());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(store().SystemRecord(7).value, 1u);

    // Recall copies memory 4 into the edit data, clears the edited flag, sets record 7 to 4 and
    // strips only the send bit from the copied flags, leaving PRF_READ.
    store().RecallMemory(4);
    EXPECT_FALSE(store().IsEdited());
    EXPECT_EQ(store().SystemRecord(7).value, 4u);
    for (int i = 0; i < CDataMan::kMemoryRecords; ++i) {
        ASSERT_EQ(edit(i).value, store().MemoryRecord(4, i).value) << i;
        ASSERT_EQ(edit(i).flags, PRF_READ) << i;
    }
    EXPECT_EQ(store().MemoryRecord(4, 0).flags, PRF_SEND | PRF_READ) << "the memory keeps its marks";
}

TEST_F(Memories, StoreAllMemoriesStampsEachAndLeavesEditDataUnmarked)
{
    Fill(store(), 0, 1);
    store().SetMemoryFlags(0, PRF_SEND);
    // Memory 0 is copied into memories 1 to 16, each stamped in record 8 + m with the time, memory
    // 0's checksum and m, and none is left marked for sending.
    store().StoreAllMemories(777);
    const WORD checksum = store().GetMemoryChecksum(0);
    for (int m = 1; m <= 16; ++m) {
        EXPECT_EQ(store().SystemRecord(8 + m).value, 777u) << m;
        EXPECT_EQ(store().SystemRecord(8 + m).word1 & 0xFFFF, checksum) << m;
        EXPECT_EQ(store().SystemRecord(8 + m).attr, m);
        EXPECT_EQ(store().MemoryRecord(m, 123).value, edit(123).value);
    }
    EXPECT_EQ(store().CountPendingBytes(SCOPE_MEMORY, FALSE), 0);
}

TEST_F(Memories, SendMemoryRecallOffLineOnlyMarksRecord7)
{
    // Without GoOnline the recall only marks record 7 for sending, dropping its read bit and
    // clearing attr; that one pending key record counts as 10 bytes.
    store().SystemRecord(7).flags = PRF_READ;
    store().SystemRecord(7).attr = 0x33;
    EXPECT_TRUE(store().SendMemoryRecall());
    EXPECT_EQ(store().SystemRecord(7).flags, PRF_SEND);
    EXPECT_EQ(store().SystemRecord(7).attr, 0);
    EXPECT_EQ(store().CountKeyPendingBytes(), 10);
}

TEST_F(Memories, SendMemoryRecallOnLineFlushesTheKeyRecords)
{
    GoOnline();
    link.mode = LTM_READ;
    // Records 12 and 49 count as key records and 50 does not, so 2 × 10 = 20 bytes are pending;
    // the recall sends them together with record 7, switching the link to send mode twice along
    // the way.
    store().SystemRecord(12).flags = PRF_SEND;
    store().SystemRecord(49).flags = PRF_SEND;
    store().SystemRecord(50).flags = PRF_SEND; // not a key record
    EXPECT_EQ(store().CountKeyPendingBytes(), 20);
    EXPECT_TRUE(store().SendMemoryRecall());
    EXPECT_EQ(store().CountKeyPendingBytes(), 0);
    EXPECT_EQ(link.modeChanges, (std::vector<int>{LTM_SEND, LTM_SEND}));

    // When the transfer fails the recall returns FALSE and leaves record 7 marked for a later
    // send.
    store().SystemRecord(7).flags = 0;
    link.step = [](CDataMan*) { return FALSE; };
    EXPECT_FALSE(store().SendMemoryRecall());
    EXPECT_EQ(store().SystemRecord(7).flags, PRF_SEND);
}

TEST_F(Memories, SendMemoryRecallEndsWhenTheScopeCannotReachTheKeyRecords)
{
    GoOnline();
    link.scope = SCOPE_MEMORY; // the flush succeeds at once but never sends system records
    // Limited to the memory scope, the flush never reaches the system records, so the recall gives
    // up with FALSE, leaves record 7 marked and last sets the link to send mode.
    EXPECT_FALSE(store().SendMemoryRecall());
    EXPECT_EQ(store().SystemRecord(7).flags, PRF_SEND);
    EXPECT_EQ(link.modeChanges.back(), LTM_SEND);
}

TEST_F(Memories, SpareCopiesAreWholeCopies)
{
    Fill(store(), 2, 2);
    // word2 does not travel, yet the spare keeps it: saving and restoring move whole records, and
    // restoring into memory 7 leaves memory 2's new fill untouched.
    store().MemoryRecord(2, 10).word2 = 0x5A5A;
    store().SaveMemoryToSpare(1, 2);
    Fill(store(), 2, 3);
    store().RestoreMemoryFromSpare(1, 7);
    EXPECT_EQ(store().MemoryRecord(7, 10).word2, 0x5A5Au);
    EXPECT_NE(store().MemoryRecord(7, 10).value, store().MemoryRecord(2, 10).value);

    // The system block has spares of its own, restored the same way, word2 included.
    store().SystemRecord(400).word2 = 9;
    store().SaveSystemToSpare(0);
    store().SystemRecord(400).word2 = 1;
    store().RestoreSystemFromSpare(0);
    EXPECT_EQ(store().SystemRecord(400).word2, 9u);
}

TEST_F(Memories, FlagHelpersTouchExactlyTheirRecords)
{
    // Only system rows 206 to 223, 262 and 279 to 358 get the compare mark; ClearSystemFlags then
    // removes just the given bit, leaving record 0's send mark.
    store().SetCompareSystemFlags(PRF_READ);
    for (int i = 0; i < CDataMan::kSystemRecords; ++i) {
        const bool compared = (i >= 206 && i <= 223) || i == 262 || (i >= 279 && i <= 358);
        ASSERT_EQ(store().SystemRecord(i).flags == PRF_READ, compared) << i;
    }
    store().SystemRecord(0).flags = PRF_SEND;
    store().ClearSystemFlags(PRF_READ);
    EXPECT_EQ(store().CountFlagged(SCOPE_SYSTEM, PRF_READ), 0);
    EXPECT_EQ(store().SystemRecord(0).flags, PRF_SEND);

    // The memory flag helpers reach records of memory 9 up to 904 and leave memory 8 unmarked.
    store().SetMemoryFlags(9, PRF_READ | PRF_SEND);
    store().ClearMemoryFlags(9, PRF_SEND);
    EXPECT_EQ(store().MemoryRecord(9, 904).flags, PRF_READ);
    EXPECT_EQ(store().MemoryRecord(8, 0).flags, 0);
}

TEST_F(Memories, ComparesGoThroughTheLinkBlockTable)
{
    store().SetLink(&link);
    // With a link attached each compare is passed to it with the two blocks, part 0 for memories
    // and 1 for the system block; only the spare-to-spare compare asks to skip row 739, and
    // CompareWithMemory sets memory 0 against the given memory.
    link.compareResult = TRUE;
    EXPECT_TRUE(store().CompareSpareMemories(0, 1));
    EXPECT_TRUE(store().CompareWithMemory(5));
    EXPECT_TRUE(store().CompareSpareSystem(1));
    ASSERT_EQ(link.compareCalls.size(), 3u);
    EXPECT_EQ(link.compareCalls[0].a, store().GetSpareMemory(0));
    EXPECT_EQ(link.compareCalls[0].b, store().GetSpareMemory(1));
    EXPECT_EQ(link.compareCalls[0].part, 0);
    EXPECT_TRUE(link.compareCalls[0].skipRow739);
    EXPECT_EQ(link.compareCalls[1].a, store().GetMemoryImage(0));
    EXPECT_EQ(link.compareCalls[1].b, store().GetMemoryImage(5));
    EXPECT_FALSE(link.compareCalls[1].skipRow739);
    EXPECT_EQ(link.compareCalls[2].a, store().GetSpareSystem(1));
    EXPECT_EQ(link.compareCalls[2].b, store().GetSystemBlock());
    EXPECT_EQ(link.compareCalls[2].part, 1);
}

TEST_F(Memories, ComparesWithoutALinkLookAtEveryTravellingByte)
{
    struct Case { const char* name; std::function<void(CDataMan&)> change; BOOL spares, withMemory; } cases[] = {
        {"equal", [](CDataMan&) {}, FALSE, FALSE},
        {"value", [](CDataMan& s) { s.MemoryRecord(1, 300).value = 1; }, TRUE, TRUE},
        {"word 2 stays home", [](CDataMan& s) { s.MemoryRecord(1, 300).word2 = 1; }, FALSE, FALSE},
        {"flags stay home", [](CDataMan& s) { s.MemoryRecord(1, 300).flags = PRF_SEND; }, FALSE, FALSE},
        {"record 739", [](CDataMan& s) { s.MemoryRecord(1, 739).value = 1; }, FALSE, TRUE},
    };
    // Each case starts from a new unit, changes memory 1, then saves memories 0 and 1 into spares
    // 0 and 1; the compares return TRUE when the blocks differ, ignore word2 and flags, and only
    // the spare compare passes over record 739.
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TestUnit>();
        CDataMan& s = fresh->GetDataMan();
        c.change(s);
        s.SaveMemoryToSpare(0, 0);
        s.SaveMemoryToSpare(1, 1);
        EXPECT_EQ(s.CompareSpareMemories(0, 1), c.spares) << c.name;
        EXPECT_EQ(s.CompareWithMemory(1), c.withMemory) << c.name;
    }
    store().SaveSystemToSpare(0);
    // Without a link the system compare starts at row 206, so a change in 205 goes unseen and one
    // in 206 is found.
    store().SystemRecord(205).value ^= 1; // below the compared rows
    EXPECT_FALSE(store().CompareSpareSystem(0));
    store().SystemRecord(206).value ^= 1;
    EXPECT_TRUE(store().CompareSpareSystem(0));
}

} // namespace
