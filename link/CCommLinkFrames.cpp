// Frame exchange: building, sending, receiving and parsing frames, the handshake, the answers
// sorted by kind, and the state machine with its time-outs, resends and link loss.
#include "CCommLink.h"

#include "CCommLamp.h"
#include "CCommLinkCodes.h"
#include "ILinkHost.h"
#include "ILinkPrompts.h"
#include "TickSource.h"

#include <algorithm>
#include <cstring>

using namespace LinkCodes;

namespace {

constexpr DWORD LINK_ESTABLISHED = 1U << 30;
// How long a receive pass waits for the rest of a frame once its first byte came.
constexpr int FRAME_REST_WAIT = 1000;
constexpr int BUSY_EXTENSION = 1000;
constexpr int MAX_MISSES = 3;

DWORD ReadWord(const BYTE* p)
{
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}

} // namespace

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

int CCommLink::ReceiveFrame(int firstByteWaitMs)
{
    if (m_lamp)
        m_lamp->Tick();
    if (m_rxState == 2) {
        m_rxState = 0;
        return 0;
    }
    if (!m_port)
        return 0;
    // Nothing but the waits below runs until we let go of the line again.
    m_port->SetEngineWaiting(true);
    const bool taken = TakeFrame(firstByteWaitMs);
    m_port->SetEngineWaiting(false);
    if (!taken)
        return 0;
    // A busy answer is no answer: the wait it lengthens keeps its way out, the standby window,
    // also when the unit says it is busy again and again.
    if (!(m_received.control & LINK_CTRL_BUSY))
        HideStandby();
    return 2;
}

int CCommLink::FirstByteWaitLeft()
{
    // The reader wakes the program for every frame that comes in, so a line that has been
    // silent for the whole wait, with nothing on its way in, is what the wait would find.
    return m_port->HasInput() ? FirstByteWaitMs : SilenceStillWanted();
}

int CCommLink::SilenceStillWanted() const
{
    return std::max(FirstByteWaitMs - m_port->MsSinceLastByte(), 0);
}

bool CCommLink::TakeFrame(int firstByteWaitMs)
{
    if (m_port->WaitForAvailable(firstByteWaitMs) < 1)
        return false;
    if (m_lamp)
        m_lamp->OnBytesReceived();
    if (m_port->Read(m_rx, 1) != 1)
        return false;
    // Whatever byte came first stands for the opening flag; the transport's frame-length scan
    // drops stray bytes before a real flag.
    m_rxState = (m_rx[0] == LINK_FLAG) ? 1 : m_rxState;

    const DWORD start = GetTickCount();
    int length = 0;
    while ((length = m_port->GetFrameLength()) <= 0) {
        if (HasTimeElapsed(start, FRAME_REST_WAIT)) {
            m_rxState = 0;
            return false;
        }
    }
    // The transport reports what it has buffered; a "frame" longer than the receive buffer
    // can only be garbage and must never be copied in.
    if (length > LINK_RX_BUFFER - 1) {
        m_port->Purge();
        m_rxState = 0;
        return false;
    }
    if (m_lamp)
        m_lamp->OnBytesReceived();
    const int got = m_port->Read(m_rx + 1, length);
    if (got > 0 && ParseFrame(m_rx, got + 1, TRUE)) {
        m_rxState = 2;
        return true;
    }
    m_rxState = 0;
    return false;
}

int CCommLink::ParseFrame(BYTE* buffer, int length, BOOL check)
{
    if (LinkFrame::Parse(buffer, length, check != FALSE, m_received))
        return 1;
    if (m_port)
        m_port->Purge();
    return 0;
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
    return SendLastPayload(m_lastLink, m_lastWrite, m_lastMemory, m_lastUnit);
}

// ---------------------------------------------------------------------------------------
// Answers and the handshake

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

// The address word to every unit: with the link bit as the connect frame, without it as goodbye.
void CCommLink::SendAddressWord(BOOL link)
{
    BYTE payload[6] = {CMD_LINK, 4, BYTE(m_addressWord >> 24), BYTE(m_addressWord >> 16),
                       BYTE(m_addressWord >> 8), BYTE(m_addressWord)};
    BuildFrame(link, TRUE, FALSE, LINK_ALL_UNITS, payload, 6);
    SendFrame();
}

int CCommLink::Acknowledge(DWORD word)
{
    m_addressWord = word | LINK_ESTABLISHED;
    SendAddressWord(TRUE);
    m_state = LS_CONNECTED;
    return 0;
}

int CCommLink::HandleAnnouncement()
{
    // The payload buffer is cleared before each frame: a short announcement reads as zeros.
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
        SendAddressWord(FALSE);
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
