// The parameter store's side of the link traffic: what is pending, the next record or run to
// send, the next record to read, and the drive loops that run the link engine.
#include "CDataMan.h"

#include "CDeviceMan.h"
#include "PackedParamRecord.h"

namespace {

// Each record with PRF_SEND counts as this many bytes toward the pending total.
constexpr int kPendingBytesPerRecord = 10;
constexpr int kPendingLimit = 498;  // the is-anything-pending test stops here (50 records)
// Each record carrying the asked bits counts as two bytes, and counting always stops at
// kFlaggedLimit.
constexpr int kFlaggedBytesPerRecord = 2;
constexpr int kFlaggedLimit = 96;   // 48 records
constexpr int kItemTableFinal = 3;  // decisions from 3 up are not overwritten

// Every successful transfer moves at least one record, so more passes than there are records
// in both scopes means the engine makes no progress; the flush then gives up instead of hanging.
constexpr int kMaxFlushPasses = 2 * (CDataMan::kSystemRecords + CDataMan::kMemoryRecords);

// Writes the low 16 bits of the address high byte first: address 0x0123 gives 0x01, 0x23.
void WriteAddress(BYTE* out, int address)
{
    out[0] = static_cast<BYTE>(address >> 8);
    out[1] = static_cast<BYTE>(address);
}

} // namespace

// Sums both asked scopes; the memory side counts the transfer memory. With stopAtLimit the count
// stops at the 50th record (500 bytes), which is enough for a yes-or-no test.
int CDataMan::CountPendingBytes(int scope, BOOL stopAtLimit) const
{
    int sum = 0;
    auto count = [&](const ParamRecord* records, int n) {
        for (int i = 0; i < n; ++i) {
            if (!(records[i].flags & PRF_SEND))
                continue;
            sum += kPendingBytesPerRecord;
            if (stopAtLimit && sum >= kPendingLimit)
                return true;
        }
        return false;
    };
    if ((scope & SCOPE_SYSTEM) && count(m_system, kSystemRecords))
        return sum;
    if ((scope & SCOPE_MEMORY) && count(m_memories[GetTransferMemory()], kMemoryRecords))
        return sum;
    return sum;
}

int CDataMan::CountFlagged(int scope, BYTE bits) const
{
    int sum = 0;
    auto count = [&](const ParamRecord* records, int n) {
        for (int i = 0; i < n; ++i) {
            if (!(records[i].flags & bits))
                continue;
            sum += kFlaggedBytesPerRecord;
            if (sum >= kFlaggedLimit)
                return true;
        }
        return false;
    };
    // When the system records reach the limit, the memory records are not counted at all.
    if ((scope & SCOPE_SYSTEM) && count(m_system, kSystemRecords))
        return sum;
    if (sum >= kFlaggedLimit)
        return sum;
    if (scope & SCOPE_MEMORY)
        count(m_memories[GetTransferMemory()], kMemoryRecords);
    return sum;
}

// One step of the send walk. *inRun is 0 outside a run and 1 + the number of continuations
// taken inside one; a run takes at most three continuations, so a damaged run of
// continuation marks cannot overrun the caller's buffer (kSendListMax bytes).
int CDataMan::PackRecord(ParamRecord& record, int address, BYTE* out, int* inRun)
{
    // Because this clears PRF_SEND, a continuation record goes out only inside a run opened by its
    // head.
    if ((record.flags & PRF_SEND) && (record.flags & PRF_RUNCONT))
        record.flags &= static_cast<BYTE>(~PRF_SEND); // continuations never travel alone
    // A continuation is taken only while a run is open and has not reached kMaxRunRecords.
    const bool continuation = (record.flags & PRF_RUNCONT) && *inRun >= 1 && *inRun < kMaxRunRecords;
    const bool start = (record.flags & PRF_SEND) && *inRun == 0;
    // Anything else ends an open run and writes nothing. A pending record met here keeps PRF_SEND
    // and goes out on a later call.
    if (!continuation && !start) {
        *inRun = 0;
        return 0;
    }
    // Clearing PRF_SEND here is what removes the record from the pending count.
    record.flags &= static_cast<BYTE>(~PRF_SEND);
    int written = 0;
    // Only a start carries the 2-byte address, so a start takes 9 bytes and each continuation 7.
    if (!continuation) {
        WriteAddress(out, address);
        written = 2;
    }
    PackParamRecord(record, out + written);
    written += 7;
    if (continuation)
        ++*inRun;
    // A record marked as run head opens a run. A start without this mark leaves inRun at 0, so the
    // caller stops after that one record.
    if (record.flags & PRF_RUNHEAD)
        *inRun = 1;
    return written;
}

int CDataMan::PackSystemRecord(int index, BYTE* out, int* inRun)
{
    if (index < 0 || index >= kSystemRecords)
        return 0;
    // System records use link addresses shifted by kSystemLinkBase; memory records use their index
    // in the transfer image.
    return PackRecord(m_system[index], index + kSystemLinkBase, out, inRun);
}

int CDataMan::PackMemoryRecord(int index, BYTE* out, int* inRun)
{
    if (index < 0 || index >= kMemoryRecords)
        return 0;
    return PackRecord(Transfer()[index], index, out, inRun);
}

int CDataMan::BuildSendList(BYTE* out, int scope)
{
    if (scope & SCOPE_SYSTEM) {
        int inRun = 0;
        int length = 0;
        for (int i = 0; i < kSystemRecords; ++i) {
            length += PackSystemRecord(i, out + length, &inRun);
            // Returns one message: a single record, or one run ending at the first record that
            // does not continue it. Example: a head at 10 with continuations at 11 and 12, and
            // nothing at 13, gives 9 + 7 + 7 = 23 bytes, returned at 13.
            if (length > 0 && inRun == 0)
                return length;
        }
        // Pending system records are always sent before any memory record is looked at.
        if (length > 0)
            return length; // a run that ends with the block
    }
    if (scope & SCOPE_MEMORY) {
        int inRun = 0;
        int length = 0;
        for (int i = 0; i < kMemoryRecords; ++i) {
            length += PackMemoryRecord(i, out + length, &inRun);
            if (length > 0 && inRun == 0)
                return length;
        }
        return length;
    }
    return 0;
}

// One address (2 bytes) per call, system records first. The record's PRF_READ mark becomes
// PRF_INFLIGHT. *end is set even when nothing is found.
int CDataMan::BuildReadList(BYTE* out, int scope, BYTE** end)
{
    auto finish = [&](int length) {
        if (end)
            *end = out + length;
        return length;
    };
    if (scope & SCOPE_SYSTEM) {
        for (int i = 0; i < kSystemRecords; ++i) {
            ParamRecord& record = m_system[i];
            if (!(record.flags & PRF_READ))
                continue;
            record.flags = static_cast<BYTE>((record.flags & ~PRF_READ) | PRF_INFLIGHT);
            WriteAddress(out, i + kSystemLinkBase);
            return finish(2);
        }
    }
    if (scope & SCOPE_MEMORY) {
        ParamRecord* transfer = Transfer();
        for (int i = 0; i < kMemoryRecords; ++i) {
            ParamRecord& record = transfer[i];
            if (!(record.flags & PRF_READ))
                continue;
            record.flags &= static_cast<BYTE>(~PRF_READ);
            // A continuation loses its read mark without being asked for itself.
            if (record.flags & PRF_RUNCONT)
                continue; // read together with its head
            record.flags |= PRF_INFLIGHT;
            WriteAddress(out, i);
            return finish(2);
        }
    }
    return finish(0);
}

// Turns every in-flight mark back into a read mark, so BuildReadList asks for those records again.
// Always returns 1.
int CDataMan::RequeueInFlight(int scope)
{
    auto requeue = [](ParamRecord* records, int n) {
        for (int i = 0; i < n; ++i) {
            if (records[i].flags & PRF_INFLIGHT)
                records[i].flags = static_cast<BYTE>((records[i].flags & ~PRF_INFLIGHT) | PRF_READ);
        }
    };
    if (scope & SCOPE_SYSTEM)
        requeue(m_system, kSystemRecords);
    if (scope & SCOPE_MEMORY)
        requeue(Transfer(), kMemoryRecords);
    return 1;
}

BOOL CDataMan::AreRunFlagsSet(int address, int count, int step, BYTE bits) const
{
    // Checks only the count - 1 records after address, spaced by step. Example: address 100, count
    // 3, step 1 checks 101 and 102. Any address outside both record blocks gives FALSE.
    for (int i = 1; i < count; ++i) {
        const int at = address + i * step;
        const ParamRecord* record = nullptr;
        if (at >= kSystemLinkBase && at < kSystemLinkBase + kSystemRecords)
            record = &m_system[at - kSystemLinkBase];
        else if (at >= 0 && at < kMemoryRecords)
            record = &m_memories[GetTransferMemory()][at];
        if (!record || !(record->flags & bits))
            return FALSE;
    }
    return TRUE;
}

void CDataMan::ClearRunFlags(int address, int count, int step, BYTE bits)
{
    for (int i = 1; i < count; ++i) {
        const int at = address + i * step;
        ParamRecord* record = nullptr;
        if (at >= kSystemLinkBase && at < kSystemLinkBase + kSystemRecords)
            record = &m_system[at - kSystemLinkBase];
        else if (at >= 0 && at < kMemoryRecords)
            record = &Transfer()[at];
        if (!record)
            continue;
        record->flags &= static_cast<BYTE>(~bits);
        // Clearing the read marks of run members puts them in flight, as BuildReadList does for
        // the head.
        if (bits == PRF_READ)
            record->flags |= PRF_INFLIGHT;
    }
}

BOOL CDataMan::FlushPending()
{
    for (int pass = 0; pass < kMaxFlushPasses; ++pass) {
        // Link state, owner and online status are checked again on every pass; losing any of them
        // ends the flush with FALSE.
        if (!IsLinkOpen() || !m_owner || !m_owner->IsOnline())
            return FALSE;
        const int scope = m_link->GetScope();
        switch (m_link->GetTransferMode()) {
        case LTM_SEND:
            // A transfer runs only when something is pending; a failed transfer ends the flush.
            if (CountPendingBytes(scope, TRUE) != 0 && !m_link->Transfer(this))
                return FALSE;
            if (CountPendingBytes(scope, TRUE) == 0)
                return TRUE;
            break;
        case LTM_READ:
            if (CountFlagged(scope, PRF_READ) == 0)
                return TRUE;
            // In read mode there is a single transfer attempt, not a loop.
            return m_link->Transfer(this) ? TRUE : FALSE;
        default:
            return TRUE;
        }
    }
    return FALSE; // the engine reported success without moving anything; the marks stay
}

BOOL CDataMan::FlushUntilEmpty(int scope)
{
    // Uses full counts, so progress is seen even beyond the 500-byte test limit.
    int pending = CountPendingBytes(scope, FALSE);
    while (FlushPending()) {
        const int left = CountPendingBytes(scope, FALSE);
        if (left == 0)
            return TRUE;
        if (left >= pending)
            return FALSE; // the link's scope or mode leaves these marks: another pass sends nothing
        pending = left;
    }
    return FALSE;
}

BOOL CDataMan::ReadFlagged()
{
    if (!IsLinkOpen())
        return FALSE;
    for (int item = 0; item < kDataItems; ++item) {
        m_itemCompare[item] = 0;
        m_itemDecision[item] = 0;
    }
    // The item tables are reset even when nothing is flagged to read.
    if (CountFlagged(m_link->GetScope(), PRF_READ) == 0)
        return TRUE;
    return m_link->Transfer(this) ? TRUE : FALSE;
}

void CDataMan::SetItemState(int item, int state)
{
    if (item < 0 || item >= kDataItems)
        return;
    // Decisions of 3 or more stay fixed: decision 1 followed by state 4 gives 4, and a later state
    // 0 is ignored.
    if (m_itemDecision[item] < kItemTableFinal)
        m_itemDecision[item] = state;
}
