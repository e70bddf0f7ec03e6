// The editor bars' room below the flow view: each bar docks at its own size the first time it
// shows, and from then on keeps the size the user gives it.
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// The editor pages keep the places the unit's own dialogs give their controls. Those were made
// for a face of 13 pixels a line and for bars whose title and tabs left the pages 250 of their
// 280 pixels, all the tallest pages take.
constexpr int kTallestPage = 250;
constexpr int kPagesLine = 13;

} // namespace

int CMiraSubFrame::FirstBarHeight() const
{
    // A taller line grows the tallest pages by as much (their rows of text and the titles over
    // their strips); the bar's own title and tabs take what they take in this style and face.
    const int line = QFontMetrics(m_contentsBar->GetContainer()->font()).height();
    const int page = kTallestPage + std::max(0, line - kPagesLine);
    return std::max(kBarHeight, m_contentsBar->ChromeHeight() + page);
}

void CMiraSubFrame::GiveBarItsSize(CTabViewBar* bar)
{
    if (bar->isHidden() || bar->isFloating() || m_barsSized.contains(bar))
        return;
    const int own = FirstBarHeight();
    if (height() <= own)
        return; // not laid out yet: the frame's first resize gives the size
    m_barsSized.insert(bar);
    resizeDocks({bar}, {own}, Qt::Vertical);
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
