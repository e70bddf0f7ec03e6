#include "CResponseTrace.h"

#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CResponseMan.h"
#include "ScaleSettings.h"

#include <QColor>
#include <algorithm>

CResponseTrace::CResponseTrace(int channel, CResponseMan* manager) : m_responseManager(manager)
{
    m_channel = channel;
    m_manager = manager;
    m_engine = std::make_unique<CResponseEngine>();
}

CResponseTrace::~CResponseTrace()
{
    for (CGraphPoint* point : m_sources)
        point->RemoveOwner(this);
}

BOOL CResponseTrace::HoldsSource(const CGraphPoint* point) const
{
    return std::find(m_sources.begin(), m_sources.end(), point) != m_sources.end();
}

void CResponseTrace::AddSource(CGraphPoint* point)
{
    if (!point || HoldsSource(point))
        return;
    point->AddOwner(this);
    m_sources.push_back(point);
    MultiplyPoint(point);
}

void CResponseTrace::RecalcResponse()
{
    m_engine->Reset();
    for (CGraphPoint* point : m_sources)
        MultiplyPoint(point);
}

CGraphPoint* CResponseTrace::GetPoint(int i) const
{
    return (i >= 0 && i < GetPointCount()) ? m_sources[static_cast<std::size_t>(i)] : nullptr;
}

CGraphPoint* CResponseTrace::FindPointByRecord(int record) const
{
    for (CGraphPoint* point : m_sources)
        if (point->GetRecord() == record)
            return point;
    return nullptr;
}

void CResponseTrace::AddPointResponse(CGraphPoint* point)
{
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
    for (CGraphPoint* point : m_sources)
        MultiplyPoint(point);
}

void CResponseTrace::RemoveSourcesResponse()
{
    for (CGraphPoint* point : m_sources)
        DividePoint(point);
}

BOOL CResponseTrace::RemovePoint(CGraphPoint* point)
{
    if (!HoldsSource(point))
        return FALSE;
    point->RemoveOwner(this);
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), point), m_sources.end());
    RecalcResponse();
    InvalidateGraphs();
    return TRUE;
}

double CResponseTrace::GetResponseValue(double hz, CGraphFrame* graph)
{
    switch (graph ? graph->GetDisplayKind() : DISPLAY_AMPLITUDE) {
    case DISPLAY_PHASE: return m_engine->GetPhaseAt(hz);
    case DISPLAY_GROUP_DELAY: return m_engine->GetGroupDelayAt(hz);
    default: return m_engine->GetMagnitudeAt(hz);
    }
}

void CResponseTrace::Draw(QPainter* painter, CGraphFrame* graph)
{
    if (!m_shown || !graph)
        return;
    const COLORREF colour = GetColour();
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const int width = m_selected ? 2 : 1;
    graph->SelectClip(painter, TRUE, nullptr);
    switch (graph->GetDisplayKind()) {
    case DISPLAY_PHASE: m_engine->DrawPhase(painter, graph, FALSE, pen, static_cast<int>(Qt::SolidLine), width); break;
    case DISPLAY_GROUP_DELAY:
        m_engine->DrawGroupDelay(painter, graph, FALSE, pen, static_cast<int>(Qt::SolidLine), width);
        break;
    default: m_engine->DrawMagnitude(painter, graph, FALSE, pen, static_cast<int>(Qt::SolidLine), width); break;
    }
    graph->SelectClip(painter, FALSE, nullptr);
}
