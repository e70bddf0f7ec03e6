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
