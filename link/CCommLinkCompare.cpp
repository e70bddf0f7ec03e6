// Comparison of two stores by the records that travel on the link, and the block parameters
// of a command.
#include "CCommLink.h"

#include "CDataMan.h"
#include "Layout0853.h"

#include <algorithm>

// Copies at most capacity of the command's block parameters into out and returns how many were
// copied, so a short buffer gets only the first part of the list.
int CCommLink::GetBlockParams(BYTE command, int* out, int capacity) const
{
    const std::vector<int> params = m_table->BlockParams(command);
    const int n = std::min(static_cast<int>(params.size()), capacity);
    std::copy_n(params.begin(), n, out);
    return n;
}

// Returns 1 at the first byte that differs and travels on the link, else 0. Part 0 keeps memory
// rows, part 1 keeps the compared system range, and any other part keeps every row that has
// parameters.
int CCommLink::CompareStores(const ValueOf& a, const ValueOf& b, int part, BOOL skipRecord739) const
{
    for (int r = 0; r < m_table->RowCount(); ++r) {
        const LinkBlockEntry& e = m_table->Row(r);
        if (e.ParamCount() <= 0)
            continue;
        if (part == 0 && (e.first >= LINK_SYSTEM_BASE || (skipRecord739 && e.first == Layout0853::kSpare739)))
            continue;
        if (part == 1 && (e.first < LINK_COMPARED_SYSTEM_FIRST || e.first > LINK_COMPARED_SYSTEM_LAST))
            continue;
        for (int i = 0; i < e.ItemCount(); ++i) {
            for (int m = 0; m < e.perItem; ++m) {
                const int p = e.first + i * e.perItem + m;
                // Byte bt counts from the top: 0x12345678 against 0x12345679 differs only at bt 3,
                // so it matters only if that byte travels.
                const DWORD diff = a(p) ^ b(p);
                for (int bt = 0; bt < 4; ++bt)
                    if (e.Travels(m, bt) && ((diff >> (24 - 8 * bt)) & 0xFF))
                        return 1;
            }
        }
    }
    return 0;
}

BOOL CCommLink::CompareStores(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const
{
    // A missing image reports no difference.
    if (!a || !b)
        return FALSE;
    const int base = part == 1 ? LINK_SYSTEM_BASE : 0;
    const int count = part == 1 ? CDataMan::kSystemRecords : CDataMan::kMemoryRecords;
    // Parameters outside this part's image read as 0 in both stores, so they never count as a
    // difference.
    auto value = [&](const ParamRecord* image) {
        return [=](int p) {
            const int i = p - base;
            return (i >= 0 && i < count) ? image[i].value : 0U;
        };
    };
    return CompareStores(value(a), value(b), part, skipRow739);
}
