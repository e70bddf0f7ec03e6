/*
 * Sums channel traces: each draw first clears the engine and adds in the engine of every channel
 * trace not switched off, then draws the result as an ordinary trace.
 */
#include "CCombinedTrace.h"

#include <algorithm>

void CCombinedTrace::AddChannelTrace(CResponseTrace* trace)
{
    if (!trace || std::find(m_traces.begin(), m_traces.end(), trace) != m_traces.end())
        return;
    m_traces.push_back(trace);
    trace->AddListener(this);
}

void CCombinedTrace::RecalcResponse()
{
    m_engine->ClearResponse();
    for (const CResponseTrace* trace : m_traces)
        if (!trace->IsOff())
            m_engine->AddResponse(*trace->GetEngine());
}

void CCombinedTrace::Draw(QPainter* painter, CGraphFrame* graph)
{
    RecalcResponse();
    CResponseTrace::Draw(painter, graph);
}
