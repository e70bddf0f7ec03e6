/*
 * Edits each input's trim level (the high half of a record, in tenths of a dB) and polarity (the
 * signed byte at bit 8). GetTrimRecord picks the record an input uses: the base trim record, or
 * one of four line records when the input's slot holds a line-select card in SELECT mode. Setters
 * record undo, write, copy the word to a linked stereo partner and notify the views. Replay runs
 * each entry with the undo gate closed and then sends one round of view messages.
 */
#include "CTrimMan.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTrimMan, CWndMan)

namespace {

class CTrimInfoPart final : public ITrimBlockInfo
{
public:
    explicit CTrimInfoPart(const CTrimMan& manager) : m_manager(manager) {}
    int GetTrimText(int channel, int memory, std::string* text) override
    {
        *text = m_manager.FormatTrim(channel, memory);
        return 0;
    }
    int GetPolarityText(int channel, int memory, std::string* text) override
    {
        *text = m_manager.FormatPolarity(channel, memory);
        return 0;
    }

private:
    const CTrimMan& m_manager;
};

constexpr int kLineSelectCard = 3;
constexpr int kLineSelectDigitalCard = 10;

} // namespace

CTrimMan::CTrimMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CTrimTabView");
}

void CTrimMan::Configure(int, int memory)
{
    m_memory = memory;
    // Every channel gets a node; m_present only marks the inputs whose base record carries the
    // trim element type.
    m_channelCount = kChannels;
    for (int c = 0; c < kChannels; ++c)
        m_present[c] = GetDataMan()->MemoryRecord(memory, Layout0853::Trim(c)).ElementType() == ET_TRIM;
    BuildNodes();
}

void CTrimMan::BuildNodes()
{
    m_nodes.Clear();
    for (int c = 0; c < m_channelCount; ++c) {
        CLevelNode* node = m_nodes.Add(this, c, CLevelNode::KindTrim);
        node->AddElement(Layout0853::Trim(c), GetDataMan(), m_memory, [this, c](int memory) {
            const int m = memory < 0 ? m_memory : memory;
            // Levels are stored in tenths: 35 plots as 3.5 dB.
            return CLevelNode::Value{GetLevel(c, m) * 0.1, GetPolarity(c, m)};
        });
    }
}

CCurveSet* CTrimMan::GetCurveSet(int channel) const
{
    return m_nodes.Get(channel);
}

void CTrimMan::RefreshNodes()
{
    m_nodes.RefreshAll();
}

bool CTrimMan::IsChannelPresent(int channel) const
{
    return channel >= 0 && channel < kChannels && m_present[channel];
}

int CTrimMan::GetTrimRecord(int channel, int memory) const
{
    if (channel < 0 || channel >= kChannels)
        return -1;
    const CDataMan& store = *GetDataMan();
    const int base = Layout0853::Trim(channel);
    const int slot = channel / 2;
    // Two inputs share a slot, and each slot's module code is one nibble of the system slot word,
    // with slot 0 in the top nibble. Example: channel 5 is slot 2, read from bits 20 to 23.
    const int code = static_cast<int>((store.SystemRecord(CDataMan::kSysSlotWord).value >> (28 - 4 * slot)) & 0xF);
    if (code != kLineSelectCard && code != kLineSelectDigitalCard)
        return base;
    const DWORD line = store.MemoryRecord(memory, Layout0853::SlotLineWord(slot)).value;
    // Only SELECT mode (top byte 1) uses a line record; MIX ALL and other modes use the base
    // record.
    if ((line >> 24) != 1)
        return base;
    // The lowest lit line wins. Example: line word 0x01040000 lights line index 2, giving base +
    // 3. With no line lit, the base record is used.
    for (int k = 0; k < 4; ++k)
        if (line & (1u << (16 + k)))
            return base + 1 + k;
    return base;
}

int CTrimMan::FindChannelByRecord(int record) const
{
    // Records are grouped five per channel, matching the base record plus four line records.
    // Example: record 12 maps to channel 2; anything outside the range maps to 0.
    return record >= 0 && record < 5 * kChannels ? record / 5 : 0;
}

int CTrimMan::GetLevel(int channel, int memory) const
{
    const int record = GetTrimRecord(channel, memory);
    // A channel with no record reads level 0.
    return record < 0 ? 0 : HighHalf(GetDataMan()->MemoryRecord(memory, record).value);
}

int CTrimMan::GetPolarity(int channel, int memory) const
{
    const int record = GetTrimRecord(channel, memory);
    return record < 0 ? 0 : SignedByteAt(GetDataMan()->MemoryRecord(memory, record).value, 8);
}

bool CTrimMan::IsPairLinked(int channel) const
{
    return GetPartner(channel) >= 0 && IsLinkWordSet(*GetDataMan(), Layout0853::InputPairLink(channel));
}

BOOL CTrimMan::CanEditChannel(int channel) const
{
    CDeviceMan* unit = GetUnit();
    // Edit rights are asked for the base trim record even when a line record is in use.
    return unit && channel >= 0 && channel < kChannels ? unit->CanEditParameter(Layout0853::Trim(channel)) : FALSE;
}

void CTrimMan::WriteLevelWord(int record, int value)
{
    CDataMan* store = GetDataMan();
    store->SetParam(record, WithHighHalf(store->MemoryRecord(-1, record).value, value), PRF_SEND, FALSE);
    store->FlushPending();
}

void CTrimMan::WritePolarity(int record, int polarity)
{
    CDataMan* store = GetDataMan();
    store->SetParam(record, WithByteAt(store->MemoryRecord(-1, record).value, 8, polarity), PRF_SEND, FALSE);
    store->FlushPending();
}

void CTrimMan::SetLevel(int channel, int value)
{
    // The clamp comes before the comparison, so a request beyond the range that clamps to the
    // stored level does nothing.
    value = std::clamp(value, kMinLevel, kMaxLevel);
    const int record = GetTrimRecord(channel, -1);
    if (record < 0 || value == HighHalf(GetDataMan()->MemoryRecord(-1, record).value))
        return;
    // Undo is filed against the record actually in use, so it restores the selected line's word.
    RecordUndo(channel, ET_TRIM, record, kUndoLevel, 0);
    WriteLevelWord(record, value);
    // The partner gets the whole word, not just the level, so polarity follows too.
    CopyToPartner(channel);
    SendToViews(UM_LEVELCHANGED, static_cast<std::uintptr_t>(channel), 0);
}

int CTrimMan::SetPolarity(int channel, int polarity)
{
    const int record = GetTrimRecord(channel, -1);
    // The requested polarity is returned whether or not anything was written.
    if (record < 0 || polarity == GetPolarity(channel, -1))
        return polarity;
    RecordUndo(channel, ET_TRIM, record, kUndoPolarity, 0);
    WritePolarity(record, polarity);
    CopyToPartner(channel);
    SendToViews(UM_LEVELCHANGED, 0, 0);
    return polarity;
}

void CTrimMan::CopyToPartner(int channel)
{
    if (!IsPairLinked(channel))
        return;
    CDataMan* store = GetDataMan();
    const int partner = GetTrimRecord(GetPartner(channel), -1);
    // Source and target are each resolved through their own line selection, so the word goes to
    // whichever record the partner currently uses.
    store->SetParam(partner, store->MemoryRecord(-1, GetTrimRecord(channel, -1)).value, PRF_SEND, FALSE);
    store->FlushPending();
}

void CTrimMan::RestoreRecord(int channel, int record, const DWORD* value)
{
    CDataMan* store = GetDataMan();
    const DWORD kept = store->MemoryRecord(-1, record).value & 0xFFu;
    // The low byte of the stored word is kept, and everything from bit 8 up comes from value.
    // Example: a stored low byte of 0x07 with value 0x00230100 writes 0x00230107.
    store->SetParam(record, (*value & ~0xFFu) | kept, PRF_SEND, FALSE);
    store->FlushPending();
    CopyToPartner(channel);
    SendToViews(UM_LEVELCHANGED, 0, 0);
}

void CTrimMan::OnRecordChanged(int index, int, const ParamRecord* rec, int)
{
    if (index < 0 || index >= kChannels)
        return;
    // This always restores the base trim record, whatever line is selected.
    RestoreRecord(index, Layout0853::Trim(index), &rec->value);
}

BOOL CTrimMan::ResetElement(int index, int type)
{
    if (index < 0 || index >= kChannels)
        return FALSE;
    (void)type;
    // Each input's record is recorded in a step of its own, the linked partner's after.
    RecordUndo(index, ET_TRIM, Layout0853::Trim(index), kUndoRestore, 0);
    // Reset writes a default-constructed record through the same restore path, so the stored low
    // byte is kept.
    const ParamRecord zero;
    OnRecordChanged(index, Layout0853::Trim(index), &zero, 0);
    const int partner = GetPartner(index);
    if (IsPairLinked(index) && partner >= 0) {
        RecordUndo(partner, ET_TRIM, Layout0853::Trim(partner), kUndoRestore, 0);
        OnRecordChanged(partner, Layout0853::Trim(partner), &zero, 0);
    }
    return TRUE;
}

BOOL CTrimMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    // After the loop this holds the last entry's channel, or 0 when there were no entries; the
    // messages below name it.
    int channel = 0;
    for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
        channel = FindChannelByRecord(entry.record);
        const DWORD value = entry.head.value;
        // The gate is held for one entry's action at a time; SetLevel and SetPolarity below call
        // RecordUndo themselves.
        UndoGateClosed gate;
        switch (entry.code) {
        case kUndoRestore: RestoreRecord(channel, entry.record, &value); break;
        case kUndoProtect: GetDataMan()->SetBlockMode(channel, ET_TRIM, entry.head.ProtectLevel(), -1); break;
        // Level and polarity steps go through the setters, so clamping, the no-change check and
        // the partner copy apply again.
        case kUndoLevel: SetLevel(channel, HighHalf(value)); break;
        case kUndoPolarity: SetPolarity(channel, SignedByteAt(value, 8)); break;
        default: break;
        }
    }
    SendToViews(UM_LEVELCHANGED, 0, 0);
    SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
    // The second argument tags the channel with 0x10000, and the unit number is passed zero-based.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>(0x10000 | channel));
    return TRUE;
}

std::string CTrimMan::FormatTrim(int channel, int memory) const
{
    if (channel < 0 || channel >= kChannels)
        return "------";
    // Example: level -105 prints as -10.5.
    return FormatText("%4.1f", GetLevel(channel, memory) * 0.1);
}

std::string CTrimMan::FormatPolarity(int channel, int memory) const
{
    return GetPolarity(channel, memory) != 0 ? kTextInverse : kTextNormal;
}

void CTrimMan::PrintHeader(CPageWriter* writer)
{
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    PrintCentredCell(writer, "Trim (dB)", 6, PCB_OPEN_LEFT);
    PrintCentredCell(writer, "Polarity", 6, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

void CTrimMan::PrintRow(CPageWriter* writer, int channel, int memory)
{
    PrintCentredCell(writer, CPageWriter::InputLabel(channel), 5, PCB_ALL);
    PrintCentredCell(writer, FormatTrim(channel, memory), 6, PCB_OPEN_LEFT);
    PrintCentredCell(writer, FormatPolarity(channel, memory), 6, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

int CTrimMan::PrintRows(CPageWriter* writer, int memory)
{
    // Prints only the inputs the unit has, at most kChannels, and returns how many rows it
    // printed.
    const int inputs = std::min(GetInputCount(*GetDataMan()), kChannels);
    for (int c = 0; c < inputs; ++c)
        PrintRow(writer, c, memory);
    return inputs;
}

ITrimBlockInfo* CTrimMan::GetTrimBlockInfo()
{
    // Built on first use; the part keeps a reference to this manager, and each of its calls
    // returns 0.
    if (!m_trimInfo)
        m_trimInfo = std::make_unique<CTrimInfoPart>(*this);
    return m_trimInfo.get();
}
