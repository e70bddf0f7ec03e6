#pragma once
#include "CNotifySpinButton.h"

// A spin button that also steps while the mouse drags up or down with a button held, for
// values with a long range (the delay editors). Dragging up raises the value.
class CNotifyDragSpin : public CNotifySpinButton
{
    Q_OBJECT

public:
    // Pixels of mouse travel per step.
    static constexpr int kPixelsPerStep = 4;

    explicit CNotifyDragSpin(QWidget* parent = nullptr);
    ~CNotifyDragSpin() override;

    bool IsDragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_anchorY = 0;
    bool m_dragging = false;
};
