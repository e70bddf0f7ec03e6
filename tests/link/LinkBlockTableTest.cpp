/*
 * Checks the three variants of the link block table, each reached through LinkBlockTable::Get or,
 * from a firmware number, LinkBlockTable::ForFirmware. The tests cover the row and poll-row counts
 * and the order of the poll rows. They also check that no two rows own the same parameter, that
 * the security records have no row, and that every request fits one length byte. The rest covers
 * how a parameter or an answer is matched to its row, and what the older variants drop or narrow.
 * Rows are named by command plus first parameter through RowOf, because one command can head
 * several rows.
 */
#include "CDataMan.h"
#include "Layout0853.h"
#include "LinkBlockTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using V = LinkBlockTable::Variant;

// Linear search for the first row whose command and first parameter both match. Returns -1 when
// none does.
int RowOf(const LinkBlockTable& t, BYTE command, int first)
{
    for (int r = 0; r < t.RowCount(); ++r)
        if (t.Row(r).command == command && t.Row(r).first == first)
            return r;
    return -1;
}

} // namespace

TEST(LinkBlockTable, VariantsHaveTheirRowAndPollRowCountsAndFirmwareRanges)
{
    struct Case { V variant; int rows; int pollRows; };
    // Row counts fall from 99 to 95 to 66, and poll rows from 14 to 12 to 9, from the newest
    // variant to the oldest.
    for (const Case c : {Case{LinkBlockTable::VARIANT_NEWEST, 99, 14}, Case{LinkBlockTable::VARIANT_MIDDLE, 95, 12},
                         Case{LinkBlockTable::VARIANT_OLDEST, 66, 9}}) {
        const LinkBlockTable& t = LinkBlockTable::Get(c.variant);
        EXPECT_EQ(t.RowCount(), c.rows);
        EXPECT_EQ(t.PollRowCount(), c.pollRows);
    }
    // These pin both edges of the middle range: 0x10013 is the last oldest firmware, 0x10014 the
    // first middle one, 0x2FFFF the last middle one and 0x30000 the first newest one.
    EXPECT_EQ(LinkBlockTable::ForFirmware(0x10013).GetVariant(), LinkBlockTable::VARIANT_OLDEST);
    EXPECT_EQ(LinkBlockTable::ForFirmware(0x10014).GetVariant(), LinkBlockTable::VARIANT_MIDDLE);
    EXPECT_EQ(LinkBlockTable::ForFirmware(0x2FFFF).GetVariant(), LinkBlockTable::VARIANT_MIDDLE);
    EXPECT_EQ(LinkBlockTable::ForFirmware(0x30000).GetVariant(), LinkBlockTable::VARIANT_NEWEST);
}

TEST(LinkBlockTable, PollRowsOfEachVariant)
{
    // The middle variant's poll rows are the first 12 of these, so it loses 0xEB and 0xF0. The
    // oldest lacks 0xE9, 0xE9 and 0xEA, which moves 0xB2 from row 11 to row 8.
    const std::vector<BYTE> newest{0xE2, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE7, 0xE9, 0xE9, 0xEA, 0xB2, 0xEB, 0xF0};
    const std::vector<BYTE> oldest{0xE2, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE7, 0xB2};
    auto commands = [](const LinkBlockTable& t) {
        std::vector<BYTE> c;
        for (int r = 0; r < t.PollRowCount(); ++r)
            c.push_back(t.Row(r).command);
        return c;
    };
    EXPECT_EQ(commands(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST)), newest);
    EXPECT_EQ(commands(LinkBlockTable::Get(LinkBlockTable::VARIANT_MIDDLE)),
              std::vector<BYTE>(newest.begin(), newest.begin() + 12));
    EXPECT_EQ(commands(LinkBlockTable::Get(LinkBlockTable::VARIANT_OLDEST)), oldest);
    // The oldest polls the feedback suppressor in row 8, at that row's 100 ms.
    EXPECT_EQ(LinkPollIntervals[8], 100);
    // In the newer variants 0xB2 sits in row 11, so there the same command is polled only every
    // 3000 ms.
    EXPECT_EQ(LinkPollIntervals[11], 3000);
}

// For each variant, owner holds the row that claimed each parameter. A second claim fails with
// both row numbers. The ASSERT ends the test before owner is indexed past LINK_PARAM_COUNT.
TEST(LinkBlockTable, NoTwoRowsClaimTheSameParameter)
{
    for (V v : {LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE, LinkBlockTable::VARIANT_NEWEST}) {
        const LinkBlockTable& t = LinkBlockTable::Get(v);
        std::vector<int> owner(LINK_PARAM_COUNT, -1);
        for (int r = 0; r < t.RowCount(); ++r) {
            const LinkBlockEntry& e = t.Row(r);
            for (int p = e.first; p < e.first + e.ParamCount(); ++p) {
                ASSERT_LT(p, LINK_PARAM_COUNT);
                EXPECT_EQ(owner[p], -1) << "variant " << v << " parameter " << p << " rows " << owner[p] << ", " << r;
                owner[p] = r;
            }
        }
    }
}

// The records from kSysAdminPassword through kSysStoreLevels are shifted by kSystemLinkBase into
// link parameter numbers. With no block row, no request can carry them.
TEST(LinkBlockTable, TheSecurityRecordsHaveNoBlockAndSoNeverTravel)
{
    for (V v : {LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE, LinkBlockTable::VARIANT_NEWEST}) {
        const LinkBlockTable& t = LinkBlockTable::Get(v);
        for (int record = Layout0853::kSysAdminPassword; record <= Layout0853::kSysStoreLevels; ++record) {
            int idx[4];
            EXPECT_EQ(t.FindBlockRow(CDataMan::kSystemLinkBase + record, idx), -1) << "variant " << v << " record " << record;
        }
    }
}

// A request carries its address bytes plus ItemCount times the value bytes per item. That total
// must fit in the one length byte, so it may not exceed 255.
TEST(LinkBlockTable, EveryBlockRequestFitsTheLengthByte)
{
    for (V v : {LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE, LinkBlockTable::VARIANT_NEWEST}) {
        const LinkBlockTable& t = LinkBlockTable::Get(v);
        for (int r = 0; r < t.RowCount(); ++r)
            EXPECT_LE(t.Row(r).addressBytes + t.Row(r).ItemCount() * t.Row(r).ValueBytesPerItem(), 255);
    }
}

// FindBlockRow returns the row index and fills four item indices. Parameter 27 lands in row 27,
// the 0x93 row, with indices 0, 5, 2, 0.
TEST(LinkBlockTable, ParameterFindsItsRowAndItemIndices)
{
    const LinkBlockTable& t = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    int idx[4];
    const int trim = t.FindBlockRow(27, idx);
    ASSERT_EQ(trim, 27);
    EXPECT_EQ(t.Row(trim).command, 0x93);
    EXPECT_EQ((std::vector<int>(idx, idx + 4)), (std::vector<int>{0, 5, 2, 0}));

    // 462 + 54 + 12 + 1 = 529. With 18 records per output and 3 per filter, that is output index
    // 3, filter index 4, record index 1, which gives idx[2] = 4.
    const int filter = t.FindBlockRow(462 + 18 * 3 + 3 * 4 + 1, idx); // output 4, filter 5, second record
    ASSERT_GE(filter, 0);
    EXPECT_EQ(t.Row(filter).command, 0xA2);
    EXPECT_EQ(t.Row(filter).base[1], 3);
    EXPECT_EQ(idx[2], 4);

    EXPECT_EQ(t.FindBlockRow(156, idx), -1); // not a block of the unit
    EXPECT_EQ(t.FindBlockRow(905, idx), -1); // the change-list row covers nothing
}

// MatchAnswerRow picks a row from the command byte and the address bytes and reports item counts.
// Address 01 7F gives eight items in row 1, and 00 04 gives one item in row 0. 01 08 matches
// nothing, and a payload cut to three bytes matches nothing either.
TEST(LinkBlockTable, AnswersMatchByCommandAndAddressBytes)
{
    const LinkBlockTable& t = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    int items[4];
    const BYTE outputs[] = {0xE2, 0x02, 0x01, 0x7F};
    EXPECT_EQ(t.MatchAnswerRow(outputs, 4, items), 1);
    EXPECT_EQ(items[1], 8);
    const BYTE oneInput[] = {0xE2, 0x02, 0x00, 0x04};
    EXPECT_EQ(t.MatchAnswerRow(oneInput, 4, items), 0);
    EXPECT_EQ(items[1], 1);
    const BYTE outOfRange[] = {0xE2, 0x02, 0x01, 0x08};
    EXPECT_EQ(t.MatchAnswerRow(outOfRange, 4, items), -1);
    const BYTE truncated[] = {0xE2, 0x02, 0x01};
    EXPECT_EQ(t.MatchAnswerRow(truncated, 3, items), -1);
    const BYTE namesStamp[] = {0xD4, 0x02, 0x01, 0x00};
    // A 0xD4 answer with address 01 00 resolves to the row whose first parameter is 913.
    EXPECT_EQ(t.Row(t.MatchAnswerRow(namesStamp, 4, items)).first, 913);
}

TEST(LinkBlockTable, OlderVariantsDropRowsAndChangeMasks)
{
    const LinkBlockTable& newest = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    const LinkBlockTable& middle = LinkBlockTable::Get(LinkBlockTable::VARIANT_MIDDLE);
    const LinkBlockTable& oldest = LinkBlockTable::Get(LinkBlockTable::VARIANT_OLDEST);
    // The 0x8E row at parameter 1184 shrinks from 24 items to 8 in the middle variant.
    EXPECT_EQ(newest.Row(RowOf(newest, 0x8E, 1184)).ItemCount(), 24);
    EXPECT_EQ(middle.Row(RowOf(middle, 0x8E, 1184)).ItemCount(), 8);
    EXPECT_EQ(middle.Row(RowOf(middle, 0x8F, 1216)).ItemCount(), 8);
    // BlockParams is empty for a command the variant has no row for.
    for (BYTE gone : {0xEB, 0xF0, 0xDB, 0xD6})
        EXPECT_TRUE(middle.BlockParams(gone).empty());
    for (BYTE gone : {0xE9, 0xEA, 0xD5, 0x95})
        EXPECT_TRUE(oldest.BlockParams(gone).empty());
    // In the middle variant the 0x95 row still covers 12 × 8 + 8 + 12 = 116 parameters.
    EXPECT_EQ(middle.BlockParams(0x95).size(), 12u * 8 + 8 + 12);

    struct MaskCase { BYTE command; int first; DWORD newest; DWORD oldest; };
    // The same row keeps fewer high mask bits in the oldest variant, for example 0xF0000000
    // becoming 0x80000000 for 0xE4.
    for (const MaskCase c : {MaskCase{0xE4, 957, 0xF0000000, 0x80000000}, MaskCase{0xB3, 288, 0xF0000000, 0x80000000},
                             MaskCase{0xDD, 992, 0xFF000000, 0xFC000000}, MaskCase{0xA5, 606, 0xFFE00000, 0xFFC00000},
                             MaskCase{0xA5, 869, 0xFFE00000, 0xFFC00000}, MaskCase{0xA7, 240, 0xFC000000, 0xF8000000}}) {
        EXPECT_EQ(newest.Row(RowOf(newest, c.command, c.first)).mask, c.newest) << std::hex << int(c.command);
        EXPECT_EQ(oldest.Row(RowOf(oldest, c.command, c.first)).mask, c.oldest) << std::hex << int(c.command);
    }
}
