#pragma once
// What a plug-in may ask of a delay block (the output delays and a crossover group's driver
// alignment alike): an output's delay as a time and as a distance in a memory, and the name of
// the distance unit. Nothing inside the program calls it. Each returns 0.
#include <string>

class IDelayInfo
{
public:
    virtual ~IDelayInfo() = default;
    virtual int GetTimeText(int output, int memory, std::string* text) = 0;
    virtual int GetDistanceText(int output, int memory, std::string* text) = 0;
    virtual int GetUnitText(std::string* text) = 0;
};
