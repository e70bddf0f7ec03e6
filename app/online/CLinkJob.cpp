/*
 * Snapshots the link's transfer mode and scope, and the store's transfer-memory record, when a job
 * opens, and counts the job in the shared depth. When it closes, the last job to end resets to the
 * edit defaults, while a nested job writes back only what it saw.
 */
#include "CLinkJob.h"

#include "CCommLink.h"
#include "CDataMan.h"
#include "OnlineRecords.h"

namespace {
constexpr int kEditData = 0;
} // namespace

CLinkJob::CLinkJob(CCommLink& link, std::function<CDataMan*()> store, int& depth)
    : m_link(link), m_store(std::move(store)), m_depth(depth), m_mode(link.GetTransferMode()), m_scope(link.GetScope())
{
    ++m_depth;
    // Only a store present at the start is snapshotted; m_hadStore keeps the destructor from
    // writing the zeroed fields into a store that appeared later.
    if (CDataMan* found = m_store()) {
        const ParamRecord& transfer = found->SystemRecord(CDataMan::kSysTransferMemory);
        m_hadStore = true;
        m_transferMemory = transfer.value;
        m_operation = transfer.attr;
        m_memoryFlag = (transfer.word1 & CDataMan::kMemoryTransferFlag) ? TRUE : FALSE;
    }
}

CLinkJob::~CLinkJob()
{
    --m_depth;
    CDataMan* store = m_store();
    if (m_depth == 0) {
        LeaveForEdits(m_link, store);
        return;
    }
    m_link.SetTransferMode(m_mode);
    m_link.SetScope(m_scope);
    if (!store || !m_hadStore)
        return;
    OnlineRecords::SetTransferMemory(*store, static_cast<int>(m_transferMemory), m_operation, m_memoryFlag);
}

void CLinkJob::LeaveForEdits(CCommLink& link, CDataMan* store)
{
    link.SetTransferMode(LTM_SEND);
    link.SetScope(SCOPE_SYSTEM | SCOPE_MEMORY);
    if (!store)
        return;
    // kEditData is memory 0, written with operation 0 and the memory flag cleared.
    OnlineRecords::SetTransferMemory(*store, kEditData, 0, FALSE);
}
