#pragma once
// The equaliser graph window: it hosts a CEQGraphPlot and passes it paint, size, mouse, keys,
// the hover timer and the drop of a band from the point bar, and reports edits to its parent
// view through notify(code, point) with the graph notification codes.
#include "CEQGraphPlot.h"
#include "CHeldKey.h"
#include "CHeldRelease.h"

#include <QTimer>
#include <QWidget>

class CEQMan;
class QMimeData;

class CEQCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoverTimerId = 1001;
    static constexpr int kHoverMilliseconds = 100;

    explicit CEQCtrl(QWidget* parent = nullptr);
    ~CEQCtrl() override;

    // Creates the plot when there is none and returns it.
    virtual CEQGraphPlot* CreatePlot();
    virtual void SetManager(CEQMan* manager);
    CEQGraphPlot* GetPlot() const { return m_plot; }

    // Drag-over of point-bar data: whether a drop would be taken (copy).
    virtual bool CanAcceptDrop(const QMimeData* data) const;
    // The drop: the dropped band's type menu opens at the position (global coordinates).
    virtual bool OnDropPoint(const QMimeData* data, const QPoint& globalPos);

    // Runs the hover selection now, as when the hover timer fires.
    void FireHoverTimer();
    bool IsHoverTimerRunning() const { return m_hover.isActive(); }

signals:
    void notify(int code, CGraphPoint* point);
    // A band's type menu is wanted at a global position (after a drop).
    void typeMenuRequested(CGraphPoint* point, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click: the graph takes no such press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    CEQGraphPlot* m_plot = nullptr;
    QTimer m_hover;
    QWidget* m_dropOwner = nullptr;

private:
    void LayoutPlot();
    // The keys that step the selected band (a held one repeats).
    static bool IsStepKey(int key);
    void EndDragAsCaptureLost();
    void EndHeldDrag();
    void ReleaseHeldMouse();
    CHeldRelease m_release; // the end of a drag waits while a move of it is being answered
    CHeldKey m_heldKey;
    bool m_keyHeld = false; // a key that steps the band is held, and no window has ended its press
};
