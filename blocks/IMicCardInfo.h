#pragma once
// The mic/line card's own interface for plug-ins: one query that answers 0 whatever it is
// asked. Nothing inside the program calls it. Returns 0.
class IMicCardInfo
{
public:
    virtual ~IMicCardInfo() = default;
    virtual int GetInfo(int first, int second, int third, int fourth, int fifth, int* value) = 0;
};
