/*
 * Collects foreign points for the total-response view. A frozen stage group only tracks them and
 * never builds, computes or draws a response. A path group keeps an engine over its sources.
 */
#include "CTotalRespCurveGroup.h"

#include "CTotalRespMan.h"

CTotalRespCurveGroup::CTotalRespCurveGroup(int channel, CTotalRespMan* manager, BOOL frozen)
    : m_totalManager(manager), m_frozen(frozen)
{
    m_channel = channel;
    m_manager = manager;
    if (!frozen)
        m_engine = std::make_unique<CResponseEngine>();
}

void CTotalRespCurveGroup::AddCurve(CGraphPoint* point, BOOL apply)
{
    // AdoptSource runs before the frozen test, so a frozen group still becomes each point's owner.
    if (!AdoptSource(point) || m_frozen)
        return;
    // Without apply the engine is dropped; RecalcResponse later rebuilds it from every source.
    if (apply)
        MultiplyPoint(point);
    else
        m_engine.reset();
}

void CTotalRespCurveGroup::RecalcResponse()
{
    // A frozen group has no engine, so there is nothing to recompute.
    if (m_frozen)
        return;
    if (!m_engine)
        m_engine = std::make_unique<CResponseEngine>();
    m_engine->Reset();
    MultiplySources();
}

double CTotalRespCurveGroup::GetResponseValue(double hz, CGraphFrame* graph)
{
    // A path group whose engine was dropped reports 0 until it is recalculated.
    return m_engine ? GetEngineValue(hz, graph) : 0.0;
}

void CTotalRespCurveGroup::AddPointResponse(CGraphPoint* point)
{
    if (!m_frozen && HoldsSource(point))
        MultiplyPoint(point);
}

void CTotalRespCurveGroup::RemovePointResponse(CGraphPoint* point)
{
    if (!m_frozen && HoldsSource(point))
        DividePoint(point);
}

void CTotalRespCurveGroup::AddSourcesResponse()
{
    if (!m_frozen)
        MultiplySources();
}

void CTotalRespCurveGroup::RemoveSourcesResponse()
{
    if (!m_frozen)
        DivideSources();
}

BOOL CTotalRespCurveGroup::RemovePoint(CGraphPoint* point)
{
    if (!DropSource(point))
        return FALSE;
    // The rest of the path stays in the curve.
    RecalcResponse();
    return TRUE;
}

void CTotalRespCurveGroup::Draw(QPainter* painter, CGraphFrame* graph)
{
    if (m_frozen || !m_engine || !m_shown || !graph)
        return;
    DrawEngineCurve(painter, graph);
}
