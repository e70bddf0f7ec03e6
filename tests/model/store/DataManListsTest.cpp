/*
 * Exercises how CDataMan turns per-record flags into link traffic: send lists of
 * address-plus-packed-record entries, two-byte read address lists, byte and flag counts,
 * block-request run checks, and the FlushPending, FlushUntilEmpty and ReadFlagged loops that drive
 * the fixture's link. Each test marks records through the StoreTest fixture (edit, SystemRecord,
 * GetMemoryImage), calls the store, then checks both the bytes produced and the flags left behind,
 * since building a list consumes the marks it emits. The drive-loop tests replace link.step to
 * control what one transfer takes and whether it reports success.
 */
#include "DataManFixture.h"

#include "PackedParamRecord.h"

#include <algorithm>
#include <cstring>

namespace {

using Lists = StoreTest;

// Keeps only the first seven bytes of the packed form, the part of a record that follows the two
// address bytes in a send-list entry.
std::vector<BYTE> Packed(const ParamRecord& record)
{
    const PackedParamRecord packed = PackParamRecord(record);
    return {packed.bytes, packed.bytes + 7};
}

// Fills the buffer with a guard byte before the call so a write beyond the returned length shows
// up as a changed byte at buffer[n]; the extra 16 bytes leave room for that check even when n
// equals kSendListMax.
std::vector<BYTE> SendList(CDataMan& store, int scope)
{
    BYTE buffer[CDataMan::kSendListMax + 16];
    std::memset(buffer, 0xEE, sizeof buffer);
    const int n = store.BuildSendList(buffer, scope);
    EXPECT_LE(n, CDataMan::kSendListMax);
    EXPECT_EQ(buffer[n], 0xEE) << "wrote past its length";
    return {buffer, buffer + n};
}

TEST_F(Lists, MemoryRunTravelsAsHeadWithAddressAndContinuations)
{
    // Memory scope reads from the memory chosen by this system record, so here the list is built
    // from memory image 2 rather than from the edit data.
    store().SystemRecord(CDataMan::kSysTransferMemory).value = 2;
    ParamRecord* memory = store().GetMemoryImage(2);
    for (int i = 0; i < 3; ++i) {
        memory[600 + i].value = 0x01020304u * (i + 1);
        memory[600 + i].word1 = 0x0309;
        memory[600 + i].attr = static_cast<BYTE>(0x10 + i);
    }
    // Record 600 heads a run of three: only the head carries the send mark, and the two
    // continuations go out with it.
    memory[600].flags = PRF_SEND | PRF_RUNHEAD;
    memory[601].flags = PRF_RUNCONT;
    memory[602].flags = PRF_RUNCONT;
    memory[603].flags = PRF_SEND; // the next entry, not part of this one

    // Address 600 goes out high byte first as 0x02 0x58, then the three packed records follow,
    // giving 2 + 3 × 7 = 23 bytes.
    std::vector<BYTE> expected = {0x02, 0x58}; // 600
    for (int i = 0; i < 3; ++i) {
        const auto p = Packed(memory[600 + i]);
        expected.insert(expected.end(), p.begin(), p.end());
    }
    EXPECT_EQ(SendList(store(), SCOPE_MEMORY), expected);
    ASSERT_EQ(expected.size(), 23u);
    // The packed head record reads attr 0x10, then the low 16 bits of word1 as 0x03 0x09, then
    // value 0x01020304 most significant byte first.
    const BYTE head[9] = {0x02, 0x58, 0x10, 0x03, 0x09, 0x01, 0x02, 0x03, 0x04};
    EXPECT_TRUE(std::equal(head, head + 9, expected.begin()));
    // Building the list clears the send mark of each record it emitted, while continuation marks
    // stay so the run keeps its shape.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(memory[600 + i].flags & PRF_SEND) << i;
    EXPECT_EQ(memory[601].flags, PRF_RUNCONT);
    EXPECT_TRUE(memory[603].flags & PRF_SEND);
    // Each call emits a single entry, so record 603 comes out on the next call alone as 2 + 7 = 9
    // bytes, and a third call finds nothing.
    EXPECT_EQ(SendList(store(), SCOPE_MEMORY).size(), 9u);
    EXPECT_TRUE(SendList(store(), SCOPE_MEMORY).empty());
    EXPECT_EQ(edit(600).flags, 0) << "the edit data is not the transfer memory";
}

TEST_F(Lists, LoneContinuationIsNotSentButLosesItsMark)
{
    // A continuation with no head before it is left out of the list and only its send bit is
    // cleared, so record 51 becomes the first entry with address 0x00 0x33.
    edit(50).flags = PRF_SEND | PRF_RUNCONT;
    edit(51).flags = PRF_SEND;
    const auto list = SendList(store(), SCOPE_MEMORY);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[1], 51);
    EXPECT_EQ(edit(50).flags, PRF_RUNCONT);
    EXPECT_EQ(edit(51).flags, 0);
}

TEST_F(Lists, SystemBlockGoesFirstWithItsLinkAddress)
{
    // System records go out at address 905 plus their index, so record 500 is addressed 1405, sent
    // as 0x05 0x7D; it is taken before the pending edit record, which stays marked for the next
    // call.
    store().SystemRecord(500).flags = PRF_SEND;
    edit(0).flags = PRF_SEND;
    const auto list = SendList(store(), SCOPE_SYSTEM | SCOPE_MEMORY);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], (905 + 500) >> 8);
    EXPECT_EQ(list[1], (905 + 500) & 0xFF);
    EXPECT_TRUE(edit(0).flags & PRF_SEND);
    // With the system block drained, a system-only list is empty, and adding the memory scope then
    // yields edit record 0 as its own 9-byte entry.
    EXPECT_TRUE(SendList(store(), SCOPE_SYSTEM).empty());
    EXPECT_EQ(SendList(store(), SCOPE_SYSTEM | SCOPE_MEMORY).size(), 9u);
}

TEST_F(Lists, RunAtTheEndOfTheSystemBlockEndsTheList)
{
    // The run of records 510 and 511 fills the entry as 2 + 2 × 7 = 16 bytes, and edit record 0 is
    // not appended after it.
    store().SystemRecord(510).flags = PRF_SEND | PRF_RUNHEAD;
    store().SystemRecord(511).flags = PRF_RUNCONT;
    edit(0).flags = PRF_SEND;
    EXPECT_EQ(SendList(store(), SCOPE_SYSTEM | SCOPE_MEMORY).size(), 16u);
}

TEST_F(Lists, DamagedRunCannotOverrunTheBuffer)
{
    // A head followed by 29 continuations would need 2 + 30 × 7 = 212 bytes; the entry is cut at
    // kSendListMax, and the guard check in SendList confirms nothing is written past it.
    edit(100).flags = PRF_SEND | PRF_RUNHEAD;
    for (int i = 101; i < 130; ++i)
        edit(i).flags = PRF_RUNCONT;
    EXPECT_EQ(SendList(store(), SCOPE_MEMORY).size(), static_cast<std::size_t>(CDataMan::kSendListMax));
    // The leftover continuations carry no send mark, so the next call has nothing to emit.
    EXPECT_TRUE(SendList(store(), SCOPE_MEMORY).empty());
}

TEST_F(Lists, CountPendingBytesStopsAtTheLimit)
{
    // Each pending entry counts as 10 bytes here, so 30 system records and 30 memory heads give
    // 300 each and 600 together; with stop set, the combined count comes back as 500, while a
    // single scope of 300 is returned whole.
    for (int i = 0; i < 30; ++i)
        store().SystemRecord(100 + i).flags = PRF_SEND;
    for (int i = 0; i < 30; ++i)
        edit(200 + i).flags = PRF_SEND | PRF_RUNHEAD;
    struct Case { int scope; BOOL stop; int bytes; } cases[] = {
        {3, TRUE, 500}, {3, FALSE, 600}, {SCOPE_SYSTEM, TRUE, 300}, {SCOPE_MEMORY, FALSE, 300}, {0, FALSE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().CountPendingBytes(c.scope, c.stop), c.bytes) << c.scope << "/" << c.stop;
}

TEST_F(Lists, CountFlaggedStopsAt96)
{
    // Each matching record adds 2, the size of one read-list address, and the total stops at 96:
    // both scopes with either bit give 10 + 60 records, 140 uncapped, reported as 96. A record
    // matches when it carries any of the bits asked for.
    for (int i = 0; i < 10; ++i)
        store().SystemRecord(i).flags = PRF_READ;
    for (int i = 0; i < 60; ++i)
        edit(i).flags = PRF_INFLIGHT;
    struct Case { int scope; BYTE bits; int count; } cases[] = {
        {3, PRF_READ, 20}, {3, PRF_READ | PRF_INFLIGHT, 96}, {SCOPE_MEMORY, PRF_INFLIGHT, 96},
        {SCOPE_MEMORY, PRF_READ, 0}, {SCOPE_SYSTEM, PRF_INFLIGHT, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store().CountFlagged(c.scope, c.bits), c.count) << c.scope << "/" << int(c.bits);
}

TEST_F(Lists, BuildReadListTakesSystemFirstAndSkipsContinuations)
{
    store().SystemRecord(7).flags = PRF_READ;
    edit(10).flags = PRF_READ | PRF_RUNCONT;
    edit(11).flags = PRF_READ | PRF_RUNHEAD;
    BYTE buffer[4] = {};
    BYTE* end = nullptr;
    // Each call writes one two-byte address, returns the byte count and sets end just past it;
    // system record 7 comes first as 912, that is 905 + 7, and its read mark turns into in-flight.
    ASSERT_EQ(store().BuildReadList(buffer, 3, &end), 2);
    EXPECT_EQ(end, buffer + 2);
    EXPECT_EQ(buffer[0], 912 >> 8);
    EXPECT_EQ(buffer[1], 912 & 0xFF);
    EXPECT_EQ(store().SystemRecord(7).flags, PRF_INFLIGHT);

    // The continuation at 10 loses its read mark without being listed, while head 11 is listed and
    // marked in flight; once nothing is marked the call returns 0 and end stays at the buffer
    // start.
    ASSERT_EQ(store().BuildReadList(buffer, 3, &end), 2);
    EXPECT_EQ(buffer[1], 11);
    EXPECT_EQ(edit(10).flags, PRF_RUNCONT) << "read with its head, not on its own";
    EXPECT_EQ(edit(11).flags, PRF_RUNHEAD | PRF_INFLIGHT);
    EXPECT_EQ(store().BuildReadList(buffer, 3, &end), 0);
    EXPECT_EQ(end, buffer);
}

TEST_F(Lists, RequeueInFlightOnlyInScope)
{
    store().SystemRecord(3).flags = PRF_INFLIGHT;
    edit(3).flags = PRF_INFLIGHT | PRF_RUNHEAD;
    // Only records in the given scope go back from in-flight to read, with their other bits kept,
    // and the return value counts the records changed.
    EXPECT_EQ(store().RequeueInFlight(SCOPE_MEMORY), 1);
    EXPECT_EQ(edit(3).flags, PRF_READ | PRF_RUNHEAD);
    EXPECT_EQ(store().SystemRecord(3).flags, PRF_INFLIGHT);
    store().RequeueInFlight(SCOPE_SYSTEM);
    EXPECT_EQ(store().SystemRecord(3).flags, PRF_READ);
}

TEST_F(Lists, RunFlagsOfABlockRequest)
{
    for (int i = 31; i <= 34; ++i)
        store().SystemRecord(i).flags = PRF_READ;
    // Records 100, 103 and 106 form a run with a step of 3; system record 510 is addressed 905 +
    // 510 = 1410.
    edit(100).flags = edit(103).flags = edit(106).flags = PRF_SEND;
    store().SystemRecord(510).flags = PRF_SEND;
    struct Case { int address, count, step; BYTE bits; BOOL set; } cases[] = {
        {905 + 30, 5, 1, PRF_READ, TRUE},   // the first record is the caller's
        {905 + 30, 6, 1, PRF_READ, FALSE},  // 35 is not marked
        {100, 3, 3, PRF_SEND, TRUE},
        {100, 4, 3, PRF_SEND, FALSE},
        {500, 1, 1, PRF_SEND, TRUE},         // one record: nothing to test
        {1410, 2, 5, PRF_SEND, TRUE},        // system record 510
        {1410, 3, 5, PRF_SEND, FALSE},       // past the system block
    };
    // The first record of a request is not checked, which is why unmarked record 30 still passes;
    // a run fails when a later record lacks the bits or, as at step 5 from 1410, when it reaches
    // past the end of the system block.
    for (const auto& c : cases)
        EXPECT_EQ(store().AreRunFlagsSet(c.address, c.count, c.step, c.bits), c.set) << c.address << "/" << c.count;

    // Clearing skips the first record as well; for the read bit the later records move to
    // in-flight, whereas cleared send bits leave 103 and 106 at 0.
    store().ClearRunFlags(905 + 30, 5, 1, PRF_READ);
    EXPECT_EQ(store().SystemRecord(30).flags, 0);
    for (int i = 31; i <= 34; ++i)
        EXPECT_EQ(store().SystemRecord(i).flags, PRF_INFLIGHT) << i;
    store().ClearRunFlags(100, 3, 3, PRF_SEND);
    EXPECT_EQ(edit(100).flags, PRF_SEND);
    EXPECT_EQ(edit(103).flags, 0);
    EXPECT_EQ(edit(106).flags, 0);
}

// --- drive loops -----------------------------------------------------------------------------

TEST_F(Lists, FlushPendingSendsEverythingInScope)
{
    GoOnline();
    edit(10).flags = PRF_SEND;
    store().SystemRecord(20).flags = PRF_SEND;
    for (int i = 0; i < 60; ++i)
        edit(300 + i).flags = PRF_SEND;
    // One transfer takes one list entry, as the engine does per request.
    link.step = [&](CDataMan* s) {
        BYTE buffer[CDataMan::kSendListMax];
        return s->BuildSendList(buffer, link.scope) > 0 ? TRUE : FALSE;
    };
    // Two single records plus 60 marked records at 300 to 359 make 62 entries, one per transfer,
    // after which no byte is pending in either scope.
    EXPECT_TRUE(store().FlushPending());
    EXPECT_EQ(link.transfers, 62);
    EXPECT_EQ(store().CountPendingBytes(3, FALSE), 0);
}

TEST_F(Lists, FlushPendingKeepsMarksWhenItCannotSend)
{
    edit(10).flags = PRF_SEND;
    struct Case { const char* name; bool attach; bool open; int online; } cases[] = {
        {"no link", false, true, 1},
        {"port closed", true, false, 1},
        {"unit off line", true, true, 0},
        {"unit comparing", true, true, -3},
    };
    // In each case the store cannot send, so FlushPending returns FALSE before any transfer and
    // the mark on record 10 is kept.
    for (const auto& c : cases) {
        store().SetLink(c.attach ? &link : nullptr);
        link.open = c.open;
        unit->SetOnlineState(c.online);
        EXPECT_FALSE(store().FlushPending()) << c.name;
        EXPECT_EQ(link.transfers, 0) << c.name;
        EXPECT_EQ(edit(10).flags, PRF_SEND) << c.name;
    }
}

TEST_F(Lists, FlushPendingReportsAFailedTransferAndKeepsTheRest)
{
    GoOnline();
    edit(10).flags = PRF_SEND;
    edit(11).flags = PRF_SEND;
    // A failing transfer stops the loop after the first attempt; since the step took nothing, both
    // records, 2 × 10 bytes, remain pending.
    link.step = [](CDataMan*) { return FALSE; };
    EXPECT_FALSE(store().FlushPending());
    EXPECT_EQ(link.transfers, 1);
    EXPECT_EQ(store().CountPendingBytes(3, FALSE), 20);
}

TEST_F(Lists, FlushPendingGivesUpOnAnEngineThatMovesNothing)
{
    GoOnline();
    edit(10).flags = PRF_SEND;
    // FlushPending retries while the step reports success, but once the marks stop going away it
    // returns FALSE with the mark still set.
    link.step = [](CDataMan*) { return TRUE; }; // claims success, takes nothing
    EXPECT_FALSE(store().FlushPending());
    EXPECT_GT(link.transfers, 1);
    EXPECT_EQ(edit(10).flags, PRF_SEND);
}

TEST_F(Lists, FlushPendingInReadModeRunsOneTransfer)
{
    GoOnline();
    // In read mode one transfer covers all read marks at once, and with no read marks the call
    // succeeds without any transfer.
    link.mode = LTM_READ;
    EXPECT_TRUE(store().FlushPending());
    EXPECT_EQ(link.transfers, 0) << "nothing marked for reading";
    edit(5).flags = PRF_READ;
    edit(6).flags = PRF_READ;
    link.step = [](CDataMan*) { return TRUE; };
    EXPECT_TRUE(store().FlushPending());
    EXPECT_EQ(link.transfers, 1);
    link.step = [](CDataMan*) { return FALSE; };
    EXPECT_FALSE(store().FlushPending());
    // A mode that is neither send nor read returns TRUE without a transfer, so the count stays at
    // the two made above.
    link.mode = 99;
    EXPECT_TRUE(store().FlushPending());
    EXPECT_EQ(link.transfers, 2);
}

TEST_F(Lists, FlushUntilEmptySendsEveryScopeItIsGiven)
{
    GoOnline();
    edit(10).flags = PRF_SEND;
    store().SystemRecord(20).flags = PRF_SEND;
    EXPECT_TRUE(store().FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY));
    EXPECT_EQ(store().CountPendingBytes(SCOPE_SYSTEM | SCOPE_MEMORY, FALSE), 0);
}

// Links whose flush reports success while the marks of the asked scope stay: the call returns
// and keeps the marks for a later send.
TEST_F(Lists, FlushUntilEmptyReturnsWhenTheLinkLeavesMarks)
{
    struct Case { const char* name; int scope; int mode; std::function<int(CDataMan*)> step; } cases[] = {
        {"link scope without the memory", SCOPE_SYSTEM, LTM_SEND, nullptr},
        {"link reading", SCOPE_SYSTEM | SCOPE_MEMORY, LTM_READ, nullptr},
        {"no transfer mode", SCOPE_SYSTEM | SCOPE_MEMORY, 0, nullptr},
        {"engine that takes nothing", SCOPE_SYSTEM | SCOPE_MEMORY, LTM_SEND, [](CDataMan*) { return TRUE; }},
    };
    GoOnline();
    // In each case the send mark on edit record 10 cannot be taken by the link, and
    // FlushUntilEmpty returns FALSE with the mark in place instead of retrying without end.
    for (const auto& c : cases) {
        link.scope = c.scope;
        link.mode = c.mode;
        link.step = c.step;
        edit(10).flags = PRF_SEND;
        EXPECT_FALSE(store().FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY)) << c.name;
        EXPECT_EQ(edit(10).flags, PRF_SEND) << c.name;
    }
}

TEST_F(Lists, ReadFlaggedClearsItemTablesAndReadsWithoutAskingOnline)
{
    // There is no GoOnline here: ReadFlagged does not need the unit online, and it clears the item
    // compare and decision tables before it reads.
    store().SetLink(&link); // the unit stays off line
    store().ItemCompare(4) = 2;
    store().SetItemState(5, 1);
    EXPECT_TRUE(store().ReadFlagged());
    EXPECT_EQ(store().ItemCompare(4), 0);
    EXPECT_EQ(store().GetItemDecision(5), 0);
    EXPECT_EQ(link.transfers, 0);

    // In read mode the marked record is read in one transfer and left in flight.
    link.mode = LTM_READ;
    edit(7).flags = PRF_READ;
    EXPECT_TRUE(store().ReadFlagged());
    EXPECT_EQ(link.transfers, 1);
    EXPECT_EQ(edit(7).flags, PRF_INFLIGHT);

    // A closed link makes ReadFlagged return FALSE before the tables are touched.
    link.open = false;
    store().ItemCompare(4) = 2;
    EXPECT_FALSE(store().ReadFlagged());
    EXPECT_EQ(store().ItemCompare(4), 2) << "nothing is cleared while the link is closed";
}

TEST_F(Lists, SetItemStateKeepsFinalDecisions)
{
    struct Case { int before, state, after; } cases[] = {
        {0, 2, 2}, {2, 1, 1}, {3, 1, 3}, {5, 0, 5},
    };
    // Each case uses a new unit so no earlier state carries over; decisions 3 and 5 survive a
    // later state, while 0 and 2 are overwritten.
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TestUnit>();
        CDataMan& s = fresh->GetDataMan();
        s.SetItemState(18, c.before);
        s.SetItemState(18, c.state);
        EXPECT_EQ(s.GetItemDecision(18), c.after) << c.before << " -> " << c.state;
    }
    // Index 18 is accepted, while 19 and -1 lie outside the table and must change nothing.
    store().SetItemState(19, 1); // outside the table: ignored
    store().SetItemState(-1, 1);
}

} // namespace
