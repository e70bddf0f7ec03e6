#include "CFaderCtrl.h"
#include "CGradientPainter.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The knob's two pictures (plain and with the focus), made once for all faders.
const QImage& KnobPicture(bool focus)
{
    static bool made = false;
    static QImage plain, focused;
    if (!made) {
        made = true;
        for (bool withFocus : {false, true}) {
            QImage picture(CFaderCtrl::kKnobWidth, CFaderCtrl::kKnobHeight, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            const QRect body(0, 0, CFaderCtrl::kKnobWidth - 1, CFaderCtrl::kKnobHeight - 1);
            QLinearGradient shade(0, 0, 0, body.height());
            shade.setColorAt(0.0, withFocus ? QColor(250, 250, 210) : QColor(235, 235, 235));
            shade.setColorAt(0.5, withFocus ? QColor(200, 190, 120) : QColor(165, 165, 165));
            shade.setColorAt(1.0, withFocus ? QColor(240, 235, 190) : QColor(220, 220, 220));
            painter.setPen(QColor(40, 40, 40));
            painter.setBrush(shade);
            painter.drawRect(body);
            // The index line across the knob's centre shows where the value is read.
            painter.setPen(QPen(withFocus ? QColor(200, 0, 0) : Qt::black, 2));
            painter.drawLine(2, body.center().y() + 1, body.right() - 1, body.center().y() + 1);
            (withFocus ? focused : plain) = picture;
        }
    }
    return focus ? focused : plain;
}

} // namespace

CFaderCtrl::CFaderCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Fader"));
    // The pointer over a fader gives it the keyboard, also when it only moves there.
    setMouseTracking(true);
    KnobPicture(false);
    Layout(rect());
}

CFaderCtrl::~CFaderCtrl() = default;

std::function<bool(const QPoint&)>& CFaderCtrl::PointerMover()
{
    static std::function<bool(const QPoint&)> move = [](const QPoint& global) {
        QCursor::setPos(global);
        // A scaled desktop may give the point back a pixel off.
        return (QCursor::pos() - global).manhattanLength() <= 2;
    };
    return move;
}

void CFaderCtrl::SetRange(int min, int max, int step)
{
    m_scaleMin = m_limitMin = min;
    m_scaleMax = m_limitMax = max;
    m_tickStep = step;
    Layout(rect());
    SetPos(m_pos, FALSE);
}

void CFaderCtrl::SetLimits(int min, int max)
{
    m_limitMin = min;
    m_limitMax = max;
    Layout(rect());
    SetPos(m_pos, FALSE);
}

BOOL CFaderCtrl::SetPos(int pos, BOOL notify)
{
    // A reversed pair of limits clamps to the upper one rather than failing.
    pos = std::max(std::min(pos, m_limitMax), std::min(m_limitMin, m_limitMax));
    if (pos == m_pos)
        return FALSE;
    if (notify) {
        m_release.Ask([self = QPointer<QWidget>(this)] { return !self.isNull(); },
                      [&] { emit positionChanging(pos); }, [this] { emit released(); });
        return TRUE;
    }
    m_pos = pos;
    update();
    return TRUE;
}

void CFaderCtrl::Layout(const QRect& client)
{
    RenderBackground(client);
    update();
}

int CFaderCtrl::ValueToY(int value) const
{
    const int span = GetTravelBottom() - GetTravelTop();
    const int range = m_scaleMax - m_scaleMin;
    // Too short a travel or an empty scale has no mapping: the knob rests in the middle.
    if (span <= 0 || range == 0)
        return span <= 0 ? height() / 2 : GetTravelBottom();
    return GetTravelTop() + static_cast<int>(static_cast<long long>(span) * (m_scaleMax - value) / range);
}

int CFaderCtrl::YToValue(int y) const
{
    const int span = GetTravelBottom() - GetTravelTop();
    if (span <= 0)
        return m_pos;
    const double moved = static_cast<double>(m_scaleMax - m_scaleMin) * (y - GetTravelTop()) / span;
    return m_scaleMax - static_cast<int>(std::trunc(moved));
}

QRect CFaderCtrl::GetKnobRect(int pos) const
{
    const int cx = width() / 2;
    const int halfWidth = kKnobWidth / 2;
    const int halfHeight = kKnobHeight / 2;
    const int span = GetTravelBottom() - GetTravelTop();
    const int range = m_scaleMax - m_scaleMin;
    int cy;
    if (span <= 0 || range == 0)
        cy = ValueToY(pos);
    else
        cy = static_cast<int>(std::trunc(static_cast<double>(span) * (m_scaleMax - pos) / range + 0.5 + GetTravelTop()));
    return QRect(cx - halfWidth - 1, cy - halfHeight - 1, 2 * halfWidth + 1, 2 * halfHeight + 1);
}

void CFaderCtrl::RenderBackground(const QRect& client)
{
    const QSize size = client.size().expandedTo(QSize(1, 1));
    m_background = QPixmap(size);
    QPainter painter(&m_background);
    painter.translate(-client.topLeft());
    CGradientPainter gradient;
    gradient.m_kind = CGradientPainter::Diagonal;
    gradient.m_reversed = TRUE;
    gradient.m_colourA = QColor(0x50, 0x80, 0xE0);
    gradient.m_colourB = QColor(0xCC, 0xCC, 0xFF);
    gradient.m_useColourB = TRUE;
    gradient.m_rect = client;
    gradient.Paint(&painter);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    DrawScale(painter, client);
}

void CFaderCtrl::DrawScale(QPainter& painter, const QRect& client) const
{
    const QRect r(QPoint(client.left() + 2, client.top()), QPoint(client.right() - 2, client.bottom()));
    const int w = r.width();
    const QColor grey(0x80, 0x80, 0x80), silver(0xC0, 0xC0, 0xC0);
    // Each line runs from its first point to its last, and the last is left out.
    auto tick = [&](int value) {
        const int y = ValueToY(value);
        painter.setPen(grey);
        painter.drawLine(r.left(), y, w + client.left() - 1, y);
        painter.setPen(Qt::white);
        painter.drawLine(r.left(), y - 1, r.right(), y - 1);
    };
    // A step of 0 or less would never end: then only the ends get a tick.
    if (m_tickStep > 0) {
        if (m_scaleMin <= 0)
            for (long long v = 0; v >= m_scaleMin; v -= m_tickStep)
                tick(static_cast<int>(v));
    }
    tick(m_scaleMin);
    if (m_tickStep > 0)
        for (long long v = 0; v <= m_scaleMax; v += m_tickStep)
            tick(static_cast<int>(v));
    tick(m_scaleMax);
    // The groove goes up from below the minimum to above the maximum.
    const int top = ValueToY(m_scaleMax + 1), bottom = ValueToY(m_scaleMin - 1);
    if (bottom <= top)
        return;
    const int mid = client.left() + w / 2;
    const QColor colours[4] = {grey, Qt::black, silver, Qt::white};
    for (int i = 0; i < 4; ++i) {
        painter.setPen(colours[i]);
        painter.drawLine(mid - 1 + i, bottom, mid - 1 + i, top + 1);
    }
}

void CFaderCtrl::paintEvent(QPaintEvent*)
{
    if (m_background.size() != size())
        RenderBackground(rect());
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    painter.drawImage(GetKnobRect(m_pos).topLeft(), KnobPicture(hasFocus()));
}

void CFaderCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout(QRect(0, 0, width(), height()));
}

void CFaderCtrl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (m_dragging || event->button() != Qt::LeftButton || CHeldRelease::AnyAsking())
        return;
    // The knob does not jump to the click: the pointer jumps to the knob. Where the desktop
    // keeps the pointer where it is, the drag keeps the pointer's distance from the knob.
    m_dragPoint = GetKnobRect(m_pos).center() + QPoint(1, 1);
    const bool moved = PointerMover()(mapToGlobal(m_dragPoint));
    m_pointerShift = moved ? QPoint() : m_dragPoint - event->position().toPoint();
    m_dragging = TRUE;
}

void CFaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    TakeFocus();
    if (!m_dragging)
        return;
    // No button held: the release went to another window, and the drag is over.
    if (!(event->buttons() & Qt::LeftButton)) {
        EndDrag();
        return;
    }
    const QPoint point = event->position().toPoint() + m_pointerShift;
    // A step is being answered (the link waits for the unit): the next move takes the knob on.
    if (point == m_dragPoint || CHeldRelease::AnyAsking())
        return;
    SetPos(YToValue(point.y()), TRUE);
}

void CFaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CFaderCtrl::CancelDrag()
{
    const bool underWay = m_dragging || m_keyStep;
    m_dragging = FALSE;
    m_keyStep = FALSE;
    if (underWay)
        Released();
}

void CFaderCtrl::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = FALSE;
    Released();
}

void CFaderCtrl::Released()
{
    m_release.Release([this] { emit released(); });
}

void CFaderCtrl::hideEvent(QHideEvent* event)
{
    // A hidden fader has lost the mouse and the keyboard.
    CancelDrag();
    QWidget::hideEvent(event);
}

void CFaderCtrl::changeEvent(QEvent* event)
{
    // Disabled (the main window is while the link's standby window is up), it hears no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelDrag();
    QWidget::changeEvent(event);
}

bool CFaderCtrl::event(QEvent* event)
{
    // A modal window takes the mouse and the keyboard, and the release with them.
    if (event->type() == QEvent::WindowBlocked)
        CancelDrag();
    return QWidget::event(event);
}

void CFaderCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    const bool repeat = m_heldKey.IsRepeatPress(event->key(), event->timestamp(), event->isAutoRepeat());
    // A key held on after a window ended its press, or while a step is being answered, steps
    // nothing: the press it repeats is over, or must wait.
    if (arrow && ((repeat && !m_keyStep) || CHeldRelease::AnyAsking())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        m_keyStep = TRUE;
        SetPos(m_pos + 1, TRUE);
        break;
    case Qt::Key_Down:
        m_keyStep = TRUE;
        SetPos(m_pos - 1, TRUE);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CFaderCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats; only letting it go ends the step.
    if (m_heldKey.IsLetGo(event->key(), event->nativeScanCode(), event->timestamp(), event->isAutoRepeat())) {
        m_keyStep = FALSE;
        Released();
    }
    QWidget::keyReleaseEvent(event);
}

void CFaderCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CFaderCtrl::focusOutEvent(QFocusEvent* event)
{
    // A menu that opens takes the mouse as well; elsewhere the keyboard goes alone, and with it
    // the release of a key press.
    if (event->reason() == Qt::PopupFocusReason) {
        CancelDrag();
    } else if (m_keyStep) {
        m_keyStep = FALSE;
        Released();
    }
    QWidget::focusOutEvent(event);
    update();
}

void CFaderCtrl::enterEvent(QEnterEvent* event)
{
    TakeFocus();
    QWidget::enterEvent(event);
}

void CFaderCtrl::TakeFocus()
{
    // Hovering over a fader gives it the keyboard, so the arrows work without a click.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
}
