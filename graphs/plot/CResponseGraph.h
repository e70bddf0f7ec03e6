#pragma once
// One graph of a response view: the manager's curves drawn in the display kind of the graph's
// index (amplitude, phase or group delay), with the value axis of that kind.
#include "CGraphFrame.h"
#include "CWndMan.h"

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
    // nullptr once the manager went (its handle knows).
    CEQMan* GetManager() const { return m_manager.Get(); }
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

    // The cursor read-out: pressing on (within 8 pixels of) a shown curve tracks it; moving
    // shows its value at the pointer's frequency; releasing ends it. 1 when the press was taken.
    int OnLButtonDown(unsigned flags, int x, int y) override;
    int OnMouseMove(unsigned flags, int x, int y) override;
    int OnLButtonUp(unsigned flags, int x, int y) override;
    void EndTracking();
    CCurveSet* GetTrackedCurve() const { return m_tracked; }
    double GetCursorFrequency() const { return m_cursorHz; }
    double GetCursorValue() const { return m_cursorValue; }
    // The read-out boxes: the frequency as the axis labels write it, the value with one decimal.
    QString GetReadOutFrequencyText() const;
    QString GetReadOutValueText() const;

    // Limits of the values by display kind: amplitude and group delay +-120, phase +-180.
    static double Limit(int kind);

private:
    void UseScaleOf(int kind);
    void DrawReadOut(QPainter* painter);

    CWndManRef<CEQMan> m_manager;
    std::vector<CCurveSet*> m_curves;
    int m_scaleKind = -1;
    CCurveSet* m_tracked = nullptr;
    double m_cursorHz = 0.0;
    double m_cursorValue = 0.0;
};
