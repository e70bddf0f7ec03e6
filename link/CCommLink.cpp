#include "CCommLink.h"

#include "CCommLamp.h"
#include "CDataManLinkStore.h"
#include "Crc16.h"
#include "ILinkHost.h"
#include "ILinkPrompts.h"
#include "ILinkStore.h"
#include "UserMessages.h"
#include "TickSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD LINK_ESTABLISHED = 1U << 30;
constexpr int FIRST_BYTE_WAIT = 10;
constexpr int FRAME_REST_WAIT = 1000;
constexpr int BUSY_EXTENSION = 1000;
constexpr int STANDBY_DELAY = 3000;
constexpr int MAX_MISSES = 3;

constexpr int PARAM_CURRENT_MEMORY = 905 + 7;
constexpr int PARAM_TRANSFER_MEMORY = 905 + 45;
constexpr int PARAM_SLOT_WORD = 905 + 263;

constexpr BYTE CMD_LINK = 0xE0;
constexpr BYTE CMD_SLOT_CODES = 0xE1;
constexpr BYTE CMD_FRONT_PANEL = 0xF0;
constexpr BYTE CMD_MEMORY = 0xF1;
constexpr BYTE CMD_FBS = 0xB2;

DWORD ReadWord(const BYTE* p)
{
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}

// Message each poll row posts when its answer arrives, by row of the active table.
int PollRowMessage(int row)
{
    switch (row) {
    case 1: return UM_LEVELSRECEIVED;
    case 2: return UM_FANSTATUSRECEIVED;
    case 3: return UM_NOMSTATUSRECEIVED;
    case 4: return UM_DUCKERSTATUSRECEIVED;
    case 5: return UM_GATESTATUSRECEIVED;
    case 10: return UM_CHANNELSTATUSRECEIVED;
    case 11: return UM_FBSDATARECEIVED;
    case 12: return UM_MODULESTATUSRECEIVED;
    default: return 0;
    }
}

// Data bytes of a payload that both the length byte announces and really arrived.
int UsableData(const BYTE* payload, int payloadLength)
{
    if (payloadLength < 2)
        return 0;
    return std::min<int>(payload[1], payloadLength - 2);
}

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
        // One last frame may still be on its way; whatever it was, the link ends here with
        // exactly one goodbye (unless the unit itself already dropped the link).
        if (ReceiveFrame() == 2)
            HandleAnswer();
        if (m_state != LS_IDLE) {
            m_state = LS_DISCONNECT;
            RunStateMachine();
        }
    }
    HideStandby();
    m_port->Close();
    return 1;
}

int CCommLink::PollOnce()
{
    if (!m_open)
        return 0;
    if (!PumpStatusDialog())
        return 0;
    if (ReceiveFrame() != 2)
        return RunStateMachine() ? 1 : 0;
    return HandleAnswer() ? 2 : 0;
}

int CCommLink::Transfer(CDataMan* store)
{
    for (auto& slot : m_slots)
        if (slot && store && slot->DataMan() == store)
            return TransferStore(slot.get());
    return 0;
}

int CCommLink::TransferStore(ILinkStore* store)
{
    if (!m_open || m_transferring || !store)
        return 0;
    m_transferring = store;
    int result = 0;
    for (;;) {
        if (ReceiveFrame() == 2)
            HandleAnswer();
        else
            RunStateMachine();
        if (m_state == LS_ANSWERED) {
            m_state = LS_READY;
            result = 1;
            break;
        }
        if (m_state < LS_READY || !PumpStatusDialog())
            break;
    }
    // Cancel, a link loss or a resync must not swallow the records of the request that was
    // still out: they are marked again and go with the next transfer.
    if (!result)
        RequeueOutstanding();
    m_transferring = nullptr;
    return result;
}

int CCommLink::PollIfEnabled()
{
    return m_pollingDisabled ? 0 : SendNextPoll();
}

int CCommLink::SendNextBulk()
{
    if (m_transferMode == LTM_SEND)
        return SendNextWrite();
    if (m_transferMode == LTM_READ)
        return SendNextRead();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Status window and standby window

int CCommLink::OpenStatusDialog()
{
    if (m_status || !m_prompts)
        return 0;
    m_status = m_prompts->OpenStatusDialog();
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

int CCommLink::PumpStatusDialog()
{
    if (!m_status || m_pumpSuspended)
        return 1;
    return m_status->Pump() ? 1 : 0;
}

int CCommLink::IsStatusOkEnabled()
{
    if (!m_status)
        return 0;
    if (!m_pumpSuspended)
        m_status->Pump();
    return m_status->IsOkEnabled() ? 1 : 0;
}

int CCommLink::ShowStatusOk(int connectMode)
{
    if (connectMode == 2 || connectMode == 3)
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
        m_prompts->ShowStandby();
        m_standbyShown = true;
        m_standbyRunning = false;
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

// ---------------------------------------------------------------------------------------
// Frames

int CCommLink::BuildFrame(BOOL link, BOOL write, BOOL memory, int unit, const BYTE* payload,
                          int length)
{
    length = std::clamp(length, 0, static_cast<int>(sizeof m_lastPayload));
    ++m_sendCounter;
    const BYTE control = LinkFrame::MakeControl(link, write, memory, m_sendCounter);
    m_lastLink = link;
    m_lastWrite = write;
    m_lastMemory = memory;
    m_lastUnit = unit;
    if (payload != m_lastPayload && length > 0)
        std::memcpy(m_lastPayload, payload, static_cast<std::size_t>(length));
    m_lastPayloadLength = payload ? length : 0;
    m_txLength = LinkFrame::Build(control, static_cast<BYTE>(unit & 0x3F), payload ? m_lastPayload : nullptr,
                                  m_lastPayloadLength, m_tx, sizeof m_tx);
    return m_txLength;
}

void CCommLink::SendFrame()
{
    if (m_port && m_txLength > 0)
        m_port->Write(m_tx, m_txLength);
    m_rxState = 0;
    if (m_lamp)
        m_lamp->OnFrameSent();
    StartStandbyTimer();
}

int CCommLink::ReceiveFrame()
{
    if (m_lamp)
        m_lamp->Tick();
    if (m_rxState == 2) {
        m_rxState = 0;
        return 0;
    }
    if (!m_port)
        return 0;
    DWORD start = GetTickCount();
    while (m_port->GetAvailable() < 1)
        if (HasTimeElapsed(start, FIRST_BYTE_WAIT))
            return 0;
    if (m_lamp)
        m_lamp->OnBytesReceived();
    if (m_port->Read(m_rx, 1) != 1)
        return 0;
    // Whatever byte came first stands for the opening flag; the transport's frame-length scan
    // drops stray bytes before a real flag.
    m_rxState = (m_rx[0] == LINK_FLAG) ? 1 : m_rxState;

    start = GetTickCount();
    int length = 0;
    while ((length = m_port->GetFrameLength()) <= 0) {
        if (HasTimeElapsed(start, FRAME_REST_WAIT)) {
            m_rxState = 0;
            return 0;
        }
    }
    // The transport reports what it has buffered; a "frame" longer than the receive buffer
    // can only be garbage and must never be copied in.
    if (length > LINK_RX_BUFFER - 1) {
        m_port->Purge();
        m_rxState = 0;
        return 0;
    }
    if (m_lamp)
        m_lamp->OnBytesReceived();
    const int got = m_port->Read(m_rx + 1, length);
    if (got > 0 && ParseFrame(m_rx, got + 1, TRUE)) {
        m_rxState = 2;
        HideStandby();
        return 2;
    }
    m_rxState = 0;
    return 0;
}

int CCommLink::ParseFrame(BYTE* buffer, int length, BOOL check)
{
    if (LinkFrame::Parse(buffer, length, check != FALSE, m_received))
        return 1;
    if (m_port)
        m_port->Purge();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Answers

int CCommLink::HandleAnswer()
{
    const LinkFrame& f = m_received;
    int result = 0;
    if (f.control & LINK_CTRL_BUSY) {
        if (m_state == LS_WAIT_ANSWER)
            m_answerStamp += BUSY_EXTENSION; // the stamp moves, not the time of the busy answer
        return 0;
    }
    if (f.HasPayload() && f.Command() == CMD_LINK) {
        if (f.control & LINK_CTRL_LINK) {
            result = HandleConnectAnswer();
        } else {
            result = HandleAnnouncement();
            if (result)
                return result;
        }
    } else if (m_state < LS_READY) {
        // No request of ours is out before the handshake ends: a stray frame must not look
        // like the end of the handshake.
        return 0;
    } else if (f.control & LINK_CTRL_WRITE) {
        result = HandleWriteAck();
    } else if (!HandlePollAnswer(result)) {
        result = HandleReadAnswer();
    }
    return m_state >= LS_READY ? result : 0;
}

int CCommLink::Acknowledge(DWORD word)
{
    m_addressWord = word | LINK_ESTABLISHED;
    BYTE payload[6] = {CMD_LINK, 4, BYTE(m_addressWord >> 24), BYTE(m_addressWord >> 16),
                       BYTE(m_addressWord >> 8), BYTE(m_addressWord)};
    BuildFrame(TRUE, TRUE, FALSE, LINK_ALL_UNITS, payload, 6);
    SendFrame();
    m_state = LS_CONNECTED;
    return 0;
}

int CCommLink::HandleAnnouncement()
{
    if (m_received.ReceivedData() < 4)
        return 0;
    const DWORD word = ReadWord(m_received.Data());
    switch (m_state) {
    case LS_IDLE:
        return Acknowledge(word);
    case LS_CONNECTED:
        if (!(word & LINK_ESTABLISHED))
            return Acknowledge(word);
        m_answerStamp = GetTickCount();
        m_state = LS_READY;
        return 1;
    case LS_RESYNC:
        m_addressWord = word;
        if (word == m_resyncWord) {
            ++m_resyncCount;
        } else {
            m_resyncWord = word;
            m_resyncCount = 0;
        }
        if (m_resyncCount++ > 5)
            Acknowledge(word);
        return 0;
    default: // the unit restarted while the link was up
        m_resyncWord = 0;
        m_resyncCount = 0;
        m_state = LS_RESYNC;
        m_lastResult = LR_RETRY;
        return 0;
    }
}

int CCommLink::HandleConnectAnswer()
{
    if (m_lastPayloadLength < 2 || m_received.payloadLength < 2 ||
        m_received.payload[0] != m_lastPayload[0] || m_received.payload[1] != m_lastPayload[1])
        return 0;
    if (m_received.ReceivedData() >= 1 && m_received.Data()[0] != 0) {
        m_answerStamp = GetTickCount();
        m_state = LS_READY;
        m_addressWord |= PresenceBit(m_currentUnit);
        return 1;
    }
    m_state = LS_IDLE;
    m_addressWord &= ~PresenceBit(m_currentUnit);
    return 0;
}

int CCommLink::HandleWriteAck()
{
    if (m_state != LS_WAIT_ANSWER)
        return 0;
    m_missCounters[m_transferring ? UnitOf(m_transferring) : m_currentUnit] = 0;
    m_answerStamp = GetTickCount();
    m_state = LS_ANSWERED;
    m_bulkOutstanding = false;
    return 1;
}

bool CCommLink::HandlePollAnswer(int& result)
{
    m_state = LS_WAIT_ANSWER;
    const BYTE command = m_received.Command();
    if (m_transferring && command == CMD_FBS)
        return false;
    ILinkStore* store = GetSlot(m_currentUnit);
    if (!store)
        return false;
    bool isPollRow = false;
    for (int r = 0; r < m_pollRows && !isPollRow; ++r)
        isPollRow = m_table->Row(r).command == command;
    if (!isPollRow)
        return false;
    result = 0;
    // A garbled or short answer stays unanswered, so its time-out counts it as a miss.
    if (ValidateAnswer(m_received.payload, m_received.payloadLength) < 0)
        return true;
    m_state = LS_READY;
    const int row = StoreAnswer(*store, m_received.payload, m_received.payloadLength, 0);
    // The change list clears the miss counter like any answer; otherwise a resent change
    // poll would be resent for ever.
    m_missCounters[m_currentUnit] = 0;
    m_answerStamp = GetTickCount();
    if (row >= 0 && row < m_pollRows && !m_synchronising && m_host)
        if (const int message = PollRowMessage(row))
            m_host->PostToViews(message);
    return true;
}

int CCommLink::HandleReadAnswer()
{
    if (m_state != LS_WAIT_ANSWER)
        return 0;
    ILinkStore* store = m_transferring;
    if (store && GetSlot(UnitOf(store)) == store) {
        if (StoreAnswer(*store, m_received.payload, m_received.payloadLength, 1) == STORE_REJECTED)
            return 0; // a short answer is a missing one: wait, then resend
        m_missCounters[UnitOf(store)] = 0;
        m_bulkOutstanding = false;
    }
    m_answerStamp = GetTickCount();
    m_state = LS_ANSWERED;
    return 1;
}

// ---------------------------------------------------------------------------------------
// State machine

int CCommLink::RunStateMachine()
{
    switch (m_state) {
    case LS_READY:
        m_answerStamp = GetTickCount();
        m_state = LS_WAIT_ANSWER;
        if (m_transferring) {
            if (!SendNextBulk()) {
                m_answerStamp = GetTickCount();
                m_state = LS_ANSWERED;
            }
        } else if (!PollIfEnabled()) {
            m_state = LS_READY;
        }
        return 1;
    case LS_WAIT_ANSWER:
        if (m_answerTimeout != 0 && HasTimeElapsed(m_answerStamp, static_cast<DWORD>(m_answerTimeout))) {
            if (++m_missCounters[m_currentUnit] < MAX_MISSES) {
                m_state = LS_READY; // the next send step repeats the last frame
                return 1;
            }
            GiveUp(LR_ABANDONED, true);
            return 0;
        }
        if (PumpStandby()) {
            GiveUp(LR_ABANDONED, false);
            return 0;
        }
        return 1;
    case LS_ANSWERED:
        m_answerStamp = GetTickCount();
        m_state = LS_READY;
        return 1;
    case LS_DISCONNECT: {
        m_addressWord &= ~LINK_ESTABLISHED;
        BYTE payload[6] = {CMD_LINK, 4, BYTE(m_addressWord >> 24), BYTE(m_addressWord >> 16),
                           BYTE(m_addressWord >> 8), BYTE(m_addressWord)};
        BuildFrame(FALSE, TRUE, FALSE, LINK_ALL_UNITS, payload, 6);
        SendFrame();
        m_addressWord &= ~PresenceBit(m_currentUnit);
        m_state = LS_IDLE;
        return 1;
    }
    default:
        return 1;
    }
}

void CCommLink::GiveUp(int lastResult, bool ask)
{
    m_missCounters[m_currentUnit] = 0;
    HideStandby();
    m_addressWord &= ~PresenceBit(m_currentUnit);
    m_state = LS_IDLE;
    // Marked again before anyone hears of the loss, so whatever the document does next sees
    // every unsent edit still pending.
    RequeueOutstanding();
    if (m_host)
        m_host->OnLinkLost();
    // While the user is asked, nothing is decided yet: an idle pass run by the prompt's own
    // event loop must not take the loss for abandoned.
    m_lastResult = ask ? LR_NONE : lastResult;
    if (ask)
        m_lastResult = (m_prompts && m_prompts->AskRetryAfterFailure()) ? LR_RETRY : LR_ABANDONED;
}

void CCommLink::RequeueOutstanding()
{
    if (!m_bulkOutstanding)
        return;
    m_bulkOutstanding = false;
    ILinkStore* store = m_bulkStore;
    m_bulkStore = nullptr;
    if (!store || GetSlot(UnitOf(store)) != store)
        return;
    if (m_bulkMode == LTM_SEND) {
        if (m_bulkParam == PARAM_CURRENT_MEMORY || m_bulkParam == PARAM_TRANSFER_MEMORY)
            store->LinkRecord(m_bulkParam).flags |= PRF_SEND;
        else
            MarkBlockPending(*store, m_bulkPayload, m_bulkPayloadLength);
        return;
    }
    // A read: the records it asked for are read again.
    if (m_bulkParam == PARAM_CURRENT_MEMORY || m_bulkParam == PARAM_SLOT_WORD) {
        ParamRecord& r = store->LinkRecord(m_bulkParam);
        r.flags = static_cast<BYTE>((r.flags & ~PRF_INFLIGHT) | PRF_READ);
        return;
    }
    int items[4];
    const int row = m_table->MatchAnswerRow(m_bulkPayload, m_bulkPayloadLength, items);
    if (row < 0)
        return;
    const LinkBlockEntry& e = m_table->Row(row);
    ForEachItem(RangeOf(e, m_bulkPayload + 2, UsableData(m_bulkPayload, m_bulkPayloadLength)),
                [&](const int idx[4]) {
                    const int first = e.ItemFirstParam(idx);
                    for (int m = 0; m < e.perItem; ++m) {
                        ParamRecord& r = store->LinkRecord(first + m);
                        r.flags = static_cast<BYTE>(r.flags & ~PRF_INFLIGHT);
                    }
                    store->LinkRecord(first).flags |= PRF_READ;
                });
}

// ---------------------------------------------------------------------------------------
// Requests

int CCommLink::MemoryFlag(ILinkStore& store)
{
    return (store.SystemRecord(45).word1 & 1U) ? TRUE : FALSE;
}

int CCommLink::SendLastPayload(BOOL link, BOOL write, BOOL memory, int unit)
{
    BuildFrame(link, write, memory, unit, m_lastPayload, m_lastPayloadLength);
    SendFrame();
    return 1;
}

int CCommLink::Resend()
{
    if (m_missCounters[m_currentUnit] == 0)
        return 0;
    if (m_lastPayloadLength > 0)
        BuildFrame(m_lastLink, m_lastWrite, m_lastMemory, m_lastUnit, m_lastPayload, m_lastPayloadLength);
    else
        BuildFrame(m_lastLink, m_lastWrite, m_lastMemory, m_lastUnit, nullptr, 0);
    SendFrame();
    return 1;
}

int CCommLink::SendNextWrite()
{
    if (Resend())
        return 1;
    ILinkStore* store = m_transferring;
    if (!store)
        return 0;
    for (;;) {
        if (store->BuildSendList(m_list.data(), m_scope) < 2)
            return 0;
        const int param = (m_list[0] << 8) | m_list[1];
        if (!BuildWriteRequest(*store, param))
            continue; // unknown to the unit: dropped, its send mark is already gone
        return SendBulkRequest(*store, param, LTM_SEND);
    }
}

// Remembers the request just built as the outstanding bulk request, so an answer or a resend
// can find it, and sends it.
int CCommLink::SendBulkRequest(ILinkStore& store, int param, int mode)
{
    m_bulkOutstanding = true;
    m_bulkStore = &store;
    m_bulkParam = param;
    m_bulkMode = mode;
    std::memcpy(m_bulkPayload, m_lastPayload, sizeof m_bulkPayload);
    m_bulkPayloadLength = m_lastPayloadLength;
    return SendLastPayload(FALSE, mode == LTM_SEND ? TRUE : FALSE, MemoryFlag(store), m_currentUnit);
}

int CCommLink::SendNextRead()
{
    if (Resend())
        return 1;
    ILinkStore* store = m_transferring;
    if (!store)
        return 0;
    for (;;) {
        if (store->BuildReadList(m_list.data(), m_scope) < 2)
            return 0;
        const int param = (m_list[0] << 8) | m_list[1];
        if (!BuildReadRequest(*store, param)) {
            if (param < LINK_PARAM_COUNT)
                store->LinkRecord(param).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
            continue;
        }
        return SendBulkRequest(*store, param, LTM_READ);
    }
}

int CCommLink::SendNextPoll()
{
    if (Resend())
        return 1;
    if (m_pollRows <= 0)
        return 0;
    for (int considered = 0; considered < m_pollRows; ++considered) {
        const int row = m_pollIndex;
        m_pollIndex = (m_pollIndex + 1) % m_pollRows;
        const LinkBlockEntry& e = m_table->Row(row);
        if (!HasTimeElapsed(m_pollStamps[row], static_cast<DWORD>(LinkPollIntervals[row])))
            continue;
        if (e.command == CMD_FRONT_PANEL && m_host && m_host->GetRemoteChangeState() != 0)
            continue;
        m_pollStamps[row] = GetTickCount();
        if (m_synchronising && e.command == CMD_FBS)
            continue;
        BYTE payload[6] = {e.command, e.addressBytes};
        for (int k = 0; k < e.addressBytes; ++k)
            payload[2 + k] = e.counts[k] > 1 ? LINK_ALL_ITEMS : e.base[k];
        BuildFrame(FALSE, FALSE, FALSE, m_currentUnit, payload, 2 + e.addressBytes);
        SendFrame();
        return 1;
    }
    return 0;
}

int CCommLink::BuildAddressBytes(ILinkStore& store, int param, int row, const int idx[4], BYTE bit,
                                 BYTE* out)
{
    const LinkBlockEntry& e = m_table->Row(row);
    const bool whole = param == e.first && store.AreRunFlagsSet(e.first, e.ItemCount(), e.perItem, bit);
    for (int k = 0; k < e.addressBytes; ++k) {
        if (whole)
            out[k] = e.counts[k] > 1 ? LINK_ALL_ITEMS : e.base[k];
        else
            out[k] = static_cast<BYTE>(e.base[k] + idx[k]);
    }
    return whole ? 1 : 0;
}

int CCommLink::BuildWriteRequest(ILinkStore& store, int param)
{
    if (param == PARAM_CURRENT_MEMORY || param == PARAM_TRANSFER_MEMORY) {
        const ParamRecord& r = store.LinkRecord(param);
        m_lastPayload[0] = CMD_MEMORY;
        m_lastPayload[1] = 2;
        m_lastPayload[2] = r.attr;
        m_lastPayload[3] = static_cast<BYTE>((r.value & 0xFF) - 1);
        m_lastPayloadLength = 4;
        return 1;
    }
    int idx[4];
    const int row = m_table->FindBlockRow(param, idx);
    if (row < 0)
        return 0;
    const LinkBlockEntry& e = m_table->Row(row);
    BYTE* out = m_lastPayload + 2;
    bool whole = BuildAddressBytes(store, param, row, idx, PRF_SEND, out) != 0;
    const int itemBytes = e.ValueBytesPerItem();
    if (whole && e.addressBytes + e.ItemCount() * itemBytes > LINK_MAX_SEND_DATA) {
        whole = false; // cannot happen with the unit's tables; keeps a frame within its length
        for (int k = 0; k < e.addressBytes; ++k)
            out[k] = static_cast<BYTE>(e.base[k] + idx[k]);
    }
    int n = e.addressBytes;
    auto putItem = [&](int itemFirst) {
        for (int m = 0; m < e.perItem; ++m) {
            ParamRecord& r = store.LinkRecord(itemFirst + m);
            for (int b = 0; b < 4; ++b)
                if (e.Travels(m, b))
                    out[n++] = static_cast<BYTE>(r.value >> (24 - 8 * b));
            r.flags &= static_cast<BYTE>(~PRF_SEND); // travels in this frame
        }
    };
    if (whole) {
        for (int i = 0; i < e.ItemCount(); ++i)
            putItem(e.first + i * e.perItem);
    } else {
        putItem(e.ItemFirstParam(idx));
    }
    m_lastPayload[0] = e.command;
    m_lastPayload[1] = static_cast<BYTE>(n);
    m_lastPayloadLength = 2 + n;
    return 1;
}

int CCommLink::BuildReadRequest(ILinkStore& store, int param)
{
    if (param == PARAM_CURRENT_MEMORY) {
        m_lastPayload[0] = CMD_MEMORY;
        m_lastPayload[1] = 0;
        m_lastPayloadLength = 2;
        return 1;
    }
    if (param == PARAM_SLOT_WORD) {
        m_lastPayload[0] = CMD_SLOT_CODES;
        m_lastPayload[1] = 1;
        m_lastPayload[2] = 0x7F;
        m_lastPayloadLength = 3;
        return 1;
    }
    int idx[4];
    const int row = m_table->FindBlockRow(param, idx);
    if (row < 0)
        return 0;
    const LinkBlockEntry& e = m_table->Row(row);
    if (BuildAddressBytes(store, param, row, idx, PRF_READ, m_lastPayload + 2))
        store.ClearRunFlags(e.first, e.ItemCount(), e.perItem, PRF_READ);
    m_lastPayload[0] = e.command;
    m_lastPayload[1] = e.addressBytes;
    m_lastPayloadLength = 2 + e.addressBytes;
    return 1;
}

CCommLink::ItemRange CCommLink::RangeOf(const LinkBlockEntry& e, const BYTE* address,
                                        int addressCount) const
{
    ItemRange range{};
    for (int d = 0; d < 4; ++d) {
        range.lo[d] = 0;
        range.n[d] = e.counts[d];
        if (d < e.addressBytes && d < addressCount && address[d] != LINK_ALL_ITEMS) {
            range.lo[d] = address[d] - e.base[d];
            range.n[d] = 1;
        }
    }
    return range;
}

template <class F> void CCommLink::ForEachItem(const ItemRange& range, F&& f)
{
    int idx[4];
    for (idx[0] = range.lo[0]; idx[0] < range.lo[0] + range.n[0]; ++idx[0])
        for (idx[1] = range.lo[1]; idx[1] < range.lo[1] + range.n[1]; ++idx[1])
            for (idx[2] = range.lo[2]; idx[2] < range.lo[2] + range.n[2]; ++idx[2])
                for (idx[3] = range.lo[3]; idx[3] < range.lo[3] + range.n[3]; ++idx[3])
                    f(idx);
}

int CCommLink::ValidateAnswer(const BYTE* payload, int payloadLength) const
{
    if (payloadLength < 1)
        return STORE_REJECTED;
    const int data = UsableData(payload, payloadLength);
    switch (payload[0]) {
    case CMD_SLOT_CODES: return data >= 10 ? 0 : STORE_REJECTED;
    case CMD_MEMORY: return data >= 2 ? 0 : STORE_REJECTED;
    case CMD_FRONT_PANEL: return 0;
    default: break;
    }
    int items[4];
    const int row = m_table->MatchAnswerRow(payload, payloadLength, items);
    if (row < 0)
        return STORE_REJECTED;
    const LinkBlockEntry& e = m_table->Row(row);
    const int needed = e.addressBytes + RangeOf(e, payload + 2, data).Items() * e.ValueBytesPerItem();
    return data >= needed ? row : STORE_REJECTED;
}

int CCommLink::StoreAnswer(ILinkStore& store, const BYTE* payload, int payloadLength, int fromRead)
{
    if (ValidateAnswer(payload, payloadLength) == STORE_REJECTED)
        return STORE_REJECTED;
    const BYTE* data = payload + 2;
    const int dataLength = UsableData(payload, payloadLength);
    switch (payload[0]) {
    case CMD_SLOT_CODES: {
        BYTE raw[9];
        std::memcpy(raw, data + 1, 9);
        DWORD first = 0;
        DWORD second = 0;
        for (int s = 0; s < 9; ++s) {
            BYTE code = raw[s];
            if (code == 0 || code == 8)
                code = 7;
            else if (code == 5)
                code = 4;
            if (s < 8)
                first |= DWORD(code & 0x0F) << (28 - 4 * s);
            else
                second = DWORD(code & 0x0F) << 28;
        }
        store.SetUnitSlotWords(first, second, raw);
        store.SystemRecord(263).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
        return 100;
    }
    case CMD_FRONT_PANEL: {
        if (dataLength <= 1)
            return -1;
        const int n = std::min(dataLength, static_cast<int>(sizeof m_changedBlockList) - 1);
        std::memcpy(m_changedBlockList, data, static_cast<std::size_t>(n));
        m_changedBlockList[n] = 0xFF; // a walk over the list always meets its end
        if (m_host) {
            m_host->SetRemoteChangeState(1);
            m_host->PostRemoteChanges(m_changedBlockList);
        }
        return -1;
    }
    case CMD_MEMORY:
        m_memoryEventKind = data[0];
        m_memoryEventNumber = data[1];
        store.SystemRecord(7).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
        return 100;
    default:
        break;
    }

    int items[4];
    const int row = m_table->MatchAnswerRow(payload, payloadLength, items);
    const LinkBlockEntry& e = m_table->Row(row);
    const BYTE* values = data + e.addressBytes;
    const DWORD slotWord = store.SystemRecord(263).value;
    ForEachItem(RangeOf(e, data, dataLength), [&](const int idx[4]) {
        const int first = e.ItemFirstParam(idx);
        for (int m = 0; m < e.perItem; ++m) {
            DWORD v = 0;
            for (int b = 0; b < 4; ++b)
                if (e.Travels(m, b))
                    v |= DWORD(*values++) << (24 - 8 * b);
            const int p = first + m;
            if (p >= 913 && p <= 929) {
                store.SetUnitStamp(p - 913, v);
            } else if (p >= 651 && p <= 698 && !fromRead) {
                if (store.ShownRecord(p).value != v)
                    store.SetParam(p, v, 0, FALSE);
                continue; // nothing was in flight for a poll answer
            } else if (p >= LINK_SYSTEM_BASE) {
                store.SystemRecord(p - LINK_SYSTEM_BASE).value = v;
            } else {
                if (p >= 723 && p <= 728 && ((slotWord >> (28 - 4 * (p - 723))) & 0x0F) == 10) {
                    // A code-10 module reports only one input of bits 16-19 as selected.
                    DWORD select = (v >> 16) & 0x0F;
                    select &= (~select + 1) & 0x0F;
                    v = (v & 0x00F0FFFF) | 0x01000000 | (select << 16);
                }
                store.PutParamValue(p, v);
            }
            if (fromRead) // read now: neither outstanding nor still to be asked for
                store.LinkRecord(p).flags &= static_cast<BYTE>(~(PRF_INFLIGHT | PRF_READ));
        }
    });
    return row;
}

void CCommLink::MarkBlockPending(ILinkStore& store, const BYTE* payload, int payloadLength)
{
    int items[4];
    const int row = m_table->MatchAnswerRow(payload, payloadLength, items);
    if (row < 0)
        return;
    const LinkBlockEntry& e = m_table->Row(row);
    ForEachItem(RangeOf(e, payload + 2, UsableData(payload, payloadLength)),
                [&](const int idx[4]) { store.LinkRecord(e.ItemFirstParam(idx)).flags |= PRF_SEND; });
}

// ---------------------------------------------------------------------------------------
// Queries

int CCommLink::GetBlockParams(BYTE command, int* out, int capacity) const
{
    const std::vector<int> params = m_table->BlockParams(command);
    const int n = std::min(static_cast<int>(params.size()), capacity);
    std::copy_n(params.begin(), n, out);
    return n;
}

int CCommLink::CompareStores(const ValueOf& a, const ValueOf& b, int part, BOOL skipRecord739) const
{
    for (int r = 0; r < m_table->RowCount(); ++r) {
        const LinkBlockEntry& e = m_table->Row(r);
        if (e.ParamCount() <= 0)
            continue;
        if (part == 0 && (e.first >= LINK_SYSTEM_BASE || (skipRecord739 && e.first == 739)))
            continue;
        if (part == 1 && (e.first < 1111 || e.first > 1462))
            continue;
        for (int i = 0; i < e.ItemCount(); ++i) {
            for (int m = 0; m < e.perItem; ++m) {
                const int p = e.first + i * e.perItem + m;
                const DWORD diff = a(p) ^ b(p);
                for (int bt = 0; bt < 4; ++bt)
                    if (e.Travels(m, bt) && ((diff >> (24 - 8 * bt)) & 0xFF))
                        return 1;
            }
        }
    }
    return 0;
}

BOOL CCommLink::CompareStores(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const
{
    if (!a || !b)
        return FALSE;
    const int base = part == 1 ? LINK_SYSTEM_BASE : 0;
    const int count = part == 1 ? 512 : 905;
    auto value = [&](const ParamRecord* image) {
        return [=](int p) {
            const int i = p - base;
            return (i >= 0 && i < count) ? image[i].value : 0U;
        };
    };
    return CompareStores(value(a), value(b), part, skipRow739);
}
