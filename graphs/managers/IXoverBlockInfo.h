#pragma once
// What a plug-in may ask of a crossover block: the texts of an output's edges, gain and polarity
// in a memory. Nothing inside the program calls it. Each answer returns 0 and fills text; an
// output outside the group, or a way without that edge, gives "-----".
#include <string>

class IXoverBlockInfo
{
public:
    virtual ~IXoverBlockInfo() = default;
    // kind 0 "HPF" (or "LPF"); 1-4 the edge's type, frequency, Q and Q2 texts.
    virtual int GetHighPassText(int output, int kind, int memory, std::string* text) = 0;
    virtual int GetLowPassText(int output, int kind, int memory, std::string* text) = 0;
    virtual int GetGainText(int output, int memory, std::string* text) = 0;
    virtual int GetPolarityText(int output, int memory, std::string* text) = 0;
};
