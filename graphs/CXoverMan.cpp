/*
 * Edits the crossovers of a group of outputs that one head output leads: each way of the group
 * gets a curve set bound to its high-pass, low-pass and gain records. ConfigureGroup must run
 * first, because it sets the head, the block type and the ways that the undo, replay, refresh and
 * print methods then use. Undo records one change per step. Replay writes the saved words back to
 * the store, then makes every way reread its records and tells the views.
 */
#include "CXoverMan.h"

#include "CDataMan.h"
#include "CDev0853.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "CUndoHistory.h"
#include "CXoverCurveSet.h"
#include "UserMessages.h"
#include "ReplayGate.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CXoverMan, CEQMan)

namespace {

// Crossover block types follow on from this number, one per head output: head 3 gives type 24.
constexpr int kFirstXoverType = 21;
constexpr int kOutputs = 8;

// Each output has an eight-record block: output 2 has its high-pass edge at 406, its low-pass edge
// at 410 and its gain at 456 (454 + 2).
int HighPassRecord(int output) { return 390 + 8 * output; }
int LowPassRecord(int output) { return 394 + 8 * output; }
int GainRecord(int output) { return 454 + output; }

}  // namespace

CXoverMan::CXoverMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CXoverTabView");
}

int CXoverMan::GetGroupSize(int memory) const
{
    // CDev0853 units report the group size themselves. Other units count linked channels in the
    // store, and with no store the size is -1.
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()))
        return unit->GetXoverGroupSize(m_head, memory);
    const CDataMan* store = GetDataMan();
    return store ? store->GetChannelLinkCount(m_head, memory) : -1;
}

BOOL CXoverMan::ConfigureGroup(int head, int memory)
{
    m_head = head;
    m_type = kFirstXoverType + head;
    m_memory = memory;
    const int ways = GetGroupSize(memory);
    m_curveSets.Clear();
    // A size of zero or less leaves the array empty, and no way is built.
    m_curveSets.SetSize(ways > 0 ? ways : 0);
    for (int way = 0; way < ways; ++way) {
        const int output = head + way;
        auto* curve = new CXoverCurveSet;
        m_curveSets.SetAt(way, curve);
        curve->Bind(output, this, {HighPassRecord(output), LowPassRecord(output), GainRecord(output)}, GetDataMan(),
                    memory);
    }
    m_scale = LookupScaleSettings(head, m_type);
    // An output that heads no group gives no crossover editor.
    return ways > 0;
}

CXoverCurveSet* CXoverMan::GetWay(int way) const
{
    return dynamic_cast<CXoverCurveSet*>(m_curveSets.GetAt(way));
}

CGraphPoint* CXoverMan::FindPointByRecord(int record) const
{
    for (CCurveSet* curve : m_curveSets.Elements())
        if (CGraphPoint* point = curve ? curve->FindPointByRecord(record) : nullptr)
            return point;
    return nullptr;
}

void CXoverMan::RecordUndo(int index, int type, int record, int code, int wholeUnit)
{
    // A combined crossover records its undo under the type of its group's head, so every output of
    // the group records under that one type.
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()); unit && unit->IsXoverCombined(index, -1))
        type = kFirstXoverType + unit->GetXoverGroupHead(index, -1);
    CUndoHistory* step = BeginUndoStep(index, type, 0, wholeUnit);
    // With no step opened, the change is not recorded.
    if (!step)
        return;
    RecordChange(step, record, code);
    EndUndoStep(step);
}

void CXoverMan::RestoreEntry(const CDeviceMan::ChangeEntry& entry)
{
    CDataMan* store = GetDataMan();
    const CParamGroup& g = entry.group;
    switch (entry.code) {
    case UNDO_VALUES:
    case UNDO_EDGE:
        // A run restores up to four consecutive words of an edge from the saved group; without a
        // run, only the head value is written.
        if (entry.runLength > 0)
            store->SetParamWords(entry.record, std::min(4, entry.runLength), g.values[0], g.values[1], g.values[2],
                                 g.values[3], PRF_SEND);
        else
            store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
        break;
    case UNDO_GAIN:
    case UNDO_DELAY: store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE); break;
    case UNDO_WORDS:
        if (entry.runLength > 0)
            store->SetParamWords(entry.record, std::min(3, entry.runLength), g.values[0], g.values[1], g.values[2], 0,
                                 PRF_SEND);
        else
            store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
        break;
    case UNDO_MODE:
        // A mode change restores the element's protect level only on CDev0853 units; on any other
        // unit it does nothing.
        if (auto* unit = dynamic_cast<CDev0853*>(GetUnit()))
            unit->SetElementProtectLevel(m_head, entry.head.ElementType(), entry.head.ProtectLevel());
        break;
    default: break;
    }
}

BOOL CXoverMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return TRUE;
    const std::vector<CDeviceMan::ChangeEntry> entries = TakeStepEntries(saved, redo, records);
    int lastType = m_type;
    {
        // The gate is held only while the entries are written, and it ends before the flush and
        // the view messages.
        ReplayGate replaying;
        // Newest change first, so a record saved twice in one step ends at its oldest value.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            RestoreEntry(*it);
        if (!entries.empty())
            lastType = store->MemoryRecord(-1, entries.back().record).ElementType();
    }
    // FlushPending runs after the gate closes and before the points reread the records.
    store->FlushPending();
    // The points read the restored records again.
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->UpdatePoints();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(m_head), 0);
    // lParam packs the element type above the head: type 24 with head 3 gives (24 << 16) | 3 =
    // 1572867.
    SendToDocViews(UM_BLOCKRESTORED, UnitIndex(), static_cast<std::intptr_t>((lastType << 16) | m_head));
    return TRUE;
}

void CXoverMan::RefreshGroup(int group, int)
{
    const CDataMan* store = GetDataMan();
    for (CCurveSet* curve : m_curveSets.Elements()) {
        // Positions 0 to 2 are the three points a way is bound to. A point is recomputed only when
        // its record belongs to the given link group.
        for (int position = 0; curve && store && position < 3; ++position) {
            CGraphPoint* point = curve->GetPoint(position);
            if (point && store->MemoryRecord(-1, point->GetRecord()).LinkGroup() == group)
                point->UpdateCoefficients(FALSE);
        }
    }
}

void CXoverMan::PrintSubHeader(CPageWriter* writer, int bands)
{
    // A band count of 1 heads the edge columns and ends the line. Any other count heads the gain
    // and polarity cells and ends no line.
    if (bands == 1) {
        writer->PrintCell(" ", 2, 1, 15, 2);
        writer->PrintCell("Type", 10, 1, 14, 2);
        writer->PrintCell("Freq. (Hz)", 4, 1, 14, 2);
        writer->PrintCell("Q", 4, 1, 14, 2);
        writer->PrintCell("Q2", 4, 1, 14, 2);
        writer->NewLines(1);
        return;
    }
    writer->PrintCell("Gain (dB)", 5, 1, 15, 2);
    writer->PrintCell("Polarity", 5, 1, 14, 2);
}

void CXoverMan::PrintSubRow(CPageWriter* writer, int output, int kind, int memory)
{
    // The way is the output's offset from the head: head 3 and output 5 give way 2. A null way
    // prints nothing.
    const CXoverCurveSet* way = GetWay(output - m_head);
    if (!way)
        return;
    // Kinds 0 and 1 print the gain summary, and kind 0 puts the output's label before it. Kind 2
    // prints the high-pass edge, and any higher kind prints the low-pass edge.
    if (kind == 0 || kind == 1) {
        if (kind == 0)
            writer->PrintCell(CPageWriter::OutputLabel(output), 5, 1, 11, 2);
        if (CGraphPoint* gain = way->GetThirdPoint(memory))
            gain->PrintSummary(writer, memory);
        return;
    }
    // The edge columns are 10, 4, 4 and 4 wide, matching the header's Type, frequency, Q and Q2
    // cells.
    static const int kWidths[6] = {10, 4, 4, 4, 0, 0};
    writer->PrintCell(kind == 2 ? "HPF" : "LPF", 2, 1, 11, 2);
    CGraphPoint* edge = kind == 2 ? way->GetHighPassPoint(memory) : way->GetLowPassPoint(memory);
    if (edge) {
        edge->PrintRow(writer, 0, kWidths, memory);
        return;
    }
    // A missing edge still fills its four columns with dashes, so that the row keeps the header's
    // layout.
    for (int i = 0; i < 4; ++i)
        writer->PrintCell("-----", kWidths[i], 1, i == 0 ? 15 : 14, 2);
    writer->NewLines(1);
}
