/*
 * Keeps each output's delay and on switch in a run of parameter records starting at kFirstRecord,
 * and routes edits of them through the data store. The setters clamp to the channel's allowed
 * range, record an undo entry, write the record, copy the result to the paired output through
 * DelayRecord and notify the views. The per-channel state in m_channels is filled by Configure. It
 * holds the range that SetGroupRange derives for linked groups and that GetMinDelay and
 * GetMaxDelay hand back. Group edits go through SetElementGroup, which then calls OnGroupChanged
 * to recompute ranges. ReplayChanges re-applies undo entries through the same write paths.
 */
#include "CDelayMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CDeviceArray.h"
#include "CPageWriter.h"
#include "DelayRecord.h"
#include "DelayInfoPart.h"
#include "DelayUnits.h"
#include "ElementType.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDelayMan, CWndMan)

CDelayMan::CDelayMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CDelayTabView");
}

// Must run before any range or presence query, since it resets every channel's limits to the full
// 0..kMaxSamples span and sets m_outputCount, which bounds the texts, the columns and
// GetGroupRange.
void CDelayMan::Configure(int memory)
{
    m_memory = memory;
    m_outputCount = ::GetOutputCount(*GetDataMan());
    for (int j = 0; j < kChannels; ++j) {
        Channel& channel = m_channels[j];
        channel.record = kFirstRecord + j;
        channel.minimum = 0;
        channel.maximum = DelayUnits::kMaxSamples;
        const int type = GetDataMan()->MemoryRecord(memory, channel.record).ElementType();
        // Any type but the delay's own has taken the record.
        channel.span = type == ET_DELAY || type == ET_NONE ? 0 : -1;
        // A record with no element type counts as absent, so IsChannelPresent and IsColumnPresent
        // report FALSE for it.
        channel.absent = type == ET_NONE ? 1 : 0;
    }
}

// The delay in samples is the high 16 bits of the record's value. ReplayChanges reads it back the
// same way with value >> 16.
int CDelayMan::GetDelay(int channel, int memory) const
{
    if (!IsChannel(channel))
        return 0;
    return HighHalf(GetDataMan()->MemoryRecord(memory, kFirstRecord + channel).value);
}

// The on switch is the signed byte at bit 8 of the same record word that holds the delay.
int CDelayMan::GetDelayOn(int channel, int memory) const
{
    if (!IsChannel(channel))
        return 0;
    return SignedByteAt(GetDataMan()->MemoryRecord(memory, kFirstRecord + channel).value, 8);
}

int CDelayMan::GetGroup(int channel) const
{
    // The link group is always read from memory -1, the copy the setters compare against, whatever
    // memory the caller views. Group 0 means the channel is in no group.
    return IsChannel(channel) ? GetDataMan()->MemoryRecord(-1, kFirstRecord + channel).LinkGroup() : 0;
}

int CDelayMan::GetMinDelay(int channel) const
{
    // Only channels in a group of 1 or more are held to a derived range. Ungrouped channels may
    // use the full range.
    return IsChannel(channel) && GetGroup(channel) >= 1 ? m_channels[channel].minimum : 0;
}

int CDelayMan::GetMaxDelay(int channel) const
{
    return IsChannel(channel) && GetGroup(channel) >= 1 ? m_channels[channel].maximum : DelayUnits::kMaxSamples;
}

BOOL CDelayMan::CanEdit(int channel) const
{
    CDeviceMan* unit = GetUnit();
    return unit && IsChannel(channel) ? unit->CanEditParameter(kFirstRecord + channel) : FALSE;
}

BOOL CDelayMan::IsChannelPresent(int channel) const
{
    return IsChannel(channel) && m_channels[channel].absent == 0;
}

BOOL CDelayMan::IsPairLinked(int channel) const
{
    return IsChannel(channel) && DelayRecord::IsPairLinked(*GetDataMan(), channel);
}

bool CDelayMan::IsLinkedRecord(int record) const
{
    return (GetDataMan()->MemoryRecord(-1, record).attr & PRA_LINKED) != 0;
}

// Clamping comes before the comparison, so a request outside the range that clamps to the current
// value adds no undo entry. The undo entry is recorded before the write so that it captures the
// old value.
void CDelayMan::SetDelay(int channel, int samples)
{
    if (!IsChannel(channel))
        return;
    samples = std::clamp(samples, GetMinDelay(channel), GetMaxDelay(channel));
    if (samples == GetDelay(channel, -1))
        return;
    const int record = kFirstRecord + channel;
    RecordUndo(channel, ET_DELAY, record, kUndoDelay, 0);
    DelayRecord::WriteDelay(*GetDataMan(), record, samples);
    // The paired output is brought into line after the own record is written, so the partner gets
    // the new value.
    CopyToPartner(channel);
    SendToViews(UM_DELAYCHANGED, 0, 0);
}

void CDelayMan::SetDelayOn(int channel, int on)
{
    // Setting the value that is already stored returns early, without an undo entry or a view
    // message.
    if (!IsChannel(channel) || on == GetDelayOn(channel, -1))
        return;
    const int record = kFirstRecord + channel;
    RecordUndo(channel, ET_DELAY, record, kUndoOn, 0);
    CDataMan* store = GetDataMan();
    // Only the byte at bit 8 is replaced; the delay in the high half stays as it is.
    store->SetParam(record, WithByteAt(store->MemoryRecord(-1, record).value, 8, on), PRF_SEND, FALSE);
    store->FlushPending();
    CopyToPartner(channel);
    SendToViews(UM_DELAYCHANGED, 0, 0);
}

void CDelayMan::CopyToPartner(int channel)
{
    if (IsChannel(channel))
        DelayRecord::CopyToPartner(*GetDataMan(), channel);
}

// Used for both live record changes and undo replay. The value is written as a whole record, then
// mirrored to the partner.
void CDelayMan::ApplyDelayRecord(int channel, int record, DWORD value)
{
    DelayRecord::Write(*GetDataMan(), record, value);
    CopyToPartner(channel);
    SendToViews(UM_DELAYCHANGED, 0, 0);
}

void CDelayMan::OnRecordChanged(int index, int record, const ParamRecord* rec, int)
{
    if (IsChannel(index) && record >= 0)
        ApplyDelayRecord(index, record, rec->value);
}

void CDelayMan::PutRecord(int record, const ParamRecord& saved)
{
    GetDataMan()->PutParamRecord(record, &saved);
    GetDataMan()->FlushPending();
}

// The reset and, when the pair is linked, the partner's reset share one undo step opened here and
// closed by EndUndoStep. Each record is recorded before its reset so that one undo restores both.
// GetPartner pairs outputs by flipping the lowest bit, so channel 3 resets together with 2.
BOOL CDelayMan::ResetElement(int index, int type)
{
    if (!IsChannel(index))
        return FALSE;
    // One reset is one undo step, the linked partner's included.
    CUndoHistory* history = BeginUndoStep(index, ET_DELAY, 0, FALSE);
    RecordUndo(index, ET_DELAY, kFirstRecord + index, kUndoRecord, 0);
    CWndMan::ResetElement(index, type);
    const int partner = GetPartner(index);
    if (IsPairLinked(index) && partner >= 0) {
        RecordUndo(partner, ET_DELAY, kFirstRecord + partner, kUndoRecord, 0);
        CWndMan::ResetElement(partner, type);
    }
    EndUndoStep(history);
    SendToViews(UM_DELAYCHANGED, 0, 0);
    return TRUE;
}

// Widens the caller's min and max with the current delay of each output in the group. The loop
// stops at the smaller of m_outputCount and kChannels. The caller must seed min high and max low,
// as RecomputeGroupRange does with kMaxSamples and 0.
void CDelayMan::GetGroupRange(int group, int* min, int* max)
{
    for (int j = 0; j < std::min(m_outputCount, static_cast<int>(kChannels)); ++j) {
        if (GetGroup(j) != group)
            continue;
        *min = std::min(*min, GetDelay(j, -1));
        *max = std::max(*max, GetDelay(j, -1));
    }
}

// Gives each member the room it can move while the whole group stays within 0..kMaxSamples. For
// delays 100 and 300 (min 100, max 300), the first may go 0..32567 and the second 200..32767, so
// the lowest member hits 0 and the highest hits kMaxSamples together.
void CDelayMan::SetGroupRange(int group, int min, int max)
{
    for (int j = 0; j < kChannels; ++j) {
        if (GetGroup(j) != group)
            continue;
        m_channels[j].minimum = GetDelay(j, -1) - min;
        m_channels[j].maximum = GetDelay(j, -1) + DelayUnits::kMaxSamples - max;
    }
    SendToViews(UM_VALUESCHANGED, 8, 0);
}

// A unit with a device array computes the range across the array; otherwise only this block's
// outputs are used.
void CDelayMan::RecomputeGroupRange(int group)
{
    CDeviceMan* unit = GetUnit();
    CDeviceArray* array = unit ? unit->GetDeviceArray() : nullptr;
    int min = DelayUnits::kMaxSamples, max = 0;
    if (array) {
        array->GetGroupRange(group, &min, &max);
        array->SetGroupRange(group, min, max);
    } else {
        GetGroupRange(group, &min, &max);
        SetGroupRange(group, min, max);
    }
}

void CDelayMan::SetElementGroup(int index, int type, int group, BOOL linked)
{
    if (!IsChannel(index))
        return;
    // The record is copied before any change, so OnGroupChanged receives the old group and linked
    // flag.
    const ParamRecord before = GetDataMan()->MemoryRecord(-1, kFirstRecord + index);
    if (type == ET_DELAY) {
        RecordUndo(index, ET_DELAY, kFirstRecord + index, kUndoGroup, 0);
        CWndMan::SetElementGroup(index, type, group, linked);
    } else {
        CDataMan* store = GetDataMan();
        // For other element types, the block's records are changed directly. Both loops stop at
        // the last delay record, so index 6 with a count of 4 touches only records 6 and 7.
        const int count = store->CountBlockRecords(index, type, -1);
        CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
        // All old values go into the undo step before the second loop writes anything.
        for (int i = 0; i < count && kFirstRecord + index + i < kFirstRecord + kChannels; ++i)
            RecordChange(history, kFirstRecord + index + i, kUndoGroup);
        for (int i = 0; i < count && kFirstRecord + index + i < kFirstRecord + kChannels; ++i) {
            ParamRecord rec = store->MemoryRecord(-1, kFirstRecord + index + i);
            // The link group lives in bits 8..15 of word1; only the low byte of group is stored.
            rec.word1 = (rec.word1 & ~0xFF00u) | (static_cast<DWORD>(group & 0xFF) << 8);
            rec.attr = static_cast<BYTE>(linked ? (rec.attr | PRA_LINKED) : (rec.attr & ~PRA_LINKED));
            store->SetParamRecord(kFirstRecord + index + i, rec);
        }
        store->FlushPending();
        EndUndoStep(history);
    }
    OnGroupChanged(index, before.LinkGroup(), (before.attr & PRA_LINKED) ? TRUE : FALSE, group);
}

void CDelayMan::OnGroupChanged(int index, int oldGroup, BOOL oldLinked, int newGroup)
{
    if (!IsChannel(index))
        return;
    // A record that is now linked recalculates its new group's range and ignores the old group.
    if (IsLinkedRecord(kFirstRecord + index)) {
        RecomputeGroupRange(newGroup);
        return;
    }
    // An unlinked channel whose span is 0 (a delay or empty record at Configure) gets its full
    // range back.
    if (m_channels[index].span == 0) {
        m_channels[index].minimum = 0;
        m_channels[index].maximum = DelayUnits::kMaxSamples;
        SendToViews(UM_VALUESCHANGED, static_cast<std::uintptr_t>(index), 0);
    }
    // Leaving a group (new group 0) that was linked narrows or widens the range of the members
    // that are left.
    if (newGroup == 0 && oldLinked)
        RecomputeGroupRange(oldGroup);
}

BOOL CDelayMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    int channel = 0;
    int type = ET_DELAY;
    // channel and type keep the last entry's values, including a skipped one, and the final
    // UM_BLOCKRESTORED uses them.
    for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
        channel = entry.record - kFirstRecord;
        type = GetDataMan()->MemoryRecord(-1, entry.record).ElementType();
        if (!IsChannel(channel))
            continue;
        const DWORD value = entry.head.value;
        // One gate object is created and destroyed for each handled entry.
        UndoGateClosed gate;
        switch (entry.code) {
        case kUndoRecord:
            ApplyDelayRecord(channel, entry.record, value);
            SendToViews(UM_DELAYCHANGED, 0, 0);
            SendToDocViews(UM_VALUESCHANGED, 0, 0);
            break;
        case kUndoGroup:
            PutRecord(entry.record, entry.head);
            SendToViews(UM_DELAYCHANGED, 0, 0);
            SendToDocViews(UM_VALUESCHANGED, 0, 0);
            SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
            break;
        case kUndoProtect:
            GetDataMan()->SetBlockMode(channel, type, entry.head.ProtectLevel(), -1);
            SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
            break;
        // The on and delay codes go back through the setters, so the value is clamped, compared
        // and copied to the partner like a user edit.
        case kUndoOn: SetDelayOn(channel, SignedByteAt(value, 8)); break;
        case kUndoDelay: SetDelay(channel, static_cast<int>(value >> 16)); break;
        default: break;
        }
    }
    SendToViews(UM_DELAYCHANGED, 0, 0);
    // The unit number is sent zero-based. The lParam packs the element type in the high 16 bits
    // and the channel in the low 16, so channel 3 gives a low half of 3.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>((static_cast<DWORD>(type) << 16) | (static_cast<DWORD>(channel) & 0xFFFF)));
    return TRUE;
}

std::string CDelayMan::GetTimeText(int channel, int memory) const
{
    // Channels past the unit's output count print kTextNoValue, even if their record holds a
    // delay.
    if (channel < 0 || channel >= m_outputCount)
        return kTextNoValue;
    return DelayUnits::FormatDelay(GetDelay(channel, memory), DelayUnits::kUnitMs);
}

std::string CDelayMan::GetDistanceText(int channel, int memory) const
{
    if (channel < 0 || channel >= m_outputCount)
        return kTextNoValue;
    return DelayUnits::FormatDelay(GetDelay(channel, memory), DelayUnits::GetDelayUnit() + 1);
}

void CDelayMan::ApplyOptions(const DelayUnits::Options& options)
{
    DelayUnits::SaveOptions(options);
    SendToViews(UM_DELAYCHANGED, 0, 0);
}

DelaySteps& CDelayMan::Steps()
{
    // A function-local static shared by every instance, built on first call. At 48 samples per ms
    // the steps are 1, 48, 480 and 4800 samples.
    static DelaySteps steps({1, 48, 480, 4800}, 1);
    return steps;
}

void CDelayMan::PrintHeader(CPageWriter* writer)
{
    // The widths 5, 6, 7 and 4 must match the cells PrintRow writes, or the columns will not line
    // up.
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    PrintCentredCell(writer, "Delay (ms)", 6, PCB_OPEN_LEFT);
    PrintCentredCell(writer, FormatText("Delay (%s)", DelayUnits::GetUnitName().c_str()), 7, PCB_OPEN_LEFT);
    PrintCentredCell(writer, "On/Off", 4, PCB_OPEN_LEFT);
}

void CDelayMan::PrintRow(CPageWriter* writer, int channel, int memory)
{
    PrintCentredCell(writer, CPageWriter::OutputLabel(channel), 5, PCB_ALL);
    PrintCentredCell(writer, GetTimeText(channel, memory), 6, PCB_OPEN_LEFT);
    PrintCentredCell(writer, GetDistanceText(channel, memory), 7, PCB_OPEN_LEFT);
    PrintCentredCell(writer, GetDelayOn(channel, memory) != 0 ? kTextOn : kTextOff, 4, PCB_OPEN_LEFT);
}

IDelayInfo* CDelayMan::GetDelayInfo()
{
    // Created on first use and owned by this manager, so the pointer stays valid as long as the
    // manager lives.
    if (!m_delayInfo)
        m_delayInfo = std::make_unique<CDelayInfoPart<CDelayMan>>(*this);
    return m_delayInfo.get();
}
