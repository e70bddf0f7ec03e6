#pragma once
#include "CWndMan.h"
#include "IBlockView.h"
#include "ILayoutDocument.h"

#include <QScrollArea>

#include <cstdint>

// The base of every block editor page: a form that scrolls when the page is smaller than it.
//
// How a page hears the document and holds its manager, written once here for every page:
// - The manager: taken from g_pCurrentWndMan while the tab bar creates the page, held only
//   through a handle that turns null when the manager goes (CWndManRef). The page and every
//   widget in it reach the manager through GetManager; none keeps a pointer of its own.
// - The end of the manager (a reset, a deleted unit, File > New, Open, a reconfiguration): the
//   manager tells the page before it is freed (OnManagerDestroyed) and the page closes. A page
//   never outlives its manager; the flow view opens the block's editor again on the new one.
// - Messages: the manager's own (CWndMan::SendToViews) arrive through SendMessage; the
//   document's, to every view (undo and redo, paste, clear, recall, data from the unit, names,
//   module configuration, readings while on line), through the editor bar that holds the page
//   (OnUpdate, OnViewMessage). Both reach OnMessage, where the page refreshes from its manager.
class CBlockView : public QScrollArea, public IBlockView, public ILayoutView
{
    Q_OBJECT

public:
    explicit CBlockView(QWidget* parent = nullptr);
    ~CBlockView() override;
    CBlockView(const CBlockView&) = delete;
    CBlockView& operator=(const CBlockView&) = delete;

    // nullptr when the view was created outside a manager's UM_ADDTAB or its manager is gone.
    CWndMan* GetManager() const { return m_manager.Get(); }
    template <class TManager>
    TManager* GetManagerAs() const
    {
        return dynamic_cast<TManager*>(GetManager());
    }

    // The manager's messages (UM_VALUESCHANGED, UM_CHANNELCHANGED ...) arrive here.
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) final;
    // The manager goes: the page leaves its tab container and is deleted once the event that
    // ended the manager is over. A page that built widgets on its manager drops them first and
    // then calls this.
    void OnManagerDestroyed() override;

    // The document's hints and messages, as every view of the document hears them.
    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) final;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) final;

    // Once the page is in its tab bar: fill the controls from the manager.
    virtual void OnInitialUpdate() {}

protected:
    // Answers one message of the manager or the document; the base answers 0 and does nothing.
    virtual std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    CWndManRef<> m_manager;
};
