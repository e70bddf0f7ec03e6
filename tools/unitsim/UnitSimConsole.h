#pragma once
#include "CUnitSim.h"

#include <string>

// What a person types to the simulator while a program is on line with it: changes made on the
// unit's front panel, which the unit then reports on its change list.
//   recall N          Memory N (1-16) recalled on the unit
//   store N           the edit data stored into Memory N on the unit
//   set PARAM VALUE   link parameter PARAM set to VALUE (decimal or 0x...) on the unit; a level,
//                     lamp or status the program polls for goes in the poll's answer instead
//   next              the memory after the current one recalled (what SIGUSR1 does)
class UnitSimConsole
{
public:
    // Carries out one line on the unit; returns what to print.
    static std::string Execute(CUnitSim& unit, const std::string& line);
    // Recalls the memory after the one the unit is on (16 is followed by 1).
    static std::string RecallNext(CUnitSim& unit);
    static std::string Help();
};
