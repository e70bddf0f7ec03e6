// The main frame's docking bars: where they stand first and where one floats to.
#include "CMainFrame.h"
#include "CLevelMonitorBar.h"
#include "CLevelView.h"
#include "CMiraSubFrame.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QListWidget>
#include <QScreen>

#include <algorithm>

namespace {

// Where the memory bar does not share its column, the level monitor asks for this much.
constexpr int kLevelMonitorHeight = 520;
// The unit-view bar and the Mute All bar come up at the heights they are created with.
constexpr int kUnitBarHeight = 200;
constexpr int kMuteAllBarHeight = 80;

} // namespace

QDockWidget* CMainFrame::DockBar(QDockWidget* bar)
{
    addDockWidget(Qt::LeftDockWidgetArea, bar);
    bar->hide();
    connect(bar, &QDockWidget::visibilityChanged, this, [this, bar](bool visible) {
        // The level monitor takes its room each time it comes up, for the window as it is then,
        // until the user gives it one; the other bars the first time.
        if (!visible)
            return;
        const bool again = bar == m_levelMonitorBar && !m_levelRoomByUser;
        if (again || !m_barsSized.contains(bar)) {
            m_barsSized.insert(bar);
            SizeShownBar(bar);
        }
    });
    return bar;
}

void CMainFrame::FloatBar(QDockWidget* bar, bool floating)
{
    if (bar->isFloating() == floating)
        return;
    if (!floating) {
        m_floatingPlaces.insert(bar, bar->geometry());
        bar->setFloating(false);
        return;
    }
    const bool first = !m_floatingPlaces.contains(bar);
    bar->setFloating(true);
    QRect place = m_floatingPlaces.value(bar);
    if (first || place.isEmpty())
        place = QRect(m_subFrame->mapToGlobal(QPoint(24, 24)), bar->size());
    // Keep it on the screen, whatever the screen was when the place was taken.
    if (QScreen* where = screen()) {
        const QRect area = where->availableGeometry();
        place.setSize(place.size().boundedTo(area.size()));
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width() + 1));
        place.moveTop(std::clamp(place.top(), area.top(), area.bottom() - place.height() + 1));
    }
    bar->setGeometry(place);
}

bool CMainFrame::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    WatchSeparatorDrag(event);
    return handled;
}

void CMainFrame::WatchSeparatorDrag(const QEvent* event)
{
    // The frame takes the presses and releases on the separators between its bars itself.
    if (!m_levelMonitorBar)
        return;
    if (event->type() == QEvent::MouseButtonPress)
        m_levelHeightPressed = m_levelMonitorBar->height();
    else if (event->type() == QEvent::MouseButtonRelease && m_levelHeightPressed >= 0) {
        if (m_levelMonitorBar->isVisible() && m_levelMonitorBar->height() != m_levelHeightPressed)
            m_levelRoomByUser = true;
        m_levelHeightPressed = -1;
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The bars in the level monitor's column are laid out for the new size already; the level
    // monitor takes its room for it, as it would coming up in a window of this size.
    if (m_levelMonitorBar && m_levelMonitorBar->isVisible() && !m_levelRoomByUser)
        SizeShownBar(m_levelMonitorBar);
}

void CMainFrame::SizeShownBar(QDockWidget* bar)
{
    // The first time it comes up, a bar in a full dock column gets the height it needs, not
    // a sliver; after that it keeps what the user gives it (the level monitor: its room follows
    // the window until the user gives it one).
    if (bar->isFloating())
        return;
    if (bar == m_levelMonitorBar)
        GiveLevelMonitorItsRoom();
    else if (bar == m_unitBar)
        resizeDocks({bar}, {kUnitBarHeight}, Qt::Vertical);
    else if (bar == m_muteAllBar)
        resizeDocks({bar}, {kMuteAllBarHeight}, Qt::Vertical);
}

void CMainFrame::GiveLevelMonitorItsRoom()
{
    // Its panel shows whole where the memory bar in its column can give up the rows its list
    // would leave empty; the memory list keeps every row in sight but for part of its last.
    // Where the column is shorter, each gives up its share of what is missing. Both heights
    // are given, so the column comes out the same for a window of that size however it got it.
    layout()->activate();
    auto* level = static_cast<CLevelMonitorBar*>(m_levelMonitorBar);
    const CLevelView* view = level->View();
    const int need = level->height() - view->height() + view->SizeNeeded().height();
    const QListWidget* list = m_memoryList;
    const bool sameColumn = m_memoryBar->isVisible() && !m_memoryBar->isFloating()
                       && dockWidgetArea(m_memoryBar) == dockWidgetArea(level);
    if (sameColumn && list && list->count() > 0) {
        const int rows = (list->count() - 1) * list->sizeHintForRow(0) + 2 * list->frameWidth();
        const int memoryNeed = m_memoryBar->height() - list->height() + rows;
        const int together = m_memoryBar->height() + level->height();
        const int levelHeight = together >= need + memoryNeed ? need : together * need / (need + memoryNeed);
        resizeDocks({m_memoryBar, level}, {together - levelHeight, levelHeight}, Qt::Vertical);
        return;
    }
    resizeDocks({level}, {kLevelMonitorHeight}, Qt::Vertical);
}
