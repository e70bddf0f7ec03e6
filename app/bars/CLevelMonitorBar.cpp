/*
 * Wraps one CLevelView in a dock widget that may dock on any side, and takes right-clicks itself
 * so no context menu opens over it.
 */
#include "CLevelMonitorBar.h"
#include "CLevelView.h"

#include <QContextMenuEvent>

CLevelMonitorBar::CLevelMonitorBar(CLevelView* view, QWidget* parent)
    : QDockWidget(tr("Level Monitor View"), parent), m_view(view)
{
    // The object name lets the main window save and restore where this dock stands.
    setObjectName(QStringLiteral("LevelMonitorBar"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setWidget(view);
}

CLevelMonitorBar::~CLevelMonitorBar() = default;

void CLevelMonitorBar::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
