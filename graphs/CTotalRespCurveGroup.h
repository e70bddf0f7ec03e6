#pragma once
// A set of foreign points on the total-response view. A stage group (frozen) only collects the
// points of one stage of the signal path; a path group multiplies the points of a whole path from
// an input to an output into its own engine.
#include "CCurveSet.h"

class CTotalRespMan;

class CTotalRespCurveGroup : public CCurveSet {
public:
    CTotalRespCurveGroup(int channel, CTotalRespMan* manager, BOOL frozen);
    ~CTotalRespCurveGroup() override;

    // Registers the group as the point's owner; a path group multiplies the point in when
    // apply is set.
    void AddCurve(CGraphPoint* point, BOOL apply);
    BOOL IsFrozen() const { return m_frozen; }

    void RecalcResponse() override;
    void Draw(QPainter* painter, CGraphFrame* graph) override;
    int GetPointCount() const override { return static_cast<int>(m_members.size()); }
    CGraphPoint* GetPoint(int i) const override;
    CGraphPoint* GetPointAt(int i) const override { return GetPoint(i); }
    CGraphPoint* FindPointByRecord(int record) const override;
    double GetResponseValue(double hz, CGraphFrame* graph) override;
    void AddPointResponse(CGraphPoint* point) override;
    void RemovePointResponse(CGraphPoint* point) override;
    void AddSourcesResponse() override;
    void RemoveSourcesResponse() override;
    BOOL RemovePoint(CGraphPoint* point) override;

private:
    BOOL Holds(const CGraphPoint* point) const;

    CTotalRespMan* m_totalManager;
    std::vector<CGraphPoint*> m_members;
    BOOL m_frozen;
};
