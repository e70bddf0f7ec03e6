// Undoing what a failed connection run did: the unit gets its own edit data and memory number
// back; the document its unit as it was before the run, unless the reception was complete.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDeviceMan.h"
#include "OnlineRecords.h"

using namespace OnlineRecords;

BOOL CMiraDoc::RestoreUnitBackup()
{
    CDeviceMan* unit = GetUnit();
    CCommLink& link = m_contents->link;
    if (!unit || !link.IsOpen() || !m_online->editDataRead)
        return FALSE;
    CDataMan& store = unit->GetDataMan();
    link.SetPumpSuspended(TRUE);
    const int unitMemory = static_cast<int>(store.SystemRecord(Layout0853::kSysUnitMemory).value) + 1;
    // The edit data goes as edit data: with the memory-transfer flag it would land in the
    // memory the unit selected last.
    SetTransferMemory(store, 0, 0, FALSE);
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
    CCommLink& link = m_contents->link;
    if (online.memoriesTransferred && link.IsOpen())
        RestoreUnitBackup();
    online.memoriesTransferred = FALSE;
    if (online.transferActiveShadow && link.IsOpen()) {
        // Cancelled: the unit still hears that no transfer runs any more.
        link.SetPumpSuspended(TRUE);
        SetTransferActive(0);
        link.SetPumpSuspended(FALSE);
    }
    if (online.unitCreatedForReceive) {
        DropUnitCreatedForReceive();
        return;
    }
    CDeviceMan* unit = GetUnit();
    if (!unit)
        return;
    // Once the reception was complete there is no backup: what it brought stays, and the
    // document's edits go to the edit data again, not to the memory the transfer was at.
    if (online.backup)
        online.backup->Restore(unit->GetDataMan());
    else
        SetTransferMemory(unit->GetDataMan(), 0, 0, FALSE);
}
