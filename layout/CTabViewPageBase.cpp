/*
 * Holds each tab page's shared bookkeeping. InitPage is called once from the page template: it
 * records the wrapped widget, classifies it as a control or edit page by its Qt class, and hooks
 * its scroll bars so the positions are saved whenever a scroll ends. GetContainer walks up from
 * the page to the marked tab widget that shows it, and FromWidget recovers the page part from a
 * plain widget.
 */
#include "CTabViewPageBase.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// The dynamic property that MarkContainer sets; a tab widget without it is not taken as a
// container.
constexpr const char* kContainerMark = "q5TabViewContainer";

bool IsControlKind(const QWidget* page)
{
    return qobject_cast<const QAbstractItemView*>(page) || qobject_cast<const QLineEdit*>(page) ||
           qobject_cast<const QTextEdit*>(page) || qobject_cast<const QPlainTextEdit*>(page);
}

// A QListWidget counts as an edit page and a QTextEdit does not. Since QListWidget is also an item
// view, every edit page is a control page too.
bool IsEditKind(const QWidget* page)
{
    return qobject_cast<const QLineEdit*>(page) || qobject_cast<const QPlainTextEdit*>(page) ||
           qobject_cast<const QListWidget*>(page);
}
} // namespace

CTabViewPageBase::~CTabViewPageBase() = default;

void CTabViewPageBase::InitPage(QWidget* page)
{
    m_page = page;
    m_controlPage = IsControlKind(page);
    m_editPage = IsEditKind(page);
    // Only scroll areas are watched; other pages keep both saved positions at 0.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(page)) {
        WatchScrollBar(area->horizontalScrollBar());
        WatchScrollBar(area->verticalScrollBar());
    }
}

void CTabViewPageBase::WatchScrollBar(QScrollBar* bar)
{
    // A thumb drag is one scroll from press to release; every other change (arrows, paging,
    // wheel, a program's own scrolling) ends as soon as it is made.
    QObject::connect(bar, &QScrollBar::sliderPressed, bar, [this] { m_scrolling = TRUE; });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, [this] {
        m_scrolling = FALSE;
        SaveScrollPositions();
    });
    // While the thumb is down, values are not saved; the release handler saves the final position
    // once.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, bar] {
        if (!bar->isSliderDown())
            SaveScrollPositions();
    });
}

void CTabViewPageBase::SaveScrollPositions()
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_page)) {
        m_savedHorzPos = area->horizontalScrollBar()->value();
        m_savedVertPos = area->verticalScrollBar()->value();
    }
}

int CTabViewPageBase::GetSavedScrollPos(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_savedHorzPos : m_savedVertPos;
}

QTabWidget* CTabViewPageBase::GetContainer(bool activeOnly) const
{
    if (m_page == nullptr)
        return nullptr;
    QWidget* parent = m_page->parentWidget();
    // A tab widget keeps its pages in a stack of its own.
    if (qobject_cast<QStackedWidget*>(parent) && !IsMarkedContainer(parent))
        parent = parent->parentWidget();
    auto* container = qobject_cast<QTabWidget*>(parent);
    if (container == nullptr || !IsMarkedContainer(container))
        return nullptr;
    if (container->indexOf(m_page) < 0)
        return nullptr;
    if (activeOnly && container->currentWidget() != m_page)
        return nullptr;
    return container;
}

void CTabViewPageBase::MarkContainer(QTabWidget* container)
{
    container->setProperty(kContainerMark, true);
}

bool CTabViewPageBase::IsMarkedContainer(const QWidget* widget)
{
    return widget != nullptr && widget->property(kContainerMark).toBool();
}

CTabViewPageBase* CTabViewPageBase::FromWidget(QWidget* widget)
{
    return dynamic_cast<CTabViewPageBase*>(widget);
}
