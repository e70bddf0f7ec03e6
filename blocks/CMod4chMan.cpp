#include "CMod4chMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"
#include "Layout0853.h"

IMPLEMENT_DYNAMIC(CMod4chMan, CModCardMan)

namespace {

class CLineSelectInfoPart final : public ILineSelectInfo
{
public:
    int GetInfo(int, int, int, int, int, int* value) override
    {
        *value = 0;
        return 0;
    }
};

constexpr int kLineSelectCard = 3;
constexpr DWORD kLineFlags = 0x000F0000;
constexpr DWORD kLine1 = 0x00010000;

DWORD LineBit(int line)
{
    return DWORD{1} << (16 + line);
}

} // namespace

CMod4chMan::CMod4chMan(CDataMan* store, int, int moduleCode) : CModCardMan(store), m_moduleCode(moduleCode)
{
    // Module code 3 gets the MIX ALL/SELECT view; any other code gets the other view class.
    SetViewClass(moduleCode == kLineSelectCard ? "CMod4chTabView" : "CMod4ch245TabView");
}

int CMod4chMan::GetMode(int slot, int memory) const
{
    // Cards other than module code 3 have no mode byte to read and always report SELECT, so
    // ClickLine always selects on them.
    if (m_moduleCode != kLineSelectCard)
        return kModeSelect;
    if (!IsSlot(slot))
        return 0;
    return static_cast<int>(GetDataMan()->MemoryRecord(memory, Layout0853::SlotLineWord(slot)).value >> 24);
}

BOOL CMod4chMan::IsLineOn(int slot, int line, int memory) const
{
    if (!IsSlot(slot) || line < 0 || line > 3)
        return FALSE;
    return (GetDataMan()->MemoryRecord(memory, Layout0853::SlotLineWord(slot)).value & LineBit(line)) ? TRUE : FALSE;
}

BOOL CMod4chMan::CanEdit(int slot) const
{
    CDeviceMan* unit = GetUnit();
    // FALSE without a unit or for a slot outside 0 to 5; otherwise the unit decides for the slot's
    // line word.
    return unit && IsSlot(slot) ? unit->CanEditParameter(Layout0853::SlotLineWord(slot)) : FALSE;
}

void CMod4chMan::Write(int record, DWORD value)
{
    CDataMan* store = GetDataMan();
    // Each write is sent and flushed right away, so the card sees every change before the next
    // one.
    store->SetParam(record, value, PRF_SEND, FALSE);
    store->FlushPending();
}

void CMod4chMan::SetMode(int slot, int mode)
{
    if (!IsSlot(slot))
        return;
    const int record = Layout0853::SlotLineWord(slot);
    const DWORD stored = GetDataMan()->MemoryRecord(-1, record).value;
    // Memory -1 is the current memory. The undo step is recorded only when the mode byte actually
    // changes, but the group message goes out either way.
    if (mode != static_cast<int>(stored >> 24)) {
        RecordUndo(slot, ET_MODULE, record, kUndoValue, FALSE);
        DWORD value = WithByteAt(stored, 24, mode);
        if (mode == kModeMixAll)
            value |= kLineFlags;
        else if (mode == kModeSelect)
            value = (value & ~kLineFlags) | kLine1;
        Write(record, value);
    }
    SendToDocViews(UM_GROUPCHANGED, 0, 0);
}

void CMod4chMan::ClickLine(int slot, int line)
{
    if (GetMode(slot, -1) != 0)
        SelectLine(slot, line);
    else
        ToggleLine(slot, line);
    SendToDocViews(UM_GROUPCHANGED, 0, 0);
}

void CMod4chMan::ToggleLine(int slot, int line)
{
    if (!IsSlot(slot))
        return;
    const int record = Layout0853::SlotLineWord(slot);
    RecordUndo(slot, ET_MODULE, record, kUndoValue, FALSE);
    if (line < 0 || line > 3)
        return;
    // XOR flips just the clicked line's bit, leaving the mode byte and the low bits as stored.
    Write(record, GetDataMan()->MemoryRecord(-1, record).value ^ LineBit(line));
}

void CMod4chMan::SelectLine(int slot, int line)
{
    if (!IsSlot(slot))
        return;
    const int record = Layout0853::SlotLineWord(slot);
    RecordUndo(slot, ET_MODULE, record, kUndoValue, FALSE);
    DWORD value = GetDataMan()->MemoryRecord(-1, record).value;
    if (line >= 0 && line <= 2) {
        value = (value & LineBit(line)) ? (value & ~kLineFlags) : ((value & ~kLineFlags) | LineBit(line));
    } else if (line == 3) {
        value ^= LineBit(3);
        value &= ~(LineBit(0) | LineBit(1) | LineBit(2));
    }
    Write(record, value);
}

void CMod4chMan::OnRecordChanged(int index, int, const ParamRecord* rec, int)
{
    if (!IsSlot(index))
        return;
    const int record = Layout0853::SlotLineWord(index);
    const DWORD stored = GetDataMan()->MemoryRecord(-1, record).value;
    // Only the mode byte and the four line bits come from the changed record (mask 0xFF0F0000);
    // bits 0 to 15 and 20 to 23 stay as stored.
    const DWORD taken = 0xFF000000u | kLineFlags;
    Write(record, (stored & ~taken) | (rec->value & taken));
    SendToViews(UM_VALUESCHANGED, 0, 0);
}

BOOL CMod4chMan::ResetElement(int index, int type)
{
    if (!IsSlot(index))
        return FALSE;
    const int record = Layout0853::SlotLineWord(index);
    RecordUndo(index, type, record, kUndoValue, FALSE);
    // The slot number in the low half, as the card's reset always wrote it.
    const DWORD defaults = m_moduleCode == kLineSelectCard ? kLineFlags : (0x01000000u | kLine1);
    GetDataMan()->SetParam(record, defaults | static_cast<DWORD>(index), PRF_SEND, FALSE);
    GetDataMan()->FlushPending();
    return TRUE;
}

BOOL CMod4chMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    {
        // The flag lives only inside this block, so it is gone before the flush and the view
        // messages below.
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            // kUndoValue steps write the saved word back. kUndoProtect steps restore the protect
            // level of the block whose index is the record's offset from slot 0's line word.
            if (entry.code == kUndoValue)
                GetDataMan()->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
            else if (entry.code == kUndoProtect)
                GetDataMan()->SetBlockMode(entry.record - Layout0853::SlotLineWord(0), ET_MODULE,
                                           entry.head.ProtectLevel(), -1);
        }
    }
    GetDataMan()->FlushPending();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_GROUPCHANGED, 0, 0);
    // The unit number is passed zero-based, and the second argument carries the current channel
    // under the 0xD0000 tag.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>(0xD0000 | GetCurrentChannel()));
    return TRUE;
}

void CMod4chMan::PrintRow(CPageWriter* writer, int slot, int memory)
{
    // Any mode other than 0 prints SELECT, so cards other than module code 3 always print SELECT.
    writer->PrintCell(GetMode(slot, memory) != 0 ? "SELECT" : "MIX ALL", 6, 2, PCB_OPEN_LEFT, PCA_CENTER);
    for (int line = 0; line < 4; ++line)
        writer->PrintCell(IsLineOn(slot, line, memory) ? kTextOn : kTextOff, 5, 2, PCB_OPEN_LEFT, PCA_CENTER);
}

ILineSelectInfo* CMod4chMan::GetLineSelectInfo()
{
    // Built on first use and owned by the manager; its GetInfo always writes 0 and returns 0.
    if (!m_cardInfo)
        m_cardInfo = std::make_unique<CLineSelectInfoPart>();
    return m_cardInfo.get();
}
