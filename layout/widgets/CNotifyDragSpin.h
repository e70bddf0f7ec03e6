#pragma once
#include "CNotifySpinButton.h"

#include <limits>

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

    bool IsDragging() const { return m_dragging && PressedArrow() != 0; }
    // The position a drag reports lies in lowest..highest; the owner sets it back to 0 after
    // each step, so a fast move of the mouse steps at most that far at once.
    void SetRange(int lowest, int highest);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_anchorY = 0;
    int m_lowest = std::numeric_limits<int>::min();
    int m_highest = std::numeric_limits<int>::max();
    bool m_dragging = false;
};
