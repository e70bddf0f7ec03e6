#pragma once
#include "ParamRecord.h"

#include <vector>

class CDataMan;

// The document's list of the parameter stores of its units, through which a change of a
// linked record reaches every unit. It owns no store.
class CDataManRegistry
{
public:
    CDataManRegistry() = default;
    ~CDataManRegistry();
    CDataManRegistry(const CDataManRegistry&) = delete;
    CDataManRegistry& operator=(const CDataManRegistry&) = delete;

    void RemoveAll();
    void Add(CDataMan* store);
    void Remove(CDataMan* store);
    const std::vector<CDataMan*>& GetStores() const { return m_stores; }

    void FollowGroupValue(int index, const ParamRecord* rec, BYTE flags);
    void FollowGroupOn(int index, const ParamRecord* rec, BYTE flags);
    void FollowGroupMode(int index, const ParamRecord* rec, BYTE flags);
    BOOL FindGroupItem(int index, int group, int item, ParamRecord* out, int memory) const;
    int GetGroupLinkState(int group, int memory) const;
    void CollectUsedGroups(std::vector<WORD>& used) const;
    // The lowest group number 1-255 that no record of any unit uses; 0 when all are used.
    int FindFreeGroup() const;
    int CountUsedGroups(WORD* used, int type) const;

private:
    std::vector<CDataMan*> m_stores;
};
