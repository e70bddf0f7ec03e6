/*
 * Checks UnitSimCommandLine::Parse against a table of argument lists, each with the result and the
 * serial flag, TCP port, contents and seed the parse should leave. Each row gets a fresh parser
 * and the program name as argv[0], and a rejected or help parse must leave every field at its
 * default. --echo and the usage text are checked apart.
 */
#include "UnitSimCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row: the arguments after the program name and all the parser should leave behind.
struct Case
{
    std::vector<const char*> args;
    UnitSimCommandLine::Result result;
    bool serial;
    int tcpPort;
    CUnitSim::Contents contents;
    // The expected patternSeed; 1 wherever --test-pattern is absent or rejected.
    DWORD seed;
};

// Takes the arguments by value, so inserting the program name leaves the row untouched.
UnitSimCommandLine::Result Parse(UnitSimCommandLine& commandLine, std::vector<const char*> args)
{
    args.insert(args.begin(), "q530-unitsim");
    return commandLine.Parse(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(UnitSimCommandLine, StartsAsANewUnitAndTakesTheTestPatternOnRequest)
{
    const int defaultPort = UnitSimCommandLine::DefaultTcpPort;
    const auto newUnit = CUnitSim::CONTENTS_NEW_UNIT;
    const auto pattern = CUnitSim::CONTENTS_TEST_PATTERN;
    // Rejected rows cover a missing seed, "-3", "5x", ports 80, 65536 and "", and an unknown
    // option.
    const Case cases[] = {
        {{}, UnitSimCommandLine::RUN, true, defaultPort, newUnit, 1},
        // As scripts/start.sh starts it.
        {{"--tcp-port", "0", "--no-serial"}, UnitSimCommandLine::RUN, false, 0, newUnit, 1},
        {{"--no-tcp", "--test-pattern", "7"}, UnitSimCommandLine::RUN, true, UnitSimulator::NoTcp, pattern, 7},
        {{"--test-pattern", "0", "--tcp-port", "20000"}, UnitSimCommandLine::RUN, true, 20000, pattern, 0},
        {{"--test-pattern"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--test-pattern", "-3"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--test-pattern", "5x"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--tcp-port", "80"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--tcp-port", "65536"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--tcp-port", ""}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
        {{"--help"}, UnitSimCommandLine::HELP, true, defaultPort, newUnit, 1},
        {{"--blank"}, UnitSimCommandLine::BAD_ARGUMENTS, true, defaultPort, newUnit, 1},
    };
    for (const Case& c : cases) {
        // The arguments joined with spaces, printed beside any failed expectation.
        std::string line;
        for (const char* arg : c.args)
            line += std::string(arg) + " ";
        // A new parser per row, so one row's leftovers cannot pass the next.
        UnitSimCommandLine commandLine;
        EXPECT_EQ(Parse(commandLine, c.args), c.result) << line;
        EXPECT_EQ(commandLine.lines.serial, c.serial) << line;
        EXPECT_EQ(commandLine.lines.tcpPort, c.tcpPort) << line;
        EXPECT_EQ(commandLine.unit.contents, c.contents) << line;
        EXPECT_EQ(commandLine.unit.patternSeed, c.seed) << line;
        // No row passes --echo, so echo stays false in each.
        EXPECT_FALSE(commandLine.echo) << line;
    }
    UnitSimCommandLine echo;
    ASSERT_EQ(Parse(echo, {"--echo"}), UnitSimCommandLine::RUN);
    EXPECT_TRUE(echo.echo);
    EXPECT_NE(UnitSimCommandLine::Usage().find("--test-pattern SEED"), std::string::npos);
}
