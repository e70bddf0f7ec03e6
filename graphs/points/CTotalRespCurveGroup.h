#pragma once
// A set of foreign points on the total-response view. A stage group (frozen) only collects the
// points of one stage of the signal path; a path group multiplies the points of a whole path from
// an input to an output into its own engine.
#include "CSharedPointSet.h"

class CTotalRespMan;

class CTotalRespCurveGroup : public CSharedPointSet {
public:
    CTotalRespCurveGroup(int channel, CTotalRespMan* manager, BOOL frozen);

    // Registers the group as the point's owner; a path group multiplies the point in when
    // apply is set.
    void AddCurve(CGraphPoint* point, BOOL apply);
    BOOL IsFrozen() const { return m_frozen; }

    void RecalcResponse() override;
    void Draw(QPainter* painter, CGraphFrame* graph) override;
    double GetResponseValue(double hz, CGraphFrame* graph) override;
    void AddPointResponse(CGraphPoint* point) override;
    void RemovePointResponse(CGraphPoint* point) override;
    void AddSourcesResponse() override;
    void RemoveSourcesResponse() override;
    BOOL RemovePoint(CGraphPoint* point) override;

private:
    CTotalRespMan* m_totalManager;
    BOOL m_frozen;
};
