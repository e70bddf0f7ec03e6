#pragma once
#include <string>

class IUnitDocument;

// What a tab bar needs to open one page of a block editor (the request of UM_ADDTAB). The
// page's view finds its block manager through g_pCurrentWndMan while the bar creates it.
struct ViewOpenRequest
{
    IUnitDocument* document = nullptr; // the document of the manager's unit
    std::string viewClass;             // the view class of the page, by name
    std::string title;                 // the tab's title
    int tabIndex = 0;
    int activate = 1;                  // the new page becomes the active one
};

// One of the frame's editor tab bars ("Contents View", "Response View") as the model uses it.
class ITabBar
{
public:
    virtual ~ITabBar() = default;
    virtual bool HasWindow() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void Hide() = 0;                                 // the frame hides the bar
    virtual void Show() = 0;                                 // the frame shows the bar
    virtual void ShowBar(int show) = 0;                      // UM_SHOWBAR: the tab container; 1 activates page 0
    virtual void RemoveAllTabs() = 0;                        // UM_REMOVEALLTABS
    virtual void AddTab(const ViewOpenRequest& request) = 0; // UM_ADDTAB, handled synchronously
    virtual int RemoveTab(int index) = 0;                    // UM_REMOVETAB: 1 when a page was removed
};

// The application's main frame as the unit sees it; the application installs it.
class IEditorFrame
{
public:
    virtual ~IEditorFrame() = default;
    virtual ITabBar* GetContentsBar() = 0; // UM_GETCONTENTSBAR
    virtual ITabBar* GetResponseBar() = 0; // UM_GETRESPONSEBAR
    // Whether the user last left the "Response View" bar shown; the editors keep it so.
    virtual bool IsResponseBarWanted() const { return true; }
};

// The installed frame, or nullptr (tests, start-up, shutdown).
IEditorFrame* GetEditorFrame();
// Installs a frame (nullptr removes it) and returns the previous one.
IEditorFrame* SetEditorFrame(IEditorFrame* frame);
