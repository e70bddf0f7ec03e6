// The room of the editor bars below the flow view: fitted to their pages whenever pages open
// or the frame changes size, the user's own sizes kept while the program runs.
#include "CMiraSubFrame.h"

#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

void CMiraSubFrame::ScheduleFit()
{
    // The frame's own size settles with its layout: fit once it has.
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &CMiraSubFrame::FitEditorBars, Qt::QueuedConnection);
}

bool CMiraSubFrame::IsInBottomRow(const CTabViewBar* bar) const
{
    return !bar->isHidden() && !bar->isFloating() && dockWidgetArea(const_cast<CTabViewBar*>(bar)) == Qt::BottomDockWidgetArea;
}

bool CMiraSubFrame::AreSideBySide() const
{
    return IsInBottomRow(m_contentsBar) && IsInBottomRow(m_responseBar)
        && !tabifiedDockWidgets(m_contentsBar).contains(m_responseBar);
}

void CMiraSubFrame::FitEditorBars()
{
    m_fitPending = false;
    CTabViewBar* docked = IsInBottomRow(m_contentsBar) ? m_contentsBar : IsInBottomRow(m_responseBar) ? m_responseBar : nullptr;
    if (docked == nullptr)
        return;
    int needed = 0;
    bool grows = false;
    for (const CTabViewBar* bar : {m_contentsBar, m_responseBar}) {
        if (IsInBottomRow(bar)) {
            needed = std::max(needed, bar->SizeNeeded().height());
            grows = grows || bar->PagesGrow();
        }
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int room = height() - separator;
    if (room <= kFlowFloor)
        return; // not laid out yet: the frame's first resize fits the bars
    // Without a size of the user's, a page that grows (a graph) gets what the flow view does
    // not need for the diagram, and so do bars without pages; a form gets the height it needs.
    // A page that needs more than that takes it from the flow view, down to the flow view's floor.
    int barHeight = needed;
    if (m_userBarHeight > 0)
        barHeight = m_userBarHeight;
    else if (grows || needed == 0)
        barHeight = room - m_splitter->sizeHint().height();
    barHeight = std::min(std::max(barHeight, needed), room - kFlowFloor);
    resizeDocks({docked}, {std::max(barHeight, 1)}, Qt::Vertical);

    if (!AreSideBySide())
        return;
    // Beside the response views the editors keep the width their pages need.
    const int row = width() - separator;
    int contentsWidth = m_userContentsWidth > 0 ? m_userContentsWidth : row / 2;
    contentsWidth = std::min(std::max(contentsWidth, m_contentsBar->SizeNeeded().width()), row - kResponseFloor);
    contentsWidth = std::max(contentsWidth, 1);
    resizeDocks({m_contentsBar, m_responseBar}, {contentsWidth, std::max(row - contentsWidth, 1)}, Qt::Horizontal);
}

void CMiraSubFrame::TakeUserSizes()
{
    if (IsInBottomRow(m_contentsBar))
        m_userBarHeight = m_contentsBar->height();
    else if (IsInBottomRow(m_responseBar))
        m_userBarHeight = m_responseBar->height();
    if (AreSideBySide())
        m_userContentsWidth = m_contentsBar->width();
}

QSize CMiraSubFrame::BarSizes() const
{
    return QSize(m_contentsBar->width(), m_contentsBar->height() + m_responseBar->height());
}

bool CMiraSubFrame::event(QEvent* event)
{
    // The separators between the flow view and the bars are no widgets of their own: a press
    // on this frame where no child is starts the user sizing the bars. (Mouse events the panes
    // leave to their parents arrive here too.) The frame moves the separator on its timer
    // while the button is held.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_sizeAtPress = childAt(at) == nullptr ? BarSizes() : QSize();
    }
    const bool handled = QMainWindow::event(event);
    const bool sizing = type == QEvent::Timer || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (sizing && m_sizeAtPress.isValid() && m_sizeAtPress != BarSizes()) {
        TakeUserSizes();
        m_sizeAtPress = BarSizes();
    }
    if (type == QEvent::MouseButtonRelease)
        m_sizeAtPress = QSize();
    return handled;
}

void CMiraSubFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ScheduleFit();
}
