// Crossover combination: up to four adjacent outputs share one crossover, the head word of
// each output naming its place and the slope options that borrow filter bands.
#include "CDev0853.h"

#include <algorithm>
#include <cstring>

namespace {

using L = Layout0853;

// Both sizes of the default-edge table and the clamp on the number of ways in DefaultEdges.
constexpr int kMaxWays = 4;

// Slope code of the crossover editor's filter numbering for an option value 0, 1 or 2.
DWORD SlopeCode(int option)
{
    // Option 0 gives code 0. Any value outside 0 to 2 also gives 0 instead of reading past the
    // table; this includes 3, which ApplyXoverGroup passes when both flags of a side are set.
    static constexpr DWORD kCodes[3] = {0, 5, 12};
    return (option >= 0 && option <= 2) ? kCodes[option] : 0;
}

struct Edges { float lower, upper; };

Edges DefaultEdges(int ways, int place)
{
    // Out-of-range arguments are pulled into the table, not rejected. Ways 0 acts as 1 and ways 6
    // as 4, and place is then held below ways. For example, DefaultEdges(2, 3) returns {2900,
    // 20000}.
    ways = std::clamp(ways, 1, kMaxWays);
    place = std::clamp(place, 0, ways - 1);
    // The row is ways - 1 and the column is the place. Within a row, each place's upper edge is
    // the next place's lower edge. The zero entries are never returned, because place is clamped
    // below ways. For example, 3 ways at place 1 gives {500, 2900}.
    static constexpr Edges kTable[kMaxWays][kMaxWays] = {
        {{125, 125}, {0, 0}, {0, 0}, {0, 0}},
        {{20, 2900}, {2900, 20000}, {0, 0}, {0, 0}},
        {{20, 500}, {500, 2900}, {2900, 20000}, {0, 0}},
        {{20, 125}, {125, 1250}, {1250, 8000}, {8000, 20000}}};
    return kTable[ways - 1][place];
}

// Copies the float's bits into a record word through memcpy. The static_assert stops the build if
// the two types differ in size.
DWORD FloatBits(float value)
{
    DWORD bits;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

} // namespace

// A way's lower edge becomes its high-pass frequency and its upper edge its low-pass frequency.
// Both pointers must be valid.
void CDev0853::GetXoverDefaultEdges(int ways, int way, float* highPass, float* lowPass)
{
    const Edges edges = DefaultEdges(ways, way);
    *highPass = edges.lower;
    *lowPass = edges.upper;
}

int CDev0853::GetXoverGroupSize(int output, int memory) const
{
    return Store().GetChannelLinkCount(output, memory);
}

// ApplyXoverGroup writes the head word with the place i + 1, which is never 0, in its third byte.
// ResetXoverRecords writes the whole word as 0.
BOOL CDev0853::IsXoverCombined(int output, int memory) const
{
    return L::XoverLinkByte(MemValue(L::XoverHead(output), memory)) != 0;
}

int CDev0853::GetXoverGroupHead(int output, int memory) const
{
    return Store().FindGroupHeadChannel(output, memory);
}

// Only options 1 and 2 count as borrowing. The result is 3 for both sides, 1 for high-pass only, 2
// for low-pass only and -1 for neither. For example, high-pass option 2 with low-pass option 0
// gives 1.
int CDev0853::GetXoverFlags(int output) const
{
    const DWORD head = MemValue(L::XoverHead(output));
    const int hp = L::XoverHighPassOption(head), lp = L::XoverLowPassOption(head);
    const bool high = hp == 1 || hp == 2;
    const bool low = lp == 1 || lp == 2;
    if (high && low)
        return 3;
    if (high)
        return 1;
    return low ? 2 : -1;
}

// Each option is split into two flags: A and C for the high-pass side, B and D for the low-pass
// side. ApplyXoverGroup rebuilds the option as A + 2 * C, so options 0, 1 and 2 survive the round
// trip. Each array must hold kMaxOutputs entries.
void CDev0853::GetXoverFlagArrays(int A[8], int B[8], int C[8], int D[8]) const
{
    for (int j = 0; j < L::kMaxOutputs; ++j) {
        const DWORD head = MemValue(L::XoverHead(j));
        const int hp = L::XoverHighPassOption(head), lp = L::XoverLowPassOption(head);
        A[j] = hp == 1;
        C[j] = hp == 2;
        B[j] = lp == 1;
        D[j] = lp == 2;
    }
}

// A requested size below 1 means the output should stand alone. The combination is then unchanged
// only if the output is not combined now.
BOOL CDev0853::IsXoverCombinationUnchanged(int output, const int sizes[8]) const
{
    if (sizes[output] < 1)
        return !IsXoverCombined(output);
    return GetXoverGroupSize(output, -1) == sizes[output];
}

BOOL CDev0853::AreXoverSlopesUnchanged(int output, const int sizes[8], const int A[8],
                                        const int B[8], const int C[8], const int D[8]) const
{
    int a[8], b[8], c[8], d[8];
    GetXoverFlagArrays(a, b, c, d);
    // Only the outputs of the requested group are compared, and none past the last output. Flags
    // of outputs outside the group may differ without effect.
    for (int m = output; m < output + sizes[output] && m < L::kMaxOutputs; ++m)
        if (a[m] != A[m] || b[m] != B[m] || c[m] != C[m] || d[m] != D[m])
            return FALSE;
    return TRUE;
}

// Writes are recorded for undo under output j. Both band runs get kFloat1000 as their first word
// and zeros after it. The total-response editors are dropped here too, because this path can run
// outside ApplyXoverCombination.
void CDev0853::ResetXoverRecords(int j)
{
    WriteRecorded(j, L::XoverHead(j), 0);
    WriteRecorded(j, L::XoverSecond(j), 0);
    const DWORD band[4] = {L::kFloat1000, 0, 0, 0};
    WriteWordsRecorded(j, L::XoverLowerBand(j), 4, band);
    WriteWordsRecorded(j, L::XoverUpperBand(j), 4, band);
    // The editors of the old combination hold its records: drop them, they rebuild.
    DestroyManagerList(MLK_TOTAL_RESPONSE, 0, 0);
    DestroyManagerList(MLK_XOVER_RESPONSE, j, 0);
    DestroyManagerList(MLK_OUTPUT_FILTER, j, 0);
    DestroyManagerList(MLK_OUTPUT_FILTER_B, j, 0);
    DestroyManagerList(MLK_XOVER, j, 0);
}

void CDev0853::ApplyXoverGroup(int a, const int sizes[8], const int A[8], const int B[8],
                               const int C[8], const int D[8])
{
    const int n = sizes[a];
    if (n < 1)
        return;
    // Places past the last output have no records: writing them would land in the band
    // records of output 0.
    const int places = std::min(n, GetOutputCount() - a);
    // The head word holds the high-pass option in its top byte, the low-pass option in the next
    // byte and the place plus one in the third byte. For example, A = 1, D = 1 at place 0 gives
    // 0x01020100.
    for (int i = 0; i < places; ++i) {
        const int m = a + i;
        const int h = A[m] + 2 * C[m];
        const int l = B[m] + 2 * D[m];
        const DWORD head = (DWORD(h & 0xFF) << 24) | (DWORD(l & 0xFF) << 16) | (DWORD(i + 1) << 8);
        WriteRecorded(a, L::XoverHead(m), head);
        WriteRecorded(a, L::XoverSecond(m), 0);
        // The output's last h + l filter bands are reset, capped at all of them. For h = 1 and l =
        // 2, bands kFilterBands - 3 to the last are overwritten.
        const int borrowed = std::min(h + l, L::kFilterBands);
        for (int k = L::kFilterBands - borrowed; k < L::kFilterBands; ++k) {
            const DWORD band[3] = {L::kFloat1000, 0, 0};
            WriteWordsRecorded(a, L::FilterBand(m, k), 3, band);
        }
        // Edges use the requested n, not the clipped count. A four-way group with only two outputs
        // left therefore gives them 20–125 and 125–1250.
        const Edges edges = DefaultEdges(n, i);
        const DWORD lower[4] = {FloatBits(edges.lower), 0, SlopeCode(h) << 8, 0};
        const DWORD upper[4] = {FloatBits(edges.upper), 0, SlopeCode(l) << 8, 0};
        WriteWordsRecorded(a, L::XoverLowerBand(m), 4, lower);
        WriteWordsRecorded(a, L::XoverUpperBand(m), 4, upper);
        DestroyManagerList(MLK_XOVER_RESPONSE, m, 0);
        DestroyManagerList(MLK_OUTPUT_FILTER, m, 0);
        DestroyManagerList(MLK_OUTPUT_FILTER_B, m, 0);
        DestroyManagerList(MLK_XOVER, m, 0);
    }
}

void CDev0853::ApplyXoverCombination(const int sizes[8], const int A[8], const int B[8],
                                     const int C[8], const int D[8],
                                     const std::string templatePaths[8], CFileFailure* templateError)
{
    // Every group's writes go into one undo step, so a single undo brings back the whole
    // combination.
    DestroyManagerList(MLK_TOTAL_RESPONSE, 0, 0);
    CUndoHistory* history = BeginUndoStep(0, ET_XOVER_FIRST, 0, TRUE);
    const int outputs = GetOutputCount();
    // The loop steps past a whole group, or by 1 where the size is below 1. Sizes {2, x, 1, ...}
    // visit outputs 0 and 2, so entries inside a group are never read as heads.
    for (int b = 0; b < outputs; b += sizes[b] >= 1 ? sizes[b] : 1) {
        // The group is first written with default edges, and the template then overlays them. The
        // result of LoadXoverTemplate is ignored. A later failing group overwrites templateError.
        if (templatePaths && !templatePaths[b].empty()) {
            ApplyXoverGroup(b, sizes, A, B, C, D);
            // An unreadable template leaves the default edges just written.
            if (m_xoverTemplateReader)
                m_xoverTemplateReader(*this, b, templatePaths[b]);
            else
                LoadXoverTemplate(b, templatePaths[b], templateError);
        } else if (!IsXoverCombinationUnchanged(b, sizes)) {
            if (sizes[b] < 1)
                ResetXoverRecords(b);
            else
                ApplyXoverGroup(b, sizes, A, B, C, D);
        } else if (!AreXoverSlopesUnchanged(b, sizes, A, B, C, D)) {
            // Rewriting for changed slopes also puts the group's edges back to their defaults.
            ApplyXoverGroup(b, sizes, A, B, C, D);
        }
    }
    EndUndoStep(history);
    // Once the undo step is closed, the fader and delay editors are dropped and pending
    // memory-scope writes are sent.
    DestroyManagerList(MLK_OUTPUT_FADER, 0, 0);
    DestroyManagerList(MLK_DELAY, 0, 0);
    FlushAllPending(SCOPE_MEMORY);
}
