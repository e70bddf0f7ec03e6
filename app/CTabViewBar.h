#pragma once
#include "IEditorFrame.h"

#include <QDockWidget>

#include <cstdint>

class CMiraTabViewContainer;

// A docking bar of the editors ("Contents View", "Response View"): a tab container whose
// pages are the views of the block being edited. Block managers and the unit fill it through
// ITabBar (the UM_SHOWBAR, UM_REMOVEALLTABS, UM_ADDTAB and UM_REMOVETAB messages); the views
// are created by class name through the view registry.
class CTabViewBar : public QDockWidget, public ITabBar
{
    Q_OBJECT

public:
    CTabViewBar(const QString& title, QWidget* parent = nullptr);
    ~CTabViewBar() override;

    CMiraTabViewContainer* GetContainer() const { return m_container; }
    int GetRememberedPageIndex() const { return m_rememberedPage; }
    // The size of the bar that shows each of its pages whole, without scroll bars; empty
    // while it has no page.
    QSize SizeNeeded() const;
    // Whether a page makes use of more room than it needs (a graph that grows with its page).
    bool PagesGrow() const;
    // The title a page shows on its tab: the manager's English title in the user's language.
    static QString TabTitle(const std::string& title);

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

signals:
    // The bar itself was shown or hidden (the frame keeps the state, UM_RESPONSEBARSHOWN).
    void barShown(bool shown);
    // The bar shows a new set of pages (UM_SHOWBAR 1): the frame gives it the room they need.
    void pagesShown();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CMiraTabViewContainer* m_container;
    int m_rememberedPage = 0;
};
