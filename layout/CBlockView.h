#pragma once
#include "IBlockView.h"

#include <QScrollArea>

#include <cstdint>

class CWndMan;

// The base of every block editor view: a form that scrolls when the page is smaller than it.
// The view takes its block manager from g_pCurrentWndMan while the tab bar creates it, enters
// the manager's view list, talks only to that manager and leaves the list when destroyed.
class CBlockView : public QScrollArea, public IBlockView
{
    Q_OBJECT

public:
    explicit CBlockView(QWidget* parent = nullptr);
    ~CBlockView() override;
    CBlockView(const CBlockView&) = delete;
    CBlockView& operator=(const CBlockView&) = delete;

    // nullptr when the view was created outside a manager's UM_ADDTAB or its manager is gone.
    CWndMan* GetManager() const { return m_manager; }

    // The manager's messages (UM_VALUESCHANGED, UM_CHANNELCHANGED ...) arrive here.
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) final;
    void OnManagerDestroyed() override;

    // Once the page is in its tab bar: fill the controls from the manager.
    virtual void OnInitialUpdate() {}

protected:
    // Answers one message of the manager; the base answers 0 and does nothing.
    virtual std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    CWndMan* m_manager;
};
