/*
 * Edits the delay of each member output of a crossover group, up to four, held in the output delay
 * records. The high half of each record is the delay in samples and the byte at bit 8 is its on
 * flag. Configure must run first: it finds the members, decides which have a record of their own
 * and rebuilds the response nodes, which read back through GetDelay and GetDelayOn. User edits
 * record an undo step under the group's crossover element and then write. Replay writes without
 * recording new steps and then tells the views which block was restored.
 */
#include "CShortDelayMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "DelayInfoPart.h"
#include "DelayUnits.h"
#include "ElementType.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CShortDelayMan, CWndMan)

namespace {
constexpr int kFilterBands = 6;
}

CShortDelayMan::CShortDelayMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CShortDelayTabView");
    SetTabIndex(1);
    SetActivateFlag(0);
}

void CShortDelayMan::Configure(int head, int memory)
{
    m_memory = memory;
    m_head = head;
    // The count restarts from zero on every call, so configuring another head leaves no stale
    // members.
    m_channelCount = 0;
    const CDataMan& store = *GetDataMan();
    const int members = store.GetChannelLinkCount(head, memory);
    for (int i = 0; i < kMaxChannels; ++i) {
        Channel& channel = m_channels[i];
        const int output = head + i;
        // A member whose filter bank still has all its bands was not taken by the crossover.
        const bool taken = output < 8 && store.CountBlockRecords(output, ET_OUTPUT_FILTER, -1) != kFilterBands;
        // Outputs 8 and up never get a record. Example: head 6 covers outputs 6 to 9, and only 6
        // and 7 can have a record.
        channel.record = taken ? kFirstRecord + output : -1;
        // Presence comes from the link count, not from the record. With a count of 2, members 0
        // and 1 are present and 2 and 3 are absent, even if they have records.
        channel.absent = i < members ? 0 : 1;
        if (!channel.absent)
            ++m_channelCount;
        channel.minimum = 0;
        channel.maximum = DelayUnits::kMaxSamples;
    }
    // Nodes are rebuilt last because their elements use the records set above.
    BuildNodes();
}

void CShortDelayMan::BuildNodes()
{
    m_nodes.Clear();
    for (int i = 0; i < kMaxChannels; ++i) {
        // A node is added for all four members so that node indices match channel indices; only
        // members with a record get an element to read.
        CLevelNode* node = m_nodes.Add(this, m_head + i, CLevelNode::KindDelay);
        if (!HasRecord(i))
            continue;
        node->AddElement(m_channels[i].record, GetDataMan(), m_memory, [this, i](int memory) {
            // A negative memory reads m_memory as it stands when the node evaluates, because the
            // lambda captures this rather than the value.
            const int m = memory < 0 ? m_memory : memory;
            return CLevelNode::Value{static_cast<double>(GetDelay(i, m)), GetDelayOn(i, m)};
        });
    }
}

CCurveSet* CShortDelayMan::GetCurveSet(int channel)
{
    CLevelNode* node = HasRecord(channel) ? m_nodes.Get(channel) : nullptr;
    // Points are recomputed on every call, so the caller gets curves for the current values.
    if (node)
        node->UpdatePoints();
    return node;
}

void CShortDelayMan::RefreshNodes()
{
    m_nodes.RefreshAll();
}

int CShortDelayMan::GetRecord(int channel) const
{
    return channel >= 0 && channel < kMaxChannels ? m_channels[channel].record : -1;
}

int CShortDelayMan::GetDelay(int channel, int memory) const
{
    // An absent member reads as delay 0, but GetDelayOn still reads its on byte when it has a
    // record.
    if (!HasRecord(channel) || m_channels[channel].absent)
        return 0;
    return static_cast<int>(GetDataMan()->MemoryRecord(memory, m_channels[channel].record).value >> 16);
}

int CShortDelayMan::GetDelayOn(int channel, int memory) const
{
    if (!HasRecord(channel))
        return 0;
    return SignedByteAt(GetDataMan()->MemoryRecord(memory, m_channels[channel].record).value, 8);
}

BOOL CShortDelayMan::CanEdit(int channel) const
{
    CDeviceMan* unit = GetUnit();
    return unit && HasRecord(channel) ? unit->CanEditParameter(m_channels[channel].record) : FALSE;
}

BOOL CShortDelayMan::IsChannelPresent(int channel) const
{
    return channel >= 0 && channel < kMaxChannels && m_channels[channel].absent == 0;
}

int CShortDelayMan::FindChannel(int record) const
{
    for (int i = 0; i < kMaxChannels; ++i)
        if (m_channels[i].record == record && record >= 0)
            return i;
    // A negative record never matches, and when nothing matches the result is channel 0, not -1.
    return 0;
}

BOOL CShortDelayMan::WriteDelay(int channel, int samples)
{
    // The value is clamped before the comparison, so any value above kMaxSamples is written as
    // kMaxSamples, and nothing is written if that is already stored.
    samples = std::clamp(samples, 0, static_cast<int>(DelayUnits::kMaxSamples));
    if (!HasRecord(channel) || samples == GetDelay(channel, -1))
        return FALSE;
    // Only this member's delay moves: its on and step bytes go out as stored, and the stereo
    // partner keeps its own delay (each driver is aligned on its own).
    CDataMan& store = *GetDataMan();
    const int record = m_channels[channel].record;
    // Only the high half is replaced, and the record is sent and flushed at once.
    store.SetParam(record, WithHighHalf(store.MemoryRecord(-1, record).value, samples), PRF_SEND, FALSE);
    store.FlushPending();
    return TRUE;
}

BOOL CShortDelayMan::WriteDelayOn(int channel, int on)
{
    if (!HasRecord(channel) || on == GetDelayOn(channel, -1))
        return FALSE;
    // Marked only: the caller sends.
    CDataMan& store = *GetDataMan();
    const int record = m_channels[channel].record;
    // Only the byte at bit 8 changes, and without a flush the change waits for the caller's
    // FlushPending.
    store.SetParam(record, WithByteAt(store.MemoryRecord(-1, record).value, 8, on), PRF_SEND, FALSE);
    return TRUE;
}

void CShortDelayMan::SetDelay(int channel, int samples)
{
    samples = std::clamp(samples, 0, static_cast<int>(DelayUnits::kMaxSamples));
    // A member without a record of its own has nothing to edit.
    if (!HasRecord(channel) || samples == GetDelay(channel, -1))
        return;
    // The undo step is filed under the group's head and its crossover element type, and it is
    // skipped when the value would not change.
    RecordUndo(m_head, ET_XOVER_FIRST + m_head, m_channels[channel].record, kUndoDelay, 0);
    if (WriteDelay(channel, samples))
        SendToViews(UM_DELAYCHANGED, 0, 0);
    GetDataMan()->FlushPending();
}

void CShortDelayMan::SetDelayOn(int channel, int on)
{
    if (!HasRecord(channel) || on == GetDelayOn(channel, -1))
        return;
    RecordUndo(m_head, ET_XOVER_FIRST + m_head, m_channels[channel].record, kUndoDelay, 0);
    if (WriteDelayOn(channel, on))
        SendToViews(UM_DELAYCHANGED, 0, 0);
    // WriteDelayOn only marks the record, so this flush is what sends the new on flag.
    GetDataMan()->FlushPending();
}

BOOL CShortDelayMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    int last = -1;
    for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
        // This is set before the range check, so the block message names the last entry's record.
        last = entry.record;
        const int output = entry.record - kFirstRecord;
        if (output < 0 || output >= 8)
            continue;
        // kUndoPut restores the whole saved word and reports a link change for the output.
        // kUndoDelay goes through the member writes instead, splitting the word into samples (high
        // half) and on flag (byte at bit 8).
        if (entry.code == kUndoPut) {
            GetDataMan()->PutParamRecord(entry.record, &entry.head);
            GetDataMan()->FlushPending();
            SendToViews(UM_DELAYCHANGED, 0, 0);
            SendToDocViews(UM_VALUESCHANGED, 0, 0);
            SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(output), 0);
        } else if (entry.code == kUndoDelay) {
            // A record outside the group resolves to channel 0 through FindChannel.
            const int channel = FindChannel(entry.record);
            if (WriteDelay(channel, static_cast<int>(entry.head.value >> 16)))
                SendToViews(UM_DELAYCHANGED, 0, 0);
            GetDataMan()->FlushPending();
            if (WriteDelayOn(channel, SignedByteAt(entry.head.value, 8)))
                SendToViews(UM_DELAYCHANGED, 0, 0);
            GetDataMan()->FlushPending();
            SendToViews(UM_DELAYCHANGED, 0, 0);
        }
    }
    // The restored block is the crossover element of the output whose delay changed last.
    if (last >= 0) {
        const int output = last - kFirstRecord;
        // The second argument puts the output's crossover element type in the high word and the
        // output in the low word. Example: output 2 gives (2 + ET_XOVER_FIRST) << 16 | 2.
        SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                       static_cast<std::intptr_t>((static_cast<DWORD>(output + ET_XOVER_FIRST) << 16) |
                                                  (static_cast<DWORD>(output) & 0xFFFF)));
    }
    return TRUE;
}

std::string CShortDelayMan::GetTimeText(int output, int memory) const
{
    const int channel = output - m_head;
    // The output is converted to a group channel, and only the first GetChannelCount channels show
    // a value. Example: with head 4 and two members, output 6 is channel 2 and shows the no-value
    // text.
    if (channel < 0 || channel >= m_channelCount)
        return kTextNoValue;
    return DelayUnits::FormatDelay(GetDelay(channel, memory), DelayUnits::kUnitMs);
}

std::string CShortDelayMan::GetDistanceText(int output, int memory) const
{
    const int channel = output - m_head;
    if (channel < 0 || channel >= m_channelCount)
        return kTextNoValue;
    return DelayUnits::FormatDelay(GetDelay(channel, memory), DelayUnits::GetDelayUnit() + 1);
}

DelaySteps& CShortDelayMan::Steps()
{
    // One step table, built on the first call and shared by every instance.
    static DelaySteps steps({1, 48, 96, 240}, 0);
    return steps;
}

void CShortDelayMan::PrintHeader(CPageWriter* writer)
{
    PrintCentredCell(writer, "Delay (ms)", 5, PCB_ALL);
    PrintCentredCell(writer, FormatText("Delay (%s)", DelayUnits::GetUnitName().c_str()), 6, PCB_OPEN_LEFT);
    PrintCentredCell(writer, "On/Off", 3, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

void CShortDelayMan::PrintRow(CPageWriter* writer, int output, int memory)
{
    PrintCentredCell(writer, GetTimeText(output, memory), 5, PCB_OPEN_LEFT);
    PrintCentredCell(writer, GetDistanceText(output, memory), 6, PCB_OPEN_LEFT);
    // The output is converted to a channel here too. An output whose channel falls outside 0 to 3
    // prints Off, because GetDelayOn returns 0 without a record.
    PrintCentredCell(writer, GetDelayOn(output - m_head, memory) != 0 ? kTextOn : kTextOff, 3, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

IDelayInfo* CShortDelayMan::GetDelayInfo()
{
    // Created once and kept by the manager; it reads through this object.
    if (!m_delayInfo)
        m_delayInfo = std::make_unique<CDelayInfoPart<CShortDelayMan>>(*this);
    return m_delayInfo.get();
}
