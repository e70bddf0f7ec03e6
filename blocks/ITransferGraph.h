#pragma once
#include "TransferPlot.h"

// A graph window showing a dynamics curve: the curve computes its pixels on the graph's plot
// and asks every graph attached to it to repaint when its values change.
class ITransferGraph
{
public:
    virtual ~ITransferGraph() = default;
    virtual const TransferPlot& Plot() const = 0;
    virtual void InvalidateGraph() = 0;
};

// The graphs one curve is shown on; the last one attached is the one its pixels are for.
class CTransferGraphList
{
public:
    void Attach(ITransferGraph* graph);
    void Detach(ITransferGraph* graph);
    ITransferGraph* Current() const { return m_current; }
    void InvalidateAll() const;

private:
    std::vector<ITransferGraph*> m_graphs;
    ITransferGraph* m_current = nullptr;
};
