/*
 * Copies a store's system block, every memory image, the unit stamps, slot words, raw slot codes
 * and edited flag into its own containers. Restore writes the same pieces back in place, returning
 * the store to the state it had when the snapshot was taken.
 */
#include "CStoreSnapshot.h"

#include <algorithm>

CStoreSnapshot::CStoreSnapshot(CDataMan& store)
    : m_system(store.GetSystemBlock(), store.GetSystemBlock() + CDataMan::kSystemRecords)
{
    // The memory images sit back to back in one vector, with image m starting at m times
    // kMemoryRecords.
    m_memories.reserve(static_cast<std::size_t>(CDataMan::kMemoryImages) * CDataMan::kMemoryRecords);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        const ParamRecord* image = store.GetMemoryImage(m);
        m_memories.insert(m_memories.end(), image, image + CDataMan::kMemoryRecords);
    }
    for (int i = 0; i < CDataMan::kMemoryImages; ++i)
        m_unitStamps[static_cast<std::size_t>(i)] = store.UnitStamp(i);
    m_unitSlotWord = store.UnitSlotWord();
    m_unitSlot9Word = store.UnitSlot9Word();
    // Exactly 9 raw slot codes are copied each way.
    std::copy_n(store.UnitRawSlotCodes(), 9, m_rawCodes.begin());
    m_edited = store.IsEdited();
}

void CStoreSnapshot::Restore(CDataMan& store) const
{
    std::copy(m_system.begin(), m_system.end(), store.GetSystemBlock());
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        std::copy_n(m_memories.begin() + static_cast<std::ptrdiff_t>(m) * CDataMan::kMemoryRecords,
                    CDataMan::kMemoryRecords, store.GetMemoryImage(m));
    for (int i = 0; i < CDataMan::kMemoryImages; ++i)
        store.UnitStamp(i) = m_unitStamps[static_cast<std::size_t>(i)];
    store.UnitSlotWord() = m_unitSlotWord;
    store.UnitSlot9Word() = m_unitSlot9Word;
    std::copy(m_rawCodes.begin(), m_rawCodes.end(), store.UnitRawSlotCodes());
    store.SetEditedFlag(m_edited);
}
