#pragma once
// What a plug-in may ask of the input trim: the texts of an input's trim and polarity in a
// memory. Nothing inside the program calls it. Each returns 0.
#include <string>

class ITrimBlockInfo
{
public:
    virtual ~ITrimBlockInfo() = default;
    virtual int GetTrimText(int channel, int memory, std::string* text) = 0;
    virtual int GetPolarityText(int channel, int memory, std::string* text) = 0;
};
