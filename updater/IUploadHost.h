#pragma once
#include "WinTypes.h"

#include <string>

// What the upload engine needs of the dialog that started it: the chosen port and speed, the
// status and step lines, the progress bar, the abort request and the place where a port that
// worked is remembered. Keeps the engine free of widgets.
class IUploadHost
{
public:
    virtual ~IUploadHost() = default;

    virtual std::string GetPortName() const = 0;
    virtual int GetSpeedIndex() const = 0;
    virtual void SetStatus(int stringId) = 0;
    // A short trace text; nullptr empties the line.
    virtual void SetStep(const char* text) = 0;
    virtual void StartProgress(int total) = 0;
    virtual void SetProgress(int count) = 0;
    // Handles pending user input; FALSE once the user asked to abort.
    virtual BOOL PumpAndCheck() = 0;
    virtual BOOL IsFirmwareEnabled() const = 0;
    virtual BOOL IsLoaderEnabled() const = 0;
    // Called after a complete success with the port that was used.
    virtual void SaveCommPort(const std::string& portName) = 0;
    // The wait cursor, from the start of an update to its end, whatever the end.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};
