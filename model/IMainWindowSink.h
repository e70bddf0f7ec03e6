#pragma once
#include "WinTypes.h"

#include <cstdint>

// Messages that the model sends to the application's main window (UM_MODIFIEDCHANGED: the
// edit data's edited state changed) come from the program's one table.
#include "UserMessages.h"

// The application's main window as the model sees it. The application installs its frame;
// without one (tests, start-up, shutdown) the model's messages go nowhere.
class IMainWindowSink
{
public:
    virtual ~IMainWindowSink() = default;
    virtual std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// The installed main window, or nullptr.
IMainWindowSink* GetMainWindowSink();
// Installs a main window (nullptr removes it) and returns the previous one.
IMainWindowSink* SetMainWindowSink(IMainWindowSink* sink);
