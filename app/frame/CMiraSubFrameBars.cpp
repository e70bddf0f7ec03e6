// The editor bars' room below the flow view: each bar docks at its own size the first time it
// shows, and from then on keeps the size the user gives it.
#include "CMiraSubFrame.h"

void CMiraSubFrame::GiveBarItsSize(CTabViewBar* bar)
{
    if (bar->isHidden() || bar->isFloating() || m_barsSized.contains(bar))
        return;
    if (height() <= kBarHeight)
        return; // not laid out yet: the frame's first resize gives the size
    m_barsSized.insert(bar);
    resizeDocks({bar}, {kBarHeight}, Qt::Vertical);
    // Two bars in the bottom row share it as their own widths say: equally.
    CTabViewBar* other = bar == m_contentsBar ? m_responseBar : m_contentsBar;
    if (!other->isHidden() && !other->isFloating() && dockWidgetArea(other) == dockWidgetArea(bar)
        && !tabifiedDockWidgets(bar).contains(other))
        resizeDocks({m_contentsBar, m_responseBar}, {kBarWidth, kBarWidth}, Qt::Horizontal);
}

void CMiraSubFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The frame's first size is where the bars take theirs.
    for (CTabViewBar* bar : {m_contentsBar, m_responseBar})
        GiveBarItsSize(bar);
}
