#pragma once
#include "WinTypes.h"

// What the delay editors ask of their block, the output delay and the driver alignment alike:
// its columns (column i shows output GetColumnOutput(i)), each column's delay and switch, and
// the range a delay may take.
class IDelayChannels
{
public:
    virtual ~IDelayChannels() = default;
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnOutput(int channel) const = 0;
    virtual bool IsColumnPresent(int channel) const = 0;
    virtual BOOL CanEdit(int channel) const = 0;
    virtual int GetDelay(int channel, int memory) const = 0;
    virtual int GetDelayOn(int channel, int memory) const = 0;
    virtual void SetDelay(int channel, int samples) = 0;
    virtual void SetDelayOn(int channel, int on) = 0;
    virtual int GetMinDelay(int channel) const = 0;
    virtual int GetMaxDelay(int channel) const = 0;
};
