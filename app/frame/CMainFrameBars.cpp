// The main frame's docking bars: where they stand first, where one floats to, and the layout
// that the next start restores.
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraSubFrame.h"
#include "CProfile.h"

#include <QDataStream>
#include <QDockWidget>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("Settings");
// The bars' layout as the main window keeps it; the version changes when the set of bars or
// what is kept does, and a stored layout of another version is not applied.
const QString kBarLayoutEntry = QStringLiteral("MainWnd Bars");
constexpr qint32 kBarLayoutVersion = 3;

// The level monitor's panel with its margins: it needs this much to show whole.
constexpr int kLevelMonitorHeight = 520;

} // namespace

QDockWidget* CMainFrame::DockBar(QDockWidget* bar)
{
    addDockWidget(Qt::LeftDockWidgetArea, bar);
    bar->hide();
    connect(bar, &QDockWidget::visibilityChanged, this, [this, bar](bool visible) {
        if (visible && !m_barsSized.contains(bar)) {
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

void CMainFrame::SizeShownBar(QDockWidget* bar)
{
    // The first time it comes up, a bar in a full dock column gets the height it needs, not
    // a sliver; after that it keeps what the user gives it.
    if (bar == m_levelMonitorBar && !bar->isFloating())
        resizeDocks({bar}, {kLevelMonitorHeight}, Qt::Vertical);
}

bool CMainFrame::RestoreBarLayout()
{
    QDataStream in(m_app.Profile().GetProfileBinary(kSettings, kBarLayoutEntry));
    qint32 version = 0;
    QByteArray bars;
    in >> version >> bars;
    if (in.status() != QDataStream::Ok || version != kBarLayoutVersion || !restoreState(bars, kBarLayoutVersion))
        return false;
    // The level monitor shows only on line, whatever it did at the last exit; its size is the
    // one the user left.
    m_levelMonitorBar->hide();
    m_barsSized.insert(m_levelMonitorBar);
    return true;
}

void CMainFrame::SaveBarLayout()
{
    QByteArray layout;
    QDataStream out(&layout, QIODevice::WriteOnly);
    out << kBarLayoutVersion << saveState(kBarLayoutVersion);
    m_app.Profile().WriteProfileBinary(kSettings, kBarLayoutEntry, layout);
}
