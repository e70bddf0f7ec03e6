// The connection run: firmware check, comparison with the unit, the user's choice of
// direction, bulk send and receive, and going on line.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDev0853.h"
#include "CDeviceMan.h"
#include "LinkBlockTable.h"
#include "TickSource.h"
#include "UserMessages.h"

#include <QCoreApplication>

namespace {

// System records of the unit the connection run reads and writes.
constexpr int kSysCurrentMemory = 7;
constexpr int kSysStampFirst = 8;
constexpr int kSysTransferMemory = 45;
constexpr int kSysMemoryAttributes = 47;
constexpr int kSysUnitMemory = 48;   // the unit's current memory minus 1
constexpr int kSysMonitorUnits = 49;
constexpr int kSysTransferActive = 50;
constexpr int kSysVersion1 = 87;
constexpr int kSysVersion2 = 88;
constexpr int kSysCommTimeout = 259;
constexpr int kSysSlotWord = 263;
constexpr int kSysSlot9Word = 265;
constexpr int kRecord739 = 739;
constexpr int kFirstChannelLink = 382;
constexpr int kLastChannelLink = 389;

// Items of a unit and what the status window shows of them.
constexpr int kItemNames = 0;
constexpr int kItemEditData = 17;
constexpr int kItemCurrentMemory = 18;
constexpr int kItems = 19;

constexpr int kDirNone = 0;
constexpr int kDirToUnit = 1;
constexpr int kDirToPc = 2;
constexpr int kDirFixed = 3;

constexpr int kStateIdentical = 1;
constexpr int kStateDifferent = 2;
constexpr int kStateNoUnit = 3;
constexpr int kStateErrorModule = 6;
constexpr int kStateUpdate = 7;
constexpr int kStateComplete = 8;

constexpr DWORD kUnit1Present = 1U << 29;
constexpr int kHighestModuleCode = 14;
constexpr int kBlankModule = 7;

// An empty slot is code 0 in a new document and 7 as the unit reports it: both are "Blank".
int SlotCodeForCompare(int code) { return code == 0 ? kBlankModule : code; }

bool SameSlotCodes(DWORD pcWord, DWORD unitWord)
{
    for (int slot = 0; slot < 8; ++slot) {
        const int shift = 28 - 4 * slot;
        if (SlotCodeForCompare(static_cast<int>((pcWord >> shift) & 0xF))
            != SlotCodeForCompare(static_cast<int>((unitWord >> shift) & 0xF)))
            return false;
    }
    return true;
}
// Far more steps than the largest transfer needs; a transfer that still has work after it is
// stuck and ends as a failure.
constexpr int kMaxTransferSteps = 20000;

// The system records that hold names and options.
template <class F> void ForEachComparedSystemRecord(F&& f)
{
    for (int i = 206; i <= 223; ++i)
        f(i);
    f(262);
    for (int i = 279; i <= 358; ++i)
        f(i);
}

QString Text(const char* text) { return QCoreApplication::translate("CMiraDoc", text); }

const char* const kNoUnitsText = "Cannot find any valid units.";
const char* const kOldFirmwareConnectText =
    "The firmware for the connected Q-530 Mixer is an old version.\nPlease update the firmware using the "
    "Q-530 Firmware Update Utility screen.\nBulk reception can be executed.";
const char* const kOldFirmwareReceivedText =
    "The firmware for the connected Q-530 Mixer is an old version.\nPlease update the firmware using the "
    "Q-530 Firmware Update Utility screen.";

} // namespace

// ---------------------------------------------------------------------------------------
// Record transfers

BOOL CMiraDoc::SendRecords(int scope)
{
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    CCommLink& link = m_contents->link;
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
    link.SetTransferMode(LTM_READ);
    link.SetScope(scope);
    for (int step = 0; step < kMaxTransferSteps; ++step) {
        if (store.CountFlagged(scope, PRF_READ) == 0)
            return TRUE;
        const BOOL answered = link.Transfer(&store);
        // Asked for but not answered: asked for again by the next step.
        store.RequeueInFlight(scope);
        if (!answered)
            return FALSE;
    }
    return FALSE;
}

namespace {

void SetTransferMemory(CDataMan& store, int memory, BYTE operation, BOOL memoryFlag)
{
    ParamRecord& r = store.SystemRecord(kSysTransferMemory);
    r.value = static_cast<DWORD>(memory);
    r.attr = operation;
    r.word1 = memoryFlag ? (r.word1 | 1U) : (r.word1 & ~1U);
}

void MarkSend(ParamRecord& r)
{
    r.flags = static_cast<BYTE>((r.flags & ~(PRF_READ | PRF_INFLIGHT)) | PRF_SEND);
}

bool IsValidMemory(int memory) { return memory >= 1 && memory <= 16; }

} // namespace

// ---------------------------------------------------------------------------------------
// Status window

void CMiraDoc::SetStatusUnitState(int state)
{
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->SetUnitState(0, state);
}

void CMiraDoc::SetStatusRowState(int item, int state)
{
    if (CDeviceMan* unit = GetUnit())
        unit->GetDataMan().ItemCompare(item) = state;
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->SetRowState(0, item, state);
}

void CMiraDoc::ProposeRow(int item, long long pc, long long unitValue)
{
    CDataMan& store = GetUnit()->GetDataMan();
    int direction = kDirFixed;
    if (pc == unitValue) {
        store.ItemCompare(item) = kStateIdentical;
    } else {
        store.ItemCompare(item) = kStateDifferent;
        if (m_connectionMode == 2)
            direction = kDirToUnit;
        else if (m_connectionMode == 3)
            direction = kDirToPc;
        else
            direction = (item == kItemCurrentMemory || static_cast<DWORD>(unitValue) < static_cast<DWORD>(pc))
                            ? kDirToUnit
                            : kDirToPc;
    }
    store.SetItemState(item, direction);
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->CompareRow(0, item, pc, unitValue, m_connectionMode);
}

void CMiraDoc::SetUnitDirection(int direction)
{
    CDataMan& store = GetUnit()->GetDataMan();
    for (int item = 0; item < kItems; ++item)
        store.SetItemState(item, direction); // identical rows keep their fixed direction
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->SetUnitDirection(0, direction);
}

// ---------------------------------------------------------------------------------------
// The run

void CMiraDoc::EndRun()
{
    m_online->backup.reset();
    m_online->lossPending = false; // the retry loop of Connect has the answer
    m_online->unitCreatedForReceive = FALSE;
}

int CMiraDoc::RunConnection(int mode)
{
    Online& online = *m_online;
    CCommLink& link = m_contents->link;
    online.unitCreatedForReceive = FALSE;
    online.memoriesTransferred = FALSE;
    online.editDataRead = FALSE;
    online.transferActiveShadow = 0;
    online.lossPending = false;
    online.backup.reset();
    m_connectionMode = mode;
    m_polling = FALSE;
    m_commLamp.Reset();
    if (CDeviceMan* unit = GetUnit())
        static_cast<CDev0853*>(unit)->CopyCommSettings(m_commSettings.connectMode, m_commSettings.portIndex,
                                                        m_commSettings.speedIndex, m_commSettings.timeout);

    const int found = SearchPort();
    if (found <= 0) {
        if (found == 0)
            online.prompts->ShowMessage(Text(kNoUnitsText));
        EndRun();
        return 0;
    }
    m_commLamp.SetLink(TRUE);
    if (mode == 3)
        CreateUnitForReceive();
    // Whatever the run does to the document's unit is undone if it fails.
    if (CDeviceMan* unit = GetUnit())
        online.backup = std::make_unique<CStoreSnapshot>(unit->GetDataMan());

    auto fail = [&](BOOL silent) {
        RestoreAfterFailedReceive();
        Disconnect(silent);
        EndRun();
        return 0;
    };

    const int firmware = CheckFirmware();
    if (firmware < 0) {
        // Without the version nothing can be said about the unit.
        fail(TRUE);
        online.prompts->ShowMessage(Text(kNoUnitsText));
        return 0;
    }
    if (firmware == 0 && mode != 3) {
        fail(FALSE);
        online.prompts->ShowMessage(Text(kOldFirmwareConnectText));
        return 0;
    }
    if (!link.OpenStatusDialog())
        return fail(TRUE);

    const int compared = CompareAllUnits();
    online.transferActiveShadow = 0;
    if (compared == 0)
        return fail(FALSE);
    if (compared < 0) {
        if (link.GetStatusDialog() && link.IsOpen()) {
            link.GetStatusDialog()->ShowMessage(FALSE, Text(kNoUnitsText).toStdString());
            while (link.PumpStatusDialog() && link.IsOpen() && link.GetLastResult() == LR_NONE)
                link.PollOnce();
        }
        return fail(FALSE);
    }
    if (compared == 1) {
        if (mode == 1) {
            // The user chooses the directions; the unit keeps being polled meanwhile.
            while (link.IsStatusOkEnabled()) {
                if (!link.IsOpen() || !link.PumpStatusDialog())
                    return fail(FALSE);
                link.PollOnce();
            }
            if (!link.IsOpen() || !link.PumpStatusDialog())
                return fail(FALSE);
        }
        ApplyTransferDirections();
        if (!ReceiveAll()) {
            fail(FALSE);
            // A failed reception never announces the program as on line.
            NotifyOffline();
            return 0;
        }
        if (!SendAll())
            return fail(FALSE);
    } else if (online.editDataRead) {
        CDataMan& store = GetUnit()->GetDataMan();
        if (store.MemoryRecord(0, kRecord739).value != online.unitRecord739)
            store.SetParam(kRecord739, online.unitRecord739, 0, TRUE);
    }
    return GoOnline(firmware);
}

int CMiraDoc::GoOnline(int firmware)
{
    Online& online = *m_online;
    CCommLink& link = m_contents->link;
    CDeviceMan* unit = GetUnit();
    link.SetTransferMode(LTM_SEND);
    link.SetScope(SCOPE_SYSTEM | SCOPE_MEMORY);
    m_connectionMode = 1;
    link.ShowStatusOk(1);
    if (ICommStatusDialog* status = link.GetStatusDialog())
        status->ShowComplete();
    if (link.IsStatusPinned()) {
        while (link.IsStatusOkEnabled() && link.PumpStatusDialog()) {
            if (!link.IsOpen()) {
                Disconnect(FALSE);
                EndRun();
                return 0;
            }
            link.PollOnce();
        }
    }
    link.CloseStatusDialog();
    if (!link.IsOpen()) {
        Disconnect(FALSE);
        EndRun();
        return 0;
    }
    if (unit) {
        unit->ClearResponseBar(FALSE);
        unit->ClearContentsBar();
        unit->ResetManagers(-1);
        unit->SetOnlineState(1);
    }
    m_currentMemory = -1;
    const int current = GetCurrentMemory();
    emit viewsUpdated(UM_MEMORYCHANGED, nullptr);
    emit mainWindowMessage(UM_MEMORYCHANGED, static_cast<quintptr>(current), 0);
    emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, 0, 0);
    if (firmware > 0) {
        m_polling = TRUE;
        emit mainWindowMessage(UM_ONLINE, 0, 0);
        emit viewsUpdated(UM_ONLINE, nullptr);
    } else {
        // Older firmware: the received data stays, the link does not.
        if (unit)
            unit->GetDataMan().ResetNewLayoutFields();
        Disconnect(FALSE);
        emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
        emit viewsUpdated(UM_MEMORYCHANGED, nullptr);
        online.prompts->ShowMessage(Text(kOldFirmwareReceivedText));
    }
    m_remoteChangeState = 0;
    EndRun();
    return 1;
}

int CMiraDoc::CheckFirmware()
{
    CDeviceMan* unit = GetUnit();
    CCommLink& link = m_contents->link;
    link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_OLDEST));
    if (!unit)
        return -1;
    CDataMan& store = unit->GetDataMan();
    store.SystemRecord(kSysVersion1).flags |= PRF_READ;
    if (!ReadRecords(SCOPE_SYSTEM))
        return -1;
    const DWORD word = store.SystemRecord(kSysVersion2).value;
    const DWORD version = (((word >> 24) & 0xFF) << 16) | ((word >> 16) & 0xFF);
    m_unitFirmwareVersion = version;
    if (version > 0x10013)
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_MIDDLE));
    if (version <= 0x2FFFF)
        return 0;
    link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
    store.SystemRecord(kSysVersion2).value = (word & 0xFFFF0000U) | 0x0300U;
    store.ClearSystemFlags(PRF_SEND);
    store.SystemRecord(kSysVersion1).flags |= PRF_SEND;
    store.SystemRecord(kSysVersion2).flags |= PRF_SEND;
    store.SystemRecord(kSysCommTimeout).flags |= PRF_SEND;
    const int saved = unit->GetOnlineState();
    unit->SetOnlineState(1);
    const BOOL sent = SendRecords(SCOPE_SYSTEM);
    unit->SetOnlineState(saved);
    return sent ? 1 : -1;
}

int CMiraDoc::CompareAllUnits()
{
    CCommLink& link = m_contents->link;
    link.SetTransferMode(LTM_READ);
    link.SetScope(SCOPE_SYSTEM);
    if (!link.PumpStatusDialog())
        return 0;
    CDeviceMan* unit = GetUnit();
    int compared = -1;
    if (unit && (link.GetAddressWord() & kUnit1Present)) {
        unit->SetOnlineState(0);
        if (StartCompareUnit()) {
            unit->SetOnlineState(1);
            compared = CompareUnit();
        }
    } else {
        if (unit)
            unit->SetOnlineState(-3);
        if (ICommStatusDialog* status = link.GetStatusDialog()) {
            status->AddUnit(0);
            status->SetUnitState(0, kStateNoUnit);
        }
    }
    if (!link.PumpStatusDialog())
        return 0;
    if (compared < 0 || !unit || unit->GetOnlineState() <= 0)
        return -1;
    return compared == 1 ? 2 : 1;
}

BOOL CMiraDoc::StartCompareUnit()
{
    CDataMan& store = GetUnit()->GetDataMan();
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->AddUnit(0);
    store.SystemRecord(kSysSlotWord).flags |= PRF_READ;
    store.SystemRecord(kSysUnitMemory).flags |= PRF_READ;
    // The names stamp as well: a reception of the names takes the unit's stamp with them.
    for (int i = kSysStampFirst; i <= kSysStampFirst + 16; ++i)
        store.SystemRecord(i).flags |= PRF_READ;
    m_contents->link.SetTransferMode(LTM_READ);
    m_contents->link.SetScope(SCOPE_SYSTEM);
    // Also empties the status and decision tables of the items.
    if (!store.ReadFlagged())
        return FALSE;
    return ReadRecords(SCOPE_SYSTEM);
}

void CMiraDoc::GetModuleNameLists(std::vector<std::string>& pc, std::vector<std::string>& unitNames)
{
    pc.clear();
    unitNames.clear();
    CDataMan& store = GetUnit()->GetDataMan();
    const DWORD pcWord = store.SystemRecord(kSysSlotWord).value;
    const DWORD pcSlot9 = store.SystemRecord(kSysSlot9Word).value;
    for (int slot = 0; slot < 9; ++slot) {
        const int pcCode = static_cast<int>(slot < 8 ? (pcWord >> (28 - 4 * slot)) & 0xF : pcSlot9 >> 28);
        const int unitCode = store.UnitRawSlotCodes()[slot];
        pc.push_back(CDev0853::GetModuleModelName(pcCode));
        unitNames.push_back(CDev0853::GetModuleModelName(unitCode));
    }
}

int CMiraDoc::CompareUnit()
{
    CDeviceMan* unit = GetUnit();
    CDataMan& store = unit->GetDataMan();
    CCommLink& link = m_contents->link;
    ICommStatusDialog* status = link.GetStatusDialog();

    // Modules. A code the unit cannot hold is an answer not to be trusted.
    bool codesValid = true;
    for (int slot = 0; slot < 9; ++slot)
        codesValid = codesValid && store.UnitRawSlotCodes()[slot] <= kHighestModuleCode;
    DWORD& pcWord = store.SystemRecord(kSysSlotWord).value;
    DWORD& pcSlot9 = store.SystemRecord(kSysSlot9Word).value;
    const DWORD unitSlot9 = store.UnitSlot9Word() & 0xF0000000U;
    bool match = codesValid;
    if (codesValid && m_connectionMode == 3) {
        pcWord = store.UnitSlotWord();
    } else if (codesValid) {
        const int pc9 = SlotCodeForCompare(static_cast<int>(pcSlot9 >> 28));
        match = SameSlotCodes(pcWord, store.UnitSlotWord())
            && (pc9 == kBlankModule || pc9 == SlotCodeForCompare(static_cast<int>(unitSlot9 >> 28)));
    }
    if (!match) {
        if (status) {
            status->SetUnitState(0, kStateErrorModule);
            status->ExpandUnit(0);
        }
        unit->SetOnlineState(-1);
        return -1;
    }
    pcSlot9 = (pcSlot9 & 0x0FFFFFFFU) | unitSlot9;

    if (m_presetDateSwitch) {
        // The user asked not to compare: everything counts as identical.
        for (int item = 0; item < kItems; ++item) {
            store.ItemCompare(item) = kStateIdentical;
            store.SetItemState(item, kDirFixed);
        }
        if (status)
            status->SetUnitState(0, kStateIdentical);
        if (m_connectionMode == 1)
            link.ShowStatusOk(m_connectionMode);
        return 1;
    }

    bool differs[kItems] = {};
    int vote = kDirNone;
    bool agreed = true;
    auto castVote = [&](int direction) {
        if (vote == kDirNone)
            vote = direction;
        else if (vote != direction)
            agreed = false;
    };
    for (int item = 0; item < kItems; ++item) {
        if (status)
            status->AddDataRow(0, item);
        if (item == kItemNames || item == kItemEditData) {
            BOOL differ = FALSE;
            const int read = item == kItemNames ? CompareNamesAndOptions(&differ) : CompareEditData(&differ);
            if (read < 0)
                return -1;
            ProposeRow(item, -1, differ ? -2 : -1);
            differs[item] = differ != FALSE;
            if (differ)
                castVote(kDirToUnit);
        } else if (item == kItemCurrentMemory) {
            const long long pcMemory = static_cast<long long>(store.SystemRecord(kSysCurrentMemory).value);
            long long unitMemory = static_cast<long long>(store.SystemRecord(kSysUnitMemory).value) + 1;
            if (!IsValidMemory(static_cast<int>(unitMemory)))
                unitMemory = 0; // differs from any memory of the PC, and is never taken over
            ProposeRow(item, pcMemory, unitMemory);
            differs[item] = pcMemory != unitMemory;
            if (differs[item])
                castVote(kDirToUnit);
        } else {
            const DWORD pcStamp = store.SystemRecord(kSysStampFirst + item).value;
            const DWORD unitStamp = store.UnitStamp(item).value;
            ProposeRow(item, pcStamp, unitStamp);
            differs[item] = pcStamp != unitStamp;
            if (differs[item])
                castVote(unitStamp > pcStamp ? kDirToPc : kDirToUnit);
        }
    }
    bool identical = true;
    for (bool d : differs)
        identical = identical && !d;
    if (status)
        status->SetUnitState(0, identical ? kStateIdentical : kStateDifferent);
    if (!identical) {
        if (m_connectionMode == 2)
            SetUnitDirection(kDirToUnit);
        else if (m_connectionMode == 3)
            SetUnitDirection(kDirToPc);
        else if (agreed)
            SetUnitDirection(vote);
        else if (status)
            status->ExpandUnit(0);
    }
    if (m_connectionMode == 1)
        link.ShowStatusOk(m_connectionMode);
    return identical ? 1 : 0;
}

int CMiraDoc::CompareNamesAndOptions(BOOL* differs)
{
    CDataMan& store = GetUnit()->GetDataMan();
    store.SaveSystemToSpare(0);
    store.ClearSystemFlags(PRF_SEND);
    store.SetCompareSystemFlags(PRF_READ);
    const BOOL read = ReadRecords(SCOPE_SYSTEM);
    store.SaveSystemToSpare(1);
    store.RestoreSystemFromSpare(0);
    if (!read)
        return -1;
    *differs = store.CompareSpareSystem(1);
    return 1;
}

int CMiraDoc::CompareEditData(BOOL* differs)
{
    CDataMan& store = GetUnit()->GetDataMan();
    store.SaveMemoryToSpare(0, 0);
    const ParamRecord transfer = store.SystemRecord(kSysTransferMemory);
    SetTransferMemory(store, 0, 0, FALSE);
    store.ClearMemoryFlags(0, PRF_SEND);
    store.SetMemoryFlags(0, PRF_READ);
    const BOOL read = ReadRecords(SCOPE_MEMORY);
    if (read) {
        NormalizeChannelLinks(0);
        m_online->unitRecord739 = store.MemoryRecord(0, kRecord739).value;
        m_online->editDataRead = TRUE;
    }
    store.SaveMemoryToSpare(1, 0);
    store.RestoreMemoryFromSpare(0, 0);
    store.SystemRecord(kSysTransferMemory) = transfer;
    if (!read)
        return -1;
    *differs = store.CompareSpareMemories(0, 1);
    return 1;
}

void CMiraDoc::DropUnitCreatedForReceive()
{
    if (!m_online->unitCreatedForReceive || !GetUnit())
        return;
    m_online->unitCreatedForReceive = FALSE;
    m_online->backup.reset();
    DeleteUnit();
}

BOOL CMiraDoc::CreateUnitForReceive()
{
    if (HasUnit() || !(m_contents->link.GetAddressWord() & kUnit1Present))
        return FALSE;
    if (!CreateUnit(1, TRUE))
        return FALSE;
    m_online->unitCreatedForReceive = TRUE;
    return TRUE;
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
        if (m_connectionMode == 2)
            return kDirToUnit;
        if (m_connectionMode == 3)
            return kDirToPc;
        return decided;
    };
    const int names = directionOf(kItemNames);
    ForEachComparedSystemRecord([&](int i) {
        ParamRecord& r = store.SystemRecord(i);
        r.flags = static_cast<BYTE>(r.flags & ~(PRF_SEND | PRF_READ | PRF_INFLIGHT));
        if (names == kDirToUnit)
            r.flags |= PRF_SEND;
        else if (names == kDirToPc)
            r.flags |= PRF_READ;
    });
    if (names == kDirToPc)
        store.SetStampRecord(kSysStampFirst, store.UnitStamp(0));
    for (int memory = 1; memory <= 16; ++memory) {
        const int direction = directionOf(memory);
        store.ClearMemoryFlags(memory, PRF_SEND | PRF_READ | PRF_INFLIGHT);
        if (direction == kDirToUnit) {
            store.SetMemoryFlags(memory, PRF_SEND);
        } else if (direction == kDirToPc) {
            store.SetMemoryFlags(memory, PRF_READ);
            store.SetStampRecord(kSysStampFirst + memory, store.UnitStamp(memory));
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
    CCommLink& link = m_contents->link;
    const int mode = link.GetTransferMode();
    const int scope = link.GetScope();
    ParamRecord& r = unit->GetDataMan().SystemRecord(kSysTransferActive);
    r.value = static_cast<DWORD>(active);
    MarkSend(r);
    const BOOL sent = SendRecords(SCOPE_SYSTEM);
    link.SetTransferMode(mode);
    link.SetScope(scope);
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
    const DWORD receptionTime = CDeviceMan::CurrentTimeStamp();
    BOOL newStamp = FALSE;
    for (int memory = 1; memory <= 16; ++memory) {
        SetTransferMemory(store, memory, 0, TRUE);
        if (store.CountFlagged(SCOPE_MEMORY, PRF_READ) == 0)
            continue;
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        m_online->memoriesTransferred = TRUE;
        SetStatusRowState(memory, kStateUpdate);
        MarkSend(store.SystemRecord(kSysTransferMemory)); // select the memory on the unit
        if (!SendRecords(SCOPE_SYSTEM) || !ReadRecords(SCOPE_MEMORY))
            return FALSE;
        if (store.UnitStamp(memory).value == 0xFFFFFFFFU) {
            // The unit has no stamp for it: both sides get the time of this reception.
            ParamRecord& stamp = store.SystemRecord(kSysStampFirst + memory);
            stamp.value = receptionTime;
            MarkSend(stamp);
            if (!SendRecords(SCOPE_SYSTEM))
                return FALSE;
            newStamp = TRUE;
        }
        NormalizeChannelLinks(memory);
        if (status)
            status->SetRowDates(0, memory, store.SystemRecord(kSysStampFirst + memory).value,
                                store.UnitStamp(memory).value);
        SetStatusRowState(memory, kStateComplete);
        anything = TRUE;
    }
    if (newStamp) {
        ParamRecord& attributes = store.SystemRecord(kSysMemoryAttributes);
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
    ForEachComparedSystemRecord([&](int i) { namesPending = namesPending || (store.SystemRecord(i).flags & PRF_SEND); });
    if (namesPending) {
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        SetStatusRowState(kItemNames, kStateUpdate);
        ParamRecord& attributes = store.SystemRecord(kSysMemoryAttributes);
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        attributes.value = 1;
        MarkSend(attributes);
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        SetStatusRowState(kItemNames, kStateComplete);
    }
    for (int memory = 1; memory <= 16; ++memory) {
        SetTransferMemory(store, memory, 0, TRUE);
        if (store.CountPendingBytes(SCOPE_MEMORY, TRUE) == 0)
            continue;
        if (!SetTransferActive(1))
            return FALSE;
        SetStatusUnitState(kStateUpdate);
        SetStatusRowState(memory, kStateUpdate);
        MarkSend(store.SystemRecord(kSysTransferMemory)); // select
        if (!SendRecords(SCOPE_SYSTEM) || !SendRecords(SCOPE_MEMORY))
            return FALSE;
        MarkSend(store.SystemRecord(kSysStampFirst + memory));
        store.SystemRecord(kSysTransferMemory).attr = 1; // store
        MarkSend(store.SystemRecord(kSysTransferMemory));
        if (!SendRecords(SCOPE_SYSTEM))
            return FALSE;
        store.SystemRecord(kSysTransferMemory).attr = 0;
        if (status)
            status->SetRowDates(0, memory, store.SystemRecord(kSysStampFirst + memory).value,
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
    if (m_connectionMode == 2) {
        memoryFlag = FALSE;
    } else if (m_connectionMode == 3 || direction == kDirToPc) {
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
        MarkSend(store.SystemRecord(kSysTransferMemory));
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
    int current = static_cast<int>(store.SystemRecord(kSysCurrentMemory).value);
    if (direction == kDirToPc) {
        const int unitMemory = static_cast<int>(store.SystemRecord(kSysUnitMemory).value) + 1;
        if (IsValidMemory(unitMemory))
            current = unitMemory;
    }
    if (!IsValidMemory(current))
        current = 1;
    store.SystemRecord(kSysCurrentMemory).value = static_cast<DWORD>(current);
    m_currentMemory = current;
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
    ParamRecord& r = unit->GetDataMan().SystemRecord(kSysUnitMemory);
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
    for (int i = kFirstChannelLink; i <= kLastChannelLink; ++i) {
        DWORD& value = store.MemoryRecord(memory, i).value;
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

BOOL CMiraDoc::RestoreUnitBackup()
{
    CDeviceMan* unit = GetUnit();
    CCommLink& link = m_contents->link;
    if (!unit || !link.IsOpen() || !m_online->editDataRead)
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    link.SetPumpSuspended(TRUE);
    const int unitMemory = static_cast<int>(store.SystemRecord(kSysUnitMemory).value) + 1;
    SetTransferMemory(store, 0, 0, TRUE);
    store.RestoreMemoryFromSpare(1, 0);
    store.ClearMemoryFlags(0, PRF_READ | PRF_INFLIGHT);
    store.SetMemoryFlags(0, PRF_SEND);
    BOOL sent = SendRecords(SCOPE_MEMORY);
    SetTransferMemory(store, 0, 0, FALSE);
    if (sent && IsValidMemory(unitMemory))
        sent = SendMemoryNumber(unitMemory);
    link.SetPumpSuspended(FALSE);
    return sent;
}

void CMiraDoc::RestoreAfterFailedReceive()
{
    Online& online = *m_online;
    if (online.memoriesTransferred && m_contents->link.IsOpen())
        RestoreUnitBackup();
    online.memoriesTransferred = FALSE;
    if (online.unitCreatedForReceive) {
        DropUnitCreatedForReceive();
        return;
    }
    CDeviceMan* unit = GetUnit();
    if (unit && online.backup) {
        online.backup->Restore(unit->GetDataMan());
        unit->ResetManagers(-1);
        m_currentMemory = -1;
        emit viewsUpdated(UM_MEMORYCHANGED, nullptr);
    }
}

BOOL CMiraDoc::SendMonitorUnits()
{
    CDeviceMan* unit = GetUnit();
    if (!unit || !m_contents->link.IsOpen())
        return FALSE;
    ParamRecord& r = unit->GetDataMan().SystemRecord(kSysMonitorUnits);
    r.value = m_contents->link.GetMonitorUnitMask();
    MarkSend(r);
    return SendRecords(SCOPE_SYSTEM | SCOPE_MEMORY);
}
