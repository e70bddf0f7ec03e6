// The print operations of the equaliser-family managers, through the page writer's recording
// surface: every case prints one manager's part and compares the cell texts row by row.
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CGraphPoint.h"
#include "CPEQMan.h"
#include "CPageWriter.h"
#include "CRecordingSurface.h"
#include "CXoverMan.h"
#include "GraphUnitFixture.h"

#include <functional>
#include <string>

// The forward declaration lets PrintCase name EQManPrintTest& in its std::function before the
// fixture class is defined further down.
class EQManPrintTest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One parameter of the suite: the test builds a writer with skipDefaults, calls print, compares
// its return with result and the recorded text rows with expected, and keeps every cell inside
// maxColumns.
struct PrintCase
{
    const char* name;
    // Passed as the writer's last constructor argument; with TRUE the expected tables keep only
    // the bands that differ from their defaults, and an untouched block prints just "All Initial
    // Value".
    BOOL skipDefaults;
    // Sets the records up, then prints through the writer; returns what the operation returned
    // (or 0).
    std::function<int(EQManPrintTest&, CPageWriter&)> print;
    Rows expected;
    // The return value of the part's print, not a count of printed rows:
    // OutputFilterSkippingDefaults prints two band rows yet still expects 6.
    int result;
    // The width the part takes: a block's column is 24 wide; the FBS filter table takes 26 and
    // the FBS summary cells share a line of the unit's summary table.
    int maxColumns = 24;
};

} // namespace

class EQManPrintTest : public GraphUnitTest, public ::testing::WithParamInterface<PrintCase>
{
public:
    // These forwarders expose the fixture's protected helpers to the free print functions in the
    // anonymous namespace.
    CDataMan& StoreRef() { return Store(); }
    ParamRecord& RecRef(int index) { return Rec(index); }
    void Band(int record, float hz, int gain, int q, int type, int on) { SetBand(record, hz, gain, q, type, on); }
    void Xover(int head, int ways, int hp, int lp) { MakeXoverGroup(head, ways, hp, lp); }
};

namespace {

// The header row shared by the output filter and input PEQ tables.
const Rows kBandHeader = {{" ", "Type", "Freq. (Hz)", "Gain (dB)", "Q", "On/Off"}};

// Concatenates the row groups in the order given.
Rows Join(std::initializer_list<Rows> parts)
{
    Rows out;
    for (const Rows& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// FilterBand is zero-based while the printed numbers are one-based, so bands 2 and 4 become rows
// "3" and "5"; the expected gains show 60 printed as " 6.0" and -35 as "-3.5", and band 4 is off
// but still shows its values.
int PrintOutputFilter(EQManPrintTest& t, CPageWriter& writer)
{
    t.Band(Layout0853::FilterBand(1, 2), 1000.0f, 60, 80, 1, 1);
    t.Band(Layout0853::FilterBand(1, 4), 6000.0f, -35, 0, 6, 0);
    CEQMan manager(&t.StoreRef(), 0);
    // The arguments are the channel, the block's element type and a final 0, the same order as
    // Configure(channel, type, 0) in the other tests.
    manager.Configure(1, 8, 0);
    manager.PrintTitle(&writer);
    manager.PrintHeader(&writer);
    return manager.PrintRows(&writer, 0);
}

// No records are set, so the rows show the input defaults: a 60 Hz high-pass and two PEQ bands at
// 630 Hz and 1.25 kHz, three rows and a return of 3.
int PrintInputPeq(EQManPrintTest& t, CPageWriter& writer)
{
    CPEQMan manager(&t.StoreRef(), 0);
    manager.Configure(0, 2, 0);
    manager.PrintHeader(&writer);
    return manager.PrintRows(&writer, 0);
}

// Output 3 is left untouched, which is the case where skipDefaults reduces the table to the title
// and one line.
int PrintDefaultFilter(EQManPrintTest& t, CPageWriter& writer)
{
    CEQMan manager(&t.StoreRef(), 0);
    manager.Configure(3, 8, 0);
    manager.PrintTitle(&writer);
    manager.PrintHeader(&writer);
    return manager.PrintRows(&writer, 0);
}

int PrintFbsSummary(EQManPrintTest& t, CPageWriter& writer)
{
    t.RecRef(Layout0853::kFbsControl).value = 0x01030000; // DYNAMIC on, split 3 : 9
    CFBSMan manager(&t.StoreRef(), 0);
    manager.Configure(0);
    // Variant 0 here and 1 in PrintFbsFilters select the two layouts the cases expect: the summary
    // puts title and both settings on one row, up to 36 columns wide.
    writer.m_printVariant = 0;
    manager.PrintTitle(&writer);
    manager.PrintRow(&writer, 0, 0);
    manager.PrintRow(&writer, 1, 0);
    manager.PrintRow(&writer, 2, 0); // nothing beyond the two settings
    return 0;
}

int PrintFbsFilters(EQManPrintTest& t, CPageWriter& writer)
{
    // FbsFilter(1) is the second filter and prints as "2"; its four words are frequency, gain and
    // Q as float bit patterns and a mode word, with 1u << 24 showing as "Auto".
    const int f = Layout0853::FbsFilter(1);
    t.RecRef(f).value = std::bit_cast<DWORD>(3150.0f);
    t.RecRef(f + 1).value = std::bit_cast<DWORD>(-12.5f);
    t.RecRef(f + 2).value = std::bit_cast<DWORD>(17.31f);
    t.RecRef(f + 3).value = 1u << 24;
    CFBSMan manager(&t.StoreRef(), 0);
    manager.Configure(0);
    writer.m_printVariant = 1;
    manager.PrintTitle(&writer);
    manager.PrintHeader(&writer);
    return manager.PrintRows(&writer, 0);
}

int PrintCrossoverOutput(EQManPrintTest& t, CPageWriter& writer)
{
    // The record arguments are head output 4 and two ways, so output 5 is the second way of the
    // group.
    t.Xover(4, 2, 2, 0);
    // Gain -25 is masked to 16 bits and moved to the upper half, bit 8 is set: 0xFFE7 << 16 |
    // 0x100 gives 0xFFE70100, which the expected rows print as "-2.5" and "Inverse".
    t.RecRef(Layout0853::XoverSecond(5)).value = (static_cast<DWORD>(-25 & 0xFFFF) << 16) | (1u << 8);
    CXoverMan manager(&t.StoreRef(), 0);
    manager.ConfigureGroup(4, 0);
    manager.PrintTitle(&writer);
    // Sub-header 1 is the edge table (Type, Freq., Q, Q2) and sub-header 0 the Gain and Polarity
    // pair; sub-row 2 is the high-pass edge, 3 the low-pass edge and 1 the gain row.
    manager.PrintSubHeader(&writer, 1);
    manager.PrintSubRow(&writer, 5, 2, 0);
    manager.PrintSubRow(&writer, 5, 3, 0); // this way has no low-pass edge
    manager.PrintSubHeader(&writer, 0);
    writer.NewLines(1);
    manager.PrintSubRow(&writer, 5, 1, 0);
    writer.NewLines(1);
    // PrintRow(4) is labelled "Output 5" and shows that output's own unchanged gain " 0.0", not
    // the -2.5 written to output 5's record.
    manager.PrintRow(&writer, 4, 0);
    return 0;
}

// An unused FBS filter: its one-based number followed by dashes in the Mode, Gain, Freq. and Q
// columns.
std::vector<std::string> NoUseRow(int n)
{
    return {std::to_string(n), "-----", "-----", "-----", "-----"};
}

Rows FbsFilterRows()
{
    // Title, header, then twelve filter rows in which only filter 2 has values; the matching case
    // expects a return of 12.
    Rows rows = {{"FBS Filter"}, {"Filter", "Mode", "Gain (dB)", "Freq. (Hz)", "Q"}, NoUseRow(1)};
    rows.push_back({"2", "Auto", "-12.5", "3.15k", "17.310"});
    for (int n = 3; n <= 12; ++n)
        rows.push_back(NoUseRow(n));
    return rows;
}

const PrintCase kCases[] = {
    {"OutputFilter", FALSE, PrintOutputFilter,
     Join({{{"Filter(6)"}},
           kBandHeader,
           {{"1", "Through", "-----", "-----", "-----", "Off"},
            {"2", "Through", "-----", "-----", "-----", "Off"},
            {"3", "PEQ", "1.00k", " 6.0", "4.318", "On"},
            {"4", "Through", "-----", "-----", "-----", "Off"},
            {"5", "High Shelving", "6.00k", "-3.5", "-----", "Off"},
            {"6", "Through", "-----", "-----", "-----", "Off"}}}),
     6},
    {"OutputFilterSkippingDefaults", TRUE, PrintOutputFilter,
     Join({{{"Filter(6)"}},
           kBandHeader,
           {{"3", "PEQ", "1.00k", " 6.0", "4.318", "On"}, {"5", "High Shelving", "6.00k", "-3.5", "-----", "Off"}}}),
     6},
    {"UntouchedFilterSkippingDefaults", TRUE, PrintDefaultFilter, {{"Filter(6)"}, {"All Initial Value"}}, 6},
    {"InputHighPassAndPeq", FALSE, PrintInputPeq,
     Join({kBandHeader,
           {{"1", "HPF (12 dB)", "60.0", "-----", "0.707", "HPF Off"},
            {"2", "PEQ", " 630", " 0.0", "4.318", "PEQ On"},
            {"3", "PEQ", "1.25k", " 0.0", "4.318", "PEQ On"}}}),
     3},
    {"FbsSummary", FALSE, PrintFbsSummary, {{"FBS Setting", "DYNAMIC Mode", "On", "AUTO:DYNAMIC", "3 : 9"}}, 0, 36},
    {"FbsFilters", FALSE, PrintFbsFilters, FbsFilterRows(), 12, 26},
    {"CrossoverOutput", FALSE, PrintCrossoverOutput,
     {{"X-over"},
      {" ", "Type", "Freq. (Hz)", "Q", "Q2"},
      {"HPF", "24 dB Variable-Q", "2.90k", "0.500", "0.500"},
      {"LPF", "-----", "-----", "-----", "-----"},
      {"Gain (dB)", "Polarity"},
      {"-2.5", "Inverse"},
      {"Output 5", " 0.0", "Normal"}},
     0},
};

} // namespace

// The print goes to a recording surface, so the test sees cell texts grouped into rows and each
// cell's rectangle.
TEST_P(EQManPrintTest, PrintsTheBlocksCells)
{
    const PrintCase& c = GetParam();
    CRecordingSurface surface;
    PrintRect margins{100, -150, 100, -150};
    CPrintInfo info;
    CPageWriter writer(nullptr, &surface, &info, &margins, c.skipDefaults);
    EXPECT_EQ(c.print(*this, writer), c.result);
    EXPECT_EQ(surface.TextRows(), c.expected);
    // The width check measures from the left of the first cell: for FbsFilters no cell may end
    // past 26 * kCellWidth.
    for (const CRecordingSurface::Cell& cell : surface.cells)
        EXPECT_LE(cell.rect.right - surface.cells.front().rect.left, c.maxColumns * CPageWriter::kCellWidth) << cell.text;
}

INSTANTIATE_TEST_SUITE_P(Managers, EQManPrintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST_F(GraphUnitTest, BandRowsDrawALineAboveAndBelow)
{
    CRecordingSurface surface;
    PrintRect margins{100, -150, 100, -150};
    CPrintInfo info;
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0, 8, 0));
    const int x = writer.GetX();
    const int y = writer.GetY();
    // The widths add up to 24 (2 + 6 + 4 + 4 + 4 + 4), the same 24 columns of 32 units each that
    // the drawn lines span.
    static const int widths[6] = {2, 6, 4, 4, 4, 4};
    manager.GetPointAt(0)->PrintRow(&writer, 0, widths, 0);
    ASSERT_GE(surface.lines.size(), 2u);
    EXPECT_EQ(surface.lines[0], (CRecordingSurface::Line{x, y, x + 24 * 32, y}));
    // The second line is 36 units below the first, so one band row is 36 high and y decreases down
    // the page.
    EXPECT_EQ(surface.lines[1], (CRecordingSurface::Line{x, y - 36, x + 24 * 32, y - 36}));
    // The writer's position stays at the lower line, ready for the next row.
    EXPECT_EQ(writer.GetY(), y - 36);
}
