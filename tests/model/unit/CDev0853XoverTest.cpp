/*
 * Tests how CDev0853 applies a crossover combination across its eight outputs. A sizes array
 * gives, per output, the way count for a group head, 0 for a following way, and -1 for an
 * uncombined output; four flag arrays choose slope options per output. The tests read back each
 * output's head word and its band edges, stored as float bits, along with group queries, undo
 * steps, send flags, template reads and which editor managers get dropped.
 */
#include "CWndMan.h"
#include "Unit0853Fixture.h"

#include <algorithm>

#include <cstring>

using L = Layout0853;

namespace {

// Reads a record's 32-bit value as the float whose bits it holds; memcpy avoids aliasing a DWORD
// as a float.
float FloatOf(DWORD bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The four per-output slope flag arrays passed as A-D to ApplyXoverCombination; all zero by
// default.
struct Options
{
    int A[8] = {}, B[8] = {}, C[8] = {}, D[8] = {};
};

} // namespace

class Xover0853Test : public Unit0853Test
{
protected:
    void Apply(const int sizes[8], const Options& o = Options())
    {
        unit->ApplyXoverCombination(sizes, o.A, o.B, o.C, o.D, nullptr);
    }
    // Bits 8-15 of the head word hold the way's place in its group, counted from 1, or 0 when the
    // output is uncombined.
    int CombinationByte(int j) { return (Value(L::XoverHead(j)) >> 8) & 0xFF; }
    float Lower(int j) { return FloatOf(Value(L::XoverLowerBand(j))); }
    float Upper(int j) { return FloatOf(Value(L::XoverUpperBand(j))); }
};

TEST_F(Xover0853Test, CombinationGetsDefaultEdgesPerWayAndPlace)
{
    const int sizes[8] = {3, 0, 0, 1, -1, -1, -1, -1};
    Apply(sizes);
    // Edges follow the way count and place: three ways split at 500 and 2900, a single way sits at
    // 125/125, and an uncombined output sits at 1000/1000.
    struct Case { int output; int byte; float lower, upper; } cases[] = {
        {0, 1, 20, 500}, {1, 2, 500, 2900}, {2, 3, 2900, 20000}, {3, 1, 125, 125},
        {4, 0, 1000, 1000}, {7, 0, 1000, 1000}};
    for (const auto& c : cases) {
        EXPECT_EQ(CombinationByte(c.output), c.byte) << "output " << c.output;
        EXPECT_EQ(Lower(c.output), c.lower) << "output " << c.output;
        EXPECT_EQ(Upper(c.output), c.upper) << "output " << c.output;
    }
    // Group size is the way count at a head, 0 at a follower and -1 when uncombined; an uncombined
    // output is its own head, and a 1-way group still counts as combined.
    EXPECT_EQ(unit->GetXoverGroupSize(0), 3);
    EXPECT_EQ(unit->GetXoverGroupSize(1), 0);
    EXPECT_EQ(unit->GetXoverGroupSize(3), 1);
    EXPECT_EQ(unit->GetXoverGroupSize(4), -1);
    EXPECT_EQ(unit->GetXoverGroupHead(2), 0);
    EXPECT_EQ(unit->GetXoverGroupHead(4), 4);
    EXPECT_TRUE(unit->IsXoverCombined(3));
    EXPECT_FALSE(unit->IsXoverCombined(4));
}

TEST_F(Xover0853Test, FourWayEdgesAndHead)
{
    const int sizes[8] = {4, 4, 4, 4, 2, 2, -1, -1};
    Apply(sizes);
    // Four ways split at 125, 1250 and 8000; the two ways at 4-5 split at 2900.
    const float edges[6][2] = {{20, 125}, {125, 1250}, {1250, 8000}, {8000, 20000}, {20, 2900}, {2900, 20000}};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(Lower(j), edges[j][0]) << j;
        EXPECT_EQ(Upper(j), edges[j][1]) << j;
    }
    EXPECT_EQ(unit->GetXoverGroupHead(3), 0);
    EXPECT_EQ(unit->GetXoverGroupHead(5), 4);
    EXPECT_EQ(Store().CountBlockRecords(0, 21, -1), 12);
    EXPECT_EQ(Store().CountBlockRecords(2, 21, -1), 6);
}

// A group asked for past the last output keeps the edges of the ways asked for, on the outputs
// there are; nothing lands beyond output 7 (the next records are output 0's bands).
TEST_F(Xover0853Test, GroupRunningPastTheLastOutputKeepsItsEdges)
{
    const int sizes[8] = {-1, -1, -1, -1, -1, -1, 3, 3};
    const auto before = Snapshot();
    Apply(sizes);
    // Output 7 ends as the second way of the group headed at 6, with that way's edges, and no
    // third way is written.
    EXPECT_EQ(CombinationByte(6), 1);
    EXPECT_EQ(CombinationByte(7), 2);
    EXPECT_EQ(Lower(6), 20.0f);
    EXPECT_EQ(Upper(6), 500.0f);
    EXPECT_EQ(Lower(7), 500.0f);
    EXPECT_EQ(Upper(7), 2900.0f);
    for (int r = L::XoverLowerBand(0); r < L::XoverLowerBand(1); ++r)
        EXPECT_EQ(Value(r), before[static_cast<std::size_t>(r)].value) << "record " << r;
}

TEST_F(Xover0853Test, SlopeOptionsBorrowTheLastFilterBands)
{
    const int sizes[8] = {2, 2, -1, -1, -1, -1, -1, -1};
    // Output 1 is the second way of a 2-way group and gets options A and D.
    Options o;
    o.A[1] = 1;
    o.D[1] = 1;
    // Output 1's six filter bands get a marker, so the test can tell which bands the slope options
    // take over.
    for (int k = 0; k < 6; ++k)
        Store().SetParamWords(L::FilterBand(1, k), 3, 0x11111111, 2, 3, 0, PRF_SEND);
    Apply(sizes, o);
    // Combination byte 2, with both option bytes 2 and 3 set, which GetXoverFlags reads as 3.
    EXPECT_EQ(Value(L::XoverHead(1)), 0x01020200u);
    EXPECT_EQ((Value(L::XoverLowerBand(1) + 2) >> 8) & 0xFF, 5u);
    EXPECT_EQ((Value(L::XoverUpperBand(1) + 2) >> 8) & 0xFF, 12u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Value(L::FilterBand(1, k)), 0x11111111u) << "band " << k << " is not borrowed";
    // Bands 3-5 are reset to the 1000 default with a zero second record, and bands 0-2 keep the
    // marker; output 1 then counts three output filter elements.
    for (int k = 3; k < 6; ++k) {
        EXPECT_EQ(Value(L::FilterBand(1, k)), L::kFloat1000) << "band " << k;
        EXPECT_EQ(Value(L::FilterBand(1, k) + 1), 0u);
    }
    EXPECT_EQ(unit->GetXoverFlags(1), 3);
    // Output 0 is combined but has no options, so its flags read -1.
    EXPECT_EQ(unit->GetXoverFlags(0), -1);
    EXPECT_EQ(Store().CountBlockRecords(1, ET_OUTPUT_FILTER, -1), 3);
    int A[8], B[8], C[8], D[8];
    unit->GetXoverFlagArrays(A, B, C, D);
    EXPECT_EQ(A[1], 1);
    EXPECT_EQ(D[1], 1);
    EXPECT_EQ(B[1] + C[1] + A[0] + D[0], 0);
}

TEST_F(Xover0853Test, FlagsOfAHeadWord)
{
    // Traced from these words: byte 3 = 1 alone gives 1, byte 2 = 2 alone gives 2, and both set
    // gives 3; both zero, or byte 3 = 3 with byte 2 zero, gives -1.
    struct Case { DWORD head; int flags; } cases[] = {
        {0x00020100, 2}, {0x01000100, 1}, {0x02010100, 3}, {0x00000100, -1}, {0x03000100, -1}};
    for (const auto& c : cases) {
        Rec(L::XoverHead(4)).value = c.head;
        EXPECT_EQ(unit->GetXoverFlags(4), c.flags) << std::hex << c.head;
    }
}

TEST_F(Xover0853Test, SameCombinationAgainChangesNothingAndRecordsNothing)
{
    const int sizes[8] = {2, 2, 1, -1, 3, 3, 3, -1};
    Options o;
    o.C[4] = 1;
    Apply(sizes, o);
    const auto before = Snapshot();
    // Send flags are cleared first, so any record marked after the second Apply was marked by it.
    ClearSendFlags();
    const int steps = doc.undo.GetStepCount();
    Apply(sizes, o);
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
    // Reapplying adds one undo step, and that step holds no record indexes.
    ASSERT_EQ(doc.undo.GetStepCount(), steps + 1);
    EXPECT_TRUE(doc.undo.GetNewestStep()->GetIndexList().empty());
    for (int i = 0; i < CDataMan::kMemoryRecords; ++i)
        ASSERT_EQ(Rec(i).flags & PRF_SEND, 0) << "record " << i << " marked for sending";
}

TEST_F(Xover0853Test, UndoRestoresEveryRecordOfACombination)
{
    const int first[8] = {2, 2, -1, -1, -1, -1, -1, -1};
    Apply(first);
    const auto before = Snapshot();
    // Clearing undo after the first combination makes the second one the only step.
    doc.undo.RemoveAll();

    const int second[8] = {-1, -1, 4, 4, 4, 4, 2, 2};
    Options o;
    o.A[2] = 1;
    o.D[5] = 1;
    o.B[6] = 1;
    Apply(second, o);
    const auto after = Snapshot();
    ASSERT_FALSE(Differences(before, after).empty());
    ASSERT_EQ(doc.undo.GetStepCount(), 1);
    // The whole unit is saved in one step, so replaying it both ways must restore every record
    // exactly.
    EXPECT_TRUE(doc.undo.GetNewestStep()->IsWholeUnit());

    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
    doc.redo.Replay(&doc.undo);
    EXPECT_EQ(Differences(after, Snapshot()), std::vector<int>{});
}

TEST_F(Xover0853Test, ReadingTheCombinationArguments)
{
    const int sizes[8] = {2, 2, -1, 1, -1, -1, -1, -1};
    Apply(sizes);
    // Each query checks one output against the proposed sizes: output 2 is -1 in both arrays,
    // while output 3 is a single way now but -1 in other.
    EXPECT_TRUE(unit->IsXoverCombinationUnchanged(0, sizes));
    EXPECT_TRUE(unit->IsXoverCombinationUnchanged(2, sizes));
    const int other[8] = {3, 3, 3, -1, -1, -1, -1, -1};
    EXPECT_FALSE(unit->IsXoverCombinationUnchanged(0, other));
    EXPECT_FALSE(unit->IsXoverCombinationUnchanged(3, other));
    Options o;
    EXPECT_TRUE(unit->AreXoverSlopesUnchanged(0, sizes, o.A, o.B, o.C, o.D));
    o.B[1] = 1;
    EXPECT_FALSE(unit->AreXoverSlopesUnchanged(0, sizes, o.A, o.B, o.C, o.D));
    // Option B at output 1 changes the answer for group 0, which holds output 1, but not for the
    // uncombined output 2.
    EXPECT_TRUE(unit->AreXoverSlopesUnchanged(2, sizes, o.A, o.B, o.C, o.D));
}

TEST_F(Xover0853Test, TemplatePathsGoToTheTemplateReader)
{
    std::vector<std::pair<int, std::string>> reads;
    // Replaces the file load with a recorder; returning TRUE reports success.
    unit->SetXoverTemplateReader([&](CDev0853&, int head, const std::string& path) {
        reads.push_back({head, path});
        return TRUE;
    });
    const int sizes[8] = {2, 2, 2, 2, -1, -1, -1, -1};
    std::string paths[8];
    paths[2] = "/templates/two-way.q5x";
    Options o;
    unit->ApplyXoverCombination(sizes, o.A, o.B, o.C, o.D, paths);
    // Only the head's path is read, once, with the head's output number.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].first, 2);
    EXPECT_EQ(reads[0].second, paths[2]);
    EXPECT_EQ(CombinationByte(3), 2); // the default group was written first
}

namespace {

// Logs its id when destroyed, so the test sees which editors the unit deletes.
class DyingManager : public CWndMan
{
public:
    explicit DyingManager(std::vector<int>* log, int id) : CWndMan(nullptr), m_log(log), m_id(id) {}
    ~DyingManager() override { m_log->push_back(m_id); }

private:
    std::vector<int>* m_log;
    int m_id;
};

} // namespace

TEST_F(Xover0853Test, NewCombinationDropsTheEditorsOfTheOutputsItChanges)
{
    std::vector<int> deleted;
    unit->AdoptManager(CDev0853::MLK_XOVER, 2, 0, new DyingManager(&deleted, 1));
    unit->AdoptManager(CDev0853::MLK_OUTPUT_FILTER, 3, 0, new DyingManager(&deleted, 2));
    unit->AdoptManager(CDev0853::MLK_OUTPUT_FILTER, 6, 0, new DyingManager(&deleted, 3));
    // The total response and delay editors at 0 are dropped even though output 0 is left
    // uncombined.
    unit->AdoptManager(CDev0853::MLK_TOTAL_RESPONSE, 0, 0, new DyingManager(&deleted, 4));
    unit->AdoptManager(CDev0853::MLK_DELAY, 0, 0, new DyingManager(&deleted, 5));
    const int sizes[8] = {-1, -1, 2, 2, -1, -1, -1, -1};
    Apply(sizes);
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 4, 5})); // output 6 did not change
    EXPECT_TRUE(unit->GetManagerList(2, 23).empty());
    EXPECT_EQ(unit->GetManagerList(6, ET_OUTPUT_FILTER).size(), 1u);
    unit->ResetManagers(-1); // before the log goes
    // ResetManagers(-1) deleted the one left, output 6's filter editor.
    EXPECT_EQ(deleted.size(), 5u);
}
