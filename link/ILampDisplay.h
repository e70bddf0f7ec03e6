#pragma once

// Where the link-activity lamp shows itself: the status bar's "Comm" pane.
class ILampDisplay
{
public:
    virtual ~ILampDisplay() = default;
    // Asks the display to redraw the lamp; returns the display's answer (0 when there is none).
    virtual int RefreshLamp() = 0;
};
