/*
 * Keeps an undo or redo history as a list of CUndoStep objects. BeginStep and EndStep bracket
 * recording, and a counter lets brackets nest. Replay reopens this history's newest step for
 * reading. It opens a fresh step in the opposite history and has the unit write the saved records
 * back while their replaced contents go into the new step. Closing the reopened step then removes
 * it from this history.
 */
#include "CUndoHistory.h"
#include "CDeviceMan.h"
#include "CWndMan.h"
#include "IUnitDocument.h"
#include "UserMessages.h"

// The limit is shared by every history, and each constructor overwrites it with its own maxSteps.
int CUndoHistory::s_stepLimit = -1;

CUndoHistory::CUndoHistory(IUnitDocument* document, int maxSteps) : m_document(document)
{
    s_stepLimit = maxSteps;
}

CUndoHistory::~CUndoHistory()
{
    RemoveAll();
}

void CUndoHistory::RemoveAll()
{
    while (!m_steps.empty())
        m_steps.pop_front();
}

CUndoStep* CUndoHistory::BeginStep(int mode, CDeviceMan* unit, int index, int type, int kind)
{
    // The counter goes up even when a step is already open, so every BeginStep call must be
    // matched by an EndStep; only the mode-1 failure below undoes its own increment.
    ++m_nesting;
    if (m_open)
        return nullptr;
    m_mode = mode;
    if (mode == 1) {
        CUndoStep* newest = GetNewestStep();
        if (newest == nullptr) {
            --m_nesting;
            return nullptr;
        }
        newest->ReopenForReading(m_document);
        m_open = TRUE;
        return newest;
    }
    auto step = std::make_unique<CUndoStep>(unit, index, type, kind);
    m_open = TRUE;
    // When the list is full the oldest step is dropped first; with a limit of 50 and 50 steps
    // held, the count stays at 50.
    if (s_stepLimit > 0 && static_cast<int>(m_steps.size()) >= s_stepLimit)
        m_steps.pop_front();
    m_steps.push_back(std::move(step));
    return m_steps.back().get();
}

int CUndoHistory::EndStep()
{
    // An EndStep with no open bracket returns 0 and changes nothing.
    if (m_nesting == 0)
        return 0;
    if (--m_nesting > 0)
        return 1;
    if (CUndoStep* newest = GetNewestStep()) {
        newest->CloseArchive();
        // A step reopened for replay has been written back, so it leaves this history here.
        if (m_mode == 1)
            m_steps.pop_back();
    }
    m_open = FALSE;
    m_mode = 0;
    return 1;
}

void CUndoHistory::DiscardNewestStep()
{
    if (!m_open && !m_steps.empty())
        m_steps.pop_back();
}

BOOL CUndoHistory::Replay(CUndoHistory* opposite)
{
    if (m_steps.empty() || m_open || opposite == nullptr || opposite->IsOpen())
        return FALSE;
    DocumentWaitCursor wait(m_document);
    // Mode 1 reopens the newest step for reading; it returns null only when the history is empty,
    // which the guard above has already excluded.
    CUndoStep* saved = BeginStep(1, nullptr, 0, 0, 0);
    if (saved == nullptr)
        return FALSE;
    CDeviceMan* unit = saved->GetUnit();
    // A step with no unit is simply closed and dropped, and no redo step is recorded.
    if (unit != nullptr) {
        CUndoStep* redo = opposite->BeginStep(0, unit, saved->GetIndex(), saved->GetType(), saved->GetKind());
        redo->CopyIndexList(saved->GetIndexList());
        redo->SetWholeUnit(saved->IsWholeUnit());
        // On an exception both brackets are still closed, so the saved step leaves this history
        // and the partly recorded redo step stays in the opposite one.
        try {
            ReplayStep(*saved, *redo);
        } catch (const CException&) {
            // A damaged step: what was written back stays, the step goes, the histories close.
            opposite->EndStep();
            EndStep();
            return FALSE;
        }
        opposite->EndStep();
    }
    EndStep();
    return TRUE;
}

// No editor to replay through: the records are written back directly, and every manager
// brings its response curves up to them, since no setter of theirs ran.
void CUndoHistory::ReplayWithoutEditor(CDeviceMan* unit, CUndoStep& saved, CUndoStep& redo)
{
    unit->ReplayUndoRecords(*saved.GetArchive(), *redo.GetArchive(), saved.GetIndexList());
    for (CObject* item : unit->GetManagers())
        if (auto* manager = dynamic_cast<CWndMan*>(item))
            manager->RefreshNodes();
}

void CUndoHistory::ReplayStep(CUndoStep& saved, CUndoStep& redo)
{
    CDeviceMan* unit = saved.GetUnit();
    const int index = saved.GetIndex();
    const int type = saved.GetType();
    // When a step covers the whole unit, the bars and managers are reset before the records come
    // back. Views then get the unit number minus one and type<<16 | low 16 bits of index; for
    // example, type 3 and index 5 give 0x00030005.
    if (saved.IsWholeUnit()) {
        unit->ClearResponseBar(FALSE);
        unit->ClearContentsBar();
        unit->ResetManagers(-1);
        unit->ReplayUndoRecords(*saved.GetArchive(), *redo.GetArchive(), saved.GetIndexList());
        const int unitNumber = static_cast<int>(unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value);
        unit->SendToViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(unitNumber - 1),
                          static_cast<std::intptr_t>((static_cast<DWORD>(type) << 16) | (static_cast<DWORD>(index) & 0xFFFF)));
        return;
    }
    if (CWndMan* manager = unit->OpenElementEditor(index, type, saved.GetKind()))
        manager->ReplayChanges(*saved.GetArchive(), *redo.GetArchive(), saved.GetIndexList());
    else
        ReplayWithoutEditor(unit, saved, redo);
    // A negative index marks no single element, so no link-change message is sent for it.
    if (index >= 0)
        unit->SendToViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(index), 0);
}
