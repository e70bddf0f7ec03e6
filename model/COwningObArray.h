#pragma once
#include "CObject.h"

#include <cstddef>
#include <vector>

// A pointer array that owns its CObjects: the views keep their drawing elements in one,
// indexed by unit ID - 1. Null slots are allowed and skipped.
class COwningObArray
{
public:
    COwningObArray() = default;
    virtual ~COwningObArray() { DeleteAll(); }
    COwningObArray(const COwningObArray&) = delete;
    COwningObArray& operator=(const COwningObArray&) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // New slots are null; slots cut off are deleted, so nothing leaks when the array shrinks.
    void SetSize(int size);
    CObject* GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    // Takes ownership of object; the slot's previous object is deleted.
    void SetAt(int index, CObject* object);
    // Gives up ownership of the slot's object and leaves the slot null.
    CObject* Detach(int index);
    int Add(CObject* object);

    // Deletes every object and nulls its slot; the size stays.
    void DeleteAll();
    // Exchanges the contents with another array (a load builds a fresh array, then swaps).
    void Swap(COwningObArray& other) noexcept { m_items.swap(other.m_items); }

private:
    std::vector<CObject*> m_items;
};
