#pragma once
#include "CObject.h"

#include <list>

// A list that owns its CObjects: a unit's block managers live in one and die with it.
class COwningObList
{
public:
    using const_iterator = std::list<CObject*>::const_iterator;

    COwningObList() = default;
    virtual ~COwningObList() { DeleteAll(); }
    COwningObList(const COwningObList&) = delete;
    COwningObList& operator=(const COwningObList&) = delete;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void AddTail(CObject* object) { m_items.push_back(object); }
    bool Contains(const CObject* object) const;
    // Takes object out of the list without deleting it; false when it was not there.
    bool Remove(const CObject* object);
    // Deletes every element, then empties the list.
    void DeleteAll();

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::list<CObject*> m_items;
};
