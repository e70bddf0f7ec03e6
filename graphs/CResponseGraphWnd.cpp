/*
 * A widget that owns one CResponseGraph. The widget lays the graph out inside itself with fixed
 * margins at construction and again on every resize, and has it draw on each paint event.
 */
#include "CResponseGraphWnd.h"

#include "CResponseGraph.h"

#include <QPainter>

CResponseGraphWnd::CResponseGraphWnd(CEQMan* manager, int index, QWidget* parent)
    : QWidget(parent), m_graph(std::make_unique<CResponseGraph>(manager, index))
{
    setMinimumSize(320, 160);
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
    // The base handles the event first, then the plot is laid out again to the new size.
    QWidget::resizeEvent(event);
    LayoutPlot();
}
