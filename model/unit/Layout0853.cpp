#include "Layout0853.h"

namespace {

constexpr int kModuleLineSelectDigital = 10; // the card whose slot word starts with line 1 selected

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
