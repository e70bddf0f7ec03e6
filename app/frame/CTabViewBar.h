#pragma once
#include "IEditorFrame.h"
#include "ILayoutDocument.h"

#include <QDockWidget>

#include <cstdint>
#include <functional>

class CMiraTabViewContainer;

// A docking bar of the editors ("Contents View", "Response View"): a tab container whose
// pages are the views of the block being edited. Block managers and the unit fill it through
// ITabBar (the UM_SHOWBAR, UM_REMOVEALLTABS, UM_ADDTAB and UM_REMOVETAB messages); the views
// are created by class name through the view registry. As a view of the document it passes the
// document's hints and messages on to every page it holds, so that a page hears the document
// exactly as the flow view does, from the moment it is added.
class CTabViewBar : public QDockWidget, public ITabBar, public ILayoutView
{
    Q_OBJECT

public:
    CTabViewBar(const QString& title, QWidget* parent = nullptr);
    ~CTabViewBar() override;

    CMiraTabViewContainer* GetContainer() const { return m_container; }
    int GetRememberedPageIndex() const { return m_rememberedPage; }
    // What the bar takes of its height for itself: its title, where it heads the bar, and the
    // row of tabs.
    int ChromeHeight() const;
    // The size of the bar that shows its widest and its tallest page whole, without scroll
    // bars; empty while it has no page.
    QSize SizeNeeded() const;
    // The size of the bar that shows every page at its best (its size hint), at least the size
    // it needs; empty while it has no page.
    QSize SizeWanted() const;

    // --- ITabBar --------------------------------------------------------------------------
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return !isHidden(); }
    void Hide() override { hide(); }
    void Show() override { show(); }
    // Shows (non-zero) or hides the tab container; 1 activates the first page.
    void ShowBar(int show) override;
    // Deletes every page with its view, the last first; the active page is remembered.
    void RemoveAllTabs() override;
    // Adds a page at the end with a new view of the request's class, then sends the initial
    // update to the page at the request's tab index. An unknown class adds nothing.
    void AddTab(const ViewOpenRequest& request) override;
    // 1 when the page at index was deleted; 0 when index names no page.
    int RemoveTab(int index) override;

    // The same four operations as messages (UM_ADDTAB: lParam = const ViewOpenRequest*).
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // Joins the document's views (null leaves them); the bar leaves them when it is destroyed.
    void AttachDocument(ILayoutDocument* document);
    // --- ILayoutView: to every page --------------------------------------------------------
    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

signals:
    // The bar itself was shown or hidden (the frame keeps the state, UM_RESPONSEBARSHOWN).
    void barShown(bool shown);
    // The bar shows a new set of pages (UM_SHOWBAR 1).
    void pagesShown();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceTitle();
    // Tells every page that is a view of the document, as the pages are now.
    void ForEachPageView(const std::function<void(ILayoutView&)>& tell);

    CMiraTabViewContainer* m_container;
    ILayoutDocument* m_document = nullptr;
    int m_rememberedPage = 0;
};
