#pragma once
// The crossover graph: every way of the group on one amplitude graph, the band edges riding on
// their own curves, each way's gain at its band centre, and a marker where two ways cross.
// Dragging a marker moves the low-pass edge of the lower way and the high-pass edge
// of the upper way together, keeping their ratio, as one undo step.
#include "CEQGraphPlot.h"

#include <memory>
#include <vector>

class CXoverCrossPoint;
class CXoverCurveSet;
class CXoverFilterPoint;

class CXoverGraphPlot : public CEQGraphPlot {
public:
    CXoverGraphPlot();
    ~CXoverGraphPlot() override;

    BOOL Invalidate(BOOL recalc) override;
    int OnTimer(int id) override;
    int OnLButtonDown(unsigned flags, int x, int y) override;
    int OnLButtonUp(unsigned flags, int x, int y) override;
    int OnMouseMove(unsigned flags, int x, int y) override;
    BOOL ShowPointMenu(int, int) override { return FALSE; }
    void AttachCurveSets(const std::vector<CCurveSet*>& curves) override;
    void OnCaptureLost() override;
    // Keys step the selected edge or gain; nothing on a marker or on a point whose block-on
    // attribute is set.
    int OnKeyDown(int key) override;

    // The marker of the ordered pair of ways (i, j), i != j.
    static int CrossIndex(int i, int j, int ways);
    static void CrossPair(int index, int ways, int* i, int* j);
    void UpdateCrossPoint(int i, int j);
    void UpdateCrossPoints();
    CXoverCrossPoint* GetCrossPoint(int i, int j) const;
    int GetWayCount() const { return static_cast<int>(m_curves.size()); }

protected:
    int DragModeOf(CGraphPoint* point) const override;
    // Every way of the crossover.
    void AttachCurvesOf(CEQMan* manager) override;
    // A marker shows both lines while it moves; an edge or gain the line of its one axis.
    int DragCursorLines() const override;

private:
    CXoverCurveSet* Way(int way) const;
    // The two edges a marker joins: the low-pass of way j and the high-pass of way i.
    bool CrossEdges(const CXoverCrossPoint* marker, CXoverFilterPoint** low, CXoverFilterPoint** high,
                    int* i, int* j) const;
    int CrossPointIndex(const CGraphPoint* point) const;
    void MoveCrossing(int dx);

    std::vector<std::unique_ptr<CXoverCrossPoint>> m_crossPoints;
    CGraphPoint* m_saved = nullptr;
};
