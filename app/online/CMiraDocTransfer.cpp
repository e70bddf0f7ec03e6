// Record transfers between the document's unit and the one on the line: the send and read
// loops, the directions the user chose, bulk reception and transmission, the edit data, the
// current memory and the units the link monitors.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDeviceMan.h"
#include "OnlineRecords.h"

using namespace OnlineRecords;

namespace {

// Far more steps than the largest transfer needs; a transfer that still has work after it is
// stuck and ends as a failure.
constexpr int kMaxTransferSteps = 20000;

constexpr BYTE kUnread = PRF_READ | PRF_INFLIGHT;

// Steps in a row that may take no mark away before a read gives up: a late answer to a request
// sent again (the unit ignores sequence numbers) can take one step, as many as the engine sends
// a request in all.
constexpr int kStepsWithoutProgress = 3;

// Records of the scope still to be read, or asked for and not yet answered; with drop, they lose
// those marks.
int Unread(CDataMan& store, int scope, bool drop)
{
    int count = 0;
    const auto visit = [&](ParamRecord& r) {
        if (!(r.flags & kUnread))
            return;
        ++count;
        if (drop)
            r.flags = static_cast<BYTE>(r.flags & ~kUnread);
    };
    if (scope & SCOPE_SYSTEM)
        for (int i = 0; i < CDataMan::kSystemRecords; ++i)
            visit(store.SystemRecord(i));
    if (scope & SCOPE_MEMORY) {
        const int memory = store.GetTransferMemory();
        for (int i = 0; i < CDataMan::kMemoryRecords; ++i)
            visit(store.MemoryRecord(memory, i));
    }
    return count;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Record transfers

CLinkJob CMiraDoc::StartLinkJob()
{
    return CLinkJob(
        m_contents->link,
        [this]() -> CDataMan* {
            CDeviceMan* unit = GetUnit();
            return unit ? &unit->GetDataMan() : nullptr;
        },
        m_online->linkJobs);
}

BOOL CMiraDoc::SendRecords(int scope)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    CCommLink& link = m_contents->link;
    const CLinkJob job = StartLinkJob();
    link.SetTransferMode(LTM_SEND);
    link.SetScope(scope);
    for (int step = 0; step < kMaxTransferSteps; ++step) {
        if (store.CountPendingBytes(scope, TRUE) == 0)
            return TRUE;
        if (!link.Transfer(&store))
            return FALSE;
    }
    return FALSE;
}

BOOL CMiraDoc::ReadRecords(int scope)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    CCommLink& link = m_contents->link;
    const CLinkJob job = StartLinkJob();
    link.SetTransferMode(LTM_READ);
    link.SetScope(scope);
    int unread = Unread(store, scope, false);
    int stalled = 0;
    for (int step = 0; step < kMaxTransferSteps; ++step) {
        if (store.CountFlagged(scope, PRF_READ) == 0)
            return TRUE;
        const BOOL answered = link.Transfer(&store);
        // Asked for but not answered: asked for again by the next step.
        store.RequeueInFlight(scope);
        if (!answered)
            return FALSE;
        // Answers that take no mark away (of another block, naming no block) would come back to
        // every request the next steps could make: the read ends, and the records it could not
        // get lose their marks, so that no later read stops on them.
        const int left = Unread(store, scope, false);
        stalled = left < unread ? 0 : stalled + 1;
        unread = left;
        if (stalled == kStepsWithoutProgress) {
            Unread(store, scope, true);
            return FALSE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// Transfers

void CMiraDoc::MarkTransferDirections()
{
    CDataMan& store = GetUnit()->GetDataMan();
    auto directionOf = [&](int item) {
        const int decided = store.GetItemDecision(item);
        if (decided == kDirNone || decided >= kDirFixed)
            return kDirNone;
        if (m_connectionMode == CONNECT_SEND_ALL)
            return kDirToUnit;
        if (m_connectionMode == CONNECT_RECEIVE_ALL)
            return kDirToPc;
        return decided;
    };
    const int names = directionOf(kItemNames);
    m_online->namesToUnit = names == kDirToUnit;
    CDataMan::ForEachCompareSystemRecord([&](int i) {
        ParamRecord& r = store.SystemRecord(i);
        r.flags = static_cast<BYTE>(r.flags & ~(PRF_SEND | PRF_READ | PRF_INFLIGHT));
        if (names == kDirToUnit)
            r.flags |= PRF_SEND;
        else if (names == kDirToPc)
            r.flags |= PRF_READ;
    });
    if (names == kDirToPc)
        store.SetStampRecord(CDataMan::kSysStampFirst, store.UnitStamp(0));
    for (int memory = 1; memory <= Layout0853::kMemories; ++memory) {
        const int direction = directionOf(memory);
        store.ClearMemoryFlags(memory, PRF_SEND | PRF_READ | PRF_INFLIGHT);
        if (direction == kDirToUnit) {
            store.SetMemoryFlags(memory, PRF_SEND);
        } else if (direction == kDirToPc) {
            store.SetMemoryFlags(memory, PRF_READ);
            store.SetStampRecord(CDataMan::kSysStampFirst + memory, store.UnitStamp(memory));
        }
    }
}

void CMiraDoc::ApplyTransferDirections() { MarkTransferDirections(); }

BOOL CMiraDoc::SetTransferActive(int active)
{
    if (active == m_online->transferActiveShadow)
        return TRUE;
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return FALSE;
    ParamRecord& r = unit->GetDataMan().SystemRecord(Layout0853::kSysTransferActive);
    r.value = static_cast<DWORD>(active);
    MarkSend(r);
    const BOOL sent = SendRecords(SCOPE_SYSTEM);
    if (sent)
        m_online->transferActiveShadow = active;
    return sent;
}

BOOL CMiraDoc::ReceiveAll()
{
    if (!GetUnit() || !(m_contents->link.GetAddressWord() & kUnit1Present))
        return TRUE;
    return ReceiveUnitData();
}

BOOL CMiraDoc::ReceiveUnitData()
{
    CDeviceMan* unit = GetUnit();
    CDataMan& store = unit->GetDataMan();
    ICommStatusDialog* status = m_contents->link.GetStatusDialog();
    const DWORD receptionTime = CDeviceMan::CurrentTimeStamp();
    BOOL anything = FALSE;
    if (store.CountFlagged(SCOPE_SYSTEM, PRF_READ) != 0) {
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        SetStatusRowState(kItemNames, kStateUpdate);
        if (!ReadRecords(SCOPE_SYSTEM))
            return FALSE;
        SetStatusRowState(kItemNames, kStateComplete);
        anything = TRUE;
    }
    BOOL newStamp = FALSE;
    for (int memory = 1; memory <= Layout0853::kMemories; ++memory) {
        SetTransferMemory(store, memory, 0, TRUE);
        if (store.CountFlagged(SCOPE_MEMORY, PRF_READ) == 0)
            continue;
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        m_online->memoriesTransferred = TRUE;
        SetStatusRowState(memory, kStateUpdate);
        MarkSend(store.SystemRecord(CDataMan::kSysTransferMemory)); // select the memory on the unit
        if (!SendRecords(SCOPE_SYSTEM) || !ReadRecords(SCOPE_MEMORY))
            return FALSE;
        if (store.UnitStamp(memory).value == CDataMan::kNoStamp) {
            // The unit has no stamp for it: both sides get the time of this reception.
            ParamRecord& stamp = store.SystemRecord(CDataMan::kSysStampFirst + memory);
            stamp.value = receptionTime;
            MarkSend(stamp);
            if (!SendRecords(SCOPE_SYSTEM))
                return FALSE;
            store.UnitStamp(memory).value = receptionTime;
            newStamp = TRUE;
        }
        NormalizeChannelLinks(memory);
        if (status)
            status->SetRowDates(0, memory, store.SystemRecord(CDataMan::kSysStampFirst + memory).value,
                                store.UnitStamp(memory).value);
        SetStatusRowState(memory, kStateComplete);
        anything = TRUE;
    }
    if (newStamp) {
        ParamRecord& attributes = store.SystemRecord(Layout0853::kSysMemoryAttributes);
        attributes.value = 1;
        MarkSend(attributes);
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
    }
    SetTransferMemory(store, store.GetTransferMemory(), 0, FALSE);
    if (anything) {
        SetStatusUnitState(kStateComplete);
        SetModifiedFlag(TRUE);
    }
    return TRUE;
}

BOOL CMiraDoc::SendAll()
{
    if (!GetUnit() || !(m_contents->link.GetAddressWord() & kUnit1Present))
        return TRUE;
    return SendUnitData();
}

BOOL CMiraDoc::SendUnitData()
{
    CDataMan& store = GetUnit()->GetDataMan();
    ICommStatusDialog* status = m_contents->link.GetStatusDialog();
    bool namesPending = false;
    CDataMan::ForEachCompareSystemRecord(
        [&](int i) { namesPending = namesPending || (store.SystemRecord(i).flags & PRF_SEND); });
    if (namesPending || m_online->namesToUnit) {
        m_online->namesToUnit = FALSE;
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        SetStatusRowState(kItemNames, kStateUpdate);
        ParamRecord& attributes = store.SystemRecord(Layout0853::kSysMemoryAttributes);
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        attributes.value = 1;
        MarkSend(attributes);
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        SetStatusRowState(kItemNames, kStateComplete);
    }
    for (int memory = 1; memory <= Layout0853::kMemories; ++memory) {
        SetTransferMemory(store, memory, 0, TRUE);
        if (store.CountPendingBytes(SCOPE_MEMORY, TRUE) == 0)
            continue;
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        SetStatusRowState(memory, kStateUpdate);
        MarkSend(store.SystemRecord(CDataMan::kSysTransferMemory)); // select
        if (!SendRecords(SCOPE_SYSTEM) || !SendRecords(SCOPE_MEMORY))
            return FALSE;
        MarkSend(store.SystemRecord(CDataMan::kSysStampFirst + memory));
        store.SystemRecord(CDataMan::kSysTransferMemory).attr = 1; // store
        MarkSend(store.SystemRecord(CDataMan::kSysTransferMemory));
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        store.SystemRecord(CDataMan::kSysTransferMemory).attr = 0;
        // The unit now holds the PC's stamp of the memory.
        store.UnitStamp(memory).value = store.SystemRecord(CDataMan::kSysStampFirst + memory).value;
        if (status)
            status->SetRowDates(0, memory, store.SystemRecord(CDataMan::kSysStampFirst + memory).value,
                                store.UnitStamp(memory).value);
        SetStatusRowState(memory, kStateComplete);
    }
    if (!SendEditData(TRUE))
        return FALSE;
    SetTransferMemory(store, 0, 0, FALSE);
    if (!SendCurrentMemory() || !SetTransferActive(0))
        return FALSE;
    SetStatusUnitState(kStateComplete);
    return TRUE;
}

BOOL CMiraDoc::SendEditData(BOOL unitAlreadyUpdating)
{
    CDataMan& store = GetUnit()->GetDataMan();
    const int direction = store.GetItemDecision(kItemEditData);
    SetTransferMemory(store, 0, 0, FALSE);
    BOOL memoryFlag = FALSE;
    if (m_connectionMode == CONNECT_SEND_ALL) {
        memoryFlag = FALSE;
    } else if (m_connectionMode == CONNECT_RECEIVE_ALL || direction == kDirToPc) {
        // The unit's own edit data goes back to it, and becomes the PC's.
        if (!m_online->editDataRead) {
            store.ClearMemoryFlags(0, PRF_SEND);
            store.SetMemoryFlags(0, PRF_READ);
            if (!ReadRecords(SCOPE_MEMORY))
                return FALSE;
            NormalizeChannelLinks(0);
            store.SaveMemoryToSpare(1, 0);
            m_online->editDataRead = TRUE;
        }
        store.RestoreMemoryFromSpare(1, 0);
        memoryFlag = TRUE;
    } else if (direction == kDirToUnit || m_online->memoriesTransferred) {
        memoryFlag = FALSE;
    } else {
        return TRUE;
    }
    SetTransferMemory(store, 0, 0, memoryFlag);
    // With the memory-transfer flag the unit writes into the memory it last selected: select
    // the edit data first, or it lands in the last memory that was sent or received.
    if (memoryFlag) {
        MarkSend(store.SystemRecord(CDataMan::kSysTransferMemory));
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
    }
    store.ClearMemoryFlags(0, PRF_READ | PRF_INFLIGHT);
    store.SetMemoryFlags(0, PRF_SEND);
    if (!unitAlreadyUpdating)
        SetStatusUnitState(kStateUpdate);
    SetStatusRowState(kItemEditData, kStateUpdate);
    if (!SendRecords(SCOPE_MEMORY))
        return FALSE;
    SetStatusRowState(kItemEditData, kStateComplete);
    return TRUE;
}

BOOL CMiraDoc::SendCurrentMemory()
{
    CDataMan& store = GetUnit()->GetDataMan();
    const int direction = store.GetItemDecision(kItemCurrentMemory);
    int current = static_cast<int>(store.SystemRecord(CDataMan::kSysCurrentMemory).value);
    if (direction == kDirToPc) {
        const int unitMemory = static_cast<int>(store.SystemRecord(Layout0853::kSysUnitMemory).value) + 1;
        if (IsValidMemory(unitMemory))
            current = unitMemory;
    }
    if (!IsValidMemory(current))
        current = 1;
    // Also decides whether the edit data now counts as edited against that memory.
    SetCurrentMemoryNumber(current);
    const bool shown = direction == kDirToUnit || direction == kDirToPc;
    if (shown)
        SetStatusRowState(kItemCurrentMemory, kStateUpdate);
    if (!SendMemoryNumber(current))
        return FALSE;
    if (shown)
        SetStatusRowState(kItemCurrentMemory, kStateComplete);
    return TRUE;
}

BOOL CMiraDoc::SendMemoryNumber(int memory)
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !IsValidMemory(memory))
        return FALSE;
    ParamRecord& r = unit->GetDataMan().SystemRecord(Layout0853::kSysUnitMemory);
    r.value = static_cast<DWORD>(memory - 1);
    MarkSend(r);
    return SendRecords(SCOPE_SYSTEM);
}

void CMiraDoc::NormalizeChannelLinks(int memory)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return;
    CDataMan& store = unit->GetDataMan();
    DWORD expected = 1;
    for (int output = 0; output < Layout0853::kMaxOutputs; ++output) {
        DWORD& value = store.MemoryRecord(memory, Layout0853::XoverHead(output)).value;
        const DWORD link = (value >> 8) & 0xFF;
        if (link == expected) {
            ++expected;
        } else if (link == 1) {
            expected = 2;
        } else {
            if (link != 0 || (value >> 16) != 0)
                value = (value & ~0xFF00U) | 0x0100U; // a broken chain starts again here
            expected = 1;
        }
    }
}

BOOL CMiraDoc::SendMonitorUnits()
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !m_contents->link.IsOpen())
        return FALSE;
    ParamRecord& r = unit->GetDataMan().SystemRecord(Layout0853::kSysMonitorUnits);
    r.value = m_contents->link.GetMonitorUnitMask();
    MarkSend(r);
    return SendRecords(SCOPE_SYSTEM | SCOPE_MEMORY);
}
