/*
 * Reads and writes each fader channel's level, on switch, group word and group trim in the data
 * store. Configure caches the four record numbers of every channel in m_channels and the side's
 * channel count, then rebuilds the group tables and response nodes, so it must run before any
 * other call. Setters clamp the value, save an undo step, write and flush the word, copy it to a
 * stereo partner, pass it to group members and then notify the views. Level and trim are the high
 * half of their word and the on switch its top byte. ReplayChanges re-applies saved entries, and
 * the print methods write a value table or a group grid depending on the writer's print variant.
 */
#include "CGainMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CArchive.h"
#include "CDataMan.h"
#include "CDev0853.h"
#include "CPageWriter.h"
#include "ParamRecordArchive.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGainMan, CWndMan)

namespace {

// Holds a reference to the manager, so it must not outlive it; GetFaderBlockInfo keeps the only
// instance in the manager's own unique_ptr.
class CFaderInfoPart final : public IFaderBlockInfo
{
public:
    explicit CFaderInfoPart(const CGainMan& manager) : m_manager(manager) {}
    // Fills text with FormatLevel, which is empty for a channel outside the channel count, and
    // always returns 0.
    int GetLevelText(int channel, int memory, std::string* text) override
    {
        *text = m_manager.FormatLevel(channel, memory);
        return 0;
    }

private:
    const CGainMan& m_manager;
};

} // namespace

CGainMan::CGainMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CGainTabView");
}

// A non-zero mode selects the input side. The count is clamped to 0..12 inputs or 0..8 outputs.
void CGainMan::Configure(int mode, int memory)
{
    m_inputSide = mode != 0;
    m_memory = memory;
    const CDataMan& store = *GetDataMan();
    m_channelCount = std::clamp(m_inputSide ? ::GetInputCount(store) : ::GetOutputCount(store), 0,
                                m_inputSide ? 12 : 8);
    const int type = GetElementType();
    // All twelve slots are reset, not just the counted ones; a slot without block records keeps
    // every record at -1 and absent at 1.
    for (int c = 0; c < kMaxChannels; ++c) {
        FaderChannel& channel = m_channels[c];
        channel = FaderChannel{};
        if (store.CountBlockRecords(c, type, memory) <= 0)
            continue;
        // The store's layout names each item's record; it agrees with r0 + k n of a full unit.
        for (int item = 0; item < 4; ++item)
            channel.records[item] = store.GetBlockRecordIndex(c, type, item, memory);
        // A channel counts as absent when any of its four records is missing, even if its level
        // record exists.
        channel.absent = std::count(channel.records, channel.records + 4, -1) > 0 ? 1 : 0;
    }
    // The group tables are read from the freshly looked-up group records, so they must follow the
    // loop.
    RefreshGroupTables();
    BuildNodes();
}

void CGainMan::BuildNodes()
{
    m_nodes.Clear();
    for (int c = 0; c < m_channelCount; ++c) {
        CLevelNode* node = m_nodes.Add(this, c, CLevelNode::KindFader);
        // A negative memory falls back to the configured one. The value is in dB from tenths:
        // level -120 with trim 20 gives -10.0.
        node->AddElement(GetLevelRecord(c), GetDataMan(), m_memory, [this, c](int memory) {
            const int m = memory < 0 ? m_memory : memory;
            return CLevelNode::Value{(GetLevel(c, m) + GetGroupTrim(c, m)) * 0.1, GetPolarity(c, m)};
        });
    }
}

// Created on first call; later calls return the same pointer.
IFaderBlockInfo* CGainMan::GetFaderBlockInfo()
{
    if (!m_faderInfo)
        m_faderInfo = std::make_unique<CFaderInfoPart>(*this);
    return m_faderInfo.get();
}

CCurveSet* CGainMan::GetCurveSet(int channel) const
{
    return m_nodes.Get(channel);
}

void CGainMan::RefreshNodes()
{
    m_nodes.RefreshAll();
}

int CGainMan::GetPolarity(int channel, int memory) const
{
    const int record = GetLevelRecord(channel);
    // Without a level record the polarity reads as 0.
    return record < 0 ? 0 : SignedByteAt(GetDataMan()->MemoryRecord(memory, record).value, 8);
}

int CGainMan::Record(int channel, int item) const
{
    // Only channel is range-checked; item must be 0..3.
    return channel >= 0 && channel < kMaxChannels ? m_channels[channel].records[item] : -1;
}

DWORD CGainMan::Word(int record) const
{
    // A missing record reads as 0, so an absent group word has no members; memory -1 is the same
    // memory the Of helpers read.
    return record >= 0 ? GetDataMan()->MemoryRecord(-1, record).value : 0;
}

bool CGainMan::IsChannelPresent(int channel) const
{
    return channel >= 0 && channel < kMaxChannels && m_channels[channel].absent == 0;
}

bool CGainMan::IsPairLinked(int channel) const
{
    // Both the channel and its partner (channel ^ 1) must lie within the channel count before the
    // link word is consulted.
    return IsChannel(channel) && IsChannel(GetPartner(channel)) && IsLinkWordSet(*GetDataMan(), Layout0853::PairLink(m_inputSide, channel));
}

BOOL CGainMan::CanEditChannel(int channel) const
{
    CDeviceMan* unit = GetUnit();
    // FALSE without a unit or without a level record.
    return unit && GetLevelRecord(channel) >= 0 ? unit->CanEditParameter(GetLevelRecord(channel)) : FALSE;
}

BOOL CGainMan::CanChangeGroups() const
{
    CDeviceMan* unit = GetUnit();
    return unit ? unit->CanChangeLinkAndGroups() : FALSE;
}

bool CGainMan::IsInGroupOf(int channel, int other) const
{
    // Tests other's bit in channel's group word; a missing group record reads 0 and gives false.
    return other >= 0 && other < kMaxChannels && (Word(GetGroupRecord(channel)) & MemberBit(other)) != 0;
}

int CGainMan::IsProtected(int channel) const
{
    const int record = GetLevelRecord(channel);
    return record < 0 ? 0 : GetDataMan()->MemoryRecord(-1, record).ProtectLevel();
}

void CGainMan::ToggleGroupWithCurrent(int target1)
{
    const int channel = GetCurrentChannel();
    const int record = GetLevelRecord(channel);
    const int type = record < 0 ? GetElementType() : GetDataMan()->MemoryRecord(-1, record).ElementType();
    // target1 is 1-based and is passed on 0-based; the type comes from the level record when there
    // is one.
    ToggleGroup(channel, type, target1 - 1);
}

std::vector<int> CGainMan::GetGroupTargets() const
{
    std::vector<int> targets;
    // Always 1..12 or 1..8, whatever the configured channel count.
    for (int k = 1; k <= (m_inputSide ? 12 : 8); ++k)
        targets.push_back(k);
    return targets;
}

int CGainMan::FindChannelByRecord(int record) const
{
    for (int c = 0; c < kMaxChannels; ++c)
        if (record >= 0 && m_channels[c].records[0] == record)
            return c;
    // An unknown record also gives 0, the same as channel 0.
    return 0;
}

int CGainMan::GetGroupTrim(int channel, int memory) const
{
    const int record = GetTrimRecord(channel);
    return record < 0 ? 0 : HighHalf(GetDataMan()->MemoryRecord(memory, record).value);
}

int CGainMan::GetLevel(int channel, int memory) const
{
    const int record = GetLevelRecord(channel);
    return record < 0 ? 0 : HighHalf(GetDataMan()->MemoryRecord(memory, record).value);
}

int CGainMan::GetOnOff(int channel, int memory) const
{
    // Falls back to the level record's top byte when there is no separate on record.
    const int record = GetOnRecord(channel) >= 0 ? GetOnRecord(channel) : GetLevelRecord(channel);
    return record < 0 ? 0 : TopByte(GetDataMan()->MemoryRecord(memory, record).value);
}

int CGainMan::LevelOf(int channel) const
{
    return GetLevel(channel, -1);
}

int CGainMan::TrimOf(int channel) const
{
    return GetGroupTrim(channel, -1);
}

void CGainMan::WriteWord(int record, DWORD value, bool flush)
{
    // Missing records are skipped silently. Without flush the write waits in the store's pending
    // queue.
    if (record < 0)
        return;
    GetDataMan()->SetParam(record, value, PRF_SEND, FALSE);
    if (flush)
        GetDataMan()->FlushPending();
}

void CGainMan::WriteLevelWord(int record, int value, bool flush)
{
    // Only the high half is replaced; the low half of the current word is kept.
    WriteWord(record, WithHighHalf(Word(record), value), flush);
}

void CGainMan::WriteTopByte(int record, int value, bool flush)
{
    WriteWord(record, WithByteAt(Word(record), 24, value), flush);
}

void CGainMan::SetLevel(int channel, int value, int)
{
    if (!IsChannel(channel) || GetLevelRecord(channel) < 0)
        return;
    // Out-of-range values are clamped, e.g. 250 becomes 100; an unchanged value returns before any
    // undo step or notification.
    value = std::clamp(value, kMinLevel, kMaxLevel);
    if (value == LevelOf(channel))
        return;
    const int record = GetLevelRecord(channel);
    // The undo entry must be taken before the write so it holds the old word.
    RecordUndo(channel, GetDataMan()->MemoryRecord(-1, record).ElementType(), record, kUndoLevel, 0);
    WriteLevelWord(record, value, true);
    CopyToPartner(channel, FALSE);
    PropagateToGroup(channel);
    SendToViews(UM_LEVELCHANGED, static_cast<std::uintptr_t>(channel), 0);
}

void CGainMan::SetGroupTrim(int channel, int value, int)
{
    if (!IsChannel(channel) || GetTrimRecord(channel) < 0)
        return;
    // Trim is not passed to the group, since each member keeps its own trim.
    value = std::clamp(value, kMinTrim, kMaxTrim);
    if (value == TrimOf(channel))
        return;
    const int type = GetDataMan()->MemoryRecord(-1, GetLevelRecord(channel)).ElementType();
    RecordUndo(channel, type, GetTrimRecord(channel), kUndoTrim, 0);
    WriteLevelWord(GetTrimRecord(channel), value, true);
    CopyToPartner(channel, FALSE);
    SendToViews(UM_VALUESCHANGED, static_cast<std::uintptr_t>(channel), 0);
}

int CGainMan::SetOnOff(int channel, int on)
{
    // Returns on unchanged in every case, including when nothing is written.
    if (!IsChannel(channel) || GetOnRecord(channel) < 0 || on == GetOnOff(channel, -1))
        return on;
    const int type = GetDataMan()->MemoryRecord(-1, GetLevelRecord(channel)).ElementType();
    RecordUndo(channel, type, GetOnRecord(channel), kUndoOnOff, 0);
    WriteTopByte(GetOnRecord(channel), on, true);
    CopyToPartner(channel, FALSE);
    PropagateToGroup(channel);
    SendToViews(UM_ONOFFCHANGED, static_cast<std::uintptr_t>(channel), 0);
    return on;
}

BOOL CGainMan::ResetElement(int index, int type)
{
    if (!IsChannel(index))
        return FALSE;
    CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
    RecordChange(history, GetLevelRecord(index), kUndoLevel);
    RecordChange(history, GetOnRecord(index), kUndoOnOff);
    // High half is the minimum level for an input fader and 0 otherwise; the low half is the type.
    // For type 5 on the input side this gives 0xFD440005.
    const DWORD level = (static_cast<DWORD>((type == ET_INPUT_FADER ? kMinLevel : 0) & 0xFFFF) << 16) | static_cast<DWORD>(type & 0xFFFF);
    WriteWord(GetLevelRecord(index), level, true);
    // The on word takes the top byte 1 and the level word's lower 24 bits; trim and group words
    // are not reset.
    WriteWord(GetOnRecord(index), 0x01000000u | (level & 0x00FFFFFFu), true);
    RefreshGroupTables();
    CopyToPartner(index, FALSE);
    EndUndoStep(history);
    return TRUE;
}

BOOL CGainMan::PasteElement(int index, int type, CArchive& ar, int)
{
    if (!IsChannel(index))
        return FALSE;
    int sourceType = 0, count = 0;
    // The archive holds the source type and record count, then the records; only the first two
    // (level, then on) are read.
    ar >> sourceType >> count;
    CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
    for (int item = 0; item < 2 && item < count; ++item) {
        const int target = GetDataMan()->GetBlockRecordIndex(index, type, item, 0);
        // Each record is read even when its target is missing, so the archive position stays in
        // step.
        const ParamRecord rec = ReadParamRecord(ar);
        if (target < 0)
            continue;
        RecordChange(history, target, item == 0 ? kUndoLevel : kUndoOnOff);
        WriteWord(target, rec.value, true);
    }
    PropagateToGroup(index);
    CopyToPartner(index, FALSE);
    EndUndoStep(history);
    return TRUE;
}

BOOL CGainMan::CreateTabPages(ITabBar* host)
{
    if (!CWndMan::CreateTabPages(host))
        return FALSE;
    // Adds the group-trim page after the base class pages.
    AddFurtherTabPages(*this, host, {{"CFaderGrpTabView", "GrTrim"}});
    return TRUE;
}

BOOL CGainMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    // Every entry is applied to the current channel; type follows each entry's record and the last
    // one is reported at the end.
    const int channel = GetCurrentChannel();
    int type = GetElementType();
    bool groupsChanged = false;
    for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
        type = GetDataMan()->MemoryRecord(-1, entry.record).ElementType();
        const DWORD value = entry.head.value;
        UndoGateClosed gate;
        switch (entry.code) {
        case kUndoWord:
            // Raw words are written without a flush; the flush and group refresh happen once after
            // the loop.
            WriteWord(entry.record, value, false);
            groupsChanged = true;
            break;
        case kUndoToggleGroup:
            // The saved word's group number is turned back into a 0-based target.
            ToggleGroup(channel, type, ComputeGroupNumber(channel, &value) - 1);
            SendToDocViews(UM_LINKCHANGED, 0, 0);
            break;
        case kUndoProtect:
            // The unit sets the level of the stereo partner and the group members with it.
            if (auto* device = dynamic_cast<CDev0853*>(GetUnit()))
                device->SetElementProtectLevel(channel, type, entry.head.ProtectLevel());
            break;
        case kUndoTrim:
            SetGroupTrim(channel, HighHalf(value));
            SendToViews(UM_VALUESCHANGED, 0, 0);
            break;
        case kUndoLevel:
            SetLevel(channel, HighHalf(value));
            SendToViews(UM_LEVELCHANGED, 0, 0);
            break;
        case kUndoOnOff:
            SetOnOff(channel, TopByte(value));
            SendToViews(UM_ONOFFCHANGED, 0, 0);
            break;
        default: break;
        }
    }
    if (groupsChanged) {
        RefreshGroupTables();
        SendToDocViews(UM_LINKCHANGED, 0, 0);
        GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
    }
    SendToViews(UM_GROUPCHANGED, 0, 0);
    // wParam is the unit number minus one; lParam packs type in the high half and channel in the
    // low half, so type 5 on channel 3 gives 0x00050003.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>((static_cast<DWORD>(type) << 16) | (static_cast<DWORD>(channel) & 0xFFFF)));
    return TRUE;
}

std::string CGainMan::FormatLevel(int channel, int memory) const
{
    if (!IsChannel(channel))
        return {};
    const int level = GetLevel(channel, memory);
    // Anything at or below the minimum shows the infinity text; otherwise tenths become dB with
    // one decimal, e.g. -125 gives "-12.5", and values above the maximum show 10.0.
    if (level <= kMinLevel)
        return InfText();
    return FormatText("%4.1f", std::min(level, kMaxLevel) * 0.1);
}

std::string CGainMan::FormatGroupTrim(int channel, int memory) const
{
    if (!IsChannel(channel))
        return {};
    const int trim = GetGroupTrim(channel, memory);
    if (trim <= kMinTrim)
        return InfText();
    return FormatText("%4.1f", std::min(trim, kMaxTrim) * 0.1);
}

void CGainMan::PrintTitle(CPageWriter* writer)
{
    // Variant 0 prints the value table; any other variant prints the group grid, three columns per
    // channel plus three for the row label.
    if (writer->m_printVariant == 0)
        PrintCentredCell(writer, "Fader", 40, PCB_ALL);
    else
        PrintCentredCell(writer, m_inputSide ? "Input Fader Grouping" : "Output Fader Grouping", 3 * m_channelCount + 3,
                         PCB_ALL);
    writer->NewLines(1);
}

void CGainMan::PrintHeader(CPageWriter* writer)
{
    if (writer->m_printVariant == 0) {
        writer->PrintEmptyCell(5, 1, PCB_ALL);
        PrintCentredCell(writer, "GrTrim(dB)", 5, PCB_OPEN_LEFT);
        PrintCentredCell(writer, "Fader (dB)", 5, PCB_OPEN_LEFT);
        PrintCentredCell(writer, "On/Off", 5, PCB_OPEN_LEFT);
        return;
    }
    writer->PrintEmptyCell(3, 1, PCB_ALL);
    for (int k = 0; k < m_channelCount; ++k)
        PrintCentredCell(writer, FormatText("%d", k + 1), 3, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

void CGainMan::PrintRow(CPageWriter* writer, int channel, int memory)
{
    if (writer->m_printVariant == 0) {
        const std::string label = m_inputSide ? CPageWriter::InputLabel(channel) : CPageWriter::OutputLabel(channel);
        PrintCentredCell(writer, label, 5, PCB_OPEN_RIGHT);
        PrintCentredCell(writer, FormatGroupTrim(channel, memory), 5, PCB_OPEN_RIGHT);
        PrintCentredCell(writer, FormatLevel(channel, memory), 5, PCB_OPEN_RIGHT);
        PrintCentredCell(writer, GetOnOff(channel, memory) == 1 ? kTextOn : kTextOff, 5, PCB_ALL);
        return;
    }
    PrintCentredCell(writer, FormatText("%d", channel + 1), 3, PCB_ALL);
    const DWORD word = GetGroupRecord(channel) >= 0 ? GetDataMan()->MemoryRecord(memory, GetGroupRecord(channel)).value : 0;
    for (int k = 0; k < m_channelCount; ++k) {
        // The diagonal shows "---"; other cells show on or off by the member bit in this channel's
        // group word.
        const char* text = k == channel ? "---" : (word & MemberBit(k)) ? kTextOn : kTextOff;
        PrintCentredCell(writer, text, 3, PCB_OPEN_LEFT);
    }
    writer->NewLines(1);
}

int CGainMan::PrintRows(CPageWriter* writer, int memory)
{
    for (int c = 0; c < m_channelCount; ++c)
        PrintRow(writer, c, memory);
    // Returns the number of rows written.
    return m_channelCount;
}
