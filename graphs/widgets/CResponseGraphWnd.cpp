#include "CResponseGraphWnd.h"

#include "CEQCtrl.h"
#include "CResponseGraph.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CResponseGraphWnd::CResponseGraphWnd(CEQMan* manager, int index, QWidget* parent)
    : QWidget(parent), m_graph(std::make_unique<CResponseGraph>(manager, index))
{
    setMinimumSize(320, 60);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    m_hover.setSingleShot(true);
    m_hover.setInterval(CEQCtrl::kHoverMilliseconds);
    connect(&m_hover, &QTimer::timeout, this, &CResponseGraphWnd::FireHoverTimer);
    LayoutPlot();
}

void CResponseGraphWnd::FireHoverTimer()
{
    m_hover.stop();
    setFocus();
    m_graph->OnTimer(CEQCtrl::kHoverTimerId);
}

CResponseGraphWnd::~CResponseGraphWnd() = default;

void CResponseGraphWnd::LayoutPlot()
{
    m_graph->Layout(this, {30, 8, width() - 16, height() - 16});
}

void CResponseGraphWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_graph->Draw(&painter);
}

void CResponseGraphWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPlot();
}

void CResponseGraphWnd::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !m_graph->OnLButtonDown(0, at.x(), at.y()))
        QWidget::mousePressEvent(event);
}

void CResponseGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Every move over the window starts the hover time again; a read-out in progress holds it.
    if (!m_graph->GetTrackedCurve())
        m_hover.start();
    m_graph->OnMouseMove(0, at.x(), at.y());
}

void CResponseGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button holds the read-out; another button's release does not end it.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_graph->OnLButtonUp(0, at.x(), at.y());
}

void CResponseGraphWnd::keyPressEvent(QKeyEvent* event)
{
    // The graph does nothing with keys, and they go no further: the arrows do not scroll the page.
    event->accept();
}

void CResponseGraphWnd::focusOutEvent(QFocusEvent* event)
{
    // Another window or a menu coming up takes the mouse too and ends the read-out as a capture
    // loss; the keyboard moving on inside the window leaves it to the button that holds it.
    const bool mouseTaken = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (mouseTaken)
        EndReadOut();
    QWidget::focusOutEvent(event);
}

void CResponseGraphWnd::hideEvent(QHideEvent* event)
{
    // Put away in the middle of a read-out: it ends as a capture loss, the pointer shown again.
    EndReadOut();
    QWidget::hideEvent(event);
}

void CResponseGraphWnd::changeEvent(QEvent* event)
{
    // Disabled (the main window is while the link's standby window is up), it hears no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndReadOut();
    QWidget::changeEvent(event);
}

bool CResponseGraphWnd::event(QEvent* event)
{
    // A modal window takes the mouse, and the release with it.
    if (event->type() == QEvent::WindowBlocked)
        EndReadOut();
    return QWidget::event(event);
}

void CResponseGraphWnd::EndReadOut()
{
    if (m_graph->GetTrackedCurve())
        m_graph->EndTracking();
}
