/*
 * Keeps the response view of one crossover group. InitBlock sizes the curve-set array to one slot
 * per output of the group (at most four) and clears what the previous group left. AddTrace then
 * fills a slot with a CResponseTrace built from that output's chain. AddCombinedTrace appends one
 * combined trace after the last slot and gathers the member traces, so it has to follow InitBlock
 * and the AddTrace calls. Show and off flags are kept per row; they are copied into each trace
 * when it is made and whenever they change, and every change repaints all graphs.
 */
#include "CResponseMan.h"

#include "CCombinedTrace.h"
#include "CDataMan.h"
#include "CDev0853.h"
#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CResponseMan, CEQMan)

CResponseMan::CResponseMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CResponseTabView");
}

void CResponseMan::InitBlock(int block)
{
    m_firstOutput = block;
    m_block = block;
    int size = -1;
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()))
        size = unit->GetXoverGroupSize(block, -1);
    else if (const CDataMan* store = GetDataMan())
        size = store->GetChannelLinkCount(block, -1);
    // The group size comes from the device when the unit is a CDev0853, otherwise from the store's
    // link count; size starts at -1, so with neither source the group is empty, and a size of 6 is
    // cut to 4.
    m_groupSize = std::clamp(size, 0, kMaxRows);
    m_curveSets.Clear();
    // The combined trace is later appended at index m_groupSize, where GetCombinedTrace looks for
    // it, only because the array holds exactly m_groupSize slots here.
    m_curveSets.SetSize(m_groupSize);
    m_scale = LookupScaleSettings(block, -1);
}

CResponseTrace* CResponseMan::AddTrace(int output, const CCurveSetList* chain)
{
    // row is the output's offset in the group: with first output 8, output 10 is row 2. An output
    // outside the group makes no trace.
    const int row = output - m_firstOutput;
    if (row < 0 || row >= m_groupSize)
        return nullptr;
    auto* trace = new CResponseTrace(output, this);
    if (chain) {
        for (const CCurveSet* curve : *chain) {
            // Null curve sets in the chain are skipped by the loop condition.
            for (int i = 0; curve && i < curve->GetPointCount(); ++i)
                trace->AddSource(curve->GetPoint(i));
        }
    }
    // The new trace takes the flags already stored for its row, so settings made before it existed
    // still apply.
    trace->SetShown(m_show[row]);
    trace->SetOff(m_off[row]);
    m_curveSets.SetAt(row, trace);
    return trace;
}

CCombinedTrace* CResponseMan::AddCombinedTrace()
{
    // A second call returns the existing trace instead of appending another.
    if (CCombinedTrace* existing = GetCombinedTrace())
        return existing;
    auto* combined = new CCombinedTrace(this);
    // Empty slots are skipped, so only outputs that have a trace are combined.
    for (int row = 0; row < m_groupSize; ++row)
        if (CResponseTrace* trace = GetTrace(row))
            combined->AddChannelTrace(trace);
    // The combined trace uses row kCombinedRow (4), just past the member rows.
    combined->SetShown(m_show[kCombinedRow]);
    combined->RecalcResponse();
    m_curveSets.Add(combined);
    return combined;
}

CResponseTrace* CResponseMan::GetTrace(int i) const
{
    // Yields nullptr for an empty slot or one holding another type; i = m_groupSize reaches the
    // combined trace.
    return dynamic_cast<CResponseTrace*>(m_curveSets.GetAt(i));
}

CCombinedTrace* CResponseMan::GetCombinedTrace() const
{
    return dynamic_cast<CCombinedTrace*>(m_curveSets.GetAt(m_groupSize));
}

void CResponseMan::RedrawGraphs()
{
    for (CGraphFrame* graph : m_graphs)
        graph->Invalidate(TRUE);
}

void CResponseMan::SetShow(int row, BOOL show)
{
    // Rows 0–3 are the members and row 4 is the combined trace; any other row is ignored.
    if (row < 0 || row > kCombinedRow)
        return;
    m_show[row] = show;
    CResponseTrace* trace = row == kCombinedRow ? GetCombinedTrace() : GetTrace(row);
    if (trace)
        trace->SetShown(show);
    RedrawGraphs();
}

BOOL CResponseMan::GetShow(int row) const
{
    return (row >= 0 && row <= kCombinedRow) ? m_show[row] : FALSE;
}

void CResponseMan::SetOff(int row, BOOL off)
{
    // Off applies to member rows 0–3 only; the combined row has no off flag.
    if (row < 0 || row >= kMaxRows)
        return;
    m_off[row] = off;
    if (CResponseTrace* trace = GetTrace(row))
        trace->SetOff(off);
    RedrawGraphs();
}

BOOL CResponseMan::GetOff(int row) const
{
    return (row >= 0 && row < kMaxRows) ? m_off[row] : FALSE;
}

std::string CResponseMan::GetRowName(int row) const
{
    const int output = m_firstOutput + row;
    std::string name = GetOutputName(output);
    // An output without a name falls back to the page writer's label for it.
    return name.empty() ? CPageWriter::OutputLabel(output) : name;
}
