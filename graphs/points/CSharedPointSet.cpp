/*
 * Gives curves that multiply foreign points into one engine their shared source handling. Sources
 * are adopted with owner registration, multiplied or divided in list order, and released on drop
 * or destruction. Value lookup and drawing follow the graph's display kind.
 */
#include "CSharedPointSet.h"

#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "ScaleSettings.h"

#include <QColor>
#include <algorithm>

CSharedPointSet::~CSharedPointSet()
{
    // Only the registration is undone; the points belong to other curves and are not deleted here.
    for (CGraphPoint* point : m_sources)
        point->RemoveOwner(this);
}

CGraphPoint* CSharedPointSet::GetPoint(int i) const
{
    // Out-of-range indices give null instead of reading past the list.
    return (i >= 0 && i < GetPointCount()) ? m_sources[static_cast<std::size_t>(i)] : nullptr;
}

CGraphPoint* CSharedPointSet::FindPointByRecord(int record) const
{
    // The first source bound to the record wins.
    for (CGraphPoint* point : m_sources)
        if (point->GetRecord() == record)
            return point;
    return nullptr;
}

BOOL CSharedPointSet::HoldsSource(const CGraphPoint* point) const
{
    return std::find(m_sources.begin(), m_sources.end(), point) != m_sources.end();
}

BOOL CSharedPointSet::AdoptSource(CGraphPoint* point)
{
    // The HoldsSource check keeps each point listed at most once, so it is never multiplied in
    // twice.
    if (!point || HoldsSource(point))
        return FALSE;
    point->AddOwner(this);
    m_sources.push_back(point);
    return TRUE;
}

BOOL CSharedPointSet::DropSource(CGraphPoint* point)
{
    if (!HoldsSource(point))
        return FALSE;
    point->RemoveOwner(this);
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), point), m_sources.end());
    return TRUE;
}

void CSharedPointSet::MultiplySources()
{
    for (CGraphPoint* point : m_sources)
        MultiplyPoint(point);
}

void CSharedPointSet::DivideSources()
{
    for (CGraphPoint* point : m_sources)
        DividePoint(point);
}

double CSharedPointSet::GetEngineValue(double hz, CGraphFrame* graph) const
{
    // Without a graph the amplitude is reported; phase and group delay need a graph that shows
    // them.
    switch (graph ? graph->GetDisplayKind() : DISPLAY_AMPLITUDE) {
    case DISPLAY_PHASE: return m_engine->GetPhaseAt(hz);
    case DISPLAY_GROUP_DELAY: return m_engine->GetGroupDelayAt(hz);
    default: return m_engine->GetMagnitudeAt(hz);
    }
}

void CSharedPointSet::DrawEngineCurve(QPainter* painter, CGraphFrame* graph) const
{
    const COLORREF colour = GetColour();
    // COLORREF keeps red in the low byte, then green, then blue; 0x0000FF, for example, gives pure
    // red.
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const int width = m_selected ? 2 : 1;
    // Clipping is switched on around the curve and off again after it, so later drawing on the
    // painter is not clipped.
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
