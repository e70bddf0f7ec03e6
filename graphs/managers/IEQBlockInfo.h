#pragma once
// What a plug-in may ask of an equaliser-like block: how many bands it has, how many differ
// from their defaults in a memory, a band's texts (kind 0 type, 1 frequency, 2 gain, 3 Q,
// 4 on/off; another kind an empty text, a band that does not exist none) and whether a band is
// active. Nothing inside the program calls it. Each returns 0.
#include <string>

class IEQBlockInfo
{
public:
    virtual ~IEQBlockInfo() = default;
    virtual int GetPointCount(int* count) = 0;
    virtual int CountActivePoints(int memory, int* count) = 0;
    virtual int GetValueText(int point, int kind, int memory, std::string* text) = 0;
    virtual int IsPointActive(int point, int memory, int* active) = 0;
};
