#pragma once
// The unit's scale settings, one record per graph of each block, created with the defaults on
// first use. Records stay at the same address for the list's lifetime.
#include "ScaleSettings.h"

#include <memory>
#include <vector>

class CScaleSettingsList {
public:
    // The key of a block's graph: subKey in bits 16-31, block in bits 0-15.
    static int MakeKey(int block, int subKey);

    // Never null.
    ScaleSettings* Lookup(int block, int subKey);
    int GetCount() const { return static_cast<int>(m_records.size()); }

private:
    std::vector<std::unique_ptr<ScaleSettings>> m_records;
};
