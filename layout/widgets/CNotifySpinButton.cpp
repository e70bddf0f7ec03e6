#include "CNotifySpinButton.h"

#include "TickSource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;
}

CNotifySpinButton::CNotifySpinButton(QWidget* parent) : QWidget(parent), m_repeat(new QTimer(this))
{
    setFocusPolicy(Qt::TabFocus);
    connect(m_repeat, &QTimer::timeout, this, [this] {
        // A menu that opened over the held arrow has the mouse, and will have its release.
        if (!m_keyHeld && QApplication::activePopupWidget()) {
            EndPress();
            return;
        }
        // A step is still being answered, this arrow's or another gesture's (the link waits
        // for the unit): no step goes out in the middle of it.
        if (CHeldRelease::AnyAsking())
            return;
        m_repeat->setInterval(kRepeatMs);
        Step();
    });
}

CNotifySpinButton::~CNotifySpinButton() = default;

int CNotifySpinButton::ArrowAt(const QPoint& point) const
{
    return point.y() < height() / 2 ? 1 : -1;
}

int CNotifySpinButton::HeldStep(int heldMs)
{
    if (heldMs >= kFastestAfterMs)
        return 20;
    return heldMs >= kFasterAfterMs ? 5 : 1;
}

bool CNotifySpinButton::Step()
{
    if (m_pressed == 0)
        return true;
    // A key steps once per press and per repeat of the keyboard; the mouse's steps grow.
    const int size = m_keyHeld || !m_accelerated ? 1 : HeldStep(MsSince(m_pressedAt));
    return Ask(m_pressed * size);
}

bool CNotifySpinButton::Ask(int delta)
{
    return m_release.Ask([self = QPointer<QWidget>(this)] { return !self.isNull(); },
                         [&] { emit deltaPos(delta); }, [this] { emit released(); });
}

void CNotifySpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_pressed != 0 || CHeldRelease::AnyAsking()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = ArrowAt(event->position().toPoint());
    m_pressedAt = GetTickCount();
    update();
    // The step may end the press (a window over the arrow): then nothing repeats.
    if (Step() && m_pressed != 0)
        m_repeat->start(kFirstRepeatMs);
}

void CNotifySpinButton::mouseMoveEvent(QMouseEvent* event)
{
    // A held arrow steps only while the pointer is on it, as a pressed button stands up again
    // when the pointer leaves it; back on it, the steps go on.
    const QPoint at = event->position().toPoint();
    const bool away = !rect().contains(at) || ArrowAt(at) != m_pressed;
    if (m_pressed != 0 && !m_keyHeld && away != m_away) {
        m_away = away;
        if (away)
            m_repeat->stop();
        else
            m_repeat->start(kRepeatMs);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CNotifySpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        EndPress();
}

void CNotifySpinButton::EndPress()
{
    m_repeat->stop();
    if (m_pressed == 0)
        return;
    m_pressed = 0;
    m_keyHeld = false;
    m_away = false;
    update();
    m_release.Release([this] { emit released(); });
}

void CNotifySpinButton::keyPressEvent(QKeyEvent* event)
{
    const int arrow = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (arrow == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The key held on after a window ended its press repeats a press that is over.
    if (m_heldKey.IsRepeatPress(event->key(), event->timestamp(), event->isAutoRepeat()) && !IsKeyPress())
        return;
    if ((m_pressed != 0 && !m_keyHeld) || CHeldRelease::AnyAsking())
        return; // the mouse holds it, or a step is still being answered
    m_pressed = arrow;
    m_keyHeld = true;
    Step();
}

void CNotifySpinButton::keyReleaseEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && m_heldKey.IsLetGo(event->key(), event->nativeScanCode(), event->timestamp(), event->isAutoRepeat()) && m_keyHeld)
        EndPress();
    else
        QWidget::keyReleaseEvent(event);
}

void CNotifySpinButton::focusOutEvent(QFocusEvent* event)
{
    // The key's release goes where the keyboard went: the press ends here.
    if (IsKeyPress())
        EndPress();
    QWidget::focusOutEvent(event);
}

bool CNotifySpinButton::event(QEvent* event)
{
    // A modal window takes the mouse and the keyboard, and the release with them.
    if (event->type() == QEvent::WindowBlocked)
        EndPress();
    return QWidget::event(event);
}

void CNotifySpinButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndPress();
    QWidget::changeEvent(event);
}

void CNotifySpinButton::hideEvent(QHideEvent* event)
{
    EndPress();
    QWidget::hideEvent(event);
}

void CNotifySpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        button.state |= (m_pressed == (i == 0 ? 1 : -1) && !m_away) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        // Arrows in the colour of a button's text: the editors' forms give their own text a
        // light colour for their dark face, which would vanish on the buttons.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            arrow.palette.setColor(group, QPalette::WindowText, arrow.palette.color(group, QPalette::ButtonText));
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
}
