// The block clipboard archive: one processing block written for copy and drag, and the
// checks that decide whether such an archive may be pasted into a block.
#include "CDataMan.h"
#include "Layout0853.h"
#include "ParamRecordArchive.h"

#include <vector>

namespace {

using L = Layout0853;

bool IsLinkKind(int kind)
{
    return kind == 1 || kind == 3;
}

bool IsXoverGroupType(int type)
{
    return type >= ET_XOVER_FIRST && type <= ET_XOVER_RANGE_LAST;
}

// Blocks of one record: the output delays and the types after them.
bool IsSingleRecordType(int type)
{
    return type >= ET_OUTPUT_DELAY_FIRST && type <= ET_GROUP_RANGE_LAST;
}

bool IsFilterType(int type)
{
    return type == ET_OUTPUT_FILTER || (type >= ET_XOVER_FILTER_FIRST && type <= ET_XOVER_FILTER_LAST);
}

bool IsDelayType(int type)
{
    return type == ET_DELAY || (type >= ET_OUTPUT_DELAY_FIRST && type <= ET_OUTPUT_DELAY_RANGE_LAST);
}

// One crossover band row: the four value words, then word 1, word 2, attribute and flag
// byte of the fourth record, and two bytes without meaning (written as zero).
void WriteBandRow(CArchive& ar, const ParamRecord* band)
{
    for (int k = 0; k < 4; ++k)
        ar << band[k].value;
    ar << band[3].word1 << band[3].word2 << band[3].attr << band[3].flags << static_cast<WORD>(0);
}

} // namespace

void CDataMan::GetUnitChannelCounts(int* inputs, int* outputs) const
{
    const DWORD config = m_system[Layout0853::kSysIoConfig].value;
    *inputs = static_cast<int>((config >> 24) & 0xF);
    *outputs = static_cast<int>((config >> 20) & 0xF);
}

void CDataMan::WriteBlock(int channel, int type, CArchive& ar)
{
    if (IsXoverGroupType(type)) {
        WriteGroupBlock(channel, type, ar);
        return;
    }
    ar << type;
    if (type >= ET_TRIM && type <= ET_XOVER_FILTER_LAST) {
        ar << CountBlockRecords(channel, type, 0);
        if (type == ET_MATRIX) {
            int inputs = 0, outputs = 0;
            GetUnitChannelCounts(&inputs, &outputs);
            ar << inputs << outputs;
        }
        std::vector<BlockRecordEntry> entries;
        CollectBlockRecords(channel, type, entries, 0);
        for (const BlockRecordEntry& entry : entries)
            WriteParamRecord(ar, entry.record);
    } else if (IsSingleRecordType(type)) {
        ParamRecord record;
        GetBlockRecord(channel, type, 0, &record, 0);
        ar << 1;
        WriteParamRecord(ar, record);
    }
}

void CDataMan::WriteGroupBlock(int channel, int type, CArchive& ar)
{
    // The combination's size: -1 for an output not combined, 0 for a member.
    const int size = GetChannelLinkCount(channel, 0);
    const ParamRecord* edit = Image(0);
    ar << type << size;
    for (int i = 0; i < size; ++i)
        WriteParamRecord(ar, edit[L::XoverHead(channel + i)]);
    for (int i = 0; i < size; ++i)
        WriteParamRecord(ar, edit[L::XoverSecond(channel + i)]);
    for (int i = 0; i < size; ++i) {
        WriteBandRow(ar, edit + L::XoverLowerBand(channel + i));
        WriteBandRow(ar, edit + L::XoverUpperBand(channel + i));
    }
    for (int i = 0; i < size; ++i)
        WriteParamRecord(ar, edit[L::Delay(channel + i)]);
}

BOOL CDataMan::PasteHasLinkConflict(int channel, int type, CArchive& ar, int kind)
{
    const ParamRecord source = ReadParamRecord(ar);
    ParamRecord target;
    GetBlockRecord(channel, type, 0, &target, -1);
    if (target.LinkGroup() != 0)
        return source.LinkGroup() != 0 ? TRUE : FALSE;
    return kind == 1 && source.ProtectLevel() != 0 ? TRUE : FALSE;
}

BOOL CDataMan::CanPasteBlock(int channel, int type, CArchive& ar, int kind)
{
    int source = 0, count = 0;
    ar >> source >> count;
    const int targetCount = CountBlockRecords(channel, type, 0);
    const bool linkKind = IsLinkKind(kind);
    // The conflict test reads the next record of the archive: only with the link kinds.
    auto noConflict = [&] { return !linkKind || !PasteHasLinkConflict(channel, type, ar, kind); };

    if (type == ET_INPUT_COMP || type == ET_OUTPUT_COMP) {
        if (count != targetCount)
            return FALSE;
        if (linkKind)
            return noConflict() && source == type;
        if (source != ET_INPUT_COMP && source != ET_OUTPUT_COMP)
            return FALSE;
        if (source == ET_INPUT_COMP && type == ET_OUTPUT_COMP) {
            // A leveler does not paste into an output compressor.
            ParamRecord triple[3];
            ReadParamRecords(ar, triple, 3);
            return ((triple[2].value >> 8) & 0xFF) != 1;
        }
        return TRUE;
    }
    if (type == ET_INPUT_FADER || type == ET_OUTPUT_FADER) {
        if (count != targetCount)
            return FALSE;
        if (source == type)
            return noConflict();
        return source == (type == ET_INPUT_FADER ? ET_OUTPUT_FADER : ET_INPUT_FADER) && !linkKind;
    }
    if (type == ET_MATRIX) {
        if (source != ET_MATRIX || count != targetCount)
            return FALSE;
        int inputs = 0, outputs = 0, unitInputs = 0, unitOutputs = 0;
        ar >> inputs >> outputs;
        GetUnitChannelCounts(&unitInputs, &unitOutputs);
        return inputs == unitInputs && outputs == unitOutputs;
    }
    if (IsFilterType(type)) {
        if (count > targetCount)
            return FALSE;
        if (linkKind)
            return noConflict() && source == type;
        return IsFilterType(source);
    }
    if (IsDelayType(type))
        return count == 1 && noConflict() && IsDelayType(source);
    if (IsXoverGroupType(type)) {
        const int size = GetChannelLinkCount(channel, -1);
        if (count != size || !IsXoverGroupType(source))
            return FALSE;
        for (int i = 0; i < size; ++i) {
            const ParamRecord head = ReadParamRecord(ar);
            if ((head.value >> 16) != (MemoryRecord(-1, L::XoverHead(channel + i)).value >> 16))
                return FALSE;
        }
        return noConflict();
    }
    if (IsSingleRecordType(type)) { // past the delays: nothing of that kind pastes
        if (count == 1 && linkKind)
            PasteHasLinkConflict(channel, type, ar, kind);
        return FALSE;
    }
    if (type > ET_GROUP_RANGE_LAST)
        return FALSE;
    return source == type && noConflict();
}
