#pragma once
// A curve over points that other curves own: it registers as an owner of each point so that it
// follows the point's changes, and leaves the points when it goes. The response traces and the
// total-response groups are such curves; this holds what they keep alike.
#include "CCurveSet.h"

class CSharedPointSet : public CCurveSet {
public:
    ~CSharedPointSet() override;

    int GetPointCount() const override { return static_cast<int>(m_sources.size()); }
    CGraphPoint* GetPoint(int i) const override;
    CGraphPoint* GetPointAt(int i) const override { return GetPoint(i); }
    CGraphPoint* FindPointByRecord(int record) const override;

protected:
    BOOL HoldsSource(const CGraphPoint* point) const;
    // Takes a point in as a source and becomes its owner; FALSE for none or one already held.
    BOOL AdoptSource(CGraphPoint* point);
    // Lets a source go; FALSE when the point is not one.
    BOOL DropSource(CGraphPoint* point);
    void MultiplySources();
    void DivideSources();
    // The engine's value and curve in the graph's display kind (amplitude without a graph).
    double GetEngineValue(double hz, CGraphFrame* graph) const;
    void DrawEngineCurve(QPainter* painter, CGraphFrame* graph) const;

    std::vector<CGraphPoint*> m_sources;
};
