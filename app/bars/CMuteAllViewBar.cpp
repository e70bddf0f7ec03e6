/*
 * Wraps the Mute All view in a dock widget that may sit in any dock area, and switches its size
 * limits whenever it floats or docks.
 */
#include "CMuteAllViewBar.h"
#include "CMuteAllView.h"

#include <QContextMenuEvent>

CMuteAllViewBar::CMuteAllViewBar(CMuteAllView* view, QWidget* parent)
    : QDockWidget(tr("Mute All"), parent), m_view(view)
{
    setObjectName(QStringLiteral("MuteAllBar"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setWidget(view);
    connect(this, &QDockWidget::topLevelChanged, this, &CMuteAllViewBar::OnBarSized);
    // Applies the docked limits at once, because topLevelChanged fires only on a later change.
    OnBarSized(false);
}

CMuteAllViewBar::~CMuteAllViewBar() = default;

void CMuteAllViewBar::OnBarSized(bool floating)
{
    if (!m_view)
        return;
    // The floating window itself, title included, keeps its height and its least width.
    if (floating) {
        setMinimumSize(kFloatingMinWidth, kFloatingHeight);
        setMaximumHeight(kFloatingHeight);
    } else {
        setMinimumSize(0, 0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    m_view->setMinimumSize(60, 40);
}

void CMuteAllViewBar::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event ends it here, so no context menu reaches the bar's parent.
    event->accept();
}
