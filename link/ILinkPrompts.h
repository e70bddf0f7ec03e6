#pragma once
#include "WinTypes.h"

#include <string>
#include <vector>

// The communication status window while a connection is made and synchronised. The engine
// only forwards to it and reads its button states.
class ICommStatusDialog
{
public:
    // States of the unit row and of the item rows ("Checking..." to "Complete!").
    enum State
    {
        kStateChecking = 0,
        kStateIdentical = 1,
        kStateDifferent = 2,
        kStateNoUnit = 3,
        kStateErrorUnitType = 4,
        kStateErrorVersion = 5,
        kStateErrorModule = 6,
        kStateUpdate = 7,
        kStateComplete = 8,
    };

    virtual ~ICommStatusDialog() = default;

    // Dispatches pending messages; returns whether Cancel is still enabled.
    virtual BOOL Pump() = 0;
    // Whether OK is still enabled; dispatches nothing.
    virtual BOOL IsOkEnabled() = 0;
    virtual void ShowOk() = 0;
    virtual BOOL IsPinned() = 0;
    virtual void ShowComplete() = 0;
    virtual void ShowMessage(BOOL keepList, const std::string& text) = 0;
    virtual void AddUnit(int unit) = 0;
    // The module names of slots 1-9, the PC's and the unit's, that Error-Module lists.
    struct SlotModules
    {
        std::vector<std::string> pc;
        std::vector<std::string> unit;
    };
    virtual void SetUnitState(int unit, int state, const SlotModules& modules) = 0;
    void SetUnitState(int unit, int state) { SetUnitState(unit, state, SlotModules{}); }
    virtual void SetUnitDirection(int unit, int direction) = 0;
    virtual void ExpandUnit(int unit) = 0;
    virtual void AddDataRow(int unit, int item) = 0;
    virtual void SetRowDates(int unit, int item, long long pcStamp, long long unitStamp) = 0;
    virtual void CompareRow(int unit, int item, long long pcStamp, long long unitStamp, int mode) = 0;
    virtual void SetRowState(int unit, int item, int state) = 0;
};

// The windows the engine shows while it waits for the unit. The Qt dialogs implement it; the
// engine and its tests run without widgets.
class ILinkPrompts
{
public:
    virtual ~ILinkPrompts() = default;

    // Modal "Communication between the PC and Unit(s) has failed." with Retry and Cancel;
    // TRUE for Retry.
    virtual BOOL AskRetryAfterFailure() = 0;

    // The standby window "Communication in standby mode" with its Disconnect button.
    virtual void ShowStandby() = 0;
    // Dispatches pending messages through the window; TRUE once Disconnect was pressed.
    virtual BOOL PumpStandby() = 0;
    virtual void HideStandby() = 0;

    // Creates the status window shown over a disabled main frame; nullptr when it cannot.
    virtual ICommStatusDialog* OpenStatusDialog() = 0;
    // Re-enables the main frame and destroys the window.
    virtual void CloseStatusDialog(ICommStatusDialog* dialog) = 0;

    // While the engine waits with no window of its own to pump: lets the program's windows
    // repaint, and nothing else (no input, no timers). Without windows there is nothing to do.
    virtual void PumpPaint() {}
};
