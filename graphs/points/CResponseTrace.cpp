/*
 * Builds one output chain's response in its own engine by multiplying in each source point, and
 * can lay a measured file under it as the engine's base. Changes to single points are applied only
 * for points the trace holds. Adding a source multiplies it in, while dropping one, importing,
 * clearing and calibrating rebuild or extend the response and then invalidate the graphs.
 */
#include "CResponseTrace.h"

#include "CResponseMan.h"

#include <algorithm>
#include <cmath>

CResponseTrace::CResponseTrace(int channel, CResponseMan* manager) : m_responseManager(manager)
{
    m_channel = channel;
    m_manager = manager;
    m_engine = std::make_unique<CResponseEngine>();
}

void CResponseTrace::AddSource(CGraphPoint* point)
{
    // Only a newly adopted point is multiplied in, so adding a held point again does not count it
    // twice.
    if (AdoptSource(point))
        MultiplyPoint(point);
}

void CResponseTrace::RecalcResponse()
{
    m_engine->Reset();
    MultiplySources();
}

void CResponseTrace::AddPointResponse(CGraphPoint* point)
{
    // Points the trace does not hold leave the response alone.
    if (HoldsSource(point))
        MultiplyPoint(point);
}

void CResponseTrace::RemovePointResponse(CGraphPoint* point)
{
    if (HoldsSource(point))
        DividePoint(point);
}

void CResponseTrace::AddSourcesResponse()
{
    MultiplySources();
}

void CResponseTrace::RemoveSourcesResponse()
{
    DivideSources();
}

BOOL CResponseTrace::RemovePoint(CGraphPoint* point)
{
    if (!DropSource(point))
        return FALSE;
    // The dropped point is not divided out; the response is rebuilt from the remaining sources.
    RecalcResponse();
    InvalidateGraphs();
    return TRUE;
}

double CResponseTrace::GetResponseValue(double hz, CGraphFrame* graph)
{
    return GetEngineValue(hz, graph);
}

void CResponseTrace::Draw(QPainter* painter, CGraphFrame* graph)
{
    if (!m_shown || !graph)
        return;
    DrawEngineCurve(painter, graph);
}

MeasuredResponseFile::Result CResponseTrace::ImportFile(const std::string& path)
{
    MeasuredResponseFile::Result result = MeasuredResponseFile::ReadFile(path);
    // A failed read, or an object whose IsTrace is FALSE, gets the result back with nothing
    // changed.
    if (!result.Ok() || !IsTrace())
        return result;
    m_engine->ClearBase();
    for (const MeasuredResponseFile::Point& point : result.points) {
        if (point.raw)
            m_engine->SetBaseValue(point.hz, point.a, point.b);
        else
            m_engine->SetBasePoint(point.hz, point.a, point.b);
    }
    if (result.fillGaps)
        m_engine->FillBaseGaps();
    m_measured = TRUE;

    // Calibration starts from the manager's stored values for this channel, and 0 without a
    // manager.
    double amplitude = m_responseManager ? m_responseManager->GetStoredAmplitude(m_channel) : 0.0;
    const double delay = m_responseManager ? m_responseManager->GetStoredDelay(m_channel) : 0.0;
    m_engine->SetCalibrationAmplitude(amplitude);
    m_engine->SetCalibrationDelay(delay);
    // Without a calibration the measurement is levelled so that its peak shows at 0 dB; beside
    // an output already measured it takes that output's calibration instead (the manager's).
    const BOOL levelled = amplitude == 0.0 && !(m_responseManager && m_responseManager->AnyMeasuredBesides(this));
    if (levelled) {
        // For example, a file peak of 6.5 dB gives amplitude -6.5, so the peak shows at 0 dB; a
        // negative maxLevel counts as 0.
        double peak = std::max(result.maxLevel, 0.0);
        // Here the peak comes from the computed response instead of the file, which needs a
        // recalculation first.
        if (result.levelFromResponse) {
            RecalcResponse();
            m_engine->Magnitudes();
            peak = m_engine->GetMaxMagnitude();
        }
        // A non-finite, missing or zero peak leaves the amplitude at 0.
        if (std::isfinite(peak) && peak > CResponseEngine::kNoMagnitude && peak != 0.0) {
            amplitude = -peak;
            if (m_responseManager)
                m_responseManager->StoreMeasuredAmplitude(amplitude);
            m_engine->SetCalibrationAmplitude(amplitude);
        }
    }
    RecalcResponse();
    InvalidateGraphs();
    return result;
}

void CResponseTrace::ClearMeasurement()
{
    m_measured = FALSE;
    m_engine->ResetBase();
    MultiplySources();
    InvalidateGraphs();
}

void CResponseTrace::SetCalibration(double dB, double samples)
{
    // An unmeasured trace ignores calibration; the response is rebuilt only when the engine
    // reports a changed value.
    if (m_measured) {
        const BOOL amplitudeChanged = m_engine->SetCalibrationAmplitude(dB);
        const BOOL delayChanged = m_engine->SetCalibrationDelay(samples);
        if (amplitudeChanged || delayChanged)
            RecalcResponse();
    }
    InvalidateGraphs();
}
