/*
 * Tracks the graphs a transfer curve is shown on and the one the derived class computes against,
 * and passes repaint requests to every attached graph.
 */
#include "CTransferCurve.h"

#include <algorithm>

void CTransferCurve::AttachGraph(ITransferGraph* graph)
{
    m_current = graph;
    if (graph && std::find(m_graphs.begin(), m_graphs.end(), graph) == m_graphs.end())
        m_graphs.push_back(graph);
}

void CTransferCurve::DetachGraph(ITransferGraph* graph)
{
    m_graphs.erase(std::remove(m_graphs.begin(), m_graphs.end(), graph), m_graphs.end());
    if (m_current == graph)
        m_current = m_graphs.empty() ? nullptr : m_graphs.back();
}

void CTransferCurve::Update()
{
    Recalc();
    for (ITransferGraph* graph : m_graphs)
        graph->InvalidateGraph();
}
