/*
 * Manages the unit-wide feedback suppressor. One control word packs the DYNAMIC mode in its top
 * byte, the split in the next byte and a command byte below that. The filters are bound as block 0
 * through the base and printed point by point. Setters record undo for the control record, rewrite
 * only their own byte and send and flush at once. Replay writes saved values back inside a
 * ReplayGate and then tells the document views what was restored.
 */
#include "CFBSMan.h"

#include "CArchive.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "CFBSCurveSet.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "UserMessages.h"
#include "ParamRecordArchive.h"
#include "ReplayGate.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CFBSMan, CEQMan)

namespace {

constexpr DWORD kDefaultControl = 0x00070000; // DYNAMIC off, split 7 : 5, no command

}  // namespace

CFBSMan::CFBSMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CFBSTabView");
}

BOOL CFBSMan::Configure(int memory)
{
    return CEQMan::Configure(0, ET_FBS_FILTERS, memory);
}

CCurveSet* CFBSMan::CreateCurveSet()
{
    return new CFBSCurveSet;
}

BOOL CFBSMan::CanEditControl() const
{
    CDeviceMan* unit = GetUnit();
    // With no unit, the control counts as editable.
    return unit ? unit->CanEditParameter(kControlRecord) : TRUE;
}

DWORD CFBSMan::ControlWord(int memory) const
{
    const CDataMan* store = GetDataMan();
    return store ? store->MemoryRecord(memory, kControlRecord).value : 0;
}

int CFBSMan::GetDynamicMode(int memory) const
{
    return static_cast<int>(ControlWord(memory) >> 24);
}

int CFBSMan::GetSplit(int memory) const
{
    // The split is read as a signed byte and shown against 12; for 7 the text is "7 : 5".
    return static_cast<signed char>((ControlWord(memory) >> 16) & 0xFF);
}

std::string CFBSMan::GetSettingText(int row, int memory) const
{
    if (row == 0)
        return GetDynamicMode(memory) ? "On" : "Off";
    if (row == 1) {
        const int split = GetSplit(memory);
        char text[16];
        std::snprintf(text, sizeof text, "%d : %d", split, 12 - split);
        return text;
    }
    return {};
}

void CFBSMan::WriteControlWord(DWORD value)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return;
    store->SetParam(kControlRecord, value, PRF_SEND, FALSE);
    store->FlushPending();
}

void CFBSMan::SetDynamicMode(int on)
{
    RecordUndo(-1, ET_FBS, kControlRecord, UNDO_VALUES, FALSE);
    // Only the top byte changes: from 0x00070000 with on = 1 the word becomes 0x01070000.
    WriteControlWord((ControlWord(-1) & 0x00FF00FF) | (static_cast<DWORD>(on & 0xFF) << 24));
}

void CFBSMan::SetSplit(int split)
{
    RecordUndo(-1, ET_FBS, kControlRecord, UNDO_VALUES, FALSE);
    // Only the split byte changes: split 5 turns 0x01070000 into 0x01050000.
    WriteControlWord((ControlWord(-1) & 0xFF0000FF) | (static_cast<DWORD>(split & 0xFF) << 16));
}

void CFBSMan::SendCommand(int command)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return;
    // The command byte is set and flushed so the unit receives it. The same word with that byte
    // cleared is then queued and left pending.
    const DWORD value = (ControlWord(-1) & 0xFFFF00FF) | (static_cast<DWORD>(command & 0xFF) << 8);
    store->SetParam(kControlRecord, value, PRF_SEND, TRUE);
    store->FlushPending();
    store->SetParam(kControlRecord, value & 0xFFFF00FF, PRF_SEND, TRUE);
}

BOOL CFBSMan::ResetElement(int index, int type)
{
    RecordUndo(index, type, -1, UNDO_VALUES, FALSE);
    // The default word with the element type's low byte in the lowest byte.
    WriteControlWord(kDefaultControl | static_cast<DWORD>(type & 0xFF));
    return TRUE;
}

BOOL CFBSMan::PasteElement(int index, int type, CArchive& ar, int)
{
    DWORD skipped = 0;
    // Both leading ints are discarded; only the first record's value is pasted into the control
    // word.
    ar >> skipped >> skipped;
    const ParamRecord record = ReadParamRecord(ar);
    RecordUndo(index, type, kControlRecord, UNDO_VALUES, FALSE);
    WriteControlWord(record.value);
    return TRUE;
}

BOOL CFBSMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return TRUE;
    const std::vector<CDeviceMan::ChangeEntry> entries = TakeStepEntries(saved, redo, records);
    int lastType = ET_FBS;
    {
        ReplayGate replaying;
        // Entries are oldest first and are applied newest to oldest, so the oldest saved value of
        // a record is the one that remains.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->code == UNDO_VALUES)
                store->SetParamFrom(it->record, &it->head.value);
            else if (it->code == UNDO_MODE)
                store->SetBlockMode(m_block, it->head.ElementType(), it->head.ProtectLevel(), -1);
        }
        // The element type of the last entry goes into the message; with no entries it stays
        // ET_FBS.
        if (!entries.empty())
            lastType = entries.back().head.ElementType();
    }
    store->FlushPending();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    // The element type sits in the high bits and 0xFFFF in the low 16 bits.
    SendToDocViews(UM_BLOCKRESTORED, UnitIndex(), static_cast<std::intptr_t>((lastType << 16) + 0xFFFF));
    return TRUE;
}

void CFBSMan::PrintTitle(CPageWriter* writer)
{
    // Variant 0 prints only the summary title cell, with no new line.
    if (writer->m_printVariant == 0) {
        writer->PrintCell("FBS Setting", 12, 1, 15, 2);
        return;
    }
    writer->PrintCell("FBS Filter", 26, 1, 15, 2);
    writer->NewLines(1);
}

void CFBSMan::PrintHeader(CPageWriter* writer)
{
    writer->PrintCell("Filter", 5, 1, 15, 2);
    writer->PrintCell("Mode", 5, 1, 14, 2);
    writer->PrintCell("Gain (dB)", 5, 1, 14, 2);
    writer->PrintCell("Freq. (Hz)", 6, 1, 14, 2);
    writer->PrintCell("Q", 5, 1, 14, 2);
    writer->NewLines(1);
}

void CFBSMan::PrintRow(CPageWriter* writer, int row, int memory)
{
    if (row != 0 && row != 1)
        return;
    // Only rows 0 and 1 exist; other rows print nothing.
    writer->PrintCell(row == 0 ? "DYNAMIC Mode" : "AUTO:DYNAMIC", 7, 1, 15, 1);
    writer->PrintCell(GetSettingText(row, memory), 5, 1, 14, 1);
}

int CFBSMan::PrintRows(CPageWriter* writer, int memory)
{
    // Column widths handed to each point's own row printing; the point count is returned as the
    // number of rows.
    static const int kWidths[6] = {5, 5, 5, 6, 5, 0};
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i)
        if (CGraphPoint* point = GetPointAt(i))
            point->PrintRow(writer, i, kWidths, memory);
    return count;
}
