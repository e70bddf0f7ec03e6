#pragma once
// Mouse, wheel and key events sent straight to a widget, as the offscreen platform would
// deliver them, without moving a real pointer.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    if (type == QEvent::MouseButtonPress)
        held = Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void SendWheel(QWidget* widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

inline void SendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

// The mouse as the platform delivers it: to the widget's window, which gives it to the widget
// under the pointer, unless a modal window blocks it or another widget holds the mouse. at is in
// the widget's coordinates (its centre when null).
inline void PlatformMouse(QTest::MouseAction action, QWidget* widget, QPoint at = QPoint(),
                          Qt::MouseButton button = Qt::LeftButton)
{
    if (at.isNull())
        at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::mouseEvent(action, window->windowHandle(), button, {}, widget->mapTo(window, at));
}
