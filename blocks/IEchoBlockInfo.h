#pragma once
// What a plug-in may ask of the echo: the text of one of its values in a memory (kind 0-6:
// output gain, feedback ratio, feedback delay, pre-delay, LPF frequency, LPF Q, on/off).
// Nothing inside the program calls it. Returns 0.
#include <string>

class IEchoBlockInfo
{
public:
    virtual ~IEchoBlockInfo() = default;
    virtual int GetValueText(int kind, int memory, std::string* text) = 0;
};
