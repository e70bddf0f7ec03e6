/*
 * Implements the owning pointer array: each of its methods deletes an object exactly when its slot
 * is cut off, replaced or cleared, while Detach hands an object out without deleting it.
 */
#include "COwningObArray.h"

void COwningObArray::SetSize(int size)
{
    // The tail is deleted before the resize, while its pointers are still reachable.
    for (std::size_t i = static_cast<std::size_t>(size); i < m_items.size(); ++i)
        delete m_items[i];
    m_items.resize(static_cast<std::size_t>(size), nullptr);
}

void COwningObArray::SetAt(int index, CObject* object)
{
    CObject*& slot = m_items[static_cast<std::size_t>(index)];
    // Storing the same pointer again must not delete the object being kept.
    if (slot != object)
        delete slot;
    slot = object;
}

CObject* COwningObArray::Detach(int index)
{
    CObject* object = m_items[static_cast<std::size_t>(index)];
    m_items[static_cast<std::size_t>(index)] = nullptr;
    return object;
}

int COwningObArray::Add(CObject* object)
{
    m_items.push_back(object);
    return GetSize() - 1;
}

void COwningObArray::DeleteAll()
{
    for (CObject*& object : m_items) {
        delete object;
        object = nullptr;
    }
}
