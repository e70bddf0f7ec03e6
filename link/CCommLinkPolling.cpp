// Polling while on line (levels, lamps, statuses and the front panel's change list) and what
// the unit's answers, polled or read, put into the store.
#include "CCommLink.h"

#include "CCommLinkCodes.h"
#include "ILinkHost.h"
#include "ILinkStore.h"
#include "TickSource.h"
#include "UserMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace LinkCodes;

namespace {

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

} // namespace

// ---------------------------------------------------------------------------------------
// Polling

int CCommLink::PollIfEnabled()
{
    return m_pollingDisabled ? 0 : SendNextPoll();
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

int CCommLink::MsUntilDue() const
{
    if (!m_open)
        return -1;
    const DWORD now = GetTickCount();
    // As HasTimeElapsed counts: a stamp moved into the future (a busy answer) is that far off.
    const auto remaining = [now](DWORD stamp, DWORD interval) {
        const std::int64_t passed = now >= stamp ? static_cast<std::int64_t>(now - stamp)
                                                 : static_cast<std::int32_t>(now - stamp);
        return passed >= interval ? 0 : static_cast<int>(interval - passed);
    };
    int soonest = -1;
    if (m_state == LS_WAIT_ANSWER) {
        if (m_answerTimeout != 0)
            soonest = remaining(m_answerStamp, static_cast<DWORD>(m_answerTimeout));
    } else if (m_state == LS_READY && !m_transferring && !m_pollingDisabled) {
        for (int row = 0; row < m_pollRows; ++row) {
            // As the poll step asks: a pass that may not ask for the change list is not woken for it.
            if (m_table->Row(row).command == CMD_FRONT_PANEL && m_host && m_host->GetRemoteChangeState() != 0)
                continue;
            const int due = remaining(m_pollStamps[row], static_cast<DWORD>(LinkPollIntervals[row]));
            soonest = soonest < 0 ? due : std::min(soonest, due);
        }
    }
    if (soonest < 0)
        return -1;
    // The step after a finished frame does not wait for a byte.
    if (m_rxState != 2 && m_port)
        soonest = std::max(soonest, SilenceStillWanted());
    return soonest;
}

bool CCommLink::HandlePollAnswer(int& result)
{
    m_state = LS_WAIT_ANSWER;
    const BYTE command = m_received.Command();
    if (m_transferring && command == CMD_FBS)
        return false;
    // The answer to a read of ours is the read's answer, a poll row's block too: taken as a
    // poll answer it would leave the read's records in flight, to be asked for again and again.
    if (m_transferring && m_bulkOutstanding && m_bulkMode == LTM_READ && m_bulkPayloadLength >= 1 &&
        m_bulkPayload[0] == command)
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
    // An answer too short for what it names stays unanswered, so its time-out counts it as a
    // miss and the request goes again.
    if (ValidateAnswer(m_received.payload, m_received.payloadLength) == STORE_REJECTED)
        return true;
    m_state = LS_READY;
    const int row = StoreAnswer(*store, m_received.payload, m_received.payloadLength, 0);
    // The change list clears the miss counter like an answer stored by row; otherwise a resent
    // change poll would be resent for ever and nothing else polled again.
    if (row < 0 && command != CMD_FRONT_PANEL)
        return true;
    m_missCounters[m_currentUnit] = 0;
    m_answerStamp = GetTickCount();
    if (row >= 0 && row < m_pollRows && !m_synchronising && m_host)
        if (const int message = PollRowMessage(row))
            m_host->PostToViews(message);
    // An answered poll is activity on the link, as an answered bulk request is: the document's
    // idle pass only looks at the engine's last result when a poll step saw none.
    result = 1;
    return true;
}

// ---------------------------------------------------------------------------------------
// Answers into the store

int CCommLink::ValidateAnswer(const BYTE* payload, int payloadLength) const
{
    if (payloadLength < 1)
        return -1;
    // What arrived counts, not the length byte: the unit's answers are read as they came.
    const int data = std::max(payloadLength - 2, 0);
    switch (payload[0]) {
    case CMD_SLOT_CODES: return data >= 10 ? 0 : STORE_REJECTED;
    case CMD_MEMORY: return data >= 2 ? 0 : STORE_REJECTED;
    case CMD_FRONT_PANEL: return 0;
    default: break;
    }
    int items[4];
    const int row = m_table->MatchAnswerRow(payload, payloadLength, items);
    if (row < 0) {
        // A row of this command whose address bytes did not all arrive: cut short, not unknown.
        for (int r = 0; r < m_table->RowCount(); ++r)
            if (m_table->Row(r).command == payload[0] && 2 + m_table->Row(r).addressBytes > payloadLength)
                return STORE_REJECTED;
        return -1;
    }
    const LinkBlockEntry& e = m_table->Row(row);
    const int needed = e.addressBytes + RangeOf(e, payload + 2, data).Items() * e.ValueBytesPerItem();
    return data >= needed ? row : STORE_REJECTED;
}

int CCommLink::StoreAnswer(ILinkStore& store, const BYTE* payload, int payloadLength, int fromRead)
{
    const int valid = ValidateAnswer(payload, payloadLength);
    if (valid == STORE_REJECTED)
        return STORE_REJECTED;
    if (payloadLength < 1)
        return -1;
    const BYTE* data = payload + 2;
    const int dataLength = std::max(payloadLength - 2, 0);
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
        store.SystemRecord(CDataMan::kSysSlotWord).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
        return 100;
    }
    case CMD_FRONT_PANEL: {
        const int announced = payloadLength >= 2 ? payload[1] : 0;
        if (announced <= 1)
            return -1;
        const int n = std::min(announced, static_cast<int>(sizeof m_changedBlockList) - 1);
        const int arrived = std::min(dataLength, n);
        std::memcpy(m_changedBlockList, data, static_cast<std::size_t>(arrived));
        // Past the frame the receive buffer holds zeros.
        std::memset(m_changedBlockList + arrived, 0, static_cast<std::size_t>(n - arrived));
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
        store.SystemRecord(CDataMan::kSysCurrentMemory).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
        return 100;
    default:
        break;
    }

    const int row = valid;
    if (row < 0)
        return -1; // no row has this command with these address bytes: nothing is stored
    const LinkBlockEntry& e = m_table->Row(row);
    const BYTE* values = data + e.addressBytes;
    const DWORD slotWord = store.SystemRecord(CDataMan::kSysSlotWord).value;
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
            if (fromRead)
                store.LinkRecord(p).flags &= static_cast<BYTE>(~PRF_INFLIGHT);
        }
    });
    return row;
}
