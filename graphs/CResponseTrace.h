#pragma once
// The response of one output's chain in a crossover group's response view: the product of every
// point of the chain's curve sets. The trace owns none of its points; it registers as their owner
// so that it follows their changes, and leaves them when it goes.
#include "CSharedPointSet.h"

class CResponseMan;

class CResponseTrace : public CSharedPointSet {
public:
    CResponseTrace(int channel, CResponseMan* manager);

    // One more point of the chain: the trace becomes its owner and multiplies it in.
    void AddSource(CGraphPoint* point);
    void RecalcResponse() override;
    void Draw(QPainter* painter, CGraphFrame* graph) override;
    double GetResponseValue(double hz, CGraphFrame* graph) override;
    void AddPointResponse(CGraphPoint* point) override;
    void RemovePointResponse(CGraphPoint* point) override;
    void AddSourcesResponse() override;
    void RemoveSourcesResponse() override;
    BOOL IsTrace() const override { return TRUE; }
    // Drops a source (its block is going away).
    BOOL RemovePoint(CGraphPoint* point) override;

    BOOL IsOff() const { return m_off; }
    void SetOff(BOOL off) { m_off = off; }
    CResponseMan* GetResponseManager() const { return m_responseManager; }

protected:
    CResponseMan* m_responseManager;
    BOOL m_off = FALSE;
};
