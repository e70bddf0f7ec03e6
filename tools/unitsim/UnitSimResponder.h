#pragma once
#include "CUnitSim.h"
#include "IUnitResponder.h"

// Puts the protocol core of the simulated unit behind the simulator's lines. The core keeps
// its time on GetTickCount(); the simulator's thread only asks it for what is due.
class UnitSimResponder : public IUnitResponder
{
public:
    explicit UnitSimResponder(const CUnitSim::Options& options = {}) : m_unit(options) {}

    void OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out) override;
    void OnTick(DWORD nowMs, std::vector<BYTE>& out) override;
    // A new line or connection: the unit's side of the link starts again, so that a program
    // that went away without a word finds it announcing itself.
    void OnLineOpened() override;

    CUnitSim& Unit() { return m_unit; }

private:
    CUnitSim m_unit;
};
