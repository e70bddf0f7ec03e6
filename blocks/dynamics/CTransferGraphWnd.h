#pragma once
#include "CHeldRelease.h"
#include "CWndMan.h"
#include "ITransferGraph.h"

#include <QRect>
#include <QWidget>

class CTransferCurve;
class QPainter;

// The window of a dynamics graph: the square plot with its scales and grid, the level meters
// beside it and the curve of the attached channel. The compressor and the gate graph differ
// only in their curve, their meters and what a drag moves.
class CTransferGraphWnd : public QWidget, public ITransferGraph
{
    Q_OBJECT

public:
    explicit CTransferGraphWnd(QWidget* parent = nullptr);
    ~CTransferGraphWnd() override;

    const TransferPlot& Plot() const override { return m_plot; }
    void InvalidateGraph() override { update(); }
    // The meters follow a new reading at once.
    void RefreshLevels() { update(); }
    bool IsDragging() const { return m_dragging; }

signals:
    // After every drag step that reached the handle, with what was held.
    void dragStep(int handle);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // Shows the manager's curve from now on (null: none), leaving the one shown before.
    void ShowCurve(CWndMan* manager, CTransferCurve* curve);
    // The curve shown and its manager; null once the manager that owns the curve is gone.
    CTransferCurve* ShownCurve() const { return m_manager.Get() ? m_curve : nullptr; }
    CWndMan* ShownManager() const { return m_manager.Get(); }
    // The shown curve on the laid-out plot.
    void UpdateCurve();
    virtual void DrawCurve(QPainter& painter) = 0;
    virtual void DrawMeters(QPainter& painter) = 0;
    // While a handle is held: what the drag moves, with the dotted pen that inverts what lies
    // under it (drawn over the curve).
    virtual void DrawDragFeedback(QPainter& painter) = 0;
    // The handle a press takes, or -1 when the channel may not be edited.
    virtual int BeginDrag(int x, int y) = 0;
    // Whether a point lies on the handle; a press beside it brings the pointer to its centre.
    virtual bool IsOnHandle(int handle, int x, int y) const = 0;
    virtual PixelPoint HandleCentre(int handle) const = 0;
    // TRUE when the step changed a value.
    virtual bool DragTo(int handle, int x, int y) = 0;

    void DrawMeterBar(QPainter& painter, double dB, int x, double floor) const;
    // A threshold mark: white lines across the bars at lineX (and secondX unless 0) and a
    // triangle pointing from baseX to its tip.
    void DrawMark(QPainter& painter, int lineX, int y, int secondX, int tipX, int baseX) const;
    // The pixels of a window rectangle (right and bottom outside).
    static QRect ToQRect(const PixelRect& r);
    // The plot's own pixels: a curve clipped to them leaves the plot's grey right and bottom edges.
    QRect PlotPixels() const { return ToQRect(m_plot.Plot()); }
    // The ellipse whose outline, stroked with a pen penWidth pixels wide, stays within a
    // handle's rectangle.
    static QRect HandleRing(const PixelRect& r, int penWidth);
    // A meter label in white, in the page's font, its top left corner at (x, y).
    void DrawLabel(QPainter& painter, int x, int y, const QString& text) const;

private:
    void DrawScales(QPainter& painter) const;
    void DrawGrid(QPainter& painter) const;
    // Ends the drag, once a move of it being answered has finished.
    void EndDrag();
    void EndHeldDrag();
    // A press beside the handle: the pointer moves onto the handle's centre and the drag goes
    // on from there.
    void BringPointerToHandle(const QPoint& pressed);

    TransferPlot m_plot;
    CWndManRef<> m_manager;
    CTransferCurve* m_curve = nullptr; // the manager's: read only through ShownCurve()
    bool m_dragging = false;
    int m_handle = -1;
    CHeldRelease m_release;
    // Where the desktop does not let a program move the pointer, the drag reads every position
    // as if the pointer had moved: shifted by how far it should have gone.
    QPoint m_pointerShift;
};
