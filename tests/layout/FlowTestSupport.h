/*
 * Test doubles that stand in for the application's global editor frame, clipboard and document,
 * each recording what the code under test asks of it so tests can check it afterwards.
 * RecordingEditorFrame and RecordingClipboard install themselves as the current global when
 * constructed and put back the one they replaced when destroyed, so their lifetimes should nest.
 * FakeLayoutDocument owns one CDev0853 unit and registers its data manager while the unit lives.
 * It answers both document interfaces from the same public fields, which tests set directly to
 * steer rights, online state and command enabling.
 */
#pragma once
// A document for the views of the unit layout: one Q-530 unit as the application creates it,
// the rights of an administrator, histories, the views' hint list and the main window's
// command routing as far as the tests need it; and an editor frame that records the pages the
// unit opens.
#include "CBlockManagerFactory.h"
#include "CCmdUI.h"
#include "CDataManRegistry.h"
#include "CDev0853.h"
#include "CUndoHistory.h"
#include "CommandIds.h"
#include "IEditorFrame.h"
#include "ILayoutDocument.h"
#include "IUnitDocument.h"

#include <QMimeData>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A tab bar without a real window that records the view class of each tab opened, in order;
// visible starts true and Hide and Show only flip it.
class RecordingTabBar : public ITabBar
{
public:
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return visible; }
    void Hide() override { visible = false; }
    void Show() override { visible = true; }
    void ShowBar(int) override {}
    void RemoveAllTabs() override { pages.clear(); }
    void AddTab(const ViewOpenRequest& request) override { pages.push_back(request.viewClass); }
    // Returns 1 when the tab at index was removed and 0 for an index outside 0..size-1; for
    // example, index 2 with two pages leaves pages unchanged and returns 0.
    int RemoveTab(int index) override
    {
        if (index < 0 || index >= static_cast<int>(pages.size()))
            return 0;
        pages.erase(pages.begin() + index);
        return 1;
    }
    bool visible = true;
    std::vector<std::string> pages;
};

class RecordingEditorFrame : public IEditorFrame
{
public:
    // Installs itself as the editor frame and keeps the frame it replaced, which the destructor
    // restores.
    RecordingEditorFrame() { m_previous = SetEditorFrame(this); }
    ~RecordingEditorFrame() override { SetEditorFrame(m_previous); }
    ITabBar* GetContentsBar() override { return &contents; }
    ITabBar* GetResponseBar() override { return &response; }
    // Pages opened through GetContentsBar land here; tests clear pages before an action and then
    // read front() for the first view class it opened.
    RecordingTabBar contents;
    RecordingTabBar response;

private:
    IEditorFrame* m_previous = nullptr;
};

// The clipboard, keeping what the unit copies (and what it would drag) as mime data.
class RecordingClipboard : public IClipboard
{
public:
    RecordingClipboard() { m_previous = SetClipboard(this); }
    ~RecordingClipboard() override { SetClipboard(m_previous); }
    bool HasFormat(const std::string& format) const override { return data.hasFormat(QString::fromStdString(format)); }
    // Replaces the contents of *bytes with the data stored under format; an absent format leaves
    // *bytes untouched and returns false.
    bool GetData(const std::string& format, std::vector<BYTE>* bytes) const override
    {
        if (!HasFormat(format))
            return false;
        const QByteArray raw = data.data(QString::fromStdString(format));
        bytes->assign(raw.begin(), raw.end());
        return true;
    }
    void SetData(const std::string& format, std::vector<BYTE> bytes) override
    {
        data.setData(QString::fromStdString(format), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    // A drag only stores its data as a copy would and ignores the rectangle, so a test sees a drag
    // begin when the format appears in data.
    void DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT*) override { SetData(format, std::move(bytes)); }
    QMimeData data;

private:
    IClipboard* m_previous = nullptr;
};

// One call to SendToViews as it arrived, kept in order in messages.
struct ViewMessage
{
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

class FakeLayoutDocument : public ILayoutDocument, public IUnitDocument
{
public:
    FakeLayoutDocument() : undo(this, 0), redo(this, 0) {}
    ~FakeLayoutDocument() override { RemoveUnit(); }

    // Replaces any existing unit. It sets the channel counts (12 inputs and 8 outputs by default),
    // leaves all 9 slots empty, applies no crossover to any of the 8 outputs, gives default names
    // and sets unit number 1.
    CDev0853* CreateUnit(int inputs = 12, int outputs = 8)
    {
        RemoveUnit();
        unit = std::make_unique<CDev0853>();
        unit->SetDocument(this);
        // The data manager is registered before the unit is configured and removed in RemoveUnit
        // before the unit is destroyed, so the registry never holds the manager of a freed unit.
        registry.Add(&unit->GetDataMan());
        unit->SetChannelCounts(inputs, outputs);
        const int noModules[9] = {};
        unit->SetSlotModules(noModules);
        unit->InitParameterLayout();
        const int none[8] = {};
        const std::string noTemplates[8];
        unit->ApplyXoverCombination(none, none, none, none, none, noTemplates);
        unit->InitNames();
        unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
        // Both histories are emptied last, so the configuration steps above leave nothing to undo
        // or redo.
        undo.RemoveAll();
        redo.RemoveAll();
        return unit.get();
    }

    void RemoveUnit()
    {
        // With no unit this does nothing, so both the destructor and CreateUnit can call it
        // unconditionally.
        if (!unit)
            return;
        registry.Remove(&unit->GetDataMan());
        unit.reset();
    }

    // ILayoutDocument
    CDeviceMan* GetUnitAt(int slot) const override { return slot == 0 ? unit.get() : nullptr; }
    QString GetTitle() const override { return title; }
    BOOL IsOnline() const override { return online; }
    int GetConnectionMode() const override { return connectionMode; }
    // One answer for both interfaces.
    BOOL CanEditNames() const override { return namesAllowed; }
    BOOL CanChangeUnitConfiguration() const override { return configurationAllowed; }
    // With no unit, editing is allowed; otherwise the unit's answer for parameter -1 decides.
    BOOL CanEditUnit() const override { return unit ? unit->CanEditParameter(-1) : TRUE; }
    CUndoHistory* GetUndoHistory() override { return &undo; }
    CUndoHistory* GetRedoHistory() override { return &redo; }
    // Records every hint, even when there are no views, then calls OnUpdate on each view except
    // sender. It walks a copy, so views may be added or removed during OnUpdate: a view removed by
    // an earlier OnUpdate is skipped by the find check, and a view added meanwhile is not called
    // this time.
    void UpdateAllViews(ILayoutView* sender, int hint, CDeviceMan* hintUnit) override
    {
        hints.push_back(hint);
        const std::vector<ILayoutView*> copy = views;
        for (ILayoutView* view : copy) {
            if (view != sender && std::find(views.begin(), views.end(), view) != views.end())
                view->OnUpdate(sender, hint, hintUnit);
        }
    }
    void AddView(ILayoutView* view) override { views.push_back(view); }
    void RemoveView(ILayoutView* view) override { views.erase(std::remove(views.begin(), views.end(), view), views.end()); }
    // Commands are only recorded, never carried out; tests compare routed with the ids they
    // expect.
    void RouteCommand(int id) override { routed.push_back(id); }
    // Dragged data carries each of the unit's formats under the format's own name.
    std::unique_ptr<IClipboardData> ClipboardDataFrom(const QMimeData* data) override
    {
        // Wraps the mime data without owning it, so data must outlive the returned object.
        struct MimeData : IClipboardData
        {
            const QMimeData* mime;
            bool HasFormat(const std::string& format) const override { return mime->hasFormat(QString::fromStdString(format)); }
            bool GetData(const std::string& format, std::vector<BYTE>* bytes) const override
            {
                if (!HasFormat(format))
                    return false;
                const QByteArray raw = mime->data(QString::fromStdString(format));
                bytes->assign(raw.begin(), raw.end());
                return true;
            }
        };
        auto clip = std::make_unique<MimeData>();
        clip->mime = data;
        return clip;
    }
    // When commandState is set it alone answers every command and enabledCommands is not
    // consulted; otherwise only ids in enabledCommands are enabled, and other commands keep the
    // state CCmdUI gave them.
    void UpdateCommand(CCmdUI& state) override
    {
        if (commandState)
            commandState(state);
        else if (enabledCommands.count(state.GetID()))
            state.Enable(TRUE);
    }

    // IUnitDocument
    void SetModifiedFlag(BOOL value) override { modified = value; }
    // Unlike UpdateAllViews, this records the message first and then delivers it to every view,
    // with no sender left out.
    void SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({message, wParam, lParam});
        const std::vector<ILayoutView*> copy = views;
        for (ILayoutView* view : copy)
            view->OnViewMessage(message, wParam, lParam);
    }
    BOOL IsConnected() const override { return online; }
    int GetUserLevel() const override { return userLevel; }
    // Crossover changes, stereo links and memory stores are always allowed here.
    BOOL CanChangeXoverCombination() const override { return TRUE; }
    BOOL CanChangeStereoLink() const override { return TRUE; }
    BOOL CanStoreMemory(int) const override { return TRUE; }

    // Counts recorded messages with this id whatever their parameters; for example, two
    // UM_NAMECHANGED sends give 2.
    int Count(unsigned message) const
    {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [message](const ViewMessage& m) { return m.message == message; }));
    }

    // Declared before unit, so it outlives the unit; the destructor still calls RemoveUnit first
    // to take the unit's manager out of the registry.
    CDataManRegistry registry;
    std::unique_ptr<CDev0853> unit;
    CUndoHistory undo;
    CUndoHistory redo;
    std::vector<ILayoutView*> views;
    std::vector<int> hints;
    std::vector<int> routed;
    std::vector<ViewMessage> messages;
    std::set<int> enabledCommands;
    std::function<void(CCmdUI&)> commandState;
    // Defaults a test may change before acting: offline, connectionMode -1, names and
    // configuration allowed, userLevel 2, not modified.
    QString title = QStringLiteral("Hall.q5t");
    BOOL online = FALSE;
    int connectionMode = -1;
    BOOL namesAllowed = TRUE;
    BOOL configurationAllowed = TRUE;
    int userLevel = 2;
    BOOL modified = FALSE;
};
