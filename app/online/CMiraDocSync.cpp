// The connection run: firmware check, the status window's rows, going on line. The comparison
// with the unit is in CMiraDocCompare.cpp, the transfers in CMiraDocTransfer.cpp and the restore
// after a failed reception in CMiraDocRestore.cpp.
#include "CMiraDocContents.h"
#include "CMiraDocOnline.h"

#include "CDev0853.h"
#include "CDeviceMan.h"
#include "LinkBlockTable.h"
#include "OnlineRecords.h"
#include "UserMessages.h"

#include <QCoreApplication>

using namespace OnlineRecords;

namespace {

QString Text(const char* text) { return QCoreApplication::translate("CMiraDoc", text); }

const char* const kNoUnitsText = QT_TRANSLATE_NOOP("CMiraDoc", "Cannot find any valid units.");
constexpr DWORD kFirmware300 = 0x30000;

// While a run waits for the user, the link fails when it is lost or given up, and also when
// the unit restarts: the engine's last result says so in every case, and the run must not go
// on with what it compared before.
bool LinkFailed(CCommLink& link) { return !link.IsOpen() || link.GetLastResult() != LR_NONE; }
const char* const kOldFirmwareConnectText =
    QT_TRANSLATE_NOOP("CMiraDoc", "The firmware for the connected Q-530 Mixer is an old version.\nPlease update the "
                                  "firmware using the Q-530 Firmware Update Utility screen.\nBulk reception can be "
                                  "executed.");
const char* const kOldFirmwareReceivedText =
    QT_TRANSLATE_NOOP("CMiraDoc", "The firmware for the connected Q-530 Mixer is an old version.\nPlease update the "
                                  "firmware using the Q-530 Firmware Update Utility screen.");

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
        if (m_connectionMode == CONNECT_SEND_ALL)
            direction = kDirToUnit;
        else if (m_connectionMode == CONNECT_RECEIVE_ALL)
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
    online.backup.reset();
    m_connectionMode = mode;
    m_polling = FALSE;
    m_commLamp.Reset();
    if (CDeviceMan* unit = GetUnit())
        static_cast<CDev0853*>(unit)->CopyCommSettings(m_commSettings.connectMode, m_commSettings.portIndex,
                                                        m_commSettings.speedIndex, m_commSettings.timeout);

    const int found = SearchPort();
    if (found <= 0) {
        // Off line as before, also when no port was there to try (every try that fails ends
        // with a disconnect): the views draw nothing while a whole setup is being received.
        m_connectionMode = CONNECT_NONE;
        if (found == 0)
            online.prompts->ShowMessage(Text(kNoUnitsText));
        EndRun();
        return 0;
    }
    m_commLamp.SetLink(TRUE);
    if (mode == CONNECT_RECEIVE_ALL)
        CreateUnitForReceive();
    // Until the reception is complete, a failure leaves the document's unit as it was: nothing
    // half-received stays in it.
    if (CDeviceMan* unit = GetUnit())
        online.backup = std::make_unique<CStoreSnapshot>(unit->GetDataMan());

    auto fail = [&](BOOL silent) {
        RestoreAfterFailedReceive();
        Disconnect(silent);
        RebuildUnitEditors();
        EndRun();
        return 0;
    };

    // -1 (the version could not be read, or there is no unit to read it into) goes on: the
    // comparison then finds no unit on line and says so in the status window.
    const int firmware = CheckFirmware();
    if (firmware == 0 && mode != CONNECT_RECEIVE_ALL) {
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
        DropUnitCreatedForReceive();
        if (link.GetStatusDialog() && link.IsOpen()) {
            link.GetStatusDialog()->ShowMessage(FALSE, Text(kNoUnitsText).toStdString());
            while (link.PumpStatusDialog() && !LinkFailed(link))
                link.PollOnce();
        }
        return fail(FALSE);
    }
    if (compared == 1) {
        if (mode == CONNECT_CHOOSE) {
            // The user chooses the directions; the unit keeps being polled meanwhile.
            while (link.IsStatusOkEnabled()) {
                if (LinkFailed(link) || !link.PumpStatusDialog())
                    return fail(FALSE);
                link.PollOnce();
            }
            if (LinkFailed(link) || !link.PumpStatusDialog())
                return fail(FALSE);
        }
        ApplyTransferDirections();
        if (!ReceiveAll()) {
            fail(FALSE);
            // A failed reception never announces the program as on line.
            NotifyOffline();
            return 0;
        }
        // What arrived is the document's now, also when what goes to the unit next fails.
        online.backup.reset();
        online.unitCreatedForReceive = FALSE;
        if (!SendAll())
            return fail(FALSE);
    } else if (online.editDataRead) {
        CDataMan& store = GetUnit()->GetDataMan();
        if (store.MemoryRecord(0, Layout0853::kSpare739).value != online.unitRecord739)
            store.SetParam(Layout0853::kSpare739, online.unitRecord739, 0, TRUE);
    }
    return GoOnline();
}

int CMiraDoc::GoOnline()
{
    Online& online = *m_online;
    CCommLink& link = m_contents->link;
    CDeviceMan* unit = GetUnit();
    link.SetTransferMode(LTM_SEND);
    link.SetScope(SCOPE_SYSTEM | SCOPE_MEMORY);
    m_connectionMode = CONNECT_CHOOSE;
    link.ShowStatusOk(CONNECT_CHOOSE);
    if (ICommStatusDialog* status = link.GetStatusDialog())
        status->ShowComplete();
    // Lost after the transfers: off line, with the editors showing what was transferred.
    auto lost = [&] {
        Disconnect(FALSE);
        RebuildUnitEditors();
        EndRun();
        return 0;
    };
    if (link.IsStatusPinned()) {
        while (link.IsStatusOkEnabled() && link.PumpStatusDialog()) {
            if (LinkFailed(link))
                return lost();
            link.PollOnce();
        }
    }
    link.CloseStatusDialog();
    if (LinkFailed(link))
        return lost();
    if (unit)
        unit->SetOnlineState(1);
    RebuildUnitEditors();
    if (m_unitFirmwareVersion >= kFirmware300) {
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

void CMiraDoc::RebuildUnitEditors()
{
    if (CDeviceMan* unit = GetUnit()) {
        unit->ClearResponseBar(FALSE);
        unit->ClearContentsBar();
        unit->ResetManagers(-1);
    }
    m_currentMemory = -1;
    const int current = GetCurrentMemory();
    emit viewsUpdated(UM_MEMORYCHANGED, nullptr);
    emit mainWindowMessage(UM_MEMORYCHANGED, static_cast<quintptr>(current), 0);
    emit mainWindowMessage(UM_MEMORYFLAGSCHANGED, 0, 0);
}

int CMiraDoc::CheckFirmware()
{
    CDeviceMan* unit = GetUnit();
    CCommLink& link = m_contents->link;
    link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_OLDEST));
    if (!unit)
        return -1;
    CDataMan& store = unit->GetDataMan();
    store.SystemRecord(Layout0853::kSysDspVersion).flags |= PRF_READ;
    if (!ReadRecords(SCOPE_SYSTEM))
        return -1;
    const DWORD word = store.SystemRecord(Layout0853::kSysCpuVersion).value;
    const DWORD version = (((word >> 24) & 0xFF) << 16) | ((word >> 16) & 0xFF);
    m_unitFirmwareVersion = version;
    if (version > 0x10013)
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_MIDDLE));
    if (version <= 0x2FFFF)
        return 0;
    link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
    store.SystemRecord(Layout0853::kSysCpuVersion).value = (word & 0xFFFF0000U) | 0x0300U;
    store.ClearSystemFlags(PRF_SEND);
    store.SystemRecord(Layout0853::kSysDspVersion).flags |= PRF_SEND;
    store.SystemRecord(Layout0853::kSysCpuVersion).flags |= PRF_SEND;
    store.SystemRecord(Layout0853::kSysAnswerTimeout).flags |= PRF_SEND;
    unit->SetOnlineState(1);
    const BOOL sent = SendRecords(SCOPE_SYSTEM);
    unit->SetOnlineState(0);
    return sent ? 1 : -1;
}
