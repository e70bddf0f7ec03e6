#pragma once
#include "WinTypes.h"

// The state of one menu or toolbar command while the program asks who can run it: the
// handler enables, checks or unchecks it; the menu then applies the state to its action.
// Plain data, so the command-state logic of the views and their elements runs headless.
class CCmdUI
{
public:
    explicit CCmdUI(int id) : m_id(id) {}
    virtual ~CCmdUI() = default;

    int GetID() const { return m_id; }
    virtual void Enable(BOOL on = TRUE)
    {
        m_enabled = on != FALSE;
        m_handled = true;
    }
    virtual void SetCheck(int check = 1)
    {
        m_check = check;
        m_handled = true;
    }

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_check; }
    // TRUE once a handler has set the state; otherwise the caller decides it.
    bool IsHandled() const { return m_handled; }

private:
    int m_id;
    bool m_enabled = false;
    int m_check = 0;
    bool m_handled = false;
};
