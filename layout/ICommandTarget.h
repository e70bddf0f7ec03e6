#pragma once

class CCmdUI;

// A window that may handle a menu command routed to it (the panes of the sub-frame's splitter).
class ICommandTarget
{
public:
    virtual ~ICommandTarget() = default;
    // TRUE when the command was handled; routing then ends.
    virtual bool OnCmdMsg(int id) = 0;
    // TRUE when the window set the command's state; the frame then asks nobody else.
    virtual bool OnUpdateCmdUI(CCmdUI& state)
    {
        (void)state;
        return false;
    }
};
