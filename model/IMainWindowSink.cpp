/*
 * Holds the one installed main window sink in a file-local pointer; installing returns the
 * previous sink.
 */
#include "IMainWindowSink.h"

namespace {
// Stays null until the application installs its frame, so every model message sent before that is
// dropped.
IMainWindowSink* g_mainWindow = nullptr; // user-interface thread only
}

IMainWindowSink* GetMainWindowSink()
{
    return g_mainWindow;
}

IMainWindowSink* SetMainWindowSink(IMainWindowSink* sink)
{
    IMainWindowSink* previous = g_mainWindow;
    g_mainWindow = sink;
    return previous;
}
