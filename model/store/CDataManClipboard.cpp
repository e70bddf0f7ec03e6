// The block clipboard archive: one processing block written for copy and drag, and the
// checks that decide whether such an archive may be pasted into a block.
#include "CDataMan.h"
#include "Layout0853.h"
#include "ParamRecordArchive.h"

#include <vector>

namespace {

constexpr int kTypeMatrix = 6;
constexpr int kXoverFirst = 21, kXoverLast = 30;
constexpr int kSingleFirst = 31, kSingleLast = 50;
constexpr int kXoverHead = 382, kXoverSecond = 454, kXoverBands = 390, kDelay = 638;

bool IsLinkKind(int kind)
{
    return kind == 1 || kind == 3;
}

bool IsFilterType(int type)
{
    return type == 8 || (type >= 18 && type <= 20);
}

bool IsDelayType(int type)
{
    return type == 10 || (type >= 31 && type <= 40);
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
    if (type >= kXoverFirst && type <= kXoverLast) {
        WriteGroupBlock(channel, type, ar);
        return;
    }
    ar << type;
    if (type >= 1 && type <= 20) {
        ar << CountBlockRecords(channel, type, 0);
        if (type == kTypeMatrix) {
            int inputs = 0, outputs = 0;
            GetUnitChannelCounts(&inputs, &outputs);
            ar << inputs << outputs;
        }
        std::vector<BlockRecordEntry> entries;
        CollectBlockRecords(channel, type, entries, 0);
        for (const BlockRecordEntry& entry : entries)
            WriteParamRecord(ar, entry.record);
    } else if (type >= kSingleFirst && type <= kSingleLast) {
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
        WriteParamRecord(ar, edit[kXoverHead + channel + i]);
    for (int i = 0; i < size; ++i)
        WriteParamRecord(ar, edit[kXoverSecond + channel + i]);
    for (int i = 0; i < size; ++i) {
        WriteBandRow(ar, edit + kXoverBands + 8 * (channel + i));
        WriteBandRow(ar, edit + kXoverBands + 8 * (channel + i) + 4);
    }
    for (int i = 0; i < size; ++i)
        WriteParamRecord(ar, edit[kDelay + channel + i]);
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

    if (type == 3 || type == 9) {
        if (count != targetCount)
            return FALSE;
        if (linkKind)
            return noConflict() && source == type;
        if (source != 3 && source != 9)
            return FALSE;
        if (source == 3 && type == 9) {
            // A leveler does not paste into an output compressor.
            ParamRecord triple[3];
            ReadParamRecords(ar, triple, 3);
            return ((triple[2].value >> 8) & 0xFF) != 1;
        }
        return TRUE;
    }
    if (type == 5 || type == 7) {
        if (count != targetCount)
            return FALSE;
        if (source == type)
            return noConflict();
        return source == (type == 5 ? 7 : 5) && !linkKind;
    }
    if (type == kTypeMatrix) {
        if (source != kTypeMatrix || count != targetCount)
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
    if (type >= kXoverFirst && type <= kXoverLast) {
        const int size = GetChannelLinkCount(channel, -1);
        if (count != size || source < kXoverFirst || source > kXoverLast)
            return FALSE;
        for (int i = 0; i < size; ++i) {
            const ParamRecord head = ReadParamRecord(ar);
            if ((head.value >> 16) != (MemoryRecord(-1, kXoverHead + channel + i).value >> 16))
                return FALSE;
        }
        return noConflict();
    }
    if (type >= 41 && type <= kSingleLast) {
        if (count == 1 && linkKind)
            PasteHasLinkConflict(channel, type, ar, kind);
        return FALSE;
    }
    if (type > kSingleLast)
        return FALSE;
    return source == type && noConflict();
}
