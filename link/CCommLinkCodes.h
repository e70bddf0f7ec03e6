#pragma once
// What the files of the link engine (CCommLink*.cpp) share: the command bytes and link
// parameters the engine gives meaning to, and the walk over the items a block address names.
#include "CDataMan.h"
#include "LinkBlockTable.h"
#include "WinTypes.h"

#include <algorithm>

namespace LinkCodes {

constexpr int PARAM_CURRENT_MEMORY = LINK_SYSTEM_BASE + CDataMan::kSysCurrentMemory;
constexpr int PARAM_TRANSFER_MEMORY = LINK_SYSTEM_BASE + CDataMan::kSysTransferMemory;
constexpr int PARAM_SLOT_WORD = LINK_SYSTEM_BASE + CDataMan::kSysSlotWord;

constexpr BYTE CMD_LINK = 0xE0;
constexpr BYTE CMD_SLOT_CODES = 0xE1;
constexpr BYTE CMD_FRONT_PANEL = 0xF0;
constexpr BYTE CMD_MEMORY = 0xF1;
constexpr BYTE CMD_FBS = 0xB2;

// Data bytes of a payload that both the length byte announces and really arrived.
inline int UsableData(const BYTE* payload, int payloadLength)
{
    if (payloadLength < 2)
        return 0;
    return std::min<int>(payload[1], payloadLength - 2);
}

// The items a block address names: per dimension the first index and how many.
struct ItemRange
{
    int lo[4];
    int n[4];
    int Items() const { return n[0] * n[1] * n[2] * n[3]; }
};

inline ItemRange RangeOf(const LinkBlockEntry& e, const BYTE* address, int addressCount)
{
    ItemRange range{};
    for (int d = 0; d < 4; ++d) {
        range.lo[d] = 0;
        range.n[d] = e.counts[d];
        if (d < e.addressBytes && d < addressCount && address[d] != LINK_ALL_ITEMS) {
            range.lo[d] = address[d] - e.base[d];
            range.n[d] = 1;
        }
    }
    return range;
}

template <class F> void ForEachItem(const ItemRange& range, F&& f)
{
    int idx[4];
    for (idx[0] = range.lo[0]; idx[0] < range.lo[0] + range.n[0]; ++idx[0])
        for (idx[1] = range.lo[1]; idx[1] < range.lo[1] + range.n[1]; ++idx[1])
            for (idx[2] = range.lo[2]; idx[2] < range.lo[2] + range.n[2]; ++idx[2])
                for (idx[3] = range.lo[3]; idx[3] < range.lo[3] + range.n[3]; ++idx[3])
                    f(idx);
}

} // namespace LinkCodes
