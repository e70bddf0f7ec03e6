#include "CNotifyDragSpin.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

CNotifyDragSpin::CNotifyDragSpin(QWidget* parent) : CNotifySpinButton(parent)
{
    setCursor(Qt::SizeVerCursor);
    // A held arrow goes one step at a time: a long way is dragged.
    SetAccelerated(false);
}

CNotifyDragSpin::~CNotifyDragSpin() = default;

void CNotifyDragSpin::SetRange(int lowest, int highest)
{
    m_lowest = std::min(lowest, highest);
    m_highest = std::max(lowest, highest);
}

void CNotifyDragSpin::mousePressEvent(QMouseEvent* event)
{
    m_anchorY = event->position().toPoint().y();
    m_dragging = false;
    CNotifySpinButton::mousePressEvent(event);
}

void CNotifyDragSpin::mouseMoveEvent(QMouseEvent* event)
{
    if (PressedArrow() == 0 || !(event->buttons() & Qt::LeftButton)) {
        CNotifySpinButton::mouseMoveEvent(event);
        return;
    }
    const int travel = m_anchorY - event->position().toPoint().y();
    const int steps = travel / kPixelsPerStep;
    if (steps == 0)
        return;
    // Once the mouse drags, it alone steps the value: the arrow stops repeating.
    m_dragging = true;
    RepeatTimer()->stop();
    m_anchorY -= steps * kPixelsPerStep;
    // Travel beyond the range is lost, as the position stops at its limit.
    Ask(std::clamp(steps, m_lowest, m_highest));
}

void CNotifyDragSpin::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    CNotifySpinButton::mouseReleaseEvent(event);
}
