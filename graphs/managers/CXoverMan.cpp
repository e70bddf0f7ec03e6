/*
 * Manages one crossover group whose first output is m_head. Each output of the group is a way: a
 * CXoverCurveSet bound to that output's high-pass, low-pass and gain records. ConfigureGroup must
 * run first, since it sets the head, type and memory and creates the ways. Reset and paste read
 * and write the same record layout; each collects its writes into one undo step, then flushes the
 * data manager and refreshes every way. ReplayChanges writes saved undo entries back, then
 * refreshes the ways and notifies the views. The remaining methods print the group and give
 * per-output text for the edges, gain and polarity.
 */
#include "CXoverMan.h"

#include "CDataMan.h"
#include "CDev0853.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "CUndoHistory.h"
#include "CXoverCurveSet.h"
#include "Layout0853.h"
#include "UserMessages.h"
#include "ReplayGate.h"
#include "ParamRecordArchive.h"
#include "CArchive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

IMPLEMENT_DYNAMIC(CXoverMan, CEQMan)

namespace {

using L = Layout0853;

constexpr int kOutputs = L::kMaxOutputs;

// Record numbers per output: a way binds the first three, while reset and paste also use the head
// and delay records.
int HighPassRecord(int output) { return L::XoverLowerBand(output); }
int LowPassRecord(int output) { return L::XoverUpperBand(output); }
int GainRecord(int output) { return L::XoverSecond(output); }
int HeadRecord(int output) { return L::XoverHead(output); }
int DelayRecord(int output) { return L::Delay(output); }

// Upper bound on the ways that reset and paste will touch.
constexpr int kMaxWays = 4;

// The type of a reset edge by its slope flag: none, up to 12 dB, all types.
DWORD DefaultType(DWORD flag)
{
    return flag == 1 ? 5u : flag == 2 ? 12u : 0u;
}

}  // namespace

CXoverMan::CXoverMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CXoverTabView");
}

int CXoverMan::GetGroupSize(int memory) const
{
    // The unit's own group size comes first. Without that unit the data manager's link count is
    // used, and -1 is returned when there is neither.
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()))
        return unit->GetXoverGroupSize(m_head, memory);
    const CDataMan* store = GetDataMan();
    return store ? store->GetChannelLinkCount(m_head, memory) : -1;
}

BOOL CXoverMan::ConfigureGroup(int head, int memory)
{
    m_head = head;
    // The element type follows from the head, so every group has its own type.
    m_type = ET_XOVER_FIRST + head;
    m_memory = memory;
    const int ways = GetGroupSize(memory);
    // Old ways are cleared before resizing; a size of zero or less leaves the group with no ways.
    m_curveSets.Clear();
    m_curveSets.SetSize(ways > 0 ? ways : 0);
    // Way k is output head + k; for example head 2 with 3 ways gives outputs 2, 3 and 4.
    for (int way = 0; way < ways; ++way) {
        const int output = head + way;
        auto* curve = new CXoverCurveSet;
        m_curveSets.SetAt(way, curve);
        curve->Bind(output, this, {HighPassRecord(output), LowPassRecord(output), GainRecord(output)}, GetDataMan(),
                    memory);
    }
    m_scale = LookupScaleSettings(head, m_type);
    return TRUE;
}

CXoverCurveSet* CXoverMan::GetWay(int way) const
{
    return dynamic_cast<CXoverCurveSet*>(m_curveSets.GetAt(way));
}

CXoverCurveSet* CXoverMan::WayOfOutput(int output) const
{
    // The way index is the output minus the head, and an output below the head gives null.
    return output >= m_head ? GetWay(output - m_head) : nullptr;
}

CGraphPoint* CXoverMan::FindPointByRecord(int record) const
{
    // The first way holding the record wins, and empty slots are skipped.
    for (CCurveSet* curve : m_curveSets.Elements())
        if (CGraphPoint* point = curve ? curve->FindPointByRecord(record) : nullptr)
            return point;
    return nullptr;
}

void CXoverMan::RecordUndo(int index, int type, int record, int code, int wholeUnit)
{
    // When the crossover is combined, the step is filed under the type of the combined group's
    // head rather than the type passed in.
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()); unit && unit->IsXoverCombined(index, -1))
        type = ET_XOVER_FIRST + unit->GetXoverGroupHead(index, -1);
    CUndoHistory* step = BeginUndoStep(index, type, 0, wholeUnit);
    // Without a step nothing is recorded.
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
        // A run writes up to four words starting at the record; with no run, only the head value
        // is written back.
        if (entry.runLength > 0)
            store->SetParamWords(entry.record, std::min(4, entry.runLength), g.values[0], g.values[1], g.values[2],
                                 g.values[3], PRF_SEND);
        else
            store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
        break;
    case UNDO_GAIN:
    case UNDO_DELAY: store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE); break;
    case UNDO_WORDS:
        // This kind holds at most three words, and the fourth is written as zero.
        if (entry.runLength > 0)
            store->SetParamWords(entry.record, std::min(3, entry.runLength), g.values[0], g.values[1], g.values[2], 0,
                                 PRF_SEND);
        else
            store->SetParam(entry.record, entry.head.value, PRF_SEND, FALSE);
        break;
    case UNDO_MODE:
        // A mode entry restores the protect level of the element at m_head, not a record value.
        if (auto* unit = dynamic_cast<CDev0853*>(GetUnit()))
            unit->SetElementProtectLevel(m_head, entry.head.ElementType(), entry.head.ProtectLevel());
        break;
    default: break;
    }
}

BOOL CXoverMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    CDataMan* store = GetDataMan();
    // Without a data manager nothing is replayed, yet the call still reports TRUE.
    if (!store)
        return TRUE;
    const std::vector<CDeviceMan::ChangeEntry> entries = TakeStepEntries(saved, redo, records);
    int lastType = m_type;
    {
        // The gate's scope closes before FlushPending, so the flush and the view messages run
        // outside it.
        ReplayGate replaying;
        // Newest change first, so a record saved twice in one step ends at its oldest value.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            RestoreEntry(*it);
        // The last entry's element type goes to the views; with no entries, the group's own type
        // is sent.
        if (!entries.empty())
            lastType = store->MemoryRecord(-1, entries.back().record).ElementType();
    }
    store->FlushPending();
    RefreshWays();
    SendToDocViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(m_head), 0);
    // Type and head share one value: type 5 with head 2 gives 0x50002.
    SendToDocViews(UM_BLOCKRESTORED, UnitIndex(), static_cast<std::intptr_t>((lastType << 16) | m_head));
    return TRUE;
}

BOOL CXoverMan::ResetElement(int, int type)
{
    CDataMan* store = GetDataMan();
    // The count is bounded by the group size, by kMaxWays, and by the outputs left after the head,
    // so a head two outputs from the end resets at most two ways.
    const int ways = std::min(GetGroupSize(-1), std::min(kMaxWays, kOutputs - m_head));
    if (!store || ways < 1)
        return FALSE;
    // Each record enters the undo step just before it is written, and paste keeps the same order.
    CUndoHistory* step = BeginUndoStep(m_head, type, 0, FALSE);
    for (int k = 0; k < ways; ++k) {
        const int j = m_head + k;
        // The head record's slope flags choose each edge's default type.
        const DWORD head = store->MemoryRecord(-1, HeadRecord(j)).value;
        float high = 0, low = 0;
        // The default edge frequencies depend on the number of ways and the way's position.
        CDev0853::GetXoverDefaultEdges(ways, k, &high, &low);
        RecordChange(step, GainRecord(j), UNDO_GAIN);
        // The gain keeps only its low byte; all higher bits are cleared.
        store->SetParam(GainRecord(j), store->MemoryRecord(-1, GainRecord(j)).value & 0xFFu, PRF_SEND, FALSE);
        RecordChange(step, HighPassRecord(j), UNDO_EDGE);
        // Each edge gets its frequency as float bits in word 0 and its type in the second byte of
        // word 2.
        store->SetParamWords(HighPassRecord(j), 4, std::bit_cast<DWORD>(high), 0, DefaultType(L::XoverHighPassOption(head)) << 8, 0,
                             PRF_SEND);
        RecordChange(step, LowPassRecord(j), UNDO_EDGE);
        store->SetParamWords(LowPassRecord(j), 4, std::bit_cast<DWORD>(low), 0, DefaultType(L::XoverLowPassOption(head)) << 8,
                             0, PRF_SEND);
    }
    // The delay's low byte is a step byte to the unit: a reset leaves no stray value there.
    for (int k = 0; k < ways; ++k) {
        RecordChange(step, DelayRecord(m_head + k), UNDO_DELAY);
        store->SetParam(DelayRecord(m_head + k), 0, PRF_SEND, FALSE);
    }
    EndUndoStep(step);
    // The flush comes before the refresh, so the ways read the values just written.
    store->FlushPending();
    RefreshWays();
    return TRUE;
}

BOOL CXoverMan::PasteElement(int, int type, CArchive& ar, int)
{
    CDataMan* store = GetDataMan();
    int sourceType = 0;
    DWORD count = 0;
    // The source type is read but not checked, while the count must equal this group's size.
    ar >> sourceType >> count;
    const int ways = GetGroupSize(-1);
    // A group larger than kMaxWays, or one running past the last output, is also refused.
    if (!store || ways < 1 || static_cast<int>(count) != ways || ways > kMaxWays || m_head + ways > kOutputs)
        return FALSE;
    // Everything is read before anything is written: a block cut short changes nothing.
    std::vector<ParamRecord> heads(ways), gains(ways), delays(ways);
    // The stream holds heads, then gains, then two edges per way (high-pass, then low-pass), each
    // of four words and 12 skipped bytes, then delays.
    std::vector<std::array<DWORD, 4>> edges(2 * ways);
    ReadParamRecords(ar, heads.data(), ways);
    ReadParamRecords(ar, gains.data(), ways);
    for (auto& edge : edges) {
        for (DWORD& word : edge)
            ar >> word;
        BYTE ignored[12];
        ar.ReadExact(ignored, sizeof ignored);
    }
    ReadParamRecords(ar, delays.data(), ways);

    // All writes share one undo step in three passes: gains, then edges, then delays.
    CUndoHistory* step = BeginUndoStep(m_head, type, 0, FALSE);
    for (int k = 0; k < ways; ++k) {
        RecordChange(step, GainRecord(m_head + k), UNDO_GAIN);
        store->SetParam(GainRecord(m_head + k), gains[k].value, PRF_SEND, FALSE);
    }
    for (int k = 0; k < ways; ++k) {
        const int j = m_head + k;
        const std::array<DWORD, 4>& high = edges[2 * k];
        const std::array<DWORD, 4>& low = edges[2 * k + 1];
        RecordChange(step, HighPassRecord(j), UNDO_EDGE);
        store->SetParamWords(HighPassRecord(j), 4, high[0], high[1], high[2], high[3],
                             PRF_SEND);
        RecordChange(step, LowPassRecord(j), UNDO_EDGE);
        store->SetParamWords(LowPassRecord(j), 4, low[0], low[1], low[2], low[3],
                             PRF_SEND);
    }
    for (int k = 0; k < ways; ++k) {
        RecordChange(step, DelayRecord(m_head + k), UNDO_DELAY);
        store->SetParam(DelayRecord(m_head + k), delays[k].value, PRF_SEND, FALSE);
    }
    EndUndoStep(step);
    store->FlushPending();
    RefreshWays();
    return TRUE;
}

void CXoverMan::RefreshWays()
{
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->UpdatePoints();
}

void CXoverMan::RefreshGroup(int group, int)
{
    const CDataMan* store = GetDataMan();
    for (CCurveSet* curve : m_curveSets.Elements()) {
        // Only the first three points of each way are checked, and a point is recalculated only
        // when its record's link group equals the group given.
        for (int position = 0; curve && store && position < 3; ++position) {
            CGraphPoint* point = curve->GetPoint(position);
            if (point && store->MemoryRecord(-1, point->GetRecord()).LinkGroup() == group)
                point->UpdateCoefficients(FALSE);
        }
    }
}

void CXoverMan::PrintSubHeader(CPageWriter* writer, int bands)
{
    // With one band the edge columns are printed and the line ends; otherwise only the gain and
    // polarity cells are printed, and the line stays open.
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
    const CXoverCurveSet* way = WayOfOutput(output);
    // An output outside the group prints nothing.
    if (!way)
        return;
    // Kind 0 prints the output label before the gain summary, and kind 1 prints the summary alone.
    if (kind == 0 || kind == 1) {
        if (kind == 0)
            writer->PrintCell(CPageWriter::OutputLabel(output), 5, 1, 11, 2);
        if (CGraphPoint* gain = way->GetThirdPoint(memory))
            gain->PrintSummary(writer, memory);
        return;
    }
    static const int kWidths[6] = {10, 4, 4, 4, 0, 0};
    // Kind 2 is the high-pass edge and every other kind is the low-pass edge.
    writer->PrintCell(kind == 2 ? "HPF" : "LPF", 2, 1, 11, 2);
    CGraphPoint* edge = kind == 2 ? way->GetHighPassPoint(memory) : way->GetLowPassPoint(memory);
    if (edge) {
        edge->PrintRow(writer, 0, kWidths, memory);
        return;
    }
    // Without an edge point, four dashed cells fill the edge columns at the same widths, and the
    // line ends.
    for (int i = 0; i < 4; ++i)
        writer->PrintCell("-----", kWidths[i], 1, i == 0 ? 15 : 14, 2);
    writer->NewLines(1);
}

// --- the crossover's answers to plug-ins ------------------------------------------------------

CGraphPoint* CXoverMan::GainPointOf(int output, int memory) const
{
    const CXoverCurveSet* way = WayOfOutput(output);
    return way ? way->GetThirdPoint(memory) : nullptr;
}

std::string CXoverMan::EdgeText(int output, bool highPass, int kind, int memory) const
{
    const CXoverCurveSet* way = WayOfOutput(output);
    CGraphPoint* edge = !way ? nullptr : highPass ? way->GetHighPassPoint(memory) : way->GetLowPassPoint(memory);
    if (!edge)
        return "-----";
    // Kind 0 names the edge, kinds 1-4 give its values, and any other kind or a missing edge gives
    // dashes.
    switch (kind) {
    case 0: return highPass ? "HPF" : "LPF";
    case 1: return edge->GetTypeText(memory);
    case 2: return edge->GetFrequencyText(memory);
    case 3: return edge->GetQText(memory);
    case 4: return edge->GetQ2Text(memory);
    default: return "-----";
    }
}

int CXoverMan::GetHighPassText(int output, int kind, int memory, std::string* text)
{
    *text = EdgeText(output, true, kind, memory);
    // The text is always written and the result is always 0, even when the output has no way.
    return 0;
}

int CXoverMan::GetLowPassText(int output, int kind, int memory, std::string* text)
{
    *text = EdgeText(output, false, kind, memory);
    return 0;
}

int CXoverMan::GetGainText(int output, int memory, std::string* text)
{
    const CGraphPoint* gain = GainPointOf(output, memory);
    *text = gain ? gain->GetGainText(memory) : "-----";
    return 0;
}

int CXoverMan::GetPolarityText(int output, int memory, std::string* text)
{
    const CGraphPoint* gain = GainPointOf(output, memory);
    *text = gain ? gain->GetPolarityText(memory) : "-----";
    return 0;
}
