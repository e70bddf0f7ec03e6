/*
 * Builds the response of each output's whole signal path out of the same points the block editors
 * move. The constructor sizes every per-stage array from the unit's channel counts. The Build*
 * calls fill one frozen group per input chain, mic-bus chain, matrix column and output chain.
 * SetSource then joins points from those stages into a path group in the output's slot of
 * m_curveSets, so the stages must be built before any source is set. m_sources records each
 * output's source code, which RefreshBySource, RebuildOutput and DropUnroutedPaths use to drop a
 * path and build it again; m_show holds the shown flag that both stage groups and paths take.
 */
#include "CTotalRespMan.h"

#include "CDataMan.h"
#include "CDev0853.h"
#include "CDeviceMan.h"
#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "CTotalRespCurveGroup.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTotalRespMan, CEQMan)

CTotalRespMan::CTotalRespMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CTotalRespTabView");
    // Without a unit both counts stay zero, so every array below is empty and every getter returns
    // null or kNoSource.
    if (const CDeviceMan* unit = GetUnit())
        unit->GetChannelCounts(&m_inputs, &m_outputs);
    // Clamping keeps every index inside the fixed source codes; a unit reporting 16 outputs gets
    // only 8 slots here.
    m_inputs = std::clamp(m_inputs, 0, kMaxInputs);
    m_outputs = std::clamp(m_outputs, 0, kMaxOutputs);
    m_show.assign(static_cast<std::size_t>(m_outputs), TRUE);
    m_sources.assign(static_cast<std::size_t>(m_outputs), kNoSource);
    m_micBusInputs.assign(static_cast<std::size_t>(m_outputs), kNoSource);
    m_inputChains.resize(static_cast<std::size_t>(m_inputs));
    m_micBusChains.resize(static_cast<std::size_t>(m_inputs));
    m_outputChains.resize(static_cast<std::size_t>(m_outputs));
    // One column more than outputs: the last column is the mic bus's, which SetSource reads as
    // column m_outputs.
    m_matrixColumns.resize(static_cast<std::size_t>(m_outputs + 1));
    // One path slot per output, empty until SetSource fills it.
    m_curveSets.SetSize(m_outputs);
}

CTotalRespMan::~CTotalRespMan()
{
    // The paths leave their points before the stage groups do.
    m_curveSets.Clear();
}

void CTotalRespMan::AttachScale()
{
    m_scale = LookupScaleSettings(0, -2);
}

CTotalRespCurveGroup* CTotalRespMan::At(const GroupArray& stage, int index)
{
    // Out-of-range or never-built stages give null, and TakeAll treats a null stage as having no
    // points.
    return (index >= 0 && index < static_cast<int>(stage.size())) ? stage[static_cast<std::size_t>(index)].get()
                                                                    : nullptr;
}

void CTotalRespMan::BuildStage(GroupArray& stage, int index, int channel, const CCurveSetList* chain)
{
    // An index outside the stage is ignored silently, so no group is made.
    if (index < 0 || index >= static_cast<int>(stage.size()))
        return;
    auto group = std::make_unique<CTotalRespCurveGroup>(channel, this, TRUE);
    // A null chain leaves an empty group that still takes part in paths, adding nothing.
    if (chain) {
        for (const CCurveSet* curve : *chain)
            for (int i = 0; curve && i < curve->GetPointCount(); ++i)
                group->AddCurve(curve->GetPoint(i), FALSE);
    }
    // The shown flag comes from m_show at the channel index when that index is in range, and is
    // TRUE otherwise.
    group->SetShown(channel >= 0 && channel < static_cast<int>(m_show.size()) ? m_show[channel] : TRUE);
    // This replaces any group built earlier at this index, and the unique_ptr destroys the old
    // one.
    stage[static_cast<std::size_t>(index)] = std::move(group);
}

void CTotalRespMan::BuildInputChain(int input, const CCurveSetList* chain)
{
    BuildStage(m_inputChains, input, input, chain);
}

void CTotalRespMan::BuildMicBusChain(int input, const CCurveSetList* chain)
{
    BuildStage(m_micBusChains, input, input, chain);
}

void CTotalRespMan::BuildMatrixColumn(int column, const CCurveSetList* chain)
{
    BuildStage(m_matrixColumns, column, column, chain);
}

void CTotalRespMan::BuildOutputChain(int output, const CCurveSetList* chain)
{
    BuildStage(m_outputChains, output, output, chain);
}

CTotalRespCurveGroup* CTotalRespMan::GetInputChain(int input) const { return At(m_inputChains, input); }
CTotalRespCurveGroup* CTotalRespMan::GetMicBusChain(int input) const { return At(m_micBusChains, input); }
CTotalRespCurveGroup* CTotalRespMan::GetMatrixColumn(int column) const { return At(m_matrixColumns, column); }
CTotalRespCurveGroup* CTotalRespMan::GetOutputChain(int output) const { return At(m_outputChains, output); }

CGraphPoint* CTotalRespMan::GetMatrixPoint(int row, int column) const
{
    const CTotalRespCurveGroup* points = GetMatrixColumn(column);
    if (!points)
        return nullptr;
    // A column holds a point for each of the unit's inputs, then the mic bus's: with fewer
    // inputs than rows the mic-bus row is not the thirteenth point.
    const int inputs = std::min(points->GetPointCount() - 1, m_inputs);
    // Example: a column of 9 points on a 12-input unit gives inputs = min(8, 12) = 8. Rows 0-7 map
    // to points 0-7, row 12 maps to point 8, and rows 8-11 give null. An empty column gives -1, so
    // every row is null.
    if (row == kMicBusRow)
        return points->GetPointCount() > 0 ? points->GetPoint(points->GetPointCount() - 1) : nullptr;
    return (row >= 0 && row < inputs) ? points->GetPoint(row) : nullptr;
}

CTotalRespCurveGroup* CTotalRespMan::GetPath(int output) const
{
    // An empty slot, or a slot whose set is not a path group, gives null.
    return dynamic_cast<CTotalRespCurveGroup*>(m_curveSets.GetAt(output));
}

void CTotalRespMan::Take(CTotalRespCurveGroup* path, CGraphPoint* point)
{
    // A missing crosspoint is skipped, so the path goes on without it.
    if (!point)
        return;
    // Each point joins the path with its coefficients as the shown memory holds them.
    point->Refresh(-1);
    path->AddCurve(point, TRUE);
}

void CTotalRespMan::TakeAll(CTotalRespCurveGroup* path, const CTotalRespCurveGroup* stage)
{
    for (int i = 0; stage && i < stage->GetPointCount(); ++i)
        Take(path, stage->GetPoint(i));
}

BOOL CTotalRespMan::SetSource(int source, int output)
{
    // An existing path blocks a new one, so a change of source must drop the path first, as
    // RefreshBySource and RebuildOutput do. Valid codes run from 0 to 2 * kMaxInputs - 1.
    if (output < 0 || output >= m_outputs || GetPath(output) || source < 0 || source >= 2 * kMaxInputs)
        return FALSE;
    auto* path = new CTotalRespCurveGroup(output, this, FALSE);
    // A direct source takes its input chain, then the crosspoint at row source and column output.
    // An input beyond the unit's count finds neither, which leaves only the output chain.
    if (source < kMaxInputs) {
        TakeAll(path, GetInputChain(source));
        Take(path, GetMatrixPoint(source, output));
    } else {
        // Example: source 15 is input 3. The path takes input 3's mic-bus chain, the crosspoint at
        // row 12 and column output, then input 3's crosspoint in the mic-bus column.
        const int input = source - kMaxInputs;
        m_micBusInputs[static_cast<std::size_t>(output)] = input;
        TakeAll(path, GetMicBusChain(input));
        Take(path, GetMatrixPoint(kMicBusRow, output));
        Take(path, GetMatrixPoint(input, m_outputs));
    }
    // In both cases the output chain comes last.
    TakeAll(path, GetOutputChain(output));
    path->SetShown(m_show[static_cast<std::size_t>(output)]);
    // The response is recalculated before the graphs are invalidated and refreshed, so they draw
    // the new path.
    path->RecalcResponse();
    path->InvalidateGraphs();
    m_curveSets.SetAt(output, path);
    for (CGraphFrame* graph : m_graphs)
        graph->Refresh();
    // The source is stored only once the path is in place, so a rejected call leaves m_sources as
    // it was.
    m_sources[static_cast<std::size_t>(output)] = source;
    return TRUE;
}

void CTotalRespMan::AddInputPoint(int input, CGraphPoint* point)
{
    if (!point)
        return;
    // Paths already built keep the points they took, so a new point reaches them only when
    // RefreshBySource rebuilds them.
    if (CTotalRespCurveGroup* chain = GetInputChain(input))
        chain->AddCurve(point, TRUE);
    if (CTotalRespCurveGroup* chain = GetMicBusChain(input))
        chain->AddCurve(point, TRUE);
}

BOOL CTotalRespMan::DropOutput(int output)
{
    CTotalRespCurveGroup* path = GetPath(output);
    if (!path)
        return FALSE;
    // The path is detached from every graph before its slot is emptied.
    for (CGraphFrame* graph : m_graphs)
        path->DetachGraph(graph);
    m_curveSets.SetAt(output, nullptr);
    // Clearing the source here is why RebuildOutput reads it before calling DropOutput.
    m_sources[static_cast<std::size_t>(output)] = kNoSource;
    for (CGraphFrame* graph : m_graphs)
        graph->Refresh();
    return TRUE;
}

void CTotalRespMan::RefreshBySource(int source)
{
    // An input's points reach its direct paths and its paths through the microphone bus alike.
    for (int output = 0; output < m_outputs; ++output) {
        const int current = m_sources[static_cast<std::size_t>(output)];
        // Example: source 3 matches outputs whose code is 3 (direct) or 15 (through the mic bus).
        if (current == kNoSource || (current != source && current != source + kMaxInputs))
            continue;
        // SetSource refuses an output that still has a path, so the drop must come first; current
        // was saved before DropOutput clears m_sources.
        DropOutput(output);
        SetSource(current, output);
    }
}

BOOL CTotalRespMan::RebuildOutput(int output)
{
    if (output < 0 || output >= m_outputs)
        return FALSE;
    const int source = m_sources[static_cast<std::size_t>(output)];
    DropOutput(output);
    // With no source recorded the output is left without a path and the call gives FALSE.
    if (source == kNoSource)
        return FALSE;
    return SetSource(source, output);
}

int CTotalRespMan::GetSource(int output) const
{
    return (output >= 0 && output < m_outputs) ? m_sources[static_cast<std::size_t>(output)] : kNoSource;
}

int CTotalRespMan::GetMicBusSource(int output) const
{
    return (output >= 0 && output < m_outputs) ? m_micBusInputs[static_cast<std::size_t>(output)] : kNoSource;
}

void CTotalRespMan::SetShowOutput(int output, BOOL show)
{
    if (output < 0 || output >= m_outputs)
        return;
    // The flag is stored even without a path, so a later SetSource shows or hides the new path by
    // it.
    m_show[static_cast<std::size_t>(output)] = show;
    if (CTotalRespCurveGroup* path = GetPath(output))
        path->SetShown(show);
    for (CGraphFrame* graph : m_graphs)
        graph->Invalidate(TRUE);
}

std::string CTotalRespMan::GetOutputNameText(int output) const
{
    std::string name = GetOutputName(output);
    // An unnamed output falls back to the page writer's label for that output.
    return name.empty() ? CPageWriter::OutputLabel(output) : name;
}

int CTotalRespMan::GetRoutedInputs(int output) const
{
    auto* unit = dynamic_cast<CDev0853*>(GetUnit());
    return (unit && output >= 0 && output < m_outputs) ? unit->GetMatrixColumn(output, -1) : -1;
}

int CTotalRespMan::GetMicBusInputs(int output) const
{
    auto* unit = dynamic_cast<CDev0853*>(GetUnit());
    return (unit && output >= 0 && output < m_outputs) ? unit->GetSpecialRowInputs(output, -1) : -1;
}

BOOL CTotalRespMan::IsLinkedCrosspoint(int input, int output) const
{
    const auto* unit = dynamic_cast<const CDev0853*>(GetUnit());
    return unit ? unit->IsLinkedCrosspoint(input, output) : FALSE;
}

void CTotalRespMan::DropUnroutedPaths()
{
    auto* unit = dynamic_cast<CDev0853*>(GetUnit());
    for (int output = 0; unit && output < m_outputs; ++output) {
        const int source = m_sources[static_cast<std::size_t>(output)];
        if (source == kNoSource)
            continue;
        // A mic-bus source is judged by the crosspoint at row 12, not by its input's crosspoint in
        // the mic-bus column.
        const int row = source < kMaxInputs ? source : kMicBusRow;
        if (unit->GetMatrixPoint(row, output, -1) == 0) {
            // Hiding comes before dropping, so the stored flag stays FALSE and a path built again
            // later starts hidden.
            SetShowOutput(output, FALSE);
            DropOutput(output);
        }
    }
}

BOOL CTotalRespMan::GetShowOutput(int output) const
{
    return (output >= 0 && output < m_outputs) ? m_show[static_cast<std::size_t>(output)] : FALSE;
}

COLORREF CTotalRespMan::GetOutputColour(int output) const
{
    return CCurveSet::GetUserColour(output);
}

BOOL CTotalRespMan::SetOutputColour(int output, COLORREF colour)
{
    // An out-of-range output or an unchanged colour returns FALSE and redraws nothing.
    if (output < 0 || output >= m_outputs || GetOutputColour(output) == colour)
        return FALSE;
    CCurveSet::SetLineColor(this, output, colour);
    for (CGraphFrame* graph : m_graphs)
        graph->Invalidate(TRUE);
    return TRUE;
}
