#pragma once
// What a plug-in may ask of a dynamics block: the compressor text of a channel's value in a
// memory (kind 0-5: threshold, ratio, attack, release, gain, on/off; "-----" for a leveler).
// Nothing inside the program calls it. Returns 0.
#include <string>

class ICompBlockInfo
{
public:
    virtual ~ICompBlockInfo() = default;
    virtual int GetParamText(int channel, int kind, int memory, std::string* text) = 0;
};
