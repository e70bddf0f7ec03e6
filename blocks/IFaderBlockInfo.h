#pragma once
// What a plug-in may ask of a fader block: the text of a channel's level in a memory, as the
// editor and the print-out show it. Nothing inside the program calls it. Returns 0.
#include <string>

class IFaderBlockInfo
{
public:
    virtual ~IFaderBlockInfo() = default;
    virtual int GetLevelText(int channel, int memory, std::string* text) = 0;
};
