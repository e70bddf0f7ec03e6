/*
 * Checks how the parameter store copies one channel's element into a clipboard block, and how it
 * decides whether that block may be pasted somewhere else. The fixture lays out a unit with 12
 * inputs and 8 outputs in the edit data. Copy writes a block with WriteBlock into a memory
 * archive, and CanPaste reads those bytes back through CanPasteBlock. A block starts with the
 * element type as a little-endian DWORD, usually followed by a count and 16-byte records. The
 * tests change the store between the copy and the paste to show which differences refuse a paste.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "ParamRecordArchive.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

namespace {

class BlockClipboardTest : public ::testing::Test
{
protected:
    // Item k of input c lies at 289 + 12k + c, so one input's four items are 12 records apart. Its
    // value 0x1000*(k+1)+c shows both the item and the channel in a copied value; for example,
    // input 3 item 2 holds 0x3003. Each output j gets four type-7 items at 350 + 8k + j, six
    // three-record filter bands from 462 + 18j, a type-9 run and a type-10 record. Records 740 to
    // 868 are all type 6.
    BlockClipboardTest() : m_unit(std::make_unique<CTestUnit>())
    {
        Store().SystemRecord(5).value = 0x0C800000; // 12 inputs, 8 outputs
        for (int c = 0; c < 12; ++c) {
            for (int k = 0; k < 4; ++k)
                Store().InitParamItem(289 + 12 * k + c, k, 5, 0x1000u * (k + 1) + c, 0);
            Store().InitParamRun(869 + 3 * c, 3, 3, 9, 0x000A0000, 0, 0, 0);
        }
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 4; ++k)
                Store().InitParamItem(350 + 8 * k + j, k, 7, 0, 0);
            for (int k = 0; k < 6; ++k)
                Store().InitParamRunItem(462 + 18 * j + 3 * k, 3, k, 8, 0x447A0000, k, 0, 0, 0);
            Store().InitParamRun(606 + 3 * j, 3, 9, 9, 0x000A0000, 0, 0, 0);
            Store().InitParam(638 + j, 10, 100u * j, 0);
        }
        for (int r = 740; r <= 868; ++r)
            Store().InitParam(r, 6, 0, 0);
    }

    CDataMan& Store() { return m_unit->GetDataMan(); }

    // Serializes one channel's element of the given type into a fresh memory file and returns all
    // bytes written.
    std::vector<BYTE> Copy(int channel, int type)
    {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        Store().WriteBlock(channel, type, ar);
        return file.Bytes();
    }

    // Replays the copied bytes as a loading archive, so CanPasteBlock reads them from the start;
    // kind is passed through unchanged.
    BOOL CanPaste(const std::vector<BYTE>& data, int channel, int type, int kind)
    {
        CMemFile file(data);
        CArchive ar(file, CArchive::load);
        return Store().CanPasteBlock(channel, type, ar, kind);
    }

    std::unique_ptr<CTestUnit> m_unit;
};

// Reads four bytes as a little-endian DWORD, so offset + 3 must lie inside the vector.
DWORD DwordAt(const std::vector<BYTE>& bytes, std::size_t offset)
{
    return static_cast<DWORD>(bytes[offset]) | static_cast<DWORD>(bytes[offset + 1]) << 8
         | static_cast<DWORD>(bytes[offset + 2]) << 16 | static_cast<DWORD>(bytes[offset + 3]) << 24;
}

} // namespace

TEST_F(BlockClipboardTest, InputFaderBlockLayout)
{
    const auto bytes = Copy(3, 5);
    // 8 bytes of type and count, four 16-byte item records, then two more 16-byte records, which
    // makes 104 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4 + 4 * 16 + 16 + 16);
    EXPECT_EQ(DwordAt(bytes, 0), 5u);
    // The count is 4 items, not the six records that follow.
    EXPECT_EQ(DwordAt(bytes, 4), 4u);
    for (int k = 0; k < 4; ++k) {
        const std::size_t at = 8 + 16 * static_cast<std::size_t>(k);
        EXPECT_EQ(DwordAt(bytes, at), 0x1000u * (k + 1) + 3) << k;
        // The low six bits of word 1 hold the element type, and bits 3 and up of the attribute
        // byte hold the item number.
        EXPECT_EQ(DwordAt(bytes, at + 4) & 0x3F, 5u) << k;
        EXPECT_EQ(bytes[at + 12] >> 3, k) << k;
    }
    for (std::size_t i = 72; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0) << i; // the zero record and a closing record without a run
}

TEST_F(BlockClipboardTest, FilterBlockExpandsItsRunsAndCloses)
{
    const auto bytes = Copy(1, 8);
    // Six bands of three records give 18 records after the header; the count at offset 4 counts
    // bands.
    ASSERT_EQ(bytes.size(), 8u + 18 * 16 + 16 + 16);
    EXPECT_EQ(DwordAt(bytes, 4), 6u);
    // Byte 13 of a record is its flag byte: the first record of a band heads the run, and the next
    // one continues it.
    EXPECT_EQ(bytes[8 + 13], PRF_RUNHEAD);
    EXPECT_EQ(bytes[8 + 16 + 13], PRF_RUNCONT);
    // The closing record: the record after the last run (the next output's first band).
    const std::size_t closing = bytes.size() - 16;
    // The value and type come from output 2's first band, but the last four bytes are zero, so the
    // copy ends without an item number or run mark.
    EXPECT_EQ(DwordAt(bytes, closing), 0x447A0000u);
    EXPECT_EQ(DwordAt(bytes, closing + 4) & 0x3F, 8u);
    EXPECT_EQ(DwordAt(bytes, closing + 12), 0u);
}

TEST_F(BlockClipboardTest, CompatibilityTable)
{
    const auto inFader = Copy(0, 5);
    const auto filter = Copy(1, 8);
    const auto matrix = Copy(0, 6);
    const auto compressor = Copy(2, 3);
    const auto delay = Copy(4, 10);
    // A non-zero third value in input 5's compressor run makes this block differ from the plain
    // compressor copied above.
    Store().InitParamRun(869 + 3 * 5, 3, 3, 9, 0x000A0000, 0x0100, 0, 0); // input 5 as a leveler
    const auto leveler = Copy(5, 3);

    // A fader block pastes across inputs and outputs only with kind 0, and a leveler block goes
    // only into an input compressor. Types 1, 41, 50 and 51 refuse a fader block, whatever the
    // kind.
    struct Case { const char* what; const std::vector<BYTE>& data; int channel, type, kind; BOOL ok; } cases[] = {
        {"input fader into input fader", inFader, 7, 5, 1, TRUE},
        {"input fader into output fader, values", inFader, 2, 7, 0, TRUE},
        {"input fader into output fader, link kind", inFader, 2, 7, 1, FALSE},
        {"filter of 6 into filter of 6", filter, 3, 8, 0, TRUE},
        {"filter of 6 into filter, link kind", filter, 3, 8, 1, TRUE},
        {"filter into another type", filter, 3, 18, 1, FALSE},
        {"matrix into the same configuration", matrix, 0, 6, 0, TRUE},
        {"compressor into output compressor", compressor, 1, 9, 0, TRUE},
        {"leveler into output compressor", leveler, 1, 9, 0, FALSE},
        {"leveler into input compressor", leveler, 1, 3, 0, TRUE},
        {"delay into delay", delay, 6, 10, 0, TRUE},
        {"delay into a per-output delay", delay, 6, 33, 1, TRUE},
        {"fader into trim", inFader, 0, 1, 0, FALSE},
        {"fader into type 41", inFader, 0, 41, 0, FALSE},
        {"fader into type 50", inFader, 0, 50, 1, FALSE},
        {"fader into type 51", inFader, 0, 51, 0, FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanPaste(c.data, c.channel, c.type, c.kind), c.ok) << c.what;
}

TEST_F(BlockClipboardTest, CountsDecide)
{
    const auto filter = Copy(1, 8);
    // Record 15 of output 3's filter is the first record of its sixth band; giving it type 0
    // leaves five bands there.
    Store().InitParam(462 + 18 * 3 + 15, 0, 0, 0); // output 3 keeps five bands
    // Six bands cannot be pasted onto five.
    EXPECT_FALSE(CanPaste(filter, 3, 8, 0));
    const auto five = Copy(3, 8);
    EXPECT_TRUE(CanPaste(five, 1, 8, 0)); // fewer records paste into more

    const auto matrix = Copy(0, 6);
    // With 8 inputs and 8 outputs, the matrix block copied under 12 by 8 is refused even on its
    // own channel.
    m_unit->SetChannelCounts(8, 8);
    EXPECT_FALSE(CanPaste(matrix, 0, 6, 0));
}

TEST_F(BlockClipboardTest, LinkGroupConflicts)
{
    // Bits 8 and up of word 1 hold the link group. Only item 0 of each fader gets one, and that
    // alone makes the whole block count as grouped.
    ParamRecord grouped = Store().MemoryRecord(0, 289);
    grouped.word1 |= 3u << 8;
    Store().MemoryRecord(0, 289) = grouped;            // input 0's fader is in group 3
    Store().MemoryRecord(0, 290).word1 |= 4u << 8;     // input 1's fader is in group 4
    // Input 1's block carries group 4 and input 2's carries none; both are taken before the later
    // store edits.
    const auto groupedFader = Copy(1, 5);
    const auto plainFader = Copy(2, 5);

    EXPECT_FALSE(CanPaste(groupedFader, 0, 5, 1)); // both grouped
    EXPECT_TRUE(CanPaste(groupedFader, 0, 5, 0));  // values only: no conflict test
    EXPECT_TRUE(CanPaste(plainFader, 0, 5, 3));
    EXPECT_TRUE(CanPaste(groupedFader, 2, 5, 1));  // target without group, level 0

    // Writing 2 into bits 6 and 7 of word 1 changes the answer for kind 1 but not for kind 3, even
    // onto input 4, which has no group.
    Store().MemoryRecord(0, 291).word1 |= 2u << 6; // input 2 protected
    const auto protectedFader = Copy(2, 5);
    EXPECT_FALSE(CanPaste(protectedFader, 4, 5, 1));
    EXPECT_TRUE(CanPaste(protectedFader, 4, 5, 3));
}

TEST_F(BlockClipboardTest, CrossoverCombination)
{
    Store().MemoryRecord(0, 382 + 2).value = 0x00AB0100; // output 2 heads
    Store().MemoryRecord(0, 382 + 3).value = 0x00CD0200; // output 3 is a member
    // Marks the fourth record of output 3's lower band as a run continuation, so the copy can be
    // checked for that mark.
    Store().MemoryRecord(0, 390 + 8 * 3 + 3).flags = PRF_RUNCONT;
    const auto bytes = Copy(2, 23);
    // 8 + 2×16 + 2×16 + 4×28 + 2×16 = 216 bytes; the count is 2 because the block holds both
    // outputs of the combination.
    ASSERT_EQ(bytes.size(), 8u + 2 * 16 + 2 * 16 + 4 * 28 + 2 * 16);
    EXPECT_EQ(DwordAt(bytes, 4), 2u);
    EXPECT_EQ(DwordAt(bytes, 8), 0x00AB0100u);
    const std::size_t row = 8 + 64 + 2 * 28; // output 3, lower band
    EXPECT_EQ(bytes[row + 16 + 8 + 1], PRF_RUNCONT); // flag byte of the fourth record

    // The block pastes back onto output 2, and onto output 5 once 387 and 388 hold the same two
    // settings; changing the upper half of 388 makes it refuse.
    EXPECT_TRUE(CanPaste(bytes, 2, 23, 0));
    Store().MemoryRecord(0, 382 + 5).value = 0x00AB0100;
    Store().MemoryRecord(0, 382 + 6).value = 0x00CD0200;
    EXPECT_TRUE(CanPaste(bytes, 5, 26, 0));
    Store().MemoryRecord(0, 382 + 6).value = 0x00EE0200; // other options
    EXPECT_FALSE(CanPaste(bytes, 5, 26, 0));
    EXPECT_FALSE(CanPaste(bytes, 0, 21, 0));             // output 0 heads nothing

    // A member's block holds no output: it matches another member, whose size is 0 as well.
    const auto member = Copy(3, 24);
    ASSERT_EQ(member.size(), 8u);
    EXPECT_EQ(DwordAt(member, 4), 0u);
    EXPECT_TRUE(CanPaste(member, 6, 27, 0));
    EXPECT_FALSE(CanPaste(member, 5, 26, 0));            // a head
    EXPECT_FALSE(CanPaste(member, 0, 21, 0));            // not combined
}

TEST_F(BlockClipboardTest, SingleRecordTypesAndOthers)
{
    // Giving output 1's per-output record type 32 makes type 32 copy as one record.
    Store().InitParam(638 + 1, 32, 0x77, 0);
    const auto perOutput = Copy(1, 32);
    ASSERT_EQ(perOutput.size(), 4u + 4 + 16);
    EXPECT_EQ(DwordAt(perOutput, 4), 1u);
    EXPECT_EQ(DwordAt(perOutput, 8), 0x77u);
    // Output 1 has no type-45 record here, yet the block is still 24 bytes with a zero value.
    const auto missing = Copy(1, 45);
    ASSERT_EQ(missing.size(), 24u);
    EXPECT_EQ(DwordAt(missing, 8), 0u);
    // Type 60 yields only the 4-byte type, with no count.
    EXPECT_EQ(Copy(0, 60).size(), 4u);
}

TEST_F(BlockClipboardTest, ShortArchivePassesItsException)
{
    auto bytes = Copy(0, 5);
    // Keeping only the type and count makes the reader run out at the first record.
    bytes.resize(8);
    EXPECT_THROW(CanPaste(bytes, 1, 5, 1), CArchiveException);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    // Reading the header by hand leaves the archive at the missing records, so
    // PasteHasLinkConflict is the call that reaches the end.
    int type, count;
    ar >> type >> count;
    EXPECT_THROW(Store().PasteHasLinkConflict(1, 5, ar, 1), CArchiveException);
}
