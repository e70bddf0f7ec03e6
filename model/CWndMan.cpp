/*
 * Implements the base block manager, which stands between one block's views and the unit's
 * parameter store. A manager reaches its unit only through the store's owner. The forwarding calls
 * therefore do nothing, or return null, 0 or an empty name, when the store or owner is missing.
 * Views register while the manager is alive and are told once, in ReleaseViews, when it goes away.
 * ApplyRecord, ResetElement and PasteElement record undo and then route a record through
 * StoreRecord and overridable hooks, which are empty here for derived managers to fill.
 */
#include "CWndMan.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "IBlockInfo.h"
#include "IBlockView.h"
#include "ParamRecordArchive.h"
#include "UserMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CWndMan, CObject)

CWndMan* g_pCurrentWndMan = nullptr;

namespace {

bool IsLinkKind(int kind)
{
    // Kinds 1 and 3 are the ones ApplyRecord and StoreRecord treat as changing link groups.
    return kind == 1 || kind == 3;
}

// Points g_pCurrentWndMan at a manager for one UM_ADDTAB and clears it however that ends.
class CurrentWndManScope
{
public:
    explicit CurrentWndManScope(CWndMan* manager) { g_pCurrentWndMan = manager; }
    ~CurrentWndManScope() { g_pCurrentWndMan = nullptr; }
    CurrentWndManScope(const CurrentWndManScope&) = delete;
    CurrentWndManScope& operator=(const CurrentWndManScope&) = delete;
};

// Holds a reference to its manager, so it is valid only while that manager lives; GetBlockInfo
// creates it lazily and owns it.
class CBlockInfoPart final : public IBlockInfo
{
public:
    explicit CBlockInfoPart(const CWndMan& manager) : m_manager(manager) {}
    std::string GetInputName(int input) const override { return m_manager.GetInputName(input); }
    std::string GetOutputName(int output) const override { return m_manager.GetOutputName(output); }

private:
    const CWndMan& m_manager;
};

} // namespace

CWndMan::CWndMan(CDataMan* store) : m_store(store)
{
}

CWndMan::~CWndMan()
{
    // Clears the global pointer if the manager dies while it is current.
    if (g_pCurrentWndMan == this)
        g_pCurrentWndMan = nullptr;
    ReleaseViews();
}

void CWndMan::ReleaseViews()
{
    // m_life works as a once-flag: a second call returns at once, and AddView takes no views after
    // release.
    if (!m_life)
        return;
    m_life.reset();
    // The views hear it while the whole manager still exists; they must not reach back into
    // it afterwards (their handles are null already).
    const std::vector<IBlockView*> views = m_views;
    // The member list is emptied before any view is told, so a view calling RemoveView during its
    // notice changes nothing being iterated.
    m_views.clear();
    for (IBlockView* view : views)
        view->OnManagerDestroyed();
}

CDeviceMan* CWndMan::GetUnit() const
{
    return m_store ? m_store->GetOwner() : nullptr;
}

void CWndMan::AddView(IBlockView* view)
{
    if (m_life && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CWndMan::RemoveView(IBlockView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

BOOL CWndMan::CreateTabPages(ITabBar* host)
{
    // Only a manager with no views yet opens tabs. The result is TRUE once AddTab has been called,
    // whatever AddTab did.
    if (!m_views.empty() || host == nullptr)
        return FALSE;
    ViewOpenRequest request;
    CDeviceMan* unit = GetUnit();
    request.document = unit ? unit->GetDocument() : nullptr;
    request.viewClass = m_viewClass;
    request.title = m_name;
    request.tabIndex = m_tabIndex;
    request.activate = m_activate;
    // The scope lasts until the return, so the global pointer is set only while AddTab runs.
    CurrentWndManScope scope(this);
    host->AddTab(request);
    return TRUE;
}

void CWndMan::SetElementGroup(int index, int type, int group, BOOL linked)
{
    if (m_store)
        m_store->SetBlockGroup(index, type, group, linked);
}

void CWndMan::SetCurrentChannel(int channel)
{
    // A negative or unchanged channel is ignored, so views hear UM_CHANNELCHANGED only on a real
    // change.
    if (channel < 0 || channel == m_currentChannel)
        return;
    m_currentChannel = channel;
    SendToViews(UM_CHANNELCHANGED, 0, 0);
}

void CWndMan::GetGroupRange(int, int*, int*)
{
}

void CWndMan::SetGroupRange(int, int, int)
{
}

// The last argument is ignored; the unit is passed this manager and FALSE.
void CWndMan::RecordUndo(int index, int type, int record, int code, int)
{
    if (CDeviceMan* unit = GetUnit())
        unit->RecordUndo(this, index, type, record, code, FALSE);
}

BOOL CWndMan::ReplayChanges(CArchive&, CArchive&, const std::vector<int>&)
{
    return TRUE;
}

int CWndMan::GetFirstRecordIndex(int index, int type) const
{
    return m_store ? m_store->GetBlockRecordIndex(index, type, 0, -1) : -1;
}

BOOL CWndMan::ApplyRecord(int index, int type, const ParamRecord* rec, int kind)
{
    if (!m_store)
        return FALSE;
    // The block's first record in the edit data is the one a pasted or reset record replaces.
    const int record = GetFirstRecordIndex(index, type);
    if (record < 0)
        return FALSE; // the block has no record here: nothing to apply it to
    // Undo is saved before anything is stored.
    RecordUndo(index, type, record, 0, 0);
    const ParamRecord stored = m_store->MemoryRecord(-1, record);
    // Already grouped: an incoming grouped record with a link kind changes nothing. Otherwise
    // attributes are stored before OnRecordChanged runs.
    if (stored.LinkGroup() != 0) {
        if (rec->LinkGroup() != 0 && IsLinkKind(kind))
            return TRUE;
        StoreRecord(index, record, rec, kind);
        OnRecordChanged(index, record, rec, kind);
    } else if (rec->LinkGroup() != 0) {
        // Joining a group: a PRA_LINKED record notifies before storing and is flushed at once. An
        // unlinked one is stored first, then notified.
        if (rec->attr & PRA_LINKED) {
            OnRecordChanged(index, record, rec, kind);
            StoreRecord(index, record, rec, kind);
            m_store->FlushPending();
        } else {
            StoreRecord(index, record, rec, kind);
            OnRecordChanged(index, record, rec, kind);
        }
    } else {
        // Neither side is grouped: the attributes are copied directly, so OnGroupChanged is not
        // called.
        m_store->CopyLinkAttributes(record, rec, kind);
        OnRecordChanged(index, record, rec, kind);
    }
    return TRUE;
}

void CWndMan::StoreRecord(int index, int record, const ParamRecord* rec, int kind)
{
    const bool linkKind = IsLinkKind(kind);
    // The old record is copied first, so OnGroupChanged gets the old group, its linked flag and
    // the new group after the copy.
    const ParamRecord before = m_store->MemoryRecord(-1, record);
    m_store->CopyLinkAttributes(record, rec, kind);
    if (linkKind)
        OnGroupChanged(index, before.LinkGroup(), (before.attr & PRA_LINKED) ? TRUE : FALSE,
                       m_store->MemoryRecord(-1, record).LinkGroup());
}

BOOL CWndMan::ApplyValues(int index, int type, const CParamGroup* group, int kind)
{
    if (!m_store)
        return FALSE;
    const int record = GetFirstRecordIndex(index, type);
    if (record < 0)
        return FALSE;
    RecordUndo(index, type, record, 0, 0);
    WriteValues(index, record, group, kind);
    return TRUE;
}

void CWndMan::OnGroupChanged(int, int, BOOL, int)
{
}

void CWndMan::WriteValues(int, int, const CParamGroup*, int)
{
}

void CWndMan::OnRecordChanged(int, int, const ParamRecord*, int)
{
}

BOOL CWndMan::ResetElement(int index, int type)
{
    // A default record with kind 0 is applied, so no link-kind group callback fires.
    const ParamRecord zero;
    return ApplyRecord(index, type, &zero, 0);
}

BOOL CWndMan::PasteElement(int index, int type, CArchive& ar, int kind)
{
    int sourceType = 0, count = 0;
    // A paste starts with the source type and count, then a head record. Without PRF_RUNHEAD it is
    // applied as one record.
    ar >> sourceType >> count;
    const ParamRecord head = ReadParamRecord(ar);
    if (!(head.flags & PRF_RUNHEAD))
        return ApplyRecord(index, type, &head, kind);

    CParamGroup group;
    group.values[0] = head.value;
    group.word1 = head.word1;
    group.word2 = head.word2;
    group.attr = head.attr;
    group.flags = head.flags;
    // Continuation records are read until one lacks PRF_RUNCONT; that record is consumed too.
    // Values beyond kMaxValues are read but dropped.
    for (int n = 1;; ++n) {
        const ParamRecord next = ReadParamRecord(ar);
        if (!(next.flags & PRF_RUNCONT))
            break;
        if (n < CParamGroup::kMaxValues)
            group.values[n] = next.value;
    }
    return ApplyValues(index, type, &group, kind);
}

void CWndMan::RefreshGroup(int, int)
{
}

std::intptr_t CWndMan::SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // RefreshNodes runs before the message goes out. The result is the last view's reply, or 0
    // with no views.
    RefreshNodes();
    std::intptr_t result = 0;
    // A copy: a view may leave the list while it handles the message.
    const std::vector<IBlockView*> views = m_views;
    for (IBlockView* view : views)
        result = view->SendMessage(message, wParam, lParam);
    return result;
}

void CWndMan::SendToDocViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    RefreshNodes();
    // Goes to every view of the unit's document through the unit, not only this manager's views.
    if (CDeviceMan* unit = GetUnit())
        unit->SendToViews(message, wParam, lParam);
}

CUndoHistory* CWndMan::BeginUndoStep(int index, int type, int kind, BOOL wholeUnit)
{
    CDeviceMan* unit = GetUnit();
    // Null when there is no unit, so EndUndoStep may then receive null.
    return unit ? unit->BeginUndoStep(index, type, kind, wholeUnit) : nullptr;
}

void CWndMan::EndUndoStep(CUndoHistory* history)
{
    if (CDeviceMan* unit = GetUnit())
        unit->EndUndoStep(history);
}

void CWndMan::RecordChange(CUndoHistory* history, int record, int code)
{
    if (CDeviceMan* unit = GetUnit())
        unit->RecordChange(this, history, record, code);
}

void CWndMan::WriteChangeRecords(CArchive& ar, int record, int code)
{
    if (CDeviceMan* unit = GetUnit())
        unit->WriteChangeRecords(ar, record, code);
}

void CWndMan::ReadChangeRecord(CArchive& ar, int* record, int* code, ParamRecord* out)
{
    if (CDeviceMan* unit = GetUnit())
        unit->ReadChangeRecord(ar, record, code, out);
}

void CWndMan::ReadChangeValues(CArchive& ar, int* record, int* code, CParamGroup* group)
{
    if (CDeviceMan* unit = GetUnit())
        unit->ReadChangeValues(ar, record, code, group);
}

int CWndMan::ReadChangeRecords(CArchive& ar, int* record, int* code, ParamRecord* out, CParamGroup* group)
{
    CDeviceMan* unit = GetUnit();
    return unit ? unit->ReadChangeRecords(ar, record, code, out, group) : 0;
}

std::string CWndMan::GetInputName(int input) const
{
    CDeviceMan* unit = GetUnit();
    return unit ? unit->GetInputName(input) : std::string();
}

std::string CWndMan::GetOutputName(int output) const
{
    CDeviceMan* unit = GetUnit();
    return unit ? unit->GetOutputName(output) : std::string();
}

IBlockInfo* CWndMan::GetBlockInfo()
{
    // Built on first request and kept for the manager's lifetime, so repeated calls return the
    // same pointer.
    if (!m_blockInfo)
        m_blockInfo = std::make_unique<CBlockInfoPart>(*this);
    return m_blockInfo.get();
}
