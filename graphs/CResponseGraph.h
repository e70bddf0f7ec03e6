#pragma once
// One graph of a response view: the manager's curves drawn in the display kind of the graph's
// index (amplitude, phase or group delay), with the value axis of that kind.
#include "CGraphFrame.h"

#include <vector>

class CCurveSet;
class CEQMan;

class CResponseGraph : public CGraphFrame {
public:
    CResponseGraph(CEQMan* manager, int index);
    ~CResponseGraph() override;

    // Leaves the manager and the curves (the manager is going away).
    void Detach();
    // The manager and its curves are gone already: forget them without touching them.
    void Forget();
    CEQMan* GetManager() const { return m_manager; }
    const std::vector<CCurveSet*>& GetCurves() const { return m_curves; }

    void Draw(QPainter* painter) override;
    BOOL Invalidate(BOOL recalc) override;
    // Re-reads the manager's curves (a path group came or went).
    void Refresh() override;
    void LoadScale() override;
    int GetDisplayKind() const override;
    void SetDisplayKind(int kind) override;
    BOOL SetValueRange(double bottom, double top, double step) override;
    BOOL SetValueStep(double step) override;
    BOOL HasMeasuredResponse() const override;

    // Limits of the values by display kind: amplitude and group delay +-120, phase +-180.
    static double Limit(int kind);

private:
    void UseScaleOf(int kind);

    CEQMan* m_manager;
    std::vector<CCurveSet*> m_curves;
    int m_scaleKind = -1;
};
