/*
 * Keeps the cross marker's position, as set by the crossover graph, and a hit area around it.
 */
#include "CXoverCrossPoint.h"

#include "CGraphFrame.h"

BOOL CXoverCrossPoint::SetFrequencyAndGain(double hz, double value)
{
    m_frequency = hz;
    m_value = value;
    return TRUE;
}

const PlotRect* CXoverCrossPoint::UpdateHitRects(CGraphFrame* graph)
{
    if (m_frequency == -1.0 || !graph) {
        m_hitRect = {};
        return &m_hitRect;
    }
    const PlotPoint p = graph->ValueToPixel(m_frequency, m_value);
    // 24 by 24 pixels around the marker: at pixel (100, 50) it spans x 88 to 111 and y 38 to 61.
    m_hitRect = {p.x - 12, p.y - 12, p.x + 11, p.y + 11};
    return &m_hitRect;
}

int CXoverCrossPoint::HitTest(const PlotPoint& at) const
{
    return m_hitRect.Contains(at.x, at.y) ? GP_HIT_POINT : GP_HIT_NONE;
}
