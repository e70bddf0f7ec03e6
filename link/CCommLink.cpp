// The link engine's life: its wiring, the unit slots, the settings, opening and closing the
// link, the idle pass, and the status and standby windows.
#include "CCommLink.h"

#include "CDataManLinkStore.h"
#include "Crc16.h"
#include "ILinkPrompts.h"
#include "ILinkStore.h"
#include "TickSource.h"

#include <algorithm>

namespace {

// How long after a frame went out with nothing come back the standby window shows.
constexpr int STANDBY_DELAY = 3000;
// The windows of a wait are pumped at most this often: often enough for their buttons and the
// main window's paint, seldom enough that a pump rarely stands between an answer and the next
// request.
constexpr int PUMP_INTERVAL = 40;

} // namespace

CCommLink::CCommLink()
    : m_list(2 + 7 * LINK_PARAM_COUNT)
{
    InitCrc16Table();
    SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_OLDEST));
}

CCommLink::~CCommLink()
{
    HideStandby();
    if (m_status && m_prompts)
        m_prompts->CloseStatusDialog(m_status);
    for (auto& slot : m_slots)
        if (slot)
            slot->SetLink(nullptr);
    if (m_port && m_port->IsOpen())
        m_port->Close();
}

// ---------------------------------------------------------------------------------------
// Unit slots

void CCommLink::ResetUnitSlots()
{
    for (auto& slot : m_slots) {
        if (slot)
            slot->SetLink(nullptr);
        slot.reset();
    }
}

BOOL CCommLink::AttachStore(std::unique_ptr<ILinkStore> store)
{
    if (!store)
        return FALSE;
    const int id = store->UnitId();
    if (id < 1 || id > static_cast<int>(std::size(m_slots)))
        return FALSE;
    auto& slot = m_slots[id - 1];
    if (slot)
        slot->SetLink(nullptr);
    slot = std::move(store);
    slot->SetLink(this);
    return TRUE;
}

void CCommLink::DetachStore(ILinkStore* store)
{
    for (auto& slot : m_slots) {
        if (slot.get() == store && store) {
            if (m_transferring == store || m_bulkStore == store) {
                m_transferring = nullptr;
                m_bulkOutstanding = false;
                m_bulkStore = nullptr;
            }
            slot->SetLink(nullptr);
            slot.reset();
        }
    }
}

BOOL CCommLink::AttachDataMan(CDataMan* store)
{
    return store ? AttachStore(std::make_unique<CDataManLinkStore>(*store)) : FALSE;
}

void CCommLink::DetachDataMan(CDataMan* store)
{
    for (auto& slot : m_slots)
        if (slot && store && slot->DataMan() == store)
            DetachStore(slot.get());
}

ILinkStore* CCommLink::GetSlot(int unit) const
{
    if (unit < 1 || unit > static_cast<int>(std::size(m_slots)))
        return nullptr;
    return m_slots[unit - 1].get();
}

int CCommLink::UnitOf(ILinkStore* store) const
{
    for (std::size_t i = 0; i < std::size(m_slots); ++i)
        if (m_slots[i].get() == store)
            return static_cast<int>(i) + 1;
    return m_currentUnit;
}

int CCommLink::GetMissCount(int unit) const
{
    return (unit >= 1 && unit <= 30) ? m_missCounters[unit] : 0;
}

// ---------------------------------------------------------------------------------------
// Settings

void CCommLink::SetBlockTable(const LinkBlockTable& table)
{
    m_table = &table;
    m_pollRows = std::min(table.PollRowCount(), LINK_POLL_ROWS_MAX);
    if (m_pollIndex >= m_pollRows)
        m_pollIndex = 0;
}

void CCommLink::SelectUnit(int unit, BOOL on)
{
    DWORD bits = 0;
    if (unit == -1)
        bits = 0x3FFFFFFF;
    else if (unit >= 1 && unit <= 30)
        bits = PresenceBit(unit);
    if (on)
        m_monitorUnitMask |= bits;
    else
        m_monitorUnitMask &= ~bits;
}

// ---------------------------------------------------------------------------------------
// Link

int CCommLink::Open(const std::string& portName, int speed)
{
    m_transportInitialised = TRUE;
    m_synchronising = TRUE;
    if (m_open) {
        m_pollIndex = 0;
        return 0;
    }
    const BOOL opened = m_port ? m_port->Open(portName, speed) : FALSE;
    if (opened) {
        m_open = TRUE;
        m_state = LS_IDLE;
        m_rxState = 0;
        m_addressWord = 0;
        m_monitorUnitMask = 0;
        m_transferring = nullptr;
        m_bulkOutstanding = false;
        m_bulkStore = nullptr;
        m_currentUnit = 1;
        m_sendCounter = -1;
        m_status = nullptr;
        m_lastResult = LR_NONE;
        m_pumpSuspended = FALSE;
        m_port->Purge();
        std::fill(std::begin(m_missCounters), std::end(m_missCounters), 0);
    }
    m_pollIndex = 0;
    return opened;
}

int CCommLink::Close()
{
    if (!m_open)
        return 0;
    m_open = FALSE;
    if (m_state != LS_IDLE) {
        // One last frame may still be on its way: it is handled, and then the goodbye goes out
        // whatever it was. A unit that keeps talking cannot hold the close open.
        if (ReceiveFrame() == 2)
            HandleAnswer();
        m_state = LS_DISCONNECT;
        RunStateMachine();
    }
    HideStandby();
    m_port->Close();
    return 1;
}

int CCommLink::PollOnce(bool lineWatched)
{
    if (!m_open)
        return 0;
    if (IsInStep())
        return 1; // the step under way goes on; so does the link
    if (!PumpStatusDialog())
        return 0;
    const StepScope step(m_stepDepth);
    const bool silenceCounts = lineWatched && m_port && m_rxState != 2;
    if (ReceiveFrame(silenceCounts ? FirstByteWaitLeft() : FirstByteWaitMs) != 2)
        return RunStateMachine() ? 1 : 0;
    return HandleAnswer() ? 2 : 0;
}

bool CCommLink::IsRequestOut() const
{
    if (m_state == LS_WAIT_ANSWER)
        return true;
    return m_state == LS_READY && m_missCounters[m_currentUnit] != 0 && !m_pollingDisabled;
}

void CCommLink::AwaitAnswer()
{
    if (!m_open || IsInStep() || !IsRequestOut())
        return;
    const StepScope step(m_stepDepth);
    for (;;) {
        if (ReceiveFrame() == 2) {
            HandleAnswer();
            // Answered (or the unit said something else): the request is no longer out. A busy
            // answer only lengthens the wait.
            if (m_state != LS_WAIT_ANSWER)
                return;
        } else if (!RunStateMachine()) {
            return; // given up
        }
        if (!IsRequestOut() || !PumpStatusDialog())
            return;
    }
}

// ---------------------------------------------------------------------------------------
// Status window and standby window

int CCommLink::OpenStatusDialog()
{
    if (m_status || !m_prompts)
        return 0;
    m_status = m_prompts->OpenStatusDialog();
    m_statusGoesOn = TRUE;
    m_pumpedOnce = false; // the new window's first pump is due at once
    return m_status ? 1 : 0;
}

int CCommLink::CloseStatusDialog()
{
    if (!m_status)
        return 0;
    if (m_prompts)
        m_prompts->CloseStatusDialog(m_status);
    m_status = nullptr;
    m_synchronising = FALSE;
    return 1;
}

bool CCommLink::IsPumpDue()
{
    if (m_pumpedOnce && !HasTimeElapsed(m_pumpStamp, PUMP_INTERVAL))
        return false;
    // An answer coming in is taken first; the windows wait for the next pass.
    if (m_port && m_port->HasInput())
        return false;
    m_pumpedOnce = true;
    m_pumpStamp = GetTickCount();
    return true;
}

int CCommLink::PumpStatusDialog()
{
    if (!IsPumpDue())
        return (m_status && !m_pumpSuspended) ? m_statusGoesOn : 1;
    if (!m_status || m_pumpSuspended) {
        // No window of ours takes input now, but the main window still repaints.
        if (m_prompts)
            m_prompts->PumpPaint();
        return 1;
    }
    // Only a pump can press Cancel, so between pumps the last answer stands.
    m_statusGoesOn = m_status->Pump() ? TRUE : FALSE;
    return m_statusGoesOn;
}

int CCommLink::IsStatusOkEnabled()
{
    if (!m_status)
        return 0;
    if (!m_pumpSuspended && IsPumpDue())
        m_statusGoesOn = m_status->Pump() ? TRUE : FALSE;
    return m_status->IsOkEnabled() ? 1 : 0;
}

int CCommLink::ShowStatusOk(int connectMode)
{
    if (connectMode == CONNECT_SEND_ALL || connectMode == CONNECT_RECEIVE_ALL)
        return connectMode;
    if (m_status)
        m_status->ShowOk();
    return 0;
}

int CCommLink::IsStatusPinned()
{
    return m_status ? (m_status->IsPinned() ? 1 : 0) : 1;
}

void CCommLink::StartStandbyTimer()
{
    if (!m_standbyRunning) {
        m_standbyRunning = true;
        m_standbyStamp = GetTickCount();
    }
}

int CCommLink::PumpStandby()
{
    if (!m_prompts)
        return 0;
    if (!m_standbyShown && m_standbyRunning && HasTimeElapsed(m_standbyStamp, STANDBY_DELAY)) {
        // Shown before the window comes up: the events handled while it does may run a pass
        // that gives the link up or takes an answer, and that pass must find it to hide.
        m_standbyShown = true;
        m_standbyRunning = false;
        m_prompts->ShowStandby();
    }
    if (m_standbyShown && m_prompts->PumpStandby()) {
        m_prompts->HideStandby();
        m_standbyShown = false;
        return 1;
    }
    return 0;
}

void CCommLink::HideStandby()
{
    if (m_standbyShown && m_prompts)
        m_prompts->HideStandby();
    m_standbyShown = false;
    m_standbyRunning = false;
}
