#pragma once
#include "WinTypes.h"

#include <QString>

// What the document's connection, transfer and disconnect code shows the user, besides the
// link engine's own windows (error prompt, standby, status window: ILinkPrompts). The Qt
// dialogs implement it (COnlineDialogs); tests answer from a script. Every Pump dispatches the
// pending events through its window and returns at once.
class IOnlinePrompts
{
public:
    virtual ~IOnlinePrompts() = default;

    // A message box with OK.
    virtual void ShowMessage(const QString& text) = 0;

    // "Scanning CommPort": the port being tried, and its Abort button.
    virtual void ShowScan() = 0;
    virtual void SetScanText(const QString& text) = 0;
    // FALSE once Abort was pressed.
    virtual BOOL PumpScan() = 0;
    virtual void CloseScan() = 0;

    // "Now disconnecting...".
    virtual void ShowDisconnecting() = 0;
    virtual void PumpDisconnecting() = 0;
    virtual void CloseDisconnecting() = 0;

    // "Now reflecting Q-530 update".
    virtual void ShowReflecting() = 0;
    virtual void PumpReflecting() = 0;
    // The main window takes input again while the wait window still shows, so that what the
    // caller does next (the memory bar's refresh) can hand it the keyboard.
    virtual void EnableMainWindow() = 0;
    virtual void CloseReflecting() = 0;
};

// Shows nothing and never aborts: a document without a user interface.
class CSilentOnlinePrompts final : public IOnlinePrompts
{
public:
    void ShowMessage(const QString&) override {}
    void ShowScan() override {}
    void SetScanText(const QString&) override {}
    BOOL PumpScan() override { return TRUE; }
    void CloseScan() override {}
    void ShowDisconnecting() override {}
    void PumpDisconnecting() override {}
    void CloseDisconnecting() override {}
    void ShowReflecting() override {}
    void PumpReflecting() override {}
    void EnableMainWindow() override {}
    void CloseReflecting() override {}
};
