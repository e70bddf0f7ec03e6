#include "CEQCtrl.h"

#include "CGraphPoint.h"
#include "EQPointDragData.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

CEQCtrl::CEQCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    m_hover.setSingleShot(true);
    m_hover.setInterval(kHoverMilliseconds);
    connect(&m_hover, &QTimer::timeout, this, &CEQCtrl::FireHoverTimer);
}

CEQCtrl::~CEQCtrl()
{
    delete m_plot;
}

CEQGraphPlot* CEQCtrl::CreatePlot()
{
    if (!m_plot) {
        m_plot = new CEQGraphPlot;
        m_plot->SetNotify([this](int code, CGraphPoint* point) { emit notify(code, point); });
        m_plot->SetDialogParent(this);
        LayoutPlot();
    }
    return m_plot;
}

void CEQCtrl::SetManager(CEQMan* manager)
{
    CreatePlot()->SetManager(manager);
    LayoutPlot();
}

void CEQCtrl::LayoutPlot()
{
    if (m_plot)
        m_plot->Layout(this, {30, 8, width() - 16, height() - 16});
}

void CEQCtrl::paintEvent(QPaintEvent*)
{
    if (!m_plot)
        return;
    QPainter painter(this);
    m_plot->Draw(&painter);
}

void CEQCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPlot();
}

void CEQCtrl::FireHoverTimer()
{
    m_hover.stop();
    if (!m_plot)
        return;
    setFocus();
    // The band under the pointer where it is now: it may have left the graph since it last
    // moved in it.
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    m_plot->SetCursorPos(cursor.x(), cursor.y());
    if (m_plot->OnTimer(kHoverTimerId) == 2)
        emit notify(GN_SELCHANGED, m_plot->GetSelectedPoint());
}

void CEQCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!m_plot || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const int result = m_plot->OnLButtonDown(0, p.x(), p.y());
    if (result == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_hover.stop();
    setFocus();
    if (result == 2)
        emit notify(GN_SELCHANGED, m_plot->GetSelectedPoint());
    if (m_plot->GetDragMode() != GP_HIT_NONE)
        grabMouse();
}

void CEQCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_plot)
        return;
    const QPoint p = event->position().toPoint();
    m_plot->SetCursorPos(p.x(), p.y());
    if (m_plot->GetDragMode() == GP_HIT_NONE) {
        // Hovering: the timer selects what stays under the cursor. Over a point the cursor the
        // plot chose for it stays (the crossover's markers have their own); elsewhere the graph
        // has the arrow at once.
        m_hover.start();
        if (!m_plot->HitTestPoint())
            unsetCursor();
        return;
    }
    // No button held: the release went to another window, and the drag is over.
    if (!(event->buttons() & Qt::LeftButton)) {
        EndDragAsCaptureLost();
        return;
    }
    // A step is being answered (the link waits for the unit): the next move takes the point on.
    if (CHeldRelease::AnyAsking())
        return;
    int code = 0;
    const bool alive = m_release.Ask([self = QPointer<QWidget>(this)] { return !self.isNull(); },
                                     [&] { code = m_plot->OnMouseMove(0, p.x(), p.y()); },
                                     [this] { EndHeldDrag(); });
    if (alive && code != 0 && m_plot)
        emit notify(code, m_plot->GetSelectedPoint());
}

void CEQCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button holds the point; another button's release does not let it go.
    if (!m_plot || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    m_release.Release([this, p] {
        if (m_plot)
            m_plot->OnLButtonUp(0, p.x(), p.y());
        ReleaseHeldMouse();
    });
}

void CEQCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // It neither selects nor drags, and the release that follows finds no point held.
    event->accept();
}

void CEQCtrl::focusOutEvent(QFocusEvent* event)
{
    // The keyboard going elsewhere takes a held key's release with it. Another window or a menu
    // coming up takes the mouse too, and ends a drag as a capture loss; the keyboard moving on
    // inside the window leaves the band to the button that holds it.
    m_keyHeld = false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        EndDragAsCaptureLost();
    QWidget::focusOutEvent(event);
}

void CEQCtrl::hideEvent(QHideEvent* event)
{
    // A graph put away in the middle of a drag (its bar hidden) ends the drag as a capture loss.
    EndDragAsCaptureLost();
    QWidget::hideEvent(event);
}

void CEQCtrl::EndDragAsCaptureLost()
{
    // What takes the mouse takes the keyboard too: a key held on steps no more.
    m_keyHeld = false;
    // A move being answered finishes first: it belongs to the drag whose undo step this closes.
    m_release.Release([this] { EndHeldDrag(); });
}

void CEQCtrl::EndHeldDrag()
{
    if (m_plot && m_plot->GetDragMode() != GP_HIT_NONE)
        m_plot->OnCaptureLost();
    ReleaseHeldMouse();
}

void CEQCtrl::ReleaseHeldMouse()
{
    // Also when the drag ended without us (its manager went): the mouse is never kept.
    if (mouseGrabber() == this)
        releaseMouse();
}

void CEQCtrl::keyPressEvent(QKeyEvent* event)
{
    if (!m_plot) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (!IsStepKey(key)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held on after a window ended its press steps nothing until it is pressed again; nor
    // does one while a step is under way (the link waits for the unit).
    const bool repeat = m_heldKey.IsRepeatPress(key, event->timestamp(), event->isAutoRepeat());
    if ((repeat && !m_keyHeld) || CHeldRelease::AnyAsking())
        return;
    m_keyHeld = true;
    int code = 0;
    const bool alive = m_release.Ask([self = QPointer<QWidget>(this)] { return !self.isNull(); },
                                     [&] { code = m_plot ? m_plot->OnKeyDown(key) : 0; }, [this] { EndHeldDrag(); });
    if (alive && code != 0 && m_plot)
        emit notify(code, m_plot->GetSelectedPoint());
}

bool CEQCtrl::IsStepKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space: return true;
    default: return false;
    }
}

void CEQCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (IsStepKey(event->key()) && m_heldKey.IsLetGo(event->key(), event->nativeScanCode(), event->timestamp(), event->isAutoRepeat()))
        m_keyHeld = false;
    QWidget::keyReleaseEvent(event);
}

bool CEQCtrl::event(QEvent* event)
{
    // A modal window takes the mouse and the keyboard, and the release with them.
    if (event->type() == QEvent::WindowBlocked)
        EndDragAsCaptureLost();
    // The arrow keys belong to the graph, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_Down) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void CEQCtrl::changeEvent(QEvent* event)
{
    // Disabled (the main window is while the link's standby window is up), it hears no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndDragAsCaptureLost();
    QWidget::changeEvent(event);
}

namespace {

// The data names a band by its address: it is taken only when that band is one this graph
// shows, so data from elsewhere can never make the program use an address it did not make.
bool IsShownPoint(const CEQGraphPlot* plot, const CGraphPoint* point)
{
    const std::vector<CGraphPoint*>& points = plot->GetPointList();
    return point && std::find(points.begin(), points.end(), point) != points.end();
}

}  // namespace

bool CEQCtrl::CanAcceptDrop(const QMimeData* data) const
{
    EQPointDragData drag;
    return m_plot && EQPointDragData::FromMimeData(data, &drag) && m_plot->IsCurrentEditable() &&
           drag.parent == parentWidget() && IsShownPoint(m_plot, drag.point);
}

bool CEQCtrl::OnDropPoint(const QMimeData* data, const QPoint& globalPos)
{
    EQPointDragData drag;
    if (!m_plot || !EQPointDragData::FromMimeData(data, &drag) || drag.parent != parentWidget() ||
        !IsShownPoint(m_plot, drag.point))
        return false;
    // The menu's top goes one pixel below the drop, as every band menu's does.
    emit typeMenuRequested(drag.point, globalPos + QPoint(0, 1));
    return false;
}

void CEQCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() && CanAcceptDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CEQCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() && CanAcceptDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CEQCtrl::dropEvent(QDropEvent* event)
{
    // Only a drag of this program carries addresses worth reading.
    if (!event->source() || !CanAcceptDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OnDropPoint(event->mimeData(), mapToGlobal(event->position().toPoint()));
}
