#include "C3DTabViewBar.h"
#include "CViewRegistry.h"

#include <QContextMenuEvent>
#include <QTabBar>
#include <QTabWidget>

C3DTabViewBar::C3DTabViewBar(QWidget* parent) : QDockWidget(tr("Unit View"), parent), m_container(new QTabWidget(this))
{
    setObjectName(QStringLiteral("UnitBar"));
    m_container->setObjectName(QStringLiteral("UnitTabs"));
    m_container->setTabPosition(QTabWidget::South);
    m_container->setDocumentMode(true);
    // The row of tabs is a stop of the keyboard of its own: a click on a tab takes the keyboard
    // there (its arrows then choose the page), away from the view that had it.
    m_container->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // Both tabs always show whole: the bar is never narrower than its row of tabs, which does
    // not scroll.
    m_container->setUsesScrollButtons(false);
    m_container->setElideMode(Qt::ElideNone);
    m_container->tabBar()->installEventFilter(this);
    setWidget(m_container);
}

bool C3DTabViewBar::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel turns what has the keyboard, never the row of tabs under the pointer.
    if (watched == m_container->tabBar() && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

C3DTabViewBar::~C3DTabViewBar() = default;

void C3DTabViewBar::AddPage(QWidget* page, const QString& title)
{
    m_container->addTab(page, title);
}

bool C3DTabViewBar::AddViewPage(const ViewOpenRequest& request)
{
    QWidget* view = CViewRegistry::CreateView(request, m_container);
    if (view == nullptr)
        return false;
    AddPage(view, QString::fromStdString(request.title));
    return true;
}

int C3DTabViewBar::AddUnitPages(IUnitDocument* document)
{
    int added = 0;
    const std::pair<const char*, QString> pages[] = {
        {"CDeviceTreeTabView", tr("Unit Tree")},
        {"CUnitTabView", tr("Unit List")},
    };
    for (const auto& [viewClass, title] : pages) {
        ViewOpenRequest request;
        request.document = document;
        request.viewClass = viewClass;
        request.title = title.toStdString();
        added += AddViewPage(request) ? 1 : 0;
    }
    return added;
}

void C3DTabViewBar::AddUnitPages(QWidget* tree, QWidget* list)
{
    AddPage(tree, tr("Unit Tree"));
    AddPage(list, tr("Unit List"));
}

void C3DTabViewBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The frame's menu of bars is not offered on this bar.
    event->accept();
}
