#pragma once
#include "ITransferGraph.h"

#include <QWidget>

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

    // The curve of the attached channel on the laid-out plot.
    virtual void UpdateCurve() = 0;
    virtual void DrawCurve(QPainter& painter) = 0;
    virtual void DrawMeters(QPainter& painter) = 0;
    // The handle a press takes, or -1 when the channel may not be edited.
    virtual int BeginDrag(int x, int y) = 0;
    // TRUE when the step changed a value.
    virtual bool DragTo(int handle, int x, int y) = 0;

    void DrawMeterBar(QPainter& painter, double dB, int x, double floor) const;
    // A threshold mark: white lines across the bars at lineX (and secondX unless 0) and a
    // triangle pointing from baseX to its tip.
    void DrawMark(QPainter& painter, int lineX, int y, int secondX, int tipX, int baseX) const;

private:
    void DrawScales(QPainter& painter) const;
    void DrawGrid(QPainter& painter) const;
    void EndDrag();

    TransferPlot m_plot;
    bool m_dragging = false;
    int m_handle = -1;
};
