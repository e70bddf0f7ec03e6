#pragma once
#include "ITransferGraph.h"

#include <vector>

// The base of a dynamics curve model (a compressor channel, a gate input): the channel it
// draws and the graphs it is shown on. It computes its pixels on the plot of the graph attached
// last and asks every attached graph to repaint when its values change.
class CTransferCurve
{
public:
    explicit CTransferCurve(int channel) : m_channel(channel) {}
    virtual ~CTransferCurve() = default;
    CTransferCurve(const CTransferCurve&) = delete;
    CTransferCurve& operator=(const CTransferCurve&) = delete;

    int GetChannel() const { return m_channel; }
    void AttachGraph(ITransferGraph* graph);
    void DetachGraph(ITransferGraph* graph);
    // Recomputes the pixels on the current graph and repaints every attached graph.
    void Update();
    // Recomputes the pixels on the current graph only.
    virtual void Recalc() = 0;

protected:
    // The plot of the graph attached last, or null while no graph shows the curve.
    const TransferPlot* CurrentPlot() const { return m_current ? &m_current->Plot() : nullptr; }

private:
    int m_channel;
    std::vector<ITransferGraph*> m_graphs;
    ITransferGraph* m_current = nullptr;
};
