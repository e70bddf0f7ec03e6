// The connection run's comparison of the document's unit with the one on the line: modules,
// names and options, the memories' stamps, the edit data and the current memory, and the
// directions proposed for the rows that differ.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDev0853.h"
#include "CDeviceMan.h"
#include "OnlineRecords.h"

using namespace OnlineRecords;

namespace {

constexpr int kHighestModuleCode = 14;
constexpr int kBlankModule = 7;

// An empty slot is code 0 in a new document and 7 as the unit reports it: both are "Blank".
int SlotCodeForCompare(int code) { return code == 0 ? kBlankModule : code; }

// True only when all eight nibbles agree once 0 is read as Blank: a PC word of 0x00000000 matches
// a unit word of 0x77777777, but a slot holding 3 against 5 fails.
bool SameSlotCodes(DWORD pcWord, DWORD unitWord)
{
    for (int slot = 0; slot < 8; ++slot) {
        // Slot 0 is the top nibble (shift 28, bits 28-31) and slot 7 the lowest (shift 0); the
        // ninth slot has its own record.
        const int shift = 28 - 4 * slot;
        if (SlotCodeForCompare(static_cast<int>((pcWord >> shift) & 0xF))
            != SlotCodeForCompare(static_cast<int>((unitWord >> shift) & 0xF)))
            return false;
    }
    return true;
}

} // namespace

// Returns 0 when pumping the status dialog fails before or after the comparison. Returns -1 when
// no unit was compared, its start failed, or its online state ended at zero or below. Returns 2
// when CompareUnit found it identical (1) and 1 when it differed (0).
int CMiraDoc::CompareAllUnits()
{
    CCommLink& link = m_contents->link;
    link.SetTransferMode(LTM_READ);
    link.SetScope(SCOPE_SYSTEM);
    if (!link.PumpStatusDialog())
        return 0;
    CDeviceMan* unit = GetUnit();
    int compared = -1;
    // A comparison needs both a document unit and the unit-1 bit in the address word; otherwise a
    // document unit is marked -3 and the dialog shows a no-unit row.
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
    // A module mismatch has already set the online state to -1, so it ends here as -1 too.
    if (compared < 0 || !unit || unit->GetOnlineState() <= 0)
        return -1;
    return compared == 1 ? 2 : 1;
}

BOOL CMiraDoc::StartCompareUnit()
{
    CDataMan& store = GetUnit()->GetDataMan();
    if (ICommStatusDialog* status = m_contents->link.GetStatusDialog())
        status->AddUnit(0);
    // Flags the slot word, the unit's memory number and kMemories+1 stamps with PRF_READ, so the
    // system-scope read below fetches the unit's side of each.
    store.SystemRecord(CDataMan::kSysSlotWord).flags |= PRF_READ;
    store.SystemRecord(Layout0853::kSysUnitMemory).flags |= PRF_READ;
    // The names stamp as well: a reception of the names takes the unit's stamp with them.
    for (int i = CDataMan::kSysStampFirst; i <= CDataMan::kSysStampFirst + Layout0853::kMemories; ++i)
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
    const DWORD pcWord = store.SystemRecord(CDataMan::kSysSlotWord).value;
    const DWORD pcSlot9 = store.SystemRecord(Layout0853::kSysSlot9).value;
    for (int slot = 0; slot < 9; ++slot) {
        // For slot indices 0-7 the code is the slot word's nibble; index 8 is the top nibble of
        // the ninth-slot record.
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
    // All nine raw codes must be at most 14, or the module check fails.
    for (int slot = 0; slot < 9; ++slot)
        codesValid = codesValid && store.UnitRawSlotCodes()[slot] <= kHighestModuleCode;
    DWORD& pcWord = store.SystemRecord(CDataMan::kSysSlotWord).value;
    DWORD& pcSlot9 = store.SystemRecord(Layout0853::kSysSlot9).value;
    const DWORD unitSlot9 = store.UnitSlot9Word() & 0xF0000000U;
    bool match = codesValid;
    // In a receive-all run the unit's slot word replaces the PC's instead of being compared, so
    // here only an invalid code fails the check.
    if (codesValid && m_connectionMode == CONNECT_RECEIVE_ALL) {
        pcWord = store.UnitSlotWord();
    } else if (codesValid) {
        // A blank ninth slot on the PC accepts whatever the unit has there; otherwise both top
        // nibbles must name the same module after 0 is read as 7.
        const int pc9 = SlotCodeForCompare(static_cast<int>(pcSlot9 >> 28));
        match = SameSlotCodes(pcWord, store.UnitSlotWord())
            && (pc9 == kBlankModule || pc9 == SlotCodeForCompare(static_cast<int>(unitSlot9 >> 28)));
    }
    if (!match) {
        if (status) {
            ICommStatusDialog::SlotModules modules;
            GetModuleNameLists(modules.pc, modules.unit);
            status->SetUnitState(0, kStateErrorModule, modules);
            status->ExpandUnit(0);
        }
        unit->SetOnlineState(-1);
        return -1;
    }
    // Puts the unit's ninth-slot module into the top nibble and keeps the record's lower 28 bits.
    pcSlot9 = (pcSlot9 & 0x0FFFFFFFU) | unitSlot9;

    if (m_presetDateSwitch) {
        // The user asked not to compare: everything counts as identical.
        for (int item = 0; item < kItems; ++item) {
            store.ItemCompare(item) = kStateIdentical;
            store.SetItemState(item, kDirFixed);
        }
        if (status)
            status->SetUnitState(0, kStateIdentical);
        if (m_connectionMode == CONNECT_CHOOSE)
            link.ShowStatusOk(m_connectionMode);
        return 1;
    }

    // Each differing row votes for a direction; if every vote agrees, that direction is proposed
    // for the whole unit. If newer unit stamps vote Unit >> PC but differing names vote PC >>
    // Unit, agreed becomes false and, in choose mode, the unit row is expanded for the user to
    // choose.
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
            // A failed read aborts the whole comparison with -1.
            if (read < 0)
                return -1;
            // These rows have no stamps, so the pair -1/-1 stands for equal and -1/-2 for
            // different.
            ProposeRow(item, -1, differ ? -2 : -1);
            differs[item] = differ != FALSE;
            if (differ)
                castVote(kDirToUnit);
        } else if (item == kItemCurrentMemory) {
            const long long pcMemory = static_cast<long long>(store.SystemRecord(CDataMan::kSysCurrentMemory).value);
            // The +1 puts the unit's number on the PC's numbering, so a reported 0 compares with
            // PC memory 1.
            long long unitMemory = static_cast<long long>(store.SystemRecord(Layout0853::kSysUnitMemory).value) + 1;
            if (!IsValidMemory(static_cast<int>(unitMemory)))
                unitMemory = 0; // differs from any memory of the PC, and is never taken over
            ProposeRow(item, pcMemory, unitMemory);
            differs[item] = pcMemory != unitMemory;
            if (differs[item])
                castVote(kDirToUnit);
        } else {
            const DWORD pcStamp = store.SystemRecord(CDataMan::kSysStampFirst + item).value;
            const DWORD unitStamp = store.UnitStamp(item).value;
            ProposeRow(item, pcStamp, unitStamp);
            differs[item] = pcStamp != unitStamp;
            // A larger unit stamp votes Unit >> PC: PC 100 against unit 120 votes to the PC, and
            // PC 120 against unit 100 votes to the unit.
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
        // Send-all and receive-all force their own direction whatever the votes said.
        if (m_connectionMode == CONNECT_SEND_ALL)
            SetUnitDirection(kDirToUnit);
        else if (m_connectionMode == CONNECT_RECEIVE_ALL)
            SetUnitDirection(kDirToPc);
        else if (agreed)
            SetUnitDirection(vote);
        else if (status)
            status->ExpandUnit(0);
    }
    if (m_connectionMode == CONNECT_CHOOSE)
        link.ShowStatusOk(m_connectionMode);
    return identical ? 1 : 0;
}

int CMiraDoc::CompareNamesAndOptions(BOOL* differs)
{
    CDataMan& store = GetUnit()->GetDataMan();
    // The PC's system records go to spare 0, and the unit's records are read over them and kept in
    // spare 1. Spare 0 is restored before the failure return, so even a failed read leaves the
    // PC's records in place.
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
    // Works like the names comparison for memory 0, and also saves the transfer-memory record. The
    // read is pointed at the edit data and the record is put back afterwards.
    store.SaveMemoryToSpare(0, 0);
    const ParamRecord transfer = store.SystemRecord(CDataMan::kSysTransferMemory);
    SetTransferMemory(store, 0, 0, FALSE);
    store.ClearMemoryFlags(0, PRF_SEND);
    store.SetMemoryFlags(0, PRF_READ);
    const BOOL read = ReadRecords(SCOPE_MEMORY);
    if (read) {
        // The channel links are normalized and record 739 is kept before the unit's copy goes to
        // spare 1, so the comparison sees the normalized data.
        NormalizeChannelLinks(0);
        m_online->unitRecord739 = store.MemoryRecord(0, Layout0853::kSpare739).value;
        m_online->editDataRead = TRUE;
    }
    store.SaveMemoryToSpare(1, 0);
    store.RestoreMemoryFromSpare(0, 0);
    store.SystemRecord(CDataMan::kSysTransferMemory) = transfer;
    if (!read)
        return -1;
    *differs = store.CompareSpareMemories(0, 1);
    return 1;
}

void CMiraDoc::DropUnitCreatedForReceive()
{
    if (!m_online->unitCreatedForReceive || !GetUnit())
        return;
    // The flag and the backup are cleared before DeleteUnit, so a second call does nothing.
    m_online->unitCreatedForReceive = FALSE;
    m_online->backup.reset();
    DeleteUnit();
}

BOOL CMiraDoc::CreateUnitForReceive()
{
    // Creates a unit only when the document has none and the line reports unit 1.
    if (HasUnit() || !(m_contents->link.GetAddressWord() & kUnit1Present))
        return FALSE;
    if (!CreateUnit(1, TRUE))
        return FALSE;
    m_online->unitCreatedForReceive = TRUE;
    return TRUE;
}
