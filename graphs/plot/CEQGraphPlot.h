#pragma once
// The drawing and editing object of an equaliser graph: it shows one or more curve sets with
// their band points, selects a band by click or hover, drags it (frequency and gain, or Q by its
// handle) and steps it by keys. It reports to its host through a notification callback with the
// graph notification codes. The crossover graph derives from it.
#include "CGraphFrame.h"
#include "CWndMan.h"

#include <QImage>
#include <functional>
#include <vector>

class CCurveSet;
class CEQMan;

// Notification codes of the graph controls (to the parent view).
enum GraphNotifyCode {
    GN_SELCHANGED = 1010,
    GN_DRAGGED = 1012,
    GN_FREQUENCY_STEPPED = 1013,
    GN_GAIN_STEPPED = 1014,
    GN_Q_CHANGED = 1015,
    GN_ONOFF_CHANGED = 1017
};

class CEQGraphPlot : public CGraphFrame {
public:
    using Notify = std::function<void(int code, CGraphPoint* point)>;

    CEQGraphPlot();
    ~CEQGraphPlot() override;

    BOOL Invalidate(BOOL recalc) override;
    virtual BOOL UpdatePoints();
    BOOL HitTest(const PlotPoint& point) const override;
    void Layout(QWidget* host, const PlotRect& plot) override;
    void Draw(QPainter* painter) override;
    BOOL SetValueRange(double bottom, double top, double step) override;
    BOOL SetValueStep(double step) override;
    int OnTimer(int id) override;
    int OnLButtonDown(unsigned flags, int x, int y) override;
    int OnLButtonUp(unsigned flags, int x, int y) override;
    int OnMouseMove(unsigned flags, int x, int y) override;
    void OnPointRemoved(CGraphPoint* point) override;
    void LoadScale() override;
    void SetSelectionMode(BOOL on) override;

    void SetManager(CEQMan* manager);
    // The manager and its curves are gone: drop every pointer to them without using it.
    void ForgetManager();
    virtual void AttachCurveSet(CCurveSet* curve);
    virtual void AttachCurveSets(const std::vector<CCurveSet*>& curves);
    virtual void SelectPoint(CGraphPoint* point);
    virtual void DeselectOthers(CCurveSet* except, CGraphPoint* exceptPoint);
    // The first point under the cursor position last seen.
    virtual CGraphPoint* HitTestPoint() const;
    virtual void UpdateHitRects();
    virtual void OnCaptureLost();
    virtual BOOL IsCurrentEditable() const;
    virtual void SetCurrentType(int type);
    // 0 frequency up, 1 down, 2 frequency dialog, 3 gain up, 4 down, 5 gain dialog, 6 on/off,
    // 7 Q up, 8 Q down.
    virtual BOOL ApplyToSelected(int action);
    // A key on the selected point; the code to report, or 0 when nothing changed.
    virtual int OnKeyDown(int key);

    CGraphPoint* GetSelectedPoint();
    CGraphPoint* GetPrevPoint() const;
    CGraphPoint* GetNextPoint() const;
    int GetSelectedIndex() const;
    void SelectIfShown(CGraphPoint* point);

    // nullptr once the manager went (its handle knows).
    CEQMan* GetManager() const { return m_manager.Get(); }
    CGraphPoint* GetCurrentPoint() const { return m_current; }
    int GetDragMode() const { return m_dragMode; }
    const std::vector<CGraphPoint*>& GetPointList() const { return m_points; }
    const std::vector<CCurveSet*>& GetCurveSets() const { return m_curves; }
    // Where the cursor is, in host coordinates (the host tells it on every mouse move, and
    // where the pointer is now before the hover selection).
    void SetCursorPos(int x, int y) { m_cursor = {x, y}; }
    void SetNotify(Notify notify) { m_notify = std::move(notify); }
    // The parent window of a dialog that a band opens.
    void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }

protected:
    // The empty graph (grid, axes, labels) drawn once and reused while nothing of it changes:
    // a drag repaints only the curves and the points over it.
    void DrawBackground(QPainter* painter);
    // The curves of a new manager the graph shows: its current one here.
    virtual void AttachCurvesOf(CEQMan* manager);
    // The cursor lines while the current point is dragged: along the axes it moves on.
    virtual int DragCursorLines() const;
    // How a press on point (selected by then) drags it: GP_HIT_POINT the point itself, else the
    // part of it the press caught (the EQ's width handle GP_HIT_Q).
    virtual int DragModeOf(CGraphPoint* point) const;
    // A press at x, y on an editable point: selects it, captures the mouse and starts its drag.
    // Returns 2 when the point was newly selected, else 1.
    int BeginPointDrag(CGraphPoint* point, int x, int y);
    void SendNotify(int code, CGraphPoint* point);
    // After a drag step that wrote: the rest of the drag records nothing (one drag, one undo
    // step), unless the write itself ended the drag.
    void CloseUndoGateWhileHeld();
    void SendResponseChanged();
    void DetachAll();

    std::vector<CCurveSet*> m_curves;
    std::vector<CGraphPoint*> m_points;
    CGraphPoint* m_current = nullptr;
    int m_dragMode = 0; // the PointHit being dragged, GP_HIT_NONE between drags
    int m_lastX = -1;
    int m_lastY = -1;
    BOOL m_captured = FALSE;
    PlotPoint m_cursor;
    CWndManRef<CEQMan> m_manager;
    Notify m_notify;
    QWidget* m_dialogParent = nullptr;

private:
    struct BackgroundKey {
        int width = 0, height = 0;
        PlotRect plot;
        double minHz = 0, maxHz = 0, bottom = 0, top = 0, step = 0, ratio = 0;
        const void* scale = nullptr;
        bool operator==(const BackgroundKey&) const = default;
    };
    QImage m_background;
    BackgroundKey m_backgroundKey;
};
