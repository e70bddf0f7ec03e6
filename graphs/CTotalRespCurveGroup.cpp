/*
 * A curve set on the total-response view made of points owned elsewhere. The group registers as an
 * owner of each point it takes and deregisters when the point leaves or the group is destroyed. A
 * frozen group has no engine and only collects points. An unfrozen group keeps in its engine the
 * product of its members' responses, updated by multiply / divide on notifications or rebuilt in
 * full by RecalcResponse. AddCurve with apply false discards the engine; the group then draws
 * nothing and reports 0 until RecalcResponse builds a fresh one, so a batch of points can be added
 * and combined once.
 */
#include "CTotalRespCurveGroup.h"

#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CTotalRespMan.h"
#include "ScaleSettings.h"

#include <QColor>
#include <algorithm>

CTotalRespCurveGroup::CTotalRespCurveGroup(int channel, CTotalRespMan* manager, BOOL frozen)
    : m_totalManager(manager), m_frozen(frozen)
{
    m_channel = channel;
    m_manager = manager;
    // A frozen group never gets an engine; the response methods check m_frozen or the engine
    // before using one.
    if (!frozen)
        m_engine = std::make_unique<CResponseEngine>();
}

CTotalRespCurveGroup::~CTotalRespCurveGroup()
{
    // Deregistering keeps the points from holding a pointer to this destroyed group.
    for (CGraphPoint* point : m_members)
        point->RemoveOwner(this);
}

BOOL CTotalRespCurveGroup::Holds(const CGraphPoint* point) const
{
    return std::find(m_members.begin(), m_members.end(), point) != m_members.end();
}

void CTotalRespCurveGroup::AddCurve(CGraphPoint* point, BOOL apply)
{
    // Null and duplicate points are ignored, so a point is registered and multiplied in at most
    // once.
    if (!point || Holds(point))
        return;
    point->AddOwner(this);
    if (!m_frozen) {
        if (apply)
            MultiplyPoint(point);
        else
            m_engine.reset();
    }
    m_members.push_back(point);
}

void CTotalRespCurveGroup::RecalcResponse()
{
    if (m_frozen)
        return;
    // Recreates the engine that AddCurve discarded when apply was false.
    if (!m_engine)
        m_engine = std::make_unique<CResponseEngine>();
    m_engine->Reset();
    for (CGraphPoint* point : m_members)
        MultiplyPoint(point);
}

CGraphPoint* CTotalRespCurveGroup::GetPoint(int i) const
{
    // A negative or too-large index gives nullptr.
    return (i >= 0 && i < GetPointCount()) ? m_members[static_cast<std::size_t>(i)] : nullptr;
}

CGraphPoint* CTotalRespCurveGroup::FindPointByRecord(int record) const
{
    // The first member with the record wins; without one, nullptr.
    for (CGraphPoint* point : m_members)
        if (point->GetRecord() == record)
            return point;
    return nullptr;
}

double CTotalRespCurveGroup::GetResponseValue(double hz, CGraphFrame* graph)
{
    // A frozen group, or one whose engine was discarded, reports 0.
    if (!m_engine)
        return 0.0;
    // Without a graph the magnitude is returned.
    switch (graph ? graph->GetDisplayKind() : DISPLAY_AMPLITUDE) {
    case DISPLAY_PHASE: return m_engine->GetPhaseAt(hz);
    case DISPLAY_GROUP_DELAY: return m_engine->GetGroupDelayAt(hz);
    default: return m_engine->GetMagnitudeAt(hz);
    }
}

void CTotalRespCurveGroup::AddPointResponse(CGraphPoint* point)
{
    if (!m_frozen && Holds(point))
        MultiplyPoint(point);
}

void CTotalRespCurveGroup::RemovePointResponse(CGraphPoint* point)
{
    if (!m_frozen && Holds(point))
        DividePoint(point);
}

void CTotalRespCurveGroup::AddSourcesResponse()
{
    if (!m_frozen)
        for (CGraphPoint* point : m_members)
            MultiplyPoint(point);
}

void CTotalRespCurveGroup::RemoveSourcesResponse()
{
    if (!m_frozen)
        for (CGraphPoint* point : m_members)
            DividePoint(point);
}

BOOL CTotalRespCurveGroup::RemovePoint(CGraphPoint* point)
{
    if (!Holds(point))
        return FALSE;
    // The point is deregistered before it is erased; remove / erase drops every copy, although
    // Holds keeps at most one.
    point->RemoveOwner(this);
    m_members.erase(std::remove(m_members.begin(), m_members.end(), point), m_members.end());
    // The rest of the path stays in the curve.
    RecalcResponse();
    return TRUE;
}

void CTotalRespCurveGroup::Draw(QPainter* painter, CGraphFrame* graph)
{
    if (m_frozen || !m_engine || !m_shown || !graph)
        return;
    const COLORREF colour = GetColour();
    // COLORREF keeps red in the low byte, then green, then blue: 0x0000FF gives pure red.
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    // A selected group is drawn 2 px wide.
    const int width = m_selected ? 2 : 1;
    // Clipping is on only while the curve is drawn and is turned off after, so later drawing is
    // not clipped.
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
