#pragma once
// The line-select cards' own interface for plug-ins: one query that answers 0 whatever it is
// asked. Nothing inside the program calls it. Returns 0.
class ILineSelectInfo
{
public:
    virtual ~ILineSelectInfo() = default;
    virtual int GetInfo(int first, int second, int third, int fourth, int fifth, int* value) = 0;
};
