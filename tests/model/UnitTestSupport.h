#pragma once
// Fakes of the document, the frame and its tab bars for the tests of the unit, the undo
// history and the block managers.
#include "CDeviceMan.h"
#include "CUndoHistory.h"
#include "CWndMan.h"
#include "IBlockView.h"
#include "IEditorFrame.h"
#include "IUnitDocument.h"

#include <memory>
#include <vector>

struct SentMessage
{
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const SentMessage&) const = default;
};

class UnitTestDocument : public IUnitDocument
{
public:
    UnitTestDocument() : undo(this, -1), redo(this, -1) {}
    void SetModifiedFlag(BOOL value) override { modified = value; }
    void SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        viewMessages.push_back({message, wParam, lParam});
    }
    CUndoHistory* GetUndoHistory() override { return &undo; }
    CUndoHistory* GetRedoHistory() override { return &redo; }
    BOOL IsConnected() const override { return connected; }
    // Notes, at each change of the wait cursor, how many view messages had gone out.
    void BeginWaitCursor() override { waitCursor.push_back({true, viewMessages.size()}); }
    void EndWaitCursor() override { waitCursor.push_back({false, viewMessages.size()}); }

    struct WaitCursorChange
    {
        bool shown;
        std::size_t messagesBefore;
        bool operator==(const WaitCursorChange&) const = default;
    };
    BOOL modified = FALSE;
    BOOL connected = FALSE; // the link to the unit is open
    std::vector<SentMessage> viewMessages;
    std::vector<WaitCursorChange> waitCursor;
    CUndoHistory undo;
    CUndoHistory redo;
};

// A unit with the document's undo bracket, as the concrete unit has it; it can hand out a
// manager for replays.
class CTestUnit : public CDeviceMan
{
    DECLARE_SERIAL(CTestUnit)
public:
    CUndoHistory* BeginUndoStep(int index, int type, int kind, BOOL wholeUnit) override
    {
        return BeginDocumentUndoStep(index, type, kind, wholeUnit);
    }
    CWndMan* OpenElementEditor(int index, int type, int page) override
    {
        opened.push_back({index, type, page});
        return editor;
    }
    struct Opened { int index, type, page; bool operator==(const Opened&) const = default; };
    std::vector<Opened> opened;
    CWndMan* editor = nullptr;
};

class FakeTabBar : public ITabBar
{
public:
    bool HasWindow() const override { return window; }
    bool IsVisible() const override { return visible; }
    void Hide() override { visible = false; ++hides; }
    void Show() override { visible = true; }
    void ShowBar(int show) override { showBars.push_back(show); }
    void RemoveAllTabs() override { ++removeAlls; }
    int RemoveTab(int index) override
    {
        removedTabs.push_back(index);
        return 0;
    }
    void AddTab(const ViewOpenRequest& request) override
    {
        requests.push_back(request);
        managerDuringAdd = g_pCurrentWndMan;
        if (viewToOpen && g_pCurrentWndMan)
            g_pCurrentWndMan->AddView(viewToOpen);
    }
    bool window = true;
    bool visible = true;
    int hides = 0;
    int removeAlls = 0;
    std::vector<int> showBars;
    std::vector<int> removedTabs;
    std::vector<ViewOpenRequest> requests;
    CWndMan* managerDuringAdd = nullptr;
    IBlockView* viewToOpen = nullptr;
};

// Installs itself as the editor frame for its lifetime.
class FakeFrame : public IEditorFrame
{
public:
    FakeFrame() { m_previous = SetEditorFrame(this); }
    ~FakeFrame() override { SetEditorFrame(m_previous); }
    ITabBar* GetContentsBar() override { return &contents; }
    ITabBar* GetResponseBar() override { return &response; }
    FakeTabBar contents;
    FakeTabBar response;

private:
    IEditorFrame* m_previous;
};

class FakeView : public IBlockView
{
public:
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return answer;
    }
    std::vector<SentMessage> messages;
    std::intptr_t answer = 0;
};

// A unit in a document, on the heap (the store is large).
struct UnitInDocument
{
    UnitInDocument() : unit(std::make_unique<CTestUnit>()) { unit->SetDocument(&document); }
    CDataMan& Store() { return unit->GetDataMan(); }
    UnitTestDocument document;
    std::unique_ptr<CTestUnit> unit;
};
