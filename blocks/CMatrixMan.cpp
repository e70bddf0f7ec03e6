/*
 * Edits the routing matrix's records in the device data: one routing word per row, with a bit per
 * output column and a byte for the MIC-bus column, and one level record per crosspoint, which
 * holds tenths of a dB in its high half. Configure caps the counts at 12 inputs and 8 outputs and
 * builds one crosspoint-level node per column; the node readers call back into GetLevel. The
 * setters record an undo step, write with PRF_SEND and copy the edit to the other corners of a
 * stereo-linked 2 x 2 block. Those corner calls pass noPair, so they neither spread nor flush, and
 * the outer call flushes once. Reset, paste and undo replay rewrite the block as a whole and then
 * notify the document views; the print methods lay the matrix out as a table.
 */
#include "CMatrixMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CArchive.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"
#include "ParamRecordArchive.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMatrixMan, CWndMan)

namespace {

class CMatrixInfoPart final : public IMatrixBlockInfo
{
public:
    // Adapts the manager to the plug-in interface: the text is the level with its unit, off is set
    // when the cell is not routed, and the result is always 0.
    explicit CMatrixInfoPart(const CMatrixMan& manager) : m_manager(manager) {}
    int GetCrosspointText(int column, int row, int memory, BOOL* off, std::string* text) override
    {
        *text = CMatrixMan::FormatCrosspointLevel(m_manager.GetLevel(column, row, memory),
                                                  m_manager.GetMarker(column, row, memory), TRUE);
        *off = m_manager.IsRouted(column, row, memory) ? FALSE : TRUE;
        return 0;
    }

private:
    const CMatrixMan& m_manager;
};

} // namespace

CMatrixMan::CMatrixMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CMatrixTabView");
}

void CMatrixMan::Configure()
{
    // Counts above the matrix's 12 rows and 8 columns are cut to these limits.
    m_inputs = std::min(::GetInputCount(*GetDataMan()), 12);
    m_outputs = std::min(::GetOutputCount(*GetDataMan()), 8);
    BuildNodes();
}

// Columns 0 .. outputs - 1 and the MIC-bus column last; rows: the inputs, then the MIC bus.
void CMatrixMan::BuildNodes()
{
    m_nodes.Clear();
    // n runs one past the outputs, so the MIC-bus column's node sits at index m_outputs: with 8
    // outputs the nodes are 0-7 and the MIC bus is 8, which GetCurveSet finds by that index.
    for (int n = 0; n <= m_outputs; ++n) {
        const int column = n < m_outputs ? n : kMicBusColumn;
        CLevelNode* node = m_nodes.Add(this, n, CLevelNode::KindCrosspoint);
        for (int r = 0; r <= m_inputs; ++r) {
            const int row = r < m_inputs ? r : kMicBusRow;
            // The MIC bus does not feed itself: that element stands for no record and passes.
            const bool real = IsCrosspoint(column, row);
            // The nonexistent cell is bound to no record.
            const int record = real ? kFirstCrosspoint + GetCrosspointIndex(column, row) : CGraphPoint::kNoRecord;
            node->AddElement(record, GetDataMan(), m_memory, [this, column, row, real](int memory) {
                // A negative memory asks for the manager's own memory.
                const int m = memory < 0 ? m_memory : memory;
                // Crosspoints carry no polarity, so the flag is always 0, and the nonexistent cell
                // reads 0 dB.
                return CLevelNode::Value{real ? static_cast<double>(GetLevel(column, row, m)) : 0.0, 0};
            });
        }
    }
}

IMatrixBlockInfo* CMatrixMan::GetMatrixBlockInfo()
{
    // Created on first request and kept for the manager's lifetime.
    if (!m_matrixInfo)
        m_matrixInfo = std::make_unique<CMatrixInfoPart>(*this);
    return m_matrixInfo.get();
}

CCurveSet* CMatrixMan::GetCurveSet(int column) const
{
    return m_nodes.Get(column);
}

void CMatrixMan::RefreshNodes()
{
    m_nodes.RefreshAll();
}

int CMatrixMan::GetCrosspointIndex(int column, int row)
{
    // Cells with column up to 7 and row up to 12 use column + 8 * row: (3, 2) gives 19 and (7, 12)
    // gives 103. The other cells follow at 104 + row: column 8, row 5 gives 109.
    if (column > 7 || row > 12)
        return 104 + row;
    return column + 8 * row;
}

bool CMatrixMan::IsCrosspoint(int column, int row)
{
    // Outside the row and column ranges no crosspoint exists.
    if (row < 0 || column < 0 || row > kMicBusRow || column > kMicBusColumn)
        return false;
    // The one cell where the MIC bus would feed itself is excluded.
    return !(row == kMicBusRow && column == kMicBusColumn);
}

int CMatrixMan::GetLevel(int column, int row, int memory) const
{
    if (!IsCrosspoint(column, row))
        return 0;
    // The high half holds tenths of a dB, and division truncates toward zero: -305 reads as -30.
    return HighHalf(GetDataMan()->MemoryRecord(memory, kFirstCrosspoint + GetCrosspointIndex(column, row)).value) / 10;
}

void CMatrixMan::SetLevel(int column, int row, int dB, BOOL noPair)
{
    // The cell (MIC bus, MIC bus) does not exist; its index would name a record of another block.
    if (!IsCrosspoint(column, row))
        return;
    // The editor holds dB within -70 .. 0.
    CDataMan* store = GetDataMan();
    const int record = kFirstCrosspoint + GetCrosspointIndex(column, row);
    // The comparison is in tenths; an unchanged level records no undo step and sends nothing.
    if (HighHalf(store->MemoryRecord(-1, record).value) == dB * 10)
        return;
    // One undo step covers this crosspoint's record; the writes to the other corners made inside
    // it fall into the same step.
    CUndoHistory* history = BeginUndoStep(-1, ET_MATRIX, 0, FALSE);
    RecordChange(history, record, kUndoValue);
    // Only the high half changes; the low half keeps its value.
    store->SetParam(record, WithHighHalf(store->MemoryRecord(-1, record).value, dB * 10), PRF_SEND, FALSE);
    // The corners are set with noPair TRUE, so they neither spread further nor flush, and the
    // flush below covers all four.
    if (!noPair && IsLinkedBlock(row, column))
        ForOtherCorners(row, column, &CMatrixMan::SetLevel, dB);
    // A crosspoint outside a linked block is sent too (nothing else would send it).
    if (!noPair)
        store->FlushPending();
    EndUndoStep(history);
    // The editor tells no view of a level change; the response columns must follow anyway.
    RefreshNodes();
}

int CMatrixMan::IsRouted(int column, int row, int memory) const
{
    if (!IsCrosspoint(column, row))
        return 0;
    // The routing word belongs to the row; this reads the edit or the given memory's value.
    const DWORD word = GetDataMan()->MemoryRecord(memory, kFirstRouting + row).value;
    // An output column is bit 16 + column (column 3 is bit 19); the MIC-bus column is the whole
    // top byte, which can be more than 1.
    if (column < kMicBusColumn)
        return (word >> (16 + column)) & 1;
    return static_cast<int>(word >> 24);
}

void CMatrixMan::SetRouting(int column, int row, int on, BOOL noPair)
{
    if (!IsCrosspoint(column, row))
        return;
    CDataMan* store = GetDataMan();
    const bool linked = !noPair && IsLinkedBlock(row, column);
    CUndoHistory* history = BeginUndoStep(-1, ET_MATRIX, 0, FALSE);
    // A linked edit records both rows of the input pair, row & ~1 and row | 1 (row 5 records 4 and
    // 5), because the corners touch both.
    if (linked) {
        RecordChange(history, kFirstRouting + (row & ~1), kUndoValue);
        RecordChange(history, kFirstRouting + (row | 1), kUndoValue);
    } else if (!noPair) {
        RecordChange(history, kFirstRouting + row, kUndoValue);
    }
    DWORD word = store->MemoryRecord(-1, kFirstRouting + row).value;
    if (column < kMicBusColumn)
        word = (word & ~(DWORD{1} << (16 + column))) | (static_cast<DWORD>(on & 1) << (16 + column));
    else
        word = WithByteAt(word, 24, on);
    store->SetParam(kFirstRouting + row, word, PRF_SEND, FALSE);
    if (linked)
        ForOtherCorners(row, column, &CMatrixMan::SetRouting, on);
    if (!noPair)
        store->FlushPending();
    EndUndoStep(history);
}

void CMatrixMan::ForOtherCorners(int row, int column, void (CMatrixMan::*apply)(int, int, int, BOOL), int value)
{
    // The corners for which = 0..3 are (even row, even column), (even, odd), (odd, even), (odd,
    // odd); row 5, column 2 gives (4,2), (4,3), (5,2), (5,3), and the three other than (5,2) are
    // set.
    for (int which = 0; which < 4; ++which) {
        int r = row, c = column;
        GetBlockCorner(&r, &c, which);
        if (r != row || c != column)
            (this->*apply)(c, r, value, TRUE);
    }
}

BOOL CMatrixMan::CanEditMatrix() const
{
    CDeviceMan* unit = GetUnit();
    // The first routing record decides editability for the whole matrix; with no unit nothing can
    // be edited.
    return unit ? unit->CanEditParameter(kFirstRouting) : FALSE;
}

bool CMatrixMan::IsLinkedBlock(int row, int column) const
{
    // The MIC-bus row and column never belong to a linked block.
    if (row < 0 || row >= kMicBusRow || column < 0 || column >= kMicBusColumn)
        return false;
    // A block is linked only when both its input pair and its output pair are linked.
    return IsLinkWordSet(*GetDataMan(), Layout0853::InputPairLink(row)) &&
           IsLinkWordSet(*GetDataMan(), Layout0853::OutputPairLink(column));
}

void CMatrixMan::GetBlockCorner(int* row, int* column, int which)
{
    const int evenRow = *row & ~1;
    const int evenColumn = *column & ~1;
    *row = evenRow + (which >= 2 ? 1 : 0);
    *column = evenColumn + (which & 1);
}

void CMatrixMan::GetDiagonalPartner(int* row, int* column)
{
    // An odd row moves up and left, an even row down and right: (5, 3) gives (4, 2) and (4, 2)
    // gives (5, 3). The result is not range-checked.
    if (*row & 1) {
        --*row;
        --*column;
    } else {
        ++*row;
        ++*column;
    }
}

bool CMatrixMan::IsStraightCrosspoint(int row, int column)
{
    // Rows 0-11 and columns 0-7 of the same parity, for example (4, 2) or (5, 3).
    return row >= 0 && row <= 11 && column >= 0 && column <= 7 && (row & 1) == (column & 1);
}

std::string CMatrixMan::FormatCrosspointLevel(int dB, BOOL marker, BOOL withUnit)
{
    // Levels of -70 and below show as the infinity text.
    if (dB < -69)
        return InfText();
    // Positive levels are shown as 0; %2d pads single digits to two characters.
    std::string text = FormatText("%2d", std::min(dB, 0));
    if (withUnit)
        text += " dB";
    if (marker)
        text += "*";
    return text;
}

void CMatrixMan::RecordAll(CUndoHistory* history)
{
    // Covers every record from the first routing word to the block's last record.
    for (int record = kFirstRouting; record <= kLastRecord; ++record)
        RecordChange(history, record, kUndoValue);
}

void CMatrixMan::RecordUndo(int index, int type, int record, int code, int wholeUnit)
{
    CUndoHistory* history = BeginUndoStep(index, type, 0, wholeUnit);
    // Without an undo history nothing is recorded.
    if (history == nullptr)
        return;
    if (record == -1)
        RecordAll(history);
    else
        RecordChange(history, record, code);
    EndUndoStep(history);
}

BOOL CMatrixMan::ResetElement(int, int)
{
    RecordUndo(-1, ET_MATRIX, -1, kUndoValue, FALSE);
    CDataMan* store = GetDataMan();
    // The low half of the first crosspoint record is reused in every word written below.
    const DWORD sharedLow = store->MemoryRecord(-1, kFirstCrosspoint).value & 0xFFFFu;
    for (int row = 0; row < kMicBusRow; ++row) {
        const int record = kFirstRouting + row;
        // Each input row gets top byte 1 and clears its output bits, keeping its own low half.
        store->InitParam(record, ET_MATRIX, 0x01000000u | (store->MemoryRecord(-1, record).value & 0xFFFFu), PRF_SEND);
    }
    // The MIC-bus row gets all eight output bits (16-23) set and top byte 0.
    store->InitParam(kFirstRouting + kMicBusRow, ET_MATRIX, 0x00FF0000u | sharedLow, PRF_SEND);
    for (int record = kFirstCrosspoint; record <= kLastRecord; ++record)
        store->InitParam(record, ET_MATRIX, sharedLow, PRF_SEND);
    store->FlushPending();
    SendToDocViews(UM_LINKCHANGED, 0, 0);
    // The routing changed: the flow diagram and the Output Response follow it.
    SendToDocViews(UM_PARAMETERSCHANGED, 0, 0);
    return TRUE;
}

BOOL CMatrixMan::PasteElement(int, int, CArchive& ar, int kind)
{
    int skipped = 0, inputs = 0, outputs = 0;
    // The header is two ignored ints, then the input and output counts; a clip of a different
    // shape is refused before any undo or write.
    ar >> skipped >> skipped >> inputs >> outputs;
    if (inputs != m_inputs || outputs != m_outputs)
        return FALSE;
    RecordUndo(-1, ET_MATRIX, -1, kUndoValue, FALSE);
    CDataMan* store = GetDataMan();
    const int count = store->CountBlockRecords(0, ET_MATRIX, -1);
    // Items are probed until as many matrix records as counted have been found, with the probing
    // bounded by the size of the record range.
    for (int item = 0, found = 0; found < count && kFirstRouting + item <= kLastRecord; ++item) {
        const int target = store->GetBlockRecordIndex(0, ET_MATRIX, item, -1);
        // Records of another type take no entry from the stream.
        if (target < 0 || store->MemoryRecord(-1, target).ElementType() != ET_MATRIX)
            continue;
        ++found;
        const ParamRecord rec = ReadParamRecord(ar);
        // The link attributes are copied, as kind selects, before the value is set.
        store->CopyLinkAttributes(target, &rec, kind);
        store->SetParam(target, rec.value, PRF_SEND, FALSE);
    }
    store->FlushPending();
    SendToDocViews(UM_PARAMETERSCHANGED, 0, 0);
    return TRUE;
}

BOOL CMatrixMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    {
        // The flag lasts only for the writes; flushing and notifications come after it ends.
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            // Value entries rewrite their record and protect entries set the block's protect
            // level; other codes are ignored.
            if (entry.code == kUndoValue)
                GetDataMan()->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
            else if (entry.code == kUndoProtect)
                GetDataMan()->SetBlockMode(-1, ET_MATRIX, entry.head.ProtectLevel(), -1);
        }
    }
    GetDataMan()->FlushPending();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_LINKCHANGED, 0, 0);
    // The unit number is passed zero-based.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1), 0x0006FFFF);
    SendToDocViews(UM_PARAMETERSCHANGED, 0, 0);
    return TRUE;
}

void CMatrixMan::PrintTitle(CPageWriter* writer)
{
    // The title spans the table's width, 5 per output column plus 10: 50 with 8 outputs, matching
    // the header's empty cell, its output cells and its MIC-bus cell.
    PrintCentredCell(writer, "Matrix", 5 * m_outputs + 10, PCB_ALL);
    writer->NewLines(1);
}

void CMatrixMan::PrintHeader(CPageWriter* writer)
{
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    for (int column = 0; column < m_outputs; ++column)
        PrintCentredCell(writer, CPageWriter::OutputLabel(column), 5, PCB_OPEN_LEFT);
    PrintCentredCell(writer, kMicBusHeading, 5, PCB_OPEN_LEFT);
    writer->NewLines(1);
}

int CMatrixMan::PrintRows(CPageWriter* writer, int memory)
{
    for (int row = 0; row <= m_inputs; ++row)
        PrintRow(writer, row, memory);
    // The count of printed lines: one per input plus the MIC-bus row.
    return m_inputs + 1;
}

void CMatrixMan::PrintRow(CPageWriter* writer, int row, int memory)
{
    // Printed row m_inputs stands for the stored MIC-bus row and printed column m_outputs for the
    // MIC-bus column, so with fewer inputs or outputs the MIC bus still prints last.
    const bool micBusRow = row >= m_inputs;
    PrintCentredCell(writer, micBusRow ? std::string(kMicBusHeading) : CPageWriter::InputLabel(row), 5, PCB_ALL);
    const int storedRow = micBusRow ? kMicBusRow : row;
    const PrintColor previous = writer->SetTextColor(kPrintBlack);
    for (int column = 0; column <= m_outputs; ++column) {
        const int storedColumn = column == m_outputs ? kMicBusColumn : column;
        // The nonexistent cell prints as an empty cell.
        if (!IsCrosspoint(storedColumn, storedRow)) {
            writer->PrintEmptyCell(5, 1, 0);
            continue;
        }
        // Unrouted crosspoints print grey.
        writer->SetTextColor(IsRouted(storedColumn, storedRow, memory) ? kPrintBlack : kPrintGrey);
        const std::string text =
            FormatCrosspointLevel(GetLevel(storedColumn, storedRow, memory), GetMarker(storedColumn, storedRow, memory), TRUE);
        writer->PrintCell(text, 5, 1, PCB_ALL, PCA_CENTER);
    }
    writer->NewLines(1);
    // The caller's text colour is restored after the row.
    writer->SetTextColor(previous);
}
