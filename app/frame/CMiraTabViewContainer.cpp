#include "CMiraTabViewContainer.h"
#include "CTabRowStyle.h"
#include "CTabViewPageBase.h"

#include <QMouseEvent>
#include <QTabBar>

CMiraTabViewContainer::CMiraTabViewContainer(QWidget* parent) : QTabWidget(parent)
{
    CTabViewPageBase::MarkContainer(this);
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    // Every tab shows its whole title; where the strip is too narrow for all of them, the
    // tabs scroll and the active one is brought into view with part of its neighbour.
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    CTabRowStyle::Apply(tabBar());
    tabBar()->installEventFilter(this);
}

CMiraTabViewContainer::~CMiraTabViewContainer() = default;

int CMiraTabViewContainer::InsertPage(int index, QWidget* page, const QString& title)
{
    if (index < 0 || index > count())
        index = count();
    return insertTab(index, page, title);
}

BOOL CMiraTabViewContainer::DeletePage(int index)
{
    QWidget* page = widget(index);
    if (page == nullptr)
        return FALSE;
    if (index <= m_activated)
        m_activated = index == m_activated ? -1 : m_activated - 1;
    removeTab(index);
    // The page's view leaves its manager's list in its destructor.
    delete page;
    return TRUE;
}

bool CMiraTabViewContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A tab clicked is activated as the bar activates its pages: the page takes the
        // keyboard, which would otherwise stay where it was (the diagram's arrows walked on).
        // The press is then spent: the tabs may have scrolled under the pointer, and the row
        // would take it for a click on the neighbouring tab.
        const auto* press = static_cast<QMouseEvent*>(event);
        const int index = tabBar()->tabAt(press->position().toPoint());
        if (press->button() != Qt::LeftButton || index < 0)
            return false;
        ActivatePage(index);
        return true;
    }
    case QEvent::Wheel:
        // The wheel turns what has the keyboard, never the row of tabs under the pointer.
        event->ignore();
        return true;
    default:
        return false;
    }
}

int CMiraTabViewContainer::TabStripHeight() const
{
    // A row of tabs as this one draws it, with a tab in it.
    QTabBar row;
    row.setFont(tabBar()->font());
    row.setShape(tabBar()->shape());
    row.setDocumentMode(documentMode());
    row.addTab(QStringLiteral("X"));
    return row.sizeHint().height();
}

BOOL CMiraTabViewContainer::ActivatePage(int index)
{
    // The tab widget makes the first page it is given current by itself: only a page activated
    // here counts as active, so that a new set of pages gets the keyboard.
    if (index == m_activated && index == currentIndex() && index >= 0)
        return TRUE;
    if (index < 0 || index >= count())
        return FALSE;
    m_activated = index;
    setCurrentIndex(index);
    if (QWidget* page = widget(index))
        page->setFocus(Qt::OtherFocusReason);
    return TRUE;
}
