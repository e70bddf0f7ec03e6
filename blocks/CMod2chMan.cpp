/*
 * Edits the two per-input words of the mic/line card: the top byte of the first word holds phantom
 * power and that of the second the pad index. Each setter ignores inputs out of range, remembers
 * the input, skips a write of the current value, records an undo step for the input pair (input /
 * 2), writes and flushes, and then copies both words to a stereo-linked partner. Undo, reset and
 * paste find an element's records through the data store's block lists; replay sends each value
 * through the same partner copy.
 */
#include "CMod2chMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CArchive.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "ParamRecordArchive.h"

IMPLEMENT_DYNAMIC(CMod2chMan, CModCardMan)

namespace {

class CMicCardInfoPart final : public IMicCardInfo
{
public:
    // Every request reports 0.
    int GetInfo(int, int, int, int, int, int* value) override
    {
        *value = 0;
        return 0;
    }
};

// Upper bound on the item indices probed for an element's records.
constexpr int kMaxElementProbes = 32;

int InputOfRecord(int record)
{
    // Records up to CardWord1(11) are taken from the first word's range, the rest from the
    // second's: CardWord1(4) gives input 4.
    return record <= Layout0853::CardWord1(11) ? record - Layout0853::CardWord1(0) : record - Layout0853::CardWord2(0);
}

bool IsCardRecord(int record)
{
    // Any record from the first card word of input 0 to the second word of input 11 counts.
    return record >= Layout0853::CardWord1(0) && record <= Layout0853::CardWord2(11);
}

} // namespace

CMod2chMan::CMod2chMan(CDataMan* store, int) : CModCardMan(store)
{
    SetViewClass("CMod2chTabView");
}

int CMod2chMan::GetPhantom(int input, int memory) const
{
    if (input < 0 || input >= Layout0853::kMaxInputs)
        return 0;
    // Only the top byte is read.
    return TopByte(GetDataMan()->MemoryRecord(memory, Layout0853::CardWord1(input)).value);
}

int CMod2chMan::GetPad(int input, int memory) const
{
    if (input < 0 || input >= Layout0853::kMaxInputs)
        return 0;
    return TopByte(GetDataMan()->MemoryRecord(memory, Layout0853::CardWord2(input)).value);
}

bool CMod2chMan::IsStereoLinkedInput(int input) const
{
    // An input is linked only when it has a partner and its pair's link word is set.
    return GetInputPartner(input) >= 0 && IsLinkWordSet(*GetDataMan(), Layout0853::InputPairLink(input));
}

BOOL CMod2chMan::CanEdit(int input) const
{
    CDeviceMan* unit = GetUnit();
    // Inputs 0-11 only, judged by the input's first card word; without a unit nothing can be
    // edited.
    return unit && input >= 0 && input < 12 ? unit->CanEditParameter(Layout0853::CardWord1(input)) : FALSE;
}

void CMod2chMan::WriteTopByte(int record, int value)
{
    CDataMan* store = GetDataMan();
    // The top byte is replaced, the lower three bytes are kept, and the write is flushed at once.
    store->SetParam(record, WithByteAt(store->MemoryRecord(-1, record).value, 24, value), PRF_SEND, FALSE);
    store->FlushPending();
}

void CMod2chMan::SetPhantomPower(int input, int shown)
{
    if (input < 0 || input >= Layout0853::kMaxInputs)
        return;
    m_lastInput = input;
    // The shown value maps inversely: 1 is stored as 0, anything else as 1.
    const int on = shown == 1 ? 0 : 1;
    const int record = Layout0853::CardWord1(input);
    // An unchanged value records no undo and sends nothing.
    if (on == TopByte(GetDataMan()->MemoryRecord(-1, record).value))
        return;
    // The undo element is the input pair: inputs 6 and 7 both use element 3.
    RecordUndo(input / 2, ET_MODULE, record, kUndoValue, FALSE);
    WriteTopByte(record, on);
    CopyToPartner(input);
}

void CMod2chMan::SetPad(int input, int index)
{
    if (input < 0 || input >= Layout0853::kMaxInputs)
        return;
    m_lastInput = input;
    const int record = Layout0853::CardWord2(input);
    if (index == TopByte(GetDataMan()->MemoryRecord(-1, record).value))
        return;
    RecordUndo(input / 2, ET_MODULE, record, kUndoValue, FALSE);
    WriteTopByte(record, index);
    CopyToPartner(input);
}

void CMod2chMan::CopyToPartner(int input)
{
    if (!IsStereoLinkedInput(input))
        return;
    CDataMan* store = GetDataMan();
    const int partner = GetInputPartner(input);
    // Both words are copied whole, low bytes included, from the input to its partner.
    store->SetParam(Layout0853::CardWord1(partner), store->MemoryRecord(-1, Layout0853::CardWord1(input)).value,
                    PRF_SEND, FALSE);
    store->SetParam(Layout0853::CardWord2(partner), store->MemoryRecord(-1, Layout0853::CardWord2(input)).value,
                    PRF_SEND, FALSE);
    // Both the system and the memory scopes are flushed until empty before the views are told.
    store->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
    SendToViews(UM_VALUESCHANGED, 0, 0);
}

void CMod2chMan::ApplyReplayed(int input, int record, const DWORD* values)
{
    CDataMan* store = GetDataMan();
    // A replayed value is written and flushed on its own, then copied to its input's partner.
    store->SetParam(record, values[0], PRF_SEND, FALSE);
    store->FlushPending();
    SendToViews(UM_VALUESCHANGED, 0, 0);
    CopyToPartner(input);
}

std::vector<int> CMod2chMan::ElementRecords(int slot) const
{
    std::vector<int> records;
    const CDataMan& store = *GetDataMan();
    // Collection stops once the counted number of records is found or 32 items have been probed;
    // negative indices are skipped.
    const int count = store.CountBlockRecords(slot, ET_MODULE, 0);
    for (int item = 0; item < kMaxElementProbes && static_cast<int>(records.size()) < count; ++item) {
        const int record = store.GetBlockRecordIndex(slot, ET_MODULE, item, 0);
        if (record >= 0)
            records.push_back(record);
    }
    return records;
}

void CMod2chMan::RecordUndo(int index, int type, int record, int code, int wholeUnit)
{
    CUndoHistory* history = BeginUndoStep(index, type, 0, wholeUnit);
    if (history == nullptr)
        return;
    // A record of -1 asks for the whole element's records.
    if (record == -1) {
        for (int r : ElementRecords(index))
            RecordChange(history, r, code);
    } else {
        RecordChange(history, record, code);
    }
    EndUndoStep(history);
}

BOOL CMod2chMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    // input outlives the loop: the last replayed card record decides the element named in the
    // restore message.
    int input = 0;
    {
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            // Only card records are replayed.
            if (!IsCardRecord(entry.record))
                continue;
            input = InputOfRecord(entry.record);
            const DWORD value = entry.head.value;
            switch (entry.code) {
            // The partner of the replayed record's own input follows, whichever input was edited last.
            case kUndoValue: ApplyReplayed(input, entry.record, &value); break;
            case kUndoProtect:
                GetDataMan()->SetBlockMode(input / 2, ET_MODULE, entry.head.ProtectLevel(), -1);
                break;
            // Codes 10 and 36 write the value alone, without the flush and partner copy of a value
            // entry.
            case 10:
            case 36: GetDataMan()->SetParam(entry.record, value, PRF_SEND, FALSE); break;
            default: break;
            }
        }
    }
    GetDataMan()->FlushPending();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_LINKCHANGED, 0, 0);
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>(0xD0000 | (input / 2)));
    return TRUE;
}

const char* CMod2chMan::PadText(int index)
{
    static const char* const kTexts[] = {"LINE +4dB", "LINE -10dB", "MIC -36dB", "MIC -50dB"};
    // Indices outside 0-3 give an empty string.
    return index >= 0 && index <= 3 ? kTexts[index] : "";
}

void CMod2chMan::PrintRow(CPageWriter* writer, int input, int memory)
{
    // Phantom prints as on only for a stored 1.
    writer->PrintCell(GetPhantom(input, memory) == 1 ? kTextOn : kTextOff, 6, 1, PCB_OPEN_LEFT, PCA_CENTER);
    writer->PrintCell(PadText(GetPad(input, memory)), 6, 1, PCB_OPEN_LEFT, PCA_CENTER);
}

BOOL CMod2chMan::ResetElement(int index, int type)
{
    // Indices outside the input slots are refused before any undo.
    if (index < 0 || index >= Layout0853::kInputSlots)
        return FALSE;
    RecordUndo(index, type, -1, kUndoValue, FALSE);
    CDataMan* store = GetDataMan();
    // The low bytes carry the element type, as the card's reset always wrote them.
    for (int k = 0; k < 2; ++k) {
        // Element index covers inputs 2 * index and 2 * index + 1: index 3 resets inputs 6 and 7.
        store->SetParam(Layout0853::CardWord1(2 * index + k), ET_MODULE, PRF_SEND, FALSE);
        store->SetParam(Layout0853::CardWord2(2 * index + k), ET_MODULE, PRF_SEND, FALSE);
    }
    store->FlushPending();
    return TRUE;
}

BOOL CMod2chMan::PasteElement(int index, int type, CArchive& ar, int)
{
    // The undo step is recorded before the stream is read.
    RecordUndo(index, type, -1, kUndoValue, FALSE);
    int sourceType = 0, count = 0;
    // The stream header is the source type and the record count.
    ar >> sourceType >> count;
    CDataMan* store = GetDataMan();
    const std::vector<int> targets = ElementRecords(index);
    // Every record is read, even past the element's own, so the whole entry is consumed from the
    // stream.
    for (int n = 0; n < count; ++n) {
        const ParamRecord rec = ReadParamRecord(ar);
        // A stream with more records than the element has goes only to the element's.
        if (n < static_cast<int>(targets.size()))
            store->SetParam(targets[static_cast<std::size_t>(n)], rec.value, PRF_SEND, FALSE);
    }
    store->FlushPending();
    return TRUE;
}

IMicCardInfo* CMod2chMan::GetMicCardInfo()
{
    // Created on first request and kept for the manager's lifetime.
    if (!m_cardInfo)
        m_cardInfo = std::make_unique<CMicCardInfoPart>();
    return m_cardInfo.get();
}
