#include "CNotifyDragSpin.h"

#include <QMouseEvent>
#include <QTimer>

CNotifyDragSpin::CNotifyDragSpin(QWidget* parent) : CNotifySpinButton(parent)
{
    setCursor(Qt::SizeVerCursor);
}

CNotifyDragSpin::~CNotifyDragSpin() = default;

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
    emit deltaPos(steps);
}

void CNotifyDragSpin::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    CNotifySpinButton::mouseReleaseEvent(event);
}
