#pragma once
// A pointer array that deletes its elements. DeleteAll empties the slots but keeps the size, so
// a curve set can be refilled in place; entries may be null while it is filled.
#include <cstddef>
#include <vector>

template <class T>
class COwningPtrArray {
public:
    COwningPtrArray() = default;
    ~COwningPtrArray() { DeleteAll(); }
    COwningPtrArray(const COwningPtrArray&) = delete;
    COwningPtrArray& operator=(const COwningPtrArray&) = delete;

    void DeleteAll()
    {
        for (T*& element : m_elements) {
            delete element;
            element = nullptr;
        }
    }
    // Deletes every element and frees the slots.
    void Clear()
    {
        DeleteAll();
        m_elements.clear();
    }
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    // Growing adds null slots; shrinking deletes the elements cut off.
    void SetSize(int size)
    {
        for (std::size_t i = static_cast<std::size_t>(size < 0 ? 0 : size); i < m_elements.size(); ++i)
            delete m_elements[i];
        m_elements.resize(static_cast<std::size_t>(size < 0 ? 0 : size), nullptr);
    }
    T* GetAt(int i) const
    {
        return (i >= 0 && i < GetSize()) ? m_elements[static_cast<std::size_t>(i)] : nullptr;
    }
    // Takes ownership; the slot's old element is deleted.
    void SetAt(int i, T* element)
    {
        if (i < 0 || i >= GetSize()) {
            delete element;
            return;
        }
        T*& slot = m_elements[static_cast<std::size_t>(i)];
        if (slot != element)
            delete slot;
        slot = element;
    }
    void Add(T* element) { m_elements.push_back(element); }
    // Gives up ownership of the first slot holding element and removes the slot.
    T* Detach(T* element)
    {
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            if (m_elements[i] == element) {
                m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
                return element;
            }
        }
        return nullptr;
    }
    int Find(const T* element) const
    {
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            if (m_elements[i] == element)
                return static_cast<int>(i);
        return -1;
    }
    const std::vector<T*>& Elements() const { return m_elements; }

private:
    std::vector<T*> m_elements;
};
