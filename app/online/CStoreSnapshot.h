#pragma once
#include "CDataMan.h"

#include <array>
#include <vector>

// Everything of a parameter store that a reception from the unit can change: system block,
// edit data and memories with their flags, the unit's stamps and slot words as last read.
// Taken before a transfer and put back when the transfer fails, so that a lost link leaves
// the document's unit exactly as it was.
class CStoreSnapshot
{
public:
    explicit CStoreSnapshot(CDataMan& store);
    void Restore(CDataMan& store) const;

private:
    std::vector<ParamRecord> m_system;
    std::vector<ParamRecord> m_memories;
    std::array<ParamRecord, CDataMan::kMemoryImages> m_unitStamps{};
    DWORD m_unitSlotWord = 0;
    DWORD m_unitSlot9Word = 0;
    std::array<BYTE, 9> m_rawCodes{};
    BOOL m_edited = FALSE;
};
