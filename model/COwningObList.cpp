#include "COwningObList.h"

#include <algorithm>

bool COwningObList::Contains(const CObject* object) const
{
    return std::find(m_items.begin(), m_items.end(), object) != m_items.end();
}

bool COwningObList::Remove(const CObject* object)
{
    const auto it = std::find(m_items.begin(), m_items.end(), object);
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

void COwningObList::DeleteAll()
{
    // Taken out first, so a destructor that looks at the list finds no dying element.
    std::list<CObject*> dying;
    dying.swap(m_items);
    for (CObject* object : dying)
        delete object;
}
