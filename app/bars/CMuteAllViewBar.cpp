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
    OnBarSized(false);
}

CMuteAllViewBar::~CMuteAllViewBar() = default;

void CMuteAllViewBar::OnBarSized(bool floating)
{
    if (!m_view)
        return;
    if (floating) {
        m_view->setMinimumSize(kFloatingMinWidth, kFloatingHeight);
        m_view->setMaximumHeight(kFloatingHeight);
    } else {
        m_view->setMinimumSize(60, 40);
        m_view->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void CMuteAllViewBar::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
