/*
 * Finds a graph's scale record by packed key, adding a default record when the key is new.
 */
#include "CScaleSettingsList.h"

#include <cstdint>

int CScaleSettingsList::MakeKey(int block, int subKey)
{
    // Block 3 and subKey 2 give 0x00020003; only the low 16 bits of block are kept.
    const std::uint32_t key = (static_cast<std::uint32_t>(subKey) << 16) | (static_cast<std::uint32_t>(block) & 0xFFFFu);
    return static_cast<int>(key);
}

ScaleSettings* CScaleSettingsList::Lookup(int block, int subKey)
{
    const int key = MakeKey(block, subKey);
    for (const auto& record : m_records)
        if (record->key == key) return record.get();
    m_records.push_back(std::make_unique<ScaleSettings>(key));
    return m_records.back().get();
}
