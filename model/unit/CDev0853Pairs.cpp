// Stereo pairs, fader groups, element link groups and the matrix routing queries.
#include "CDev0853.h"
#include "CDataManRegistry.h"
#include "CWndMan.h"
#include "UserMessages.h"

#include <bit>
#include <cstdio>

namespace {

using L = Layout0853;

// Links adjacent even/odd channels as stereo pairs, and keeps the fader groups, link groups and
// matrix routing in line with that. LinkPair and UnlinkPair open one undo step on the even channel
// and write the pair's link word, whose top byte kLinked sets to 1. They flush that word at once,
// because the helpers they call next read the link state back. CopyPairParams puts the even
// channel's settings on the odd one, the fader-group helpers merge or split masks, and the matrix
// helpers align routing bits and crosspoint levels. Group masks and route words hold one bit per
// channel, at bit 16 plus the channel number.
constexpr DWORD kLinked = 0x01000000;

DWORD Bit(int n) { return DWORD{1} << n; }
// Output element types are numbered above ET_INPUT_FADER; ChannelCount uses this test to pick the
// output or the input range.
bool IsOutputType(int type) { return type > ET_INPUT_FADER; }
int ChannelCount(int type) { return IsOutputType(type) ? L::kMaxOutputs : L::kMaxInputs; }

// Adds the group trim to the level (both in bits 16-31, tenths of a dB).
DWORD AddUpperHalves(DWORD level, DWORD trim)
{
    // Only the upper halves are added, modulo 16 bits, so a trim held as a two's-complement
    // negative lowers the level: upper halves 100 and 0xFFF6 give 90. The level's lower half is
    // kept and the trim's lower half is dropped.
    const DWORD sum = ((level >> 16) + (trim >> 16)) & 0xFFFF;
    return (sum << 16) | (level & 0xFFFF);
}

} // namespace

// ---- pairs

int CDev0853::GetPairPartner(int channel)
{
    // Pairs are even/odd neighbours, so XOR 1 maps 4 to 5 and 5 to 4; the range check uses the
    // input count whatever the element type, and -1 means no partner.
    return (channel >= 0 && channel < L::kMaxInputs) ? (channel ^ 1) : -1;
}

int CDev0853::GetPairLinkRecord(int channel, int type)
{
    // Returns 0 for a channel outside its side's range, and every caller here treats 0 as having
    // no link word.
    if (IsOutputType(type))
        return (channel >= 0 && channel < L::kMaxOutputs) ? L::OutputPairLink(channel) : 0;
    return (channel >= 0 && channel < L::kMaxInputs) ? L::InputPairLink(channel) : 0;
}

BOOL CDev0853::IsPairLinked(int channel, int type) const
{
    // Matrix, echo and FBS elements never count as paired, whatever record the lookup would give.
    if (type == ET_MATRIX || type == ET_ECHO || type == ET_FBS)
        return FALSE;
    const int record = GetPairLinkRecord(channel, type);
    // Linked only when the top byte of the link word is exactly 1, the value kLinked writes.
    return record != 0 && (MemValue(record) >> 24) == 1;
}

BOOL CDev0853::IsChannelUnlinked(int channel, int type) const
{
    const int record = GetPairLinkRecord(channel, type);
    // A missing record counts as unlinked, and any word of kLinked or above counts as linked.
    return record == 0 || MemValue(record) < kLinked;
}

BOOL CDev0853::CanLinkPair(int channel, int type) const
{
    const int record = GetPairLinkRecord(channel, type);
    // Refuses a channel out of range or a pair that is already linked.
    if (record == 0 || MemValue(record) >= kLinked)
        return FALSE;
    // Types numbered below ET_OUTPUT_FADER may link at once; outputs go on to the crossover test.
    if (type < ET_OUTPUT_FADER)
        return TRUE;
    // An output whose crossover borrows filter bands for its slopes cannot be paired.
    const int c = channel & ~1;
    // Both channels' crossover heads need a zero upper half; for example, a head of 0x00020000 on
    // channel 5 stops 4 and 5 from linking.
    return MemValue(L::XoverHead(c)) < 0x10000 && MemValue(L::XoverHead(c + 1)) < 0x10000;
}

BOOL CDev0853::IsLinkedCrosspoint(int input, int output) const
{
    // Only inputs 0-11 and outputs 0-7 are checked; anything else is not a linked crosspoint.
    if (input < 0 || input > 11 || output < 0 || output > 7)
        return FALSE;
    if (!IsPairLinked(input, ET_INPUT_FADER) || !IsPairLinked(output, ET_OUTPUT_FADER))
        return FALSE;
    // With both pairs linked, the crossed points are the linked ones: input 2 to output 5 or input
    // 3 to output 4 gives TRUE, while input 2 to output 4 gives FALSE.
    return (input & 1) != (output & 1);
}

void CDev0853::LinkPair(int channel, int type)
{
    const int record = GetPairLinkRecord(channel, type);
    if (record == 0)
        return;
    // All undo entries and recorded writes are filed under the even channel, whichever of the two
    // was passed.
    const int c = channel & ~1;
    CUndoHistory* history = BeginUndoStep(c, type, 0, TRUE);
    WriteRecorded(c, record, kLinked);
    // Flushed before the helpers run, because LinkMatrixPairs reads the link state back through
    // IsChannelUnlinked.
    Store().FlushPending();
    // Copying always runs from even to odd, so linking from channel 5 gives it channel 4's
    // settings.
    CopyPairParams(channel, type);
    MergePairFaderGroups(channel, type);
    LinkMatrixPairs(c);
    EndUndoStep(history);
    FlushAllPending(SCOPE_MEMORY);
    NotifyViews(UM_GROUPCHANGED, 0, 0);
}

void CDev0853::UnlinkPair(int channel, int type)
{
    const int record = GetPairLinkRecord(channel, type);
    if (record == 0)
        return;
    const int c = channel & ~1;
    CUndoHistory* history = BeginUndoStep(c, type, 0, TRUE);
    WriteRecorded(c, record, 0);
    // Flushed first so that UnlinkMatrixPairs sees this pair as unlinked; the parameters copied at
    // link time stay on the odd channel.
    Store().FlushPending();
    // Fader groups split only when the pair forms a group of exactly two.
    SplitPairFaderGroups(channel, type);
    UnlinkMatrixPairs(c);
    EndUndoStep(history);
    FlushAllPending(SCOPE_MEMORY);
    NotifyViews(UM_GROUPCHANGED, 0, 0);
}

// Linked rows and columns carry the same routing: the even row's choice for the even output
// goes to all four crosspoints of the two pairs.
void CDev0853::LinkMatrixPairs(int channel)
{
    // Walks every even input 0-10 against every even output 0-6, so every linked input pair meets
    // every linked output pair, not only the new one; the argument only names the undo channel.
    for (int i = 0; i <= 10; i += 2) {
        if (IsChannelUnlinked(i, ET_INPUT_FADER))
            continue;
        const int q = i + 1;
        DWORD rowI = MemValue(L::MatrixRoute(i));
        DWORD rowQ = MemValue(L::MatrixRoute(q));
        bool touched = false;
        for (int j = 0; j <= 6; j += 2) {
            if (IsChannelUnlinked(j, ET_OUTPUT_FADER))
                continue;
            touched = true;
            const bool routed = (rowI & Bit(16 + j)) != 0;
            const DWORD both = Bit(16 + j) | Bit(17 + j);
            // If the even row routes to the even output, both rows get both outputs; otherwise the
            // even row drops the odd output and the odd row drops both. Example: rows 2 and 3 with
            // outputs 4 and 5, and bit 20 set in row 2, give bits 20 and 21 in both rows.
            rowI = routed ? (rowI | both) : (rowI & ~Bit(17 + j));
            rowQ = routed ? (rowQ | both) : (rowQ & ~both);
            // The level at the even row and even output is copied to the other three crosspoints
            // of the block.
            const DWORD level = MemValue(L::Crosspoint(i, j));
            WriteRecorded(channel, L::Crosspoint(i, j + 1), level);
            WriteRecorded(channel, L::Crosspoint(q, j), level);
            WriteRecorded(channel, L::Crosspoint(q, j + 1), level);
        }
        // Route words are written only when at least one linked output pair met this row pair.
        if (touched) {
            WriteRecorded(channel, L::MatrixRoute(i), rowI);
            WriteRecorded(channel, L::MatrixRoute(q), rowQ);
        }
    }
}

// Where only one side of a crosspoint pair is still linked, each row keeps its own output.
void CDev0853::UnlinkMatrixPairs(int channel)
{
    // Scans every row and output, so every crossing where one side is linked and the other is not
    // gets brought into line.
    for (int r = 0; r < L::kMaxInputs; ++r) {
        const bool inputLinked = !IsChannelUnlinked(r, ET_INPUT_FADER);
        for (int j = 0; j < L::kMaxOutputs; ++j) {
            const bool outputLinked = !IsChannelUnlinked(j, ET_OUTPUT_FADER);
            const DWORD row = MemValue(L::MatrixRoute(r));
            // Acts only where exactly one of row and output is linked, both have the same parity,
            // and the row routes to that output. Example: inputs 0/1 linked, outputs 2/3 just
            // unlinked, row 0 routing to 2 loses its route to 3.
            if (inputLinked == outputLinked || (r & 1) != (j & 1) || !(row & Bit(16 + j)))
                continue;
            // j's partner output is j-1 for odd j and j+1 for even j; the write is skipped when
            // that bit was already clear.
            const DWORD cleared = row & ~Bit(16 + ((j & 1) ? j - 1 : j + 1));
            if (cleared != row)
                WriteRecorded(channel, L::MatrixRoute(r), cleared);
        }
    }
}

void CDev0853::CopyWordsRecorded(int channel, int dst, int src, int count)
{
    // The buffer holds four words, so count must be 1 to 4; the largest count passed here is 4,
    // for the gate.
    DWORD values[4] = {0, 0, 0, 0};
    for (int n = 0; n < count; ++n)
        values[n] = MemValue(src + n);
    // The whole run goes out as one recorded write under channel's undo entry.
    WriteWordsRecorded(channel, dst, count, values);
}

void CDev0853::CopyPairParams(int channel, int type)
{
    const int c = channel & ~1;
    const int p = c + 1;
    if (IsOutputType(type)) {
        // No odd member on this side means there is nothing to copy.
        if (p >= L::kMaxOutputs)
            return;
        CopyWordsRecorded(c, L::OutFaderLevel(p), L::OutFaderLevel(c), 1);
        CopyWordsRecorded(c, L::OutFaderWord(p), L::OutFaderWord(c), 1);
        CopyWordsRecorded(c, L::OutFaderTrim(p), L::OutFaderTrim(c), 1);
        // Each filter band is three words, copied band by band.
        for (int k = 0; k < L::kFilterBands; ++k)
            CopyWordsRecorded(c, L::FilterBand(p, k), L::FilterBand(c, k), 3);
        CopyWordsRecorded(c, L::OutComp(p), L::OutComp(c), 3);
        CopyWordsRecorded(c, L::Delay(p), L::Delay(c), 1);
        // After the values, the odd channel's blocks take the even channel's protection levels.
        for (int t : {ET_OUTPUT_FADER, ET_OUTPUT_FILTER, ET_OUTPUT_COMP, ET_DELAY})
            CopyBlockLevelRecorded(c, p, t);
        return;
    }
    if (p >= L::kMaxInputs)
        return;
    CopyWordsRecorded(c, L::CardWord1(p), L::CardWord1(c), 1);
    CopyWordsRecorded(c, L::CardWord2(p), L::CardWord2(c), 1);
    for (int line = 0; line < 5; ++line)
        CopyWordsRecorded(c, L::Trim(p, line), L::Trim(c, line), 1);
    CopyWordsRecorded(c, L::Hpf(p), L::Hpf(c), 2);
    CopyWordsRecorded(c, L::Peq(p, 0), L::Peq(c, 0), 3);
    CopyWordsRecorded(c, L::Peq(p, 1), L::Peq(c, 1), 3);
    CopyWordsRecorded(c, L::InComp(p), L::InComp(c), 3);
    CopyWordsRecorded(c, L::Gate(p), L::Gate(c), 4);
    CopyWordsRecorded(c, L::GateMode(p), L::GateMode(c), 2);
    CopyWordsRecorded(c, L::GateDucker(p), L::GateDucker(c), 2);
    CopyWordsRecorded(c, L::InFaderLevel(p), L::InFaderLevel(c), 1);
    CopyWordsRecorded(c, L::InFaderWord(p), L::InFaderWord(c), 1);
    CopyWordsRecorded(c, L::InFaderTrim(p), L::InFaderTrim(c), 1);
    // Covers every type numbered from ET_TRIM through ET_INPUT_FADER.
    for (int t = ET_TRIM; t <= ET_INPUT_FADER; ++t)
        CopyBlockLevelRecorded(c, p, t);
}

// Gives the partner's block the protection level of the even channel's block; every record
// the store's block-mode writer touches is saved first, so undo restores the old levels.
void CDev0853::CopyBlockLevelRecorded(int c, int p, int type)
{
    const int source = Store().GetBlockRecordIndex(c, type, 0, -1);
    const int target = Store().GetBlockRecordIndex(p, type, 0, -1);
    // Both blocks must exist; if either lookup fails, the levels stay as they are.
    if (source < 0 || target < 0)
        return;
    // The level comes from the even channel's first record only.
    const int level = MemRec(source).ProtectLevel();
    const int count = Store().CountBlockRecords(p, type, -1);
    for (int item = 0; item < count; ++item) {
        // Item 0 reuses the index already found; the other items are looked up, and missing ones
        // are skipped.
        const int record = item == 0 ? target : Store().GetBlockRecordIndex(p, type, item, -1);
        if (record >= 0)
            RecordWhole(c, record);
    }
    Store().SetBlockMode(p, type, level, target);
}

// ---- fader groups

int CDev0853::GroupMaskRecord(int n, int type) const
{
    return IsOutputType(type) ? L::OutFaderGroup(n) : L::InFaderGroup(n);
}

int CDev0853::GroupLevelRecord(int n, int type) const
{
    return IsOutputType(type) ? L::OutFaderLevel(n) : L::InFaderLevel(n);
}

int CDev0853::GroupTrimRecord(int n, int type) const
{
    return IsOutputType(type) ? L::OutFaderTrim(n) : L::InFaderTrim(n);
}

DWORD CDev0853::GroupMask(int channel, int type) const
{
    // Inputs use group bits 16-27 and outputs bits 16-23; other bits of the word are masked off
    // here and left alone by the writers below.
    const DWORD bits = type == ET_INPUT_FADER ? 0x0FFF0000u : 0x00FF0000u;
    return MemValue(GroupMaskRecord(channel, type)) & bits;
}

int CDev0853::GetFaderGroupCount(int channel, int type) const
{
    if (type != ET_INPUT_FADER && type != ET_OUTPUT_FADER)
        return 0;
    if (channel < 0 || channel >= ChannelCount(type))
        return 0;
    // The group size is the number of set group bits; it is 0 for other types or for channels out
    // of range.
    return std::popcount(GroupMask(channel, type));
}

BOOL CDev0853::IsInFaderGroup(int channel, int other, int type) const
{
    if (type != ET_INPUT_FADER && type != ET_OUTPUT_FADER)
        return FALSE;
    const int n = ChannelCount(type);
    if (other == channel || channel < 0 || channel >= n || other < 0 || other >= n)
        return FALSE;
    // Reads other's bit in channel's mask; a channel is never reported as grouped with itself.
    return (MemValue(GroupMaskRecord(channel, type)) & Bit(16 + other)) != 0;
}

// A channel that leaves its group keeps what it sounded like: level plus group trim.
void CDev0853::FoldGroupTrim(int channel, int type)
{
    const int level = GroupLevelRecord(channel, type);
    const int trim = GroupTrimRecord(channel, type);
    // Example: a level with upper half 120 and a trim with upper half 30 leave 150 and 0 in the
    // upper halves; both lower halves stay.
    WriteFlushed(level, AddUpperHalves(MemValue(level), MemValue(trim)));
    WriteFlushed(trim, MemValue(trim) & 0xFFFF);
}

void CDev0853::MergePairFaderGroups(int channel, int type)
{
    const int faderType = IsOutputType(type) ? ET_OUTPUT_FADER : ET_INPUT_FADER;
    const int count = ChannelCount(faderType);
    const int c = channel & ~1;
    const int p = c + 1;
    // If the even channel has no partner on this side, there is nothing to merge.
    if (p >= count)
        return;
    const int maskC = GroupMaskRecord(c, faderType);
    // Already in the same group, so the masks stay as they are.
    if (MemValue(maskC) & Bit(16 + p))
        return;
    // The partner leaves its old group first.
    for (int n = 0; n < count; ++n) {
        if (n == c || n == p)
            continue;
        const int mask = GroupMaskRecord(n, faderType);
        if (!(MemValue(mask) & Bit(16 + p)))
            continue;
        WriteFlushed(mask, MemValue(mask) & ~Bit(16 + p));
        // Any group left with one member folds that member's trim into its level.
        if (GetFaderGroupCount(n, faderType) <= 1)
            FoldGroupTrim(n, faderType);
    }
    // The new group is the even channel's current group plus the odd channel; the odd channel's
    // old members are not carried over. Example: masks with bits 2,6 on channel 2 and 3,7 on
    // channel 3 give bits 2,3,6, and channel 7 lost bit 3 above.
    const DWORD merged = GroupMask(c, faderType) | Bit(16 + p);
    const DWORD newC = (MemValue(maskC) & ~0x0FFF0000u) | merged;
    // The two pair channels change as recorded writes; the other members below use WriteFlushed.
    WriteRecorded(c, maskC, newC);
    const int maskP = GroupMaskRecord(p, faderType);
    WriteRecorded(c, maskP, (MemValue(maskP) & ~0x0FFF0000u) | merged);
    for (int n = 0; n < count; ++n) {
        if (n == c || n == p || !(merged & Bit(16 + n)))
            continue;
        const int mask = GroupMaskRecord(n, faderType);
        WriteFlushed(mask, (MemValue(mask) & ~0x0FFF0000u) | merged);
    }
}

void CDev0853::SplitPairFaderGroups(int channel, int type)
{
    const int faderType = IsOutputType(type) ? ET_OUTPUT_FADER : ET_INPUT_FADER;
    const int c = channel & ~1;
    const int p = c + 1;
    if (p >= ChannelCount(faderType))
        return;
    // A larger group stays whole.
    if (GetFaderGroupCount(c, faderType) != 2)
        return;
    const int maskC = GroupMaskRecord(c, faderType);
    const int maskP = GroupMaskRecord(p, faderType);
    // Each channel drops the other's bit, and then both fold their trims.
    WriteFlushed(maskC, MemValue(maskC) & ~Bit(16 + p));
    WriteFlushed(maskP, MemValue(maskP) & ~Bit(16 + c));
    FoldGroupTrim(c, faderType);
    FoldGroupTrim(p, faderType);
}

// ---- element link groups

int CDev0853::GetElementGroup(int index, int type, int memory) const
{
    ParamRecord record;
    // No block record in that memory gives group 0, which GetElementGroupText shows as no group.
    if (Store().GetBlockRecord(index, type, 0, &record, memory) < 0)
        return 0;
    return record.LinkGroup();
}

int CDev0853::GetFreeGroupNumber() const
{
    return Store().GetFreeGroup();
}

int CDev0853::GetGroupLinkFlag(int group, int memory) const
{
    // The registry's link state is used when a registry exists; otherwise the store answers.
    if (CDataManRegistry* registry = Store().GetRegistry())
        return registry->GetGroupLinkState(group, memory);
    return Store().IsGroupLinked(group, memory);
}

void CDev0853::SetElementGroup(int index, int type, int group, BOOL linked)
{
    CWndManList& list = GetManagerList(index, type);
    // Without a window manager for the element, nothing changes and no views are notified.
    if (list.empty())
        return;
    list.front()->SetElementGroup(index, type, group, linked);
    NotifyViews(UM_LINKCHANGED, index, 0);
}

std::string CDev0853::GetElementGroupText(int index, int type, int memory) const
{
    const int group = GetElementGroup(index, type, memory);
    if (group == 0)
        return "";
    char text[16];
    // Group 3 with link flag 0 reads "3(S)"; any other flag reads "3(K)".
    std::snprintf(text, sizeof text, "%d(%c)", group, GetGroupLinkFlag(group, memory) == 0 ? 'S' : 'K');
    return text;
}

// ---- matrix queries

int CDev0853::MatrixPoint(int row, int output, int memory) const
{
    // Rows outside the matrix and negative outputs read as unrouted.
    if (row < 0 || row >= L::kMatrixRows || output < 0)
        return 0;
    const DWORD word = MemValue(L::MatrixRoute(row), memory);
    // Ordinary outputs are single bits from bit 16 up in the row's route word.
    if (output < L::kMicBusColumn)
        return (word >> (16 + output)) & 1;
    // The mic bus column returns the whole top byte, not one bit, and the mic bus row has no entry
    // in its own column.
    if (output == L::kMicBusColumn && row != L::kMicBusRow)
        return static_cast<int>(word >> 24);
    return 0;
}

BOOL CDev0853::HasSeveralInputs(int output, int memory)
{
    // Starts with the mic bus row and then adds each input row; each comparison adds 0 or 1.
    int feeding = MatrixPoint(L::kMicBusRow, output, memory) != 0;
    for (int i = 0; i < GetInputCount(); ++i)
        feeding += MatrixPoint(i, output, memory) != 0;
    return feeding >= 2;
}

int CDev0853::GetMatrixColumn(int output, int memory)
{
    int column = 0;
    for (int i = 0; i < GetInputCount(); ++i)
        if (MatrixPoint(i, output, memory))
            column |= 1 << i;
    // Bit i is set for each input row routed to the output, so rows 0 and 3 give 9; -1 when there
    // are none.
    return column ? column : -1;
}

int CDev0853::GetSpecialRowInputs(int output, int memory)
{
    // -1 unless the mic bus row feeds this output.
    if (!MatrixPoint(L::kMicBusRow, output, memory))
        return -1;
    // The routing words of inputs the unit lacks still feed the mic bus by default; they are no source.
    int inputs = 0;
    // Collects, as a bit mask, the inputs whose route word has a top byte of 1; -1 if there are
    // none.
    for (int i = 0; i < GetInputCount(); ++i)
        if ((MemValue(L::MatrixRoute(i), memory) >> 24) == 1)
            inputs |= 1 << i;
    return inputs ? inputs : -1;
}
