/*
 * Builds one output's response as the product of its source points in the trace's own engine.
 * AddSource adopts a point and multiplies it in. Change notifications multiply or divide a held
 * point's share incrementally, and RecalcResponse resets the engine and multiplies every source
 * again. Values and drawing are read from the engine.
 */
#include "CResponseTrace.h"

#include "CResponseMan.h"

CResponseTrace::CResponseTrace(int channel, CResponseMan* manager) : m_responseManager(manager)
{
    m_channel = channel;
    m_manager = manager;
    m_engine = std::make_unique<CResponseEngine>();
}

void CResponseTrace::AddSource(CGraphPoint* point)
{
    // The point is multiplied in only when AdoptSource reports success.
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
    // Notifications about points this trace does not hold leave the engine unchanged.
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
    // After a drop the product is rebuilt from the remaining sources rather than divided, and the
    // graphs are asked to repaint.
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
    // A hidden trace, or a call without a graph, draws nothing.
    if (!m_shown || !graph)
        return;
    DrawEngineCurve(painter, graph);
}
