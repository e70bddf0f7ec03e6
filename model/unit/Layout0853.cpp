#include "Layout0853.h"

namespace {

void Add(std::vector<Layout0853::Entry>& out, int index, int count, ElementType type,
         DWORD v0, DWORD v1 = 0, DWORD v2 = 0, DWORD v3 = 0)
{
    out.push_back({index, count, type, {v0, v1, v2, v3}});
}

DWORD GroupBit(int channel) { return DWORD{1} << (16 + channel); }

void AddInput(std::vector<Layout0853::Entry>& out, int i)
{
    using L = Layout0853;
    for (int line = 0; line < 5; ++line)
        Add(out, L::Trim(i, line), 1, ET_TRIM, 0);
    Add(out, L::Hpf(i), 2, ET_INPUT_EQ, 0x42700000, 0x00110007);           // 60 Hz
    Add(out, L::Peq(i, 0), 3, ET_INPUT_EQ, 0x441D8000, 0x00000050, 0x01000000); // 630 Hz
    Add(out, L::Peq(i, 1), 3, ET_INPUT_EQ, 0x449C4000, 0x00000050, 0x01000000); // 1250 Hz
    Add(out, L::InComp(i), 3, ET_INPUT_COMP, 9, 0x000A0000, 0);
    Add(out, L::Gate(i), 4, ET_GATE, 0xFFD80000, 0xFFEC0000, 0, 0);
    Add(out, L::GateMode(i), 2, ET_GATE, 0x00090007, 0);
    Add(out, L::GateDucker(i), 2, ET_GATE, 0xFFEC0000, 7);
    Add(out, L::InFaderLevel(i), 1, ET_INPUT_FADER, 0xFD440000); // -70.0 dB
    Add(out, L::InFaderWord(i), 1, ET_INPUT_FADER, 0x01440000);
    Add(out, L::InFaderGroup(i), 1, ET_INPUT_FADER, GroupBit(i));
    Add(out, L::InFaderTrim(i), 1, ET_INPUT_FADER, 0);
}

void AddOutput(std::vector<Layout0853::Entry>& out, int j)
{
    using L = Layout0853;
    const ElementType xover = ET_XOVER_FIRST + j;
    Add(out, L::OutFaderLevel(j), 1, ET_OUTPUT_FADER, 0);
    Add(out, L::OutFaderWord(j), 1, ET_OUTPUT_FADER, 0x01000000);
    Add(out, L::OutFaderGroup(j), 1, ET_OUTPUT_FADER, GroupBit(j));
    Add(out, L::OutFaderTrim(j), 1, ET_OUTPUT_FADER, 0);
    for (int k = 0; k < L::kFilterBands; ++k)
        Add(out, L::FilterBand(j, k), 3, ET_OUTPUT_FILTER, L::kFloat1000, 0, 0);
    Add(out, L::XoverHead(j), 1, xover, 0);
    Add(out, L::XoverSecond(j), 1, xover, 0);
    Add(out, L::XoverLowerBand(j), 4, xover, L::kFloat1000, 0, 0, 0);
    Add(out, L::XoverUpperBand(j), 4, xover, L::kFloat1000, 0, 0, 0);
    Add(out, L::OutComp(j), 3, ET_OUTPUT_COMP, 9, 0x000A0000, 0);
    Add(out, L::Delay(j), 1, ET_DELAY, 0);
}

} // namespace

std::vector<Layout0853::Entry> Layout0853::DefaultMemoryLayout(const int slotCodes[kInputSlots])
{
    std::vector<Entry> out;
    out.reserve(640);
    for (int i = 0; i < kMaxInputs; ++i)
        AddInput(out, i);
    for (int j = 0; j < kMaxOutputs; ++j)
        AddOutput(out, j);
    Add(out, kGateCommon, 1, ET_GATE, 0x0A0A0A0A);
    // Card words of the first three slots only; the rest of both sets stays as it is.
    for (int n = 0; n < 6; ++n) {
        Add(out, CardWord1(n), 1, ET_MODULE, kCardWordDefault);
        Add(out, CardWord2(n), 1, ET_MODULE, kCardWordDefault);
    }
    for (int s = 0; s < kInputSlots; ++s) {
        const bool lineSelect = slotCodes[s] == kModuleLineSelectDigital;
        Add(out, SlotLineWord(s), 1, ET_MODULE, lineSelect ? kSlotWordLine1 : kSlotWordMixAll);
    }
    Add(out, kEcho, 4, ET_ECHO, 0x456A6000, 0x00000F00, 0x1680FF9C, 0x1E000000);
    Add(out, kFbsControl, 1, ET_FBS, 0x0007000A);
    for (int n = 0; n < kFbsFilters; ++n)
        Add(out, FbsFilter(n), 4, ET_FBS_FILTERS, kFloat1000, 0, 0x420A7E71, 0);
    for (int r = 0; r < kMatrixRows; ++r)
        Add(out, MatrixRoute(r), 1, ET_MATRIX, r == kMicBusRow ? 0x00FF000A : 0x0100000A);
    Add(out, kSpare739, 1, ET_NONE, 0);
    for (int n = 0; n < 116; ++n)
        Add(out, kMatrixRest + n, 1, ET_MATRIX, 0);
    return out;
}

bool Layout0853::IsLaidOut(int index)
{
    struct Range { int first, last; };
    static constexpr Range kUntouched[] = {
        {156, 191}, {337, 349}, {630, 637}, {705, 710}, {717, 722}, {729, 738}};
    for (const Range& r : kUntouched)
        if (index >= r.first && index <= r.last)
            return false;
    return index >= 0 && index < 905;
}

Layout0853::RecordSpan Layout0853::SyncSpan(int index)
{
    // Records from..to look in first..last.
    struct Range { int from, to, first, last; };
    static constexpr Range kSpans[] = {
        {0, 59, 0, 59},       // input trims, every line of every input
        {60, 167, 24, 167},   // input HPF and PEQ runs
        {168, 191, 168, 191}, // compatibility copy of the input comp triples, no block
        {192, 239, 192, 239}, // gate runs (item 0)
        {240, 263, 240, 263}, // gate pairs (item 1)
        {264, 287, 264, 287}, // gate pairs, second set (item 2)
        {288, 288, 288, 288}, // gate record shared by all inputs (item 3)
        {289, 300, 289, 300}, // input fader levels
        {301, 312, 301, 312}, // input fader second words
        {313, 324, 313, 324}, // input fader-group masks
        {325, 336, 325, 336}, // input group trims
        {337, 349, 337, 349}, // compatibility copy of the matrix routing words, no block
        {350, 357, 350, 357}, // output fader levels
        {358, 365, 358, 365}, // output fader second words
        {366, 373, 366, 373}, // output fader-group masks
        {374, 381, 374, 381}, // output group trims
        {382, 389, 382, 389}, // crossover head words
        {390, 453, 390, 453}, // crossover lower and upper bands
        {454, 461, 454, 461}, // crossover second words
        {462, 605, 462, 605}, // output filter banks
        {606, 629, 606, 629}, // output compressors
        {630, 637, 630, 637}, // not laid out
        {638, 645, 638, 645}, // output delays
        {646, 649, 646, 649}, // echo
        {650, 650, 650, 650}, // feedback suppressor control word
        {651, 698, 651, 698}, // feedback suppressor filters
        {699, 722, 699, 722}, // module card words, both sets
        {723, 728, 723, 728}, // line-select slot words
        {729, 738, 729, 738}, // stereo-pair link words
        {739, 739, 739, 739},
        {740, 752, 740, 752}, // matrix routing words
        {753, 848, 753, 848}, // crosspoints of the inputs
        {849, 856, 849, 856}, // crosspoints of the mic bus row
        {857, 868, 857, 868}, // the rest of the matrix block
        {869, 904, 869, 904}, // input comp/leveler triples
    };
    for (const Range& r : kSpans)
        if (index >= r.from && index <= r.to)
            return {r.first, r.last};
    return {index, index};
}
