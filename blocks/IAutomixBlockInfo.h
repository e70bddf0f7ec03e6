#pragma once
// The automatic mixer's own interface for plug-ins: one query that answers 0 whatever it is
// asked. Nothing inside the program calls it. Returns 0.
class IAutomixBlockInfo
{
public:
    virtual ~IAutomixBlockInfo() = default;
    virtual int GetInfo(int first, int second, int third, int* value) = 0;
};
