#pragma once
#include "CDataMan.h"
#include "Layout0853.h"
#include "WinTypes.h"

#include <vector>

// Parameter numbers on the link: 0-904 the transfer memory, 905-1416 the system records.
constexpr int LINK_SYSTEM_BASE = CDataMan::kSystemLinkBase;
constexpr int LINK_PARAM_COUNT = CDataMan::kSystemLinkBase + CDataMan::kSystemRecords;
// Comparing a unit's system records with the document's looks at the rows whose first
// parameter lies here: system records 206 (the front-panel lock) to 557.
constexpr int LINK_COMPARED_SYSTEM_FIRST = LINK_SYSTEM_BASE + Layout0853::kSysPanelLock;
constexpr int LINK_COMPARED_SYSTEM_LAST = LINK_SYSTEM_BASE + 557;
constexpr BYTE LINK_ALL_ITEMS = 127; // address byte meaning every item of a dimension

// One block of the unit: a range of parameters, how items are addressed and which bytes of
// each value word travel.
struct LinkBlockEntry
{
    int first = -1;          // first parameter number
    int counts[4] = {1, 1, 1, 1}; // items per dimension, outer to inner
    int perItem = 1;         // consecutive parameters per item
    BYTE base[4] = {0, 0, 0, 0};
    BYTE addressBytes = 0;   // address bytes a request carries, for the first dimensions
    DWORD mask = 0;          // bit 31 - 4m - b: byte b (0 = most significant) of parameter m
    BYTE command = 0;

    int ItemCount() const { return counts[0] * counts[1] * counts[2] * counts[3]; }
    int ParamCount() const { return ItemCount() * perItem; }
    bool Covers(int param) const { return param >= first && param < first + ParamCount(); }
    bool Travels(int m, int b) const { return (mask >> (31 - 4 * m - b)) & 1U; }
    int ValueBytesPerItem() const;
    // Flat item number of indices i[0..3].
    int ItemIndex(const int idx[4]) const;
    // First parameter of the item with indices i[0..3].
    int ItemFirstParam(const int idx[4]) const { return first + ItemIndex(idx) * perItem; }
};

// The unit's block table: three variants, picked by the unit's firmware version. The leading
// rows are polled at the intervals of LinkPollIntervals.
class LinkBlockTable
{
public:
    enum Variant { VARIANT_OLDEST = 0, VARIANT_MIDDLE = 1, VARIANT_NEWEST = 2 };

    static const LinkBlockTable& Get(Variant variant);
    static const LinkBlockTable& ForFirmware(DWORD version);

    Variant GetVariant() const { return m_variant; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int PollRowCount() const { return m_pollRows; }
    const LinkBlockEntry& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    // First row whose range holds param, or -1; idx gets the item indices of the parameter.
    int FindBlockRow(int param, int idx[4]) const;
    // First row with the payload's command whose address bytes fit, or -1; items gets how many
    // items of each dimension the payload holds (1, or the dimension's count for 127).
    int MatchAnswerRow(const BYTE* payload, int payloadLength, int items[4]) const;
    // First parameter of every item of every row with that command, in row order.
    std::vector<int> BlockParams(BYTE command) const;

    LinkBlockTable(Variant variant, std::vector<LinkBlockEntry> rows, int pollRows);

private:
    Variant m_variant;
    std::vector<LinkBlockEntry> m_rows;
    int m_pollRows;
};

// Minimum milliseconds between two requests of poll row r, the same for every variant.
constexpr int LINK_POLL_ROWS_MAX = 14;
extern const int LinkPollIntervals[LINK_POLL_ROWS_MAX];
