#pragma once
#include "WinTypes.h"

#include <Qt>

class QScrollBar;
class QTabWidget;
class QWidget;

// What every tab page shares, whatever view it wraps: the kind of page, the lookup of the tab
// container that shows it, the initial update the tab bar sends, and the scroll positions kept
// at the end of each scroll. A page keeps and shows its own scroll bars (Qt's scroll areas do
// that well); the container only switches pages.
class CTabViewPageBase
{
public:
    virtual ~CTabViewPageBase();

    // The tab bar sends it once the page is in place (to the page at the request's tab index).
    virtual void OnInitialUpdate() {}

    // A control page wraps an edit, list, tree or rich-edit control; all others are scroll
    // pages (the block editors' form views and the unit list).
    BOOL IsControlPage() const { return m_controlPage; }
    // An edit page wraps an edit control, edit view or list box; a subset of control pages.
    BOOL IsEditPage() const { return m_editPage; }
    // TRUE while the user drags a scroll bar's thumb.
    BOOL IsScrolling() const { return m_scrolling; }
    // The scroll position the page had when the last scroll ended.
    int GetSavedScrollPos(Qt::Orientation orientation) const;

    // The tab-view container that holds the page; with activeOnly only while it is the
    // container's active page. nullptr for pages elsewhere (the unit bar's pages).
    QTabWidget* GetContainer(bool activeOnly = true) const;

    // A tab-view container marks itself so that its pages recognise it.
    static void MarkContainer(QTabWidget* container);
    static bool IsMarkedContainer(const QWidget* widget);
    // The page part of a widget that the tab bars created, or nullptr.
    static CTabViewPageBase* FromWidget(QWidget* widget);

protected:
    CTabViewPageBase() = default;
    // Called once by the page template after the wrapped view is constructed.
    void InitPage(QWidget* page);

private:
    void WatchScrollBar(QScrollBar* bar);
    void SaveScrollPositions();

    QWidget* m_page = nullptr;
    BOOL m_controlPage = FALSE;
    BOOL m_editPage = FALSE;
    BOOL m_scrolling = FALSE;
    int m_savedHorzPos = 0;
    int m_savedVertPos = 0;
};
