/*
 * Checks the element type name table and the default memory layout of Layout0853. BuildImage
 * flattens the layout's runs into a map from record index to type, value and place within the run,
 * failing on any index written twice. The tests compare that map with IsLaidOut, with sample
 * records across every block, and with the slot records for given module codes.
 */
#include "ElementType.h"
#include "Layout0853.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One laid-out record: its element type, default value and position n within the run that set it.
struct Word { ElementType type; DWORD value; int runPlace; };

// The default image as index -> (type, value, place in its run), with every double write caught.
std::map<int, Word> BuildImage(const int codes[6])
{
    std::map<int, Word> image;
    for (const auto& e : Layout0853::DefaultMemoryLayout(codes)) {
        for (int n = 0; n < e.count; ++n) {
            // Each entry covers count records from index, and values[n] is record index+n's
            // default; emplace refuses an index already present, which flags the double write.
            const bool fresh = image.emplace(e.index + n, Word{e.type, e.values[n], n}).second;
            EXPECT_TRUE(fresh) << "record " << e.index + n << " written twice";
        }
    }
    return image;
}

// No module fitted in any of the six slots.
const int kNoCards[6] = {0, 0, 0, 0, 0, 0};

} // namespace

TEST(ElementTypeNames, NameColumn)
{
    // Types 21 and 28 read Xover and 31 and 38 read Delay; type 7 shares Fader with 5 and 16
    // shares FBS with 12, while unnamed and out-of-range types give an empty string.
    struct Case { int type; const char* name; } cases[] = {
        {0, ""}, {1, "Trim"}, {2, "HPF/PEQ"}, {3, "Comp/Leveler"}, {4, "GATE"}, {5, "Fader"},
        {6, "Matrix"}, {7, "Fader"}, {8, "Filter"}, {9, "Comp"}, {10, "Delay"},
        {11, "Effect/Echo"}, {12, "FBS"}, {13, ""}, {14, ""}, {15, ""}, {16, "FBS"}, {17, ""},
        {18, ""}, {20, ""}, {21, "Xover"}, {28, "Xover"}, {29, ""}, {30, ""}, {31, "Delay"},
        {38, "Delay"}, {39, ""}, {-1, ""}, {64, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GetElementTypeName(c.type), c.name) << "type " << c.type;
}

TEST(DefaultLayout, CoversEveryLaidOutRecordOnce)
{
    const auto image = BuildImage(kNoCards);
    // Across indexes 0-904, a record is in the map exactly when IsLaidOut says so.
    for (int index = 0; index < 905; ++index)
        EXPECT_EQ(image.count(index) == 1, Layout0853::IsLaidOut(index)) << "record " << index;
}

TEST(DefaultLayout, TableOfRecordsAcrossEveryBlock)
{
    const auto image = BuildImage(kNoCards);
    // Samples at the start, middle and end of each block; the run place shows where a run
    // restarts, e.g. HPF records 60 and 66 both start a run, and record 739 is laid out with type
    // 0.
    struct Case { int index; ElementType type; DWORD value; int runPlace; } cases[] = {
        {0, 1, 0, 0}, {14, 1, 0, 0}, {59, 1, 0, 0},                     // trim
        {60, 2, 0x42700000, 0}, {61, 2, 0x00110007, 1}, {83, 2, 0x00110007, 1}, // HPF
        {66, 2, 0x42700000, 0}, {67, 2, 0x00110007, 1},
        {84, 2, 0x441D8000, 0}, {85, 2, 0x50, 1}, {86, 2, 0x01000000, 2}, // PEQ band 1
        {87, 2, 0x449C4000, 0}, {155, 2, 0x01000000, 2},                    // PEQ band 2
        {192, 4, 0xFFD80000, 0}, {193, 4, 0xFFEC0000, 1}, {195, 4, 0, 3}, {239, 4, 0, 3},
        {240, 4, 0x00090007, 0}, {241, 4, 0, 1}, {264, 4, 0xFFEC0000, 0}, {265, 4, 7, 1},
        {288, 4, 0x0A0A0A0A, 0},
        {289, 5, 0xFD440000, 0}, {301, 5, 0x01440000, 0}, {313, 5, 0x00010000, 0},
        {318, 5, 0x00200000, 0}, {324, 5, 0x08000000, 0}, {336, 5, 0, 0},
        {350, 7, 0, 0}, {358, 7, 0x01000000, 0}, {366, 7, 0x00010000, 0}, {373, 7, 0x00800000, 0},
        {381, 7, 0, 0},
        {382, 21, 0, 0}, {389, 28, 0, 0}, {390, 21, 0x447A0000, 0}, {393, 21, 0, 3},
        {394, 21, 0x447A0000, 0}, {453, 28, 0, 3}, {454, 21, 0, 0}, {461, 28, 0, 0},
        {462, 8, 0x447A0000, 0}, {464, 8, 0, 2}, {605, 8, 0, 2}, {603, 8, 0x447A0000, 0},
        {606, 9, 9, 0}, {607, 9, 0x000A0000, 1}, {629, 9, 0, 2},
        {638, 10, 0, 0}, {645, 10, 0, 0},
        {646, 11, 0x456A6000, 0}, {647, 11, 0x00000F00, 1}, {648, 11, 0x1680FF9C, 2},
        {649, 11, 0x1E000000, 3},
        {650, 12, 0x0007000A, 0}, {651, 16, 0x447A0000, 0}, {653, 16, 0x420A7E71, 2},
        {698, 16, 0, 3},
        {699, 13, 0x000A0A0A, 0}, {704, 13, 0x000A0A0A, 0}, {711, 13, 0x000A0A0A, 0},
        {716, 13, 0x000A0A0A, 0}, {723, 13, 0x000F0A0A, 0}, {728, 13, 0x000F0A0A, 0},
        {739, 0, 0, 0}, {740, 6, 0x0100000A, 0}, {751, 6, 0x0100000A, 0}, {752, 6, 0x00FF000A, 0},
        {753, 6, 0, 0}, {868, 6, 0, 0},
        {869, 3, 9, 0}, {870, 3, 0x000A0000, 1}, {904, 3, 0, 2}};
    for (const auto& c : cases) {
        auto it = image.find(c.index);
        ASSERT_NE(it, image.end()) << "record " << c.index;
        EXPECT_EQ(it->second.type, c.type) << "record " << c.index;
        EXPECT_EQ(it->second.value, c.value) << "record " << c.index;
        EXPECT_EQ(it->second.runPlace, c.runPlace) << "record " << c.index;
    }
}

TEST(DefaultLayout, SlotWordFollowsTheModuleInTheSlot)
{
    const int codes[6] = {0, 10, 3, 1, 0, 10};
    const auto image = BuildImage(codes);
    // Module code 10 gives 0x01010A0A in its slot record, counted from 723; codes 0, 1 and 3 keep
    // the default 0x000F0A0A.
    const DWORD expected[6] = {0x000F0A0A, 0x01010A0A, 0x000F0A0A, 0x000F0A0A, 0x000F0A0A, 0x01010A0A};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(image.at(723 + s).value, expected[s]) << "slot " << s;
}
