#pragma once
#include "CUnitSim.h"
#include "IUnitResponder.h"
#include "UnitSimulator.h"

#include <memory>
#include <string>

// What q530-unitsim is asked for on its command line: the lines it opens and the unit it plays.
// Started without options it is a new unit, as a person trying the program expects one; tests
// and benchmarks that start it as a program ask for the test pattern.
class UnitSimCommandLine
{
public:
    static constexpr int DefaultTcpPort = 10530;

    enum Result { RUN, HELP, BAD_ARGUMENTS };

    UnitSimCommandLine();

    Result Parse(int argc, const char* const argv[]);
    static std::string Usage();

    // The responder for the unit asked for: an echo or a unit with its contents.
    std::unique_ptr<IUnitResponder> MakeResponder() const;

    UnitSimulator::Options lines;
    CUnitSim::Options unit;
    bool echo = false;
};
