#pragma once
#include "IUnitResponder.h"

// Sends every byte back as it came: enough to exercise the lines and their timing before a
// real protocol core sits behind them.
class EchoResponder : public IUnitResponder
{
public:
    void OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out) override
    {
        out.insert(out.end(), data, data + length);
    }
    void OnTick(DWORD, std::vector<BYTE>&) override {}
};
