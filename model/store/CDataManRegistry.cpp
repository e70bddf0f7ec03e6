/*
 * Keeps a list of parameter stores that it does not own and fans group-link changes and lookups
 * out to each of them. Each store also holds a pointer back to the registry that lists it. Add,
 * Remove and RemoveAll keep that pointer in step with the list, so a store is in at most one
 * registry's list and points at it. The follow calls go to every store in list order. The lookups
 * stop at the first store that answers.
 */
#include "CDataManRegistry.h"

#include "CDataMan.h"

#include <algorithm>

namespace {
constexpr int kGroupNumbers = 256;
}

CDataManRegistry::~CDataManRegistry()
{
    RemoveAll();
}

void CDataManRegistry::RemoveAll()
{
    // The stores outlive the list; they must not keep pointing at it.
    for (CDataMan* store : m_stores)
        store->SetRegistry(nullptr);
    m_stores.clear();
}

void CDataManRegistry::Add(CDataMan* store)
{
    if (!store)
        return;
    // A store that is listed elsewhere is taken out of that list first, so it is never in two
    // registries at once.
    if (store->GetRegistry() && store->GetRegistry() != this)
        store->GetRegistry()->Remove(store);
    store->SetRegistry(this);
    // Adding a store that is already listed only sets its back pointer again, so the store does
    // not appear twice in the list.
    if (std::find(m_stores.begin(), m_stores.end(), store) == m_stores.end())
        m_stores.push_back(store);
}

void CDataManRegistry::Remove(CDataMan* store)
{
    const auto it = std::find(m_stores.begin(), m_stores.end(), store);
    // The store's back pointer is cleared only when this registry actually listed it; a pointer to
    // another registry is left alone.
    if (it == m_stores.end())
        return;
    m_stores.erase(it);
    store->SetRegistry(nullptr);
}

void CDataManRegistry::FollowGroupValue(int index, const ParamRecord* rec, BYTE flags)
{
    for (CDataMan* store : m_stores)
        store->FollowGroupValue(index, rec, flags);
}

void CDataManRegistry::FollowGroupOn(int index, const ParamRecord* rec, BYTE flags)
{
    for (CDataMan* store : m_stores)
        store->FollowGroupOn(index, rec, flags);
}

void CDataManRegistry::FollowGroupMode(int index, const ParamRecord* rec, BYTE flags)
{
    for (CDataMan* store : m_stores)
        store->FollowGroupMode(index, rec, flags);
}

BOOL CDataManRegistry::FindGroupItem(int index, int group, int item, ParamRecord* out, int memory) const
{
    for (const CDataMan* store : m_stores) {
        if (store->FindGroupItem(index, group, item, out, memory))
            return TRUE;
    }
    return FALSE;
}

// A store that knows nothing of the group answers -1, so the first other answer wins; -1 comes
// back only when no store had one.
int CDataManRegistry::GetGroupLinkState(int group, int memory) const
{
    for (const CDataMan* store : m_stores) {
        const int state = store->IsGroupLinked(group, memory);
        if (state != -1)
            return state;
    }
    return -1;
}

void CDataManRegistry::CollectUsedGroups(std::vector<WORD>& used) const
{
    for (const CDataMan* store : m_stores)
        store->MarkUsedGroups(used);
}

int CDataManRegistry::FindFreeGroup() const
{
    // Slot n counts group n, and slot 0 is never tested. For example, if the stores mark only 1
    // and 2, the search returns 3.
    std::vector<WORD> used(kGroupNumbers, 0);
    CollectUsedGroups(used);
    for (int group = 1; group < kGroupNumbers; ++group) {
        if (used[group] == 0)
            return group;
    }
    return 0;
}

int CDataManRegistry::CountUsedGroups(WORD* used, int type) const
{
    int sum = 0;
    for (const CDataMan* store : m_stores)
        sum += store->CountUsedGroupsInUnit(used, type);
    return sum;
}
