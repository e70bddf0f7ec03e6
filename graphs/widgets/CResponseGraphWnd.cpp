#include "CResponseGraphWnd.h"

#include "CResponseGraph.h"

#include <QMouseEvent>
#include <QPainter>

CResponseGraphWnd::CResponseGraphWnd(CEQMan* manager, int index, QWidget* parent)
    : QWidget(parent), m_graph(std::make_unique<CResponseGraph>(manager, index))
{
    setMinimumSize(320, 60);
    setFocusPolicy(Qt::ClickFocus);
    LayoutPlot();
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
    m_graph->OnMouseMove(0, at.x(), at.y());
}

void CResponseGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_graph->OnLButtonUp(0, at.x(), at.y());
}

void CResponseGraphWnd::focusOutEvent(QFocusEvent* event)
{
    // Capture lost: the read-out ends.
    if (m_graph->GetTrackedCurve())
        m_graph->EndTracking();
    QWidget::focusOutEvent(event);
}
