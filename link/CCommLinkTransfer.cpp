// Transfers of the records a store marks, a whole setup as much as a single edit made on line:
// the next request built from the store's send or read list, its answer, and the records of a
// request left unanswered marked again.
#include "CCommLink.h"

#include "CCommLinkCodes.h"
#include "ILinkStore.h"
#include "TickSource.h"

#include <cstring>

using namespace LinkCodes;

// ---------------------------------------------------------------------------------------
// Transfers

int CCommLink::Transfer(CDataMan* store)
{
    for (auto& slot : m_slots)
        if (slot && store && slot->DataMan() == store)
            return TransferStore(slot.get());
    return 0;
}

int CCommLink::TransferStore(ILinkStore* store)
{
    if (!m_open || IsInStep() || !store)
        return 0;
    const StepScope step(m_stepDepth);
    m_transferring = store;
    int result = 0;
    for (;;) {
        if (ReceiveFrame() == 2)
            HandleAnswer();
        else
            RunStateMachine();
        if (m_state == LS_ANSWERED) {
            m_state = LS_READY;
            // Answered, or nothing was left to ask: no request of this step is waited for any
            // more, and a late answer to it must not pass for the answer to the next step's.
            m_bulkOutstanding = false;
            result = 1;
            break;
        }
        if (m_state < LS_READY || !PumpStatusDialog())
            break;
        // Whatever the wait let through closed the link or took the store away: this step is over.
        if (m_transferring != store)
            break;
    }
    // Cancel, a link loss or a resync must not swallow the records of the request that was
    // still out: they are marked again and go with the next transfer.
    if (!result)
        RequeueOutstanding();
    // A cancelled request's answer may still come; the next transfer must not take it for the
    // answer to its own first request.
    if (!result && m_state == LS_WAIT_ANSWER)
        m_state = LS_READY;
    m_transferring = nullptr;
    return result;
}

int CCommLink::SendNextBulk()
{
    if (m_transferMode == LTM_SEND)
        return SendNextWrite();
    if (m_transferMode == LTM_READ)
        return SendNextRead();
    return 0;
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

int CCommLink::MemoryFlag(ILinkStore& store)
{
    return (store.SystemRecord(CDataMan::kSysTransferMemory).word1 & CDataMan::kMemoryTransferFlag) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------
// Requests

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

// ---------------------------------------------------------------------------------------
// Answers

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

int CCommLink::HandleReadAnswer()
{
    if (m_state != LS_WAIT_ANSWER)
        return 0;
    ILinkStore* store = m_transferring;
    // With no read of ours out it answers a read that was abandoned: the records it carries
    // belong to the image the store pointed at then, not the one it points at now.
    if (store && (!m_bulkOutstanding || m_bulkMode != LTM_READ)) {
        m_state = m_bulkOutstanding ? LS_WAIT_ANSWER : LS_READY;
        return 0;
    }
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
