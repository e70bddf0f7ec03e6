/*
 * Manages the response graph of a crossover group of outputs. InitBlock sizes the group and the
 * curve-set array with one slot per output. AddTrace fills a slot with a trace fed by every point
 * of a chain of curve sets, and AddCombinedTrace appends one more set after the slots that gathers
 * the channel traces. The show and off flags for each row live in the manager and are applied when
 * a trace is added. Imported measurements and their calibration (amplitude in dB, delay in
 * samples) are stored per output on the unit and mirrored on the traces; calibration is applied to
 * every measured row together.
 */
#include "CResponseMan.h"

#include "CCombinedTrace.h"
#include "CDataMan.h"
#include "CDev0853.h"
#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "CResponseTrace.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CResponseMan, CEQMan)

CResponseMan::CResponseMan(CDataMan* store, int memory) : CEQMan(store, memory)
{
    SetViewClass("CResponseTabView");
}

void CResponseMan::InitBlock(int block)
{
    m_firstOutput = block;
    m_block = block;
    // The size comes from the unit's crossover grouping, or else from the store's channel link
    // count, and is clamped to 0..kMaxRows. The array is then reset to that many empty slots, so
    // index m_groupSize is left for the combined trace.
    int size = -1;
    if (const auto* unit = dynamic_cast<const CDev0853*>(GetUnit()))
        size = unit->GetXoverGroupSize(block, -1);
    else if (const CDataMan* store = GetDataMan())
        size = store->GetChannelLinkCount(block, -1);
    m_groupSize = std::clamp(size, 0, kMaxRows);
    m_curveSets.Clear();
    m_curveSets.SetSize(m_groupSize);
    m_scale = LookupScaleSettings(block, -1);
}

CResponseTrace* CResponseMan::AddTrace(int output, const CCurveSetList* chain)
{
    // The row is the output's offset from the first output: with outputs 4 to 7, output 6 is row
    // 2. Outputs outside the group add nothing.
    const int row = output - m_firstOutput;
    if (row < 0 || row >= m_groupSize)
        return nullptr;
    auto* trace = new CResponseTrace(output, this);
    if (chain) {
        // Null entries of the chain are passed over; every point of each set becomes a source of
        // the trace.
        for (const CCurveSet* curve : *chain) {
            for (int i = 0; curve && i < curve->GetPointCount(); ++i)
                trace->AddSource(curve->GetPoint(i));
        }
    }
    trace->SetShown(m_show[row]);
    trace->SetOff(m_off[row]);
    m_curveSets.SetAt(row, trace);
    return trace;
}

CCombinedTrace* CResponseMan::AddCombinedTrace()
{
    // Only one combined trace is made; later calls return the existing one.
    if (CCombinedTrace* existing = GetCombinedTrace())
        return existing;
    auto* combined = new CCombinedTrace(this);
    for (int row = 0; row < m_groupSize; ++row)
        if (CResponseTrace* trace = GetTrace(row))
            combined->AddChannelTrace(trace);
    combined->SetShown(m_show[kCombinedRow]);
    combined->RecalcResponse();
    // Appended after the group's slots, so it lands at index m_groupSize, where GetCombinedTrace
    // looks for it.
    m_curveSets.Add(combined);
    return combined;
}

CResponseTrace* CResponseMan::GetTrace(int i) const
{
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
    // Show flags cover the group rows and the combined row; off flags cover the group rows only.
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
    // An output without a name gets the printed output label.
    return name.empty() ? CPageWriter::OutputLabel(output) : name;
}

COLORREF CResponseMan::GetRowColour(int row) const
{
    const CResponseTrace* trace = row == kCombinedRow ? GetCombinedTrace() : GetTrace(row);
    return trace ? trace->GetColour() : 0;
}

BOOL CResponseMan::SetRowColour(int row, COLORREF colour)
{
    const CResponseTrace* trace = row == kCombinedRow ? GetCombinedTrace() : GetTrace(row);
    // A missing trace, a row beyond the group or an unchanged colour returns FALSE and redraws
    // nothing.
    if (!trace || (row != kCombinedRow && row >= m_groupSize) || trace->GetColour() == colour)
        return FALSE;
    // One index for the stored colour and for the message, so the views find the same row.
    const int channel = trace->GetChannel();
    CCurveSet::SetLineColor(this, channel, colour);
    RedrawGraphs();
    return TRUE;
}

int CResponseMan::RowOfChannel(int channel) const
{
    if (channel == CCombinedTrace::kChannel)
        return kCombinedRow;
    // The inverse of the row mapping; a channel outside the group gives -1.
    const int row = channel - m_firstOutput;
    return (row >= 0 && row < m_groupSize) ? row : -1;
}

CDev0853* CResponseMan::GetDev() const
{
    return dynamic_cast<CDev0853*>(GetUnit());
}

double CResponseMan::GetStoredAmplitude(int output) const
{
    const CDev0853* unit = GetDev();
    return unit ? unit->GetResponseAmplitude(output) : 0.0;
}

double CResponseMan::GetStoredDelay(int output) const
{
    const CDev0853* unit = GetDev();
    return unit ? unit->GetResponseDelay(output) : 0.0;
}

void CResponseMan::StoreMeasuredAmplitude(double dB)
{
    CDev0853* unit = GetDev();
    // Only rows holding measured data take the amplitude.
    for (int row = 0; unit && row < m_groupSize; ++row)
        if (const CResponseTrace* trace = GetTrace(row); trace && trace->HasMeasuredData())
            unit->SetResponseAmplitude(m_firstOutput + row, dB);
}

MeasuredResponseFile::Result CResponseMan::ImportRow(int row, const std::string& path)
{
    // A row outside the group, or an empty slot, reports CannotOpen without touching anything.
    CResponseTrace* trace = (row >= 0 && row < m_groupSize) ? GetTrace(row) : nullptr;
    if (!trace) {
        MeasuredResponseFile::Result none;
        none.status = MeasuredResponseFile::Status::CannotOpen;
        return none;
    }
    MeasuredResponseFile::Result result = trace->ImportFile(path);
    if (!result.Ok())
        return result;
    if (CDev0853* unit = GetDev())
        unit->SetResponseFileName(m_firstOutput + row, path);
    // After a successful import the whole group is given the group's calibration, so the new row
    // matches the other measured rows.
    ApplyCalibration(GetAmplitude(), GetDelay());
    MarkDocumentModified();
    return result;
}

std::vector<MeasuredResponseFile::Result> CResponseMan::ReloadImports()
{
    std::vector<MeasuredResponseFile::Result> failures;
    const CDev0853* unit = GetDev();
    for (int row = 0; unit && row < m_groupSize; ++row) {
        CResponseTrace* trace = GetTrace(row);
        // Only rows that are traces and have no measurement are reloaded. A stored file that fails
        // adds its result to the returned list, and the row's stored calibration is applied either
        // way.
        if (!trace || !trace->IsTrace() || trace->HasMeasuredData())
            continue;
        const int output = m_firstOutput + row;
        const std::string path = unit->GetResponseFileName(output);
        // A stored file that no longer reads leaves the trace without a measurement.
        if (!path.empty())
            if (MeasuredResponseFile::Result result = trace->ImportFile(path); !result.Ok())
                failures.push_back(std::move(result));
        trace->SetCalibration(unit->GetResponseAmplitude(output), unit->GetResponseDelay(output));
    }
    return failures;
}

void CResponseMan::ReleaseImports()
{
    CDev0853* unit = GetDev();
    for (int row = 0; row < m_groupSize; ++row) {
        CResponseTrace* trace = GetTrace(row);
        if (!trace || !trace->HasMeasuredData())
            continue;
        const int output = m_firstOutput + row;
        // Each measured row drops its data, returns to its stored calibration and has its file
        // name cleared on the unit.
        trace->ClearMeasurement();
        trace->SetCalibration(GetStoredAmplitude(output), GetStoredDelay(output));
        if (unit)
            unit->SetResponseFileName(output, "");
        MarkDocumentModified();
    }
    RedrawGraphs();
}

BOOL CResponseMan::AnyMeasured() const
{
    return AnyMeasuredBesides(nullptr);
}

BOOL CResponseMan::AnyMeasuredBesides(const CResponseTrace* other) const
{
    for (int row = 0; row < m_groupSize; ++row)
        if (const CResponseTrace* trace = GetTrace(row); trace && trace != other && trace->HasMeasuredData())
            return TRUE;
    return FALSE;
}

int CResponseMan::FirstCalibratedOutput() const
{
    for (int row = 0; row < m_groupSize; ++row)
        if (const CResponseTrace* trace = GetTrace(row); trace && trace->HasMeasuredData())
            return m_firstOutput + row;
    // The output of the first measured row; with none, the first output, or -1 for an empty group.
    // With outputs 4 to 7 and row 2 measured, this gives 6.
    return m_groupSize > 0 ? m_firstOutput : -1;
}

double CResponseMan::GetAmplitude() const
{
    return GetStoredAmplitude(FirstCalibratedOutput());
}

double CResponseMan::GetDelay() const
{
    return GetStoredDelay(FirstCalibratedOutput());
}

void CResponseMan::ApplyCalibration(double dB, double samples)
{
    CDev0853* unit = GetDev();
    bool changed = false;
    for (int row = 0; row < m_groupSize; ++row) {
        CResponseTrace* trace = GetTrace(row);
        if (!trace || !trace->HasMeasuredData())
            continue;
        const int output = m_firstOutput + row;
        if (unit) {
            // The comparison is made before the write, so the document is marked modified only
            // when a stored value really changes.
            changed = changed || unit->GetResponseAmplitude(output) != dB || unit->GetResponseDelay(output) != samples;
            unit->SetResponseAmplitude(output, dB);
            unit->SetResponseDelay(output, samples);
        }
        trace->SetCalibration(dB, samples);
    }
    // The calibration is kept in the document: a change is one to save.
    if (changed)
        MarkDocumentModified();
    RedrawGraphs();
}

void CResponseMan::SetAmplitude(double dB)
{
    // Non-finite amplitudes are ignored.
    if (std::isfinite(dB))
        ApplyCalibration(dB, GetDelay());
}

void CResponseMan::SetDelay(double samples)
{
    // The negated comparison rejects negative values and NaN; larger values are capped at
    // kMaxDelay.
    if (!(samples >= 0.0))
        return;
    ApplyCalibration(GetAmplitude(), std::min(samples, kMaxDelay));
}

// RestoreCalibration reapplies what was cached here, through the same path as any other
// calibration change.
void CResponseMan::CacheCalibration()
{
    m_cachedAmplitude = GetAmplitude();
    m_cachedDelay = GetDelay();
}

void CResponseMan::RestoreCalibration()
{
    ApplyCalibration(m_cachedAmplitude, m_cachedDelay);
}
