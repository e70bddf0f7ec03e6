/*
 * Builds the unit's three block tables from one list of rows and answers lookups on them.
 * NewestRows spells out every row through Row and Mask. MiddleRows and OldestRows derive the older
 * variants by dropping commands and changing counts or masks, so a row added to NewestRows also
 * reaches the older tables unless its command is dropped there. Get builds each table once and
 * ForFirmware picks one by version. FindBlockRow maps a parameter number to a row and item
 * indices, MatchAnswerRow maps a received payload to a row, and BlockParams lists a command's item
 * parameters.
 */
#include "LinkBlockTable.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

const int LinkPollIntervals[LINK_POLL_ROWS_MAX] = {100, 100, 10000, 200, 200, 100, 100,
                                                   100, 100, 100,   100, 3000, 200, 1000};

// Counts the set mask bits of the item's perItem parameters, four bytes each; the high-pass row
// (perItem 2, mask 1111 1110) gives 4 + 3 = 7 bytes.
int LinkBlockEntry::ValueBytesPerItem() const
{
    int n = 0;
    for (int m = 0; m < perItem; ++m)
        for (int b = 0; b < 4; ++b)
            n += Travels(m, b) ? 1 : 0;
    return n;
}

// Flattens the indices outer to inner, each dimension scaled by the counts inside it; for the
// input PEQ row (counts 1, 12, 2, 1) the indices 0, 3, 1, 0 give ((0*12 + 3)*2 + 1)*1 + 0 = 7.
// FindBlockRow does the reverse.
int LinkBlockEntry::ItemIndex(const int idx[4]) const
{
    return ((idx[0] * counts[1] + idx[1]) * counts[2] + idx[2]) * counts[3] + idx[3];
}

namespace {

// Masks are written as in the unit's documentation: four bits per parameter, most
// significant byte first ("1111 1100" = all of parameter 0, the upper two bytes of 1).
DWORD Mask(std::string_view bits)
{
    DWORD mask = 0;
    int bit = 31;
    // Walks the string from bit 31 downwards: '1' sets the bit, '0' only moves on, and any other
    // character, such as the spaces, is skipped; "1111 1100" gives 0xFC000000 and an empty string
    // gives 0.
    for (char c : bits) {
        if (c == '1')
            mask |= 1U << bit;
        if (c == '0' || c == '1')
            --bit;
    }
    return mask;
}

LinkBlockEntry Row(BYTE command, int first, std::initializer_list<int> counts, int perItem,
                   std::initializer_list<int> bases, std::string_view mask)
{
    LinkBlockEntry e;
    e.command = command;
    e.first = first;
    // Copies as many counts as the list holds, so every call passes four.
    std::copy(counts.begin(), counts.end(), e.counts);
    e.perItem = perItem;
    int k = 0;
    for (int b : bases)
        e.base[k++] = static_cast<BYTE>(b);
    // The number of bases becomes addressBytes, so a row without bases takes no address bytes and
    // the dimensions past its bases keep base 0.
    e.addressBytes = static_cast<BYTE>(bases.size());
    e.mask = Mask(mask);
    return e;
}

std::vector<LinkBlockEntry> NewestRows()
{
    // The first 14 rows are this variant's poll rows. The change-list row has a count of 0 and
    // holds no parameters, so Covers never matches it and BlockParams lists nothing for it.
    std::vector<LinkBlockEntry> t = {
        Row(0xE2, 930, {1, 12, 1, 1}, 1, {0, 0}, "1100"),  // input levels
        Row(0xE2, 942, {1, 8, 1, 1}, 1, {1, 0}, "1100"),   // output levels
        Row(0xE3, 959, {1, 1, 1, 1}, 1, {}, "1000"),       // cooling fan
        Row(0xE4, 957, {1, 1, 1, 1}, 1, {}, "1111"),       // NOM status
        Row(0xE5, 958, {1, 1, 1, 1}, 1, {}, "1111"),       // ducker priority
        Row(0xE6, 960, {1, 12, 1, 1}, 1, {0, 0}, "1000"),  // input lamps
        Row(0xE7, 972, {1, 12, 1, 1}, 1, {0, 0}, "1100"),  // channel lamps, inputs
        Row(0xE7, 984, {1, 8, 1, 1}, 1, {1, 0}, "1100"),   // channel lamps, outputs
        Row(0xE9, 1129, {1, 12, 1, 1}, 1, {0, 0}, "1100"), // status words, inputs
        Row(0xE9, 1141, {1, 8, 1, 1}, 1, {1, 0}, "1100"),  // status words, outputs
        Row(0xEA, 1149, {1, 12, 1, 1}, 1, {0, 0}, "1100"), // status words, inputs, second set
        Row(0xB2, 651, {12, 1, 1, 1}, 4, {0}, "1111 1111 1111 1000"), // feedback suppressor
        Row(0xEB, 1172, {1, 12, 1, 1}, 1, {0, 0}, "1100"), // input module status
        Row(0xF0, 905, {1, 0, 1, 1}, 1, {}, ""),           // front-panel change list
        Row(0xE8, 956, {1, 1, 1, 1}, 1, {}, "1000"),
        Row(0xDD, 992, {1, 1, 1, 1}, 2, {}, "1111 1111"),  // firmware versions
        Row(0xF3, 955, {1, 1, 1, 1}, 1, {}, "0001"),       // transfer active
        Row(0xF2, 952, {1, 1, 1, 1}, 1, {}, "0001"),
        Row(0xD5, 953, {1, 1, 1, 1}, 1, {}, "0001"),       // current memory on the unit
        Row(0xDB, 1164, {1, 1, 1, 1}, 1, {}, "0001"),      // communication time-out
        Row(0xD4, 913, {1, 1, 1, 1}, 1, {1, 0}, "1111"),   // names stamp
        Row(0xD4, 914, {1, 16, 1, 1}, 1, {0, 0}, "1111"),  // memory stamps
        Row(0xD1, 1111, {1, 1, 1, 1}, 1, {}, "1110"),      // front-panel lock
        Row(0xD3, 1167, {1, 1, 1, 1}, 1, {}, "0001"),      // power-on memory
        Row(0x8E, 1184, {24, 1, 1, 1}, 1, {0}, "1100"),    // contact inputs
        Row(0x8F, 1216, {16, 1, 1, 1}, 1, {0}, "1100"),    // contact outputs
        Row(0xD6, 1248, {16, 1, 1, 1}, 1, {0}, "1000"),    // crossfade times
        Row(0x93, 0, {1, 12, 5, 1}, 1, {0, 0, 0}, "1110"), // input trim
        Row(0xA0, 60, {1, 12, 1, 1}, 2, {0, 0}, "1111 1110"),           // high-pass
        Row(0xA1, 84, {1, 12, 2, 1}, 3, {0, 0, 0}, "1111 1111 1000"),   // input PEQ
        Row(0xA5, 869, {1, 12, 1, 1}, 3, {0, 0}, "1111 1111 1110"),     // input comp/leveler
        Row(0xA6, 192, {1, 12, 1, 1}, 4, {0, 0}, "1111 1111 1111 1000"), // gate
        Row(0xA7, 240, {1, 12, 1, 1}, 2, {0, 0}, "1111 1100"),          // gate pairs
        Row(0xB4, 264, {1, 12, 1, 1}, 2, {0, 0}, "1111 1111"),          // gate pairs, second
        Row(0xB3, 288, {1, 1, 1, 1}, 1, {}, "1111"),                    // gate common
        Row(0x90, 289, {1, 12, 1, 1}, 1, {0, 0}, "1100"), // input fader records 1-4
        Row(0x92, 301, {1, 12, 1, 1}, 1, {0, 0}, "1000"),
        Row(0xC9, 313, {1, 12, 1, 1}, 1, {0, 0}, "1100"),
        Row(0x9F, 325, {1, 12, 1, 1}, 1, {0, 0}, "1100"),
        Row(0x94, 740, {1, 12, 1, 1}, 1, {0, 0}, "1100"), // matrix routing words
        Row(0x94, 752, {1, 1, 1, 1}, 1, {2, 0}, "1100"),  // matrix routing word, row 12
        Row(0x90, 350, {1, 8, 1, 1}, 1, {1, 0}, "1100"),  // output fader records 1-4
        Row(0x92, 358, {1, 8, 1, 1}, 1, {1, 0}, "1000"),
        Row(0xC9, 366, {1, 8, 1, 1}, 1, {1, 0}, "1100"),
        Row(0x9F, 374, {1, 8, 1, 1}, 1, {1, 0}, "1100"),
    };
    // Each output has its own row of 18 parameters (6 bands of 3), so the next row starts 18
    // further on and carries the output in its second base byte.
    for (int k = 0; k < 8; ++k) // output filters, one row per output
        t.push_back(Row(0xA2, 462 + 18 * k, {1, 1, 6, 1}, 3, {1, k, 0}, "1111 1111 1100"));
    const std::initializer_list<LinkBlockEntry> middle = {
        Row(0xA5, 606, {1, 8, 1, 1}, 3, {1, 0}, "1111 1111 1110"),      // output comp
        Row(0xA4, 638, {1, 8, 1, 1}, 1, {1, 0}, "1110"),                // output delay
        Row(0xA8, 390, {1, 8, 2, 1}, 4, {1, 0, 0}, "1111 0011 1110 0000"), // crossover bands
        Row(0xA9, 454, {1, 8, 1, 1}, 1, {1, 0}, "1110"),                // crossover second words
        Row(0xCA, 382, {1, 8, 1, 1}, 1, {1, 0}, "1110"),                // crossover heads
        Row(0xB0, 646, {1, 1, 1, 1}, 4, {}, "1111 1111 1111 1100"),     // echo
        Row(0xB1, 650, {1, 1, 1, 1}, 1, {}, "1110"),                    // feedback suppressor
        Row(0x80, 699, {1, 12, 1, 1}, 1, {0, 0}, "1000"),               // module cards, set 1
        Row(0x81, 711, {1, 12, 1, 1}, 1, {0, 0}, "1000"),               // module cards, set 2
        Row(0x88, 723, {6, 1, 1, 1}, 1, {0}, "1100"),                   // slot words
    };
    t.insert(t.end(), middle);
    // Ten single-item rows at parameters 729-738, one per pair: the inputs take the even bases
    // 0-10, the outputs 0-6.
    for (int k = 0; k < 6; ++k) // stereo links of the input pairs
        t.push_back(Row(0xC8, 729 + k, {1, 1, 1, 1}, 1, {0, 2 * k}, "1000"));
    for (int k = 0; k < 4; ++k) // stereo links of the output pairs
        t.push_back(Row(0xC8, 735 + k, {1, 1, 1, 1}, 1, {1, 2 * k}, "1000"));
    t.push_back(Row(0xCF, 739, {1, 1, 1, 1}, 1, {}, "1100"));
    // Twelve rows of eight crosspoints cover 753-848, then one row for routing row 12 at 849 and
    // twelve single rows from 857; all of these carry four address bytes.
    for (int i = 0; i < 12; ++i) // crosspoints of the inputs
        t.push_back(Row(0x95, 753 + 8 * i, {1, 1, 1, 8}, 1, {0, i, 1, 0}, "1100"));
    t.push_back(Row(0x95, 849, {1, 1, 1, 8}, 1, {2, 0, 1, 0}, "1100"));
    for (int i = 0; i < 12; ++i)
        t.push_back(Row(0x95, 857 + i, {1, 1, 1, 1}, 1, {0, i, 2, 0}, "1100"));
    return t;
}

std::vector<LinkBlockEntry> Without(std::vector<LinkBlockEntry> rows, std::initializer_list<BYTE> commands)
{
    std::erase_if(rows, [&](const LinkBlockEntry& e) {
        return std::find(commands.begin(), commands.end(), e.command) != commands.end();
    });
    return rows;
}

std::vector<LinkBlockEntry> MiddleRows()
{
    // Dropping 0xEB and 0xF0, the last two poll rows, leaves the 12 leading poll rows that Get
    // passes for this variant.
    auto rows = Without(NewestRows(), {0xEB, 0xF0, 0xDB, 0xD6});
    for (auto& e : rows)
        if (e.command == 0x8E || e.command == 0x8F)
            e.counts[0] = 8; // eight contact inputs and outputs before 3.00
    return rows;
}

std::vector<LinkBlockEntry> OldestRows()
{
    // Dropping the three 0xE9 and 0xEA rows leaves 9 of the 12 poll rows, the count Get passes.
    // The switch then narrows the masks of six commands.
    auto rows = Without(MiddleRows(), {0xE9, 0xEA, 0xD5, 0x95});
    for (auto& e : rows) {
        switch (e.command) {
        case 0xE4: case 0xE5: case 0xB3: e.mask = Mask("1000"); break;
        case 0xDD: e.mask = Mask("1111 1100"); break;
        case 0xA5: e.mask = Mask("1111 1111 1100"); break;
        case 0xA7: e.mask = Mask("1111 1000"); break;
        default: break;
        }
    }
    return rows;
}

} // namespace

LinkBlockTable::LinkBlockTable(Variant variant, std::vector<LinkBlockEntry> rows, int pollRows)
    : m_variant(variant)
    , m_rows(std::move(rows))
    , m_pollRows(pollRows)
{
}

const LinkBlockTable& LinkBlockTable::Get(Variant variant)
{
    // Function-local statics, each built on the first call; the last argument is the count of
    // leading poll rows. Any variant other than NEWEST or MIDDLE gets the oldest table.
    static const LinkBlockTable oldest(VARIANT_OLDEST, OldestRows(), 9);
    static const LinkBlockTable middle(VARIANT_MIDDLE, MiddleRows(), 12);
    static const LinkBlockTable newest(VARIANT_NEWEST, NewestRows(), 14);
    switch (variant) {
    case VARIANT_NEWEST: return newest;
    case VARIANT_MIDDLE: return middle;
    default: return oldest;
    }
}

const LinkBlockTable& LinkBlockTable::ForFirmware(DWORD version)
{
    // Versions from 0x30000 up take the newest table, 0x10014 to 0x2FFFF the middle one, and
    // anything lower, 0 included, the oldest.
    if (version >= 0x30000)
        return Get(VARIANT_NEWEST);
    if (version >= 0x10014)
        return Get(VARIANT_MIDDLE);
    return Get(VARIANT_OLDEST);
}

int LinkBlockTable::FindBlockRow(int param, int idx[4]) const
{
    // Rows are tried in order and the first covering row wins; idx stays untouched when none does.
    for (int r = 0; r < RowCount(); ++r) {
        const LinkBlockEntry& e = m_rows[static_cast<std::size_t>(r)];
        if (!e.Covers(param))
            continue;
        // Undoes ItemIndex, splitting the item inner dimension first: param 105 in the input PEQ
        // row (first 84, perItem 3, counts 1, 12, 2, 1) is offset 21, item 7, indices 0, 3, 1, 0.
        int item = (param - e.first) / e.perItem;
        for (int d = 3; d >= 0; --d) {
            idx[d] = item % e.counts[d];
            item /= e.counts[d];
        }
        return r;
    }
    return -1;
}

int LinkBlockTable::MatchAnswerRow(const BYTE* payload, int payloadLength, int items[4]) const
{
    if (payloadLength < 1)
        return -1;
    const BYTE command = payload[0];
    for (int r = 0; r < RowCount(); ++r) {
        const LinkBlockEntry& e = m_rows[static_cast<std::size_t>(r)];
        if (e.command != command)
            continue;
        if (2 + e.addressBytes > payloadLength)
            continue; // the address bytes did not all arrive
        // Address bytes follow the command and length. A dimension past the row's address bytes
        // stays 1 item and 127 takes the whole count. Any other byte must lie in base to base +
        // count - 1: 0xE2 with address 1, 3 fails the input-levels row (base 0, count 1) and
        // matches the output-levels row.
        bool fits = true;
        for (int d = 0; d < 4 && fits; ++d) {
            items[d] = 1;
            if (d >= e.addressBytes)
                continue;
            const int a = payload[2 + d];
            if (a == LINK_ALL_ITEMS)
                items[d] = e.counts[d];
            else
                fits = a >= e.base[d] && a < e.base[d] + e.counts[d];
        }
        if (fits)
            return r;
    }
    return -1;
}

std::vector<int> LinkBlockTable::BlockParams(BYTE command) const
{
    // Rows that share a command follow each other in the result; 0xC8 yields 729 to 738. A command
    // without rows gives an empty list.
    std::vector<int> params;
    for (const LinkBlockEntry& e : m_rows)
        if (e.command == command)
            for (int i = 0; i < e.ItemCount(); ++i)
                params.push_back(e.first + i * e.perItem);
    return params;
}
