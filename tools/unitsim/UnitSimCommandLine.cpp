/*
 * Turns argv into line options, the unit's contents and an echo choice, then builds the matching
 * responder. The constructor sets the defaults and Parse overwrites them from left to right, so a
 * repeated option keeps its last value.
 */
#include "UnitSimCommandLine.h"

#include "EchoResponder.h"
#include "UnitSimResponder.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

bool ParseNumber(const char* text, long low, long high, long* value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // Only a whole base-10 number in [low, high] passes: "", "12x" and out-of-range text fail and
    // leave value untouched.
    if (end == text || *end != '\0' || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

bool ParsePort(const char* text, int* port)
{
    long value = 0;
    // 0 passes, asking for any free port, but 1 to 1023 fail, the same ports TcpEndpoint::Listen
    // refuses.
    if (!ParseNumber(text, 0, 65535, &value) || (value != 0 && value < TcpEndpoint::LowestPort))
        return false;
    *port = static_cast<int>(value);
    return true;
}

} // namespace

UnitSimCommandLine::UnitSimCommandLine()
{
    lines.tcpPort = DefaultTcpPort;
    unit.contents = CUnitSim::CONTENTS_NEW_UNIT;
}

UnitSimCommandLine::Result UnitSimCommandLine::Parse(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long seed = 0;
        // An option whose value is missing or does not parse falls to the last branch; e.g.
        // "--tcp-port 80" returns BAD_ARGUMENTS.
        if (arg == "--tcp-port" && hasValue && ParsePort(argv[i + 1], &lines.tcpPort)) {
            ++i;
        } else if (arg == "--test-pattern" && hasValue
                   && ParseNumber(argv[i + 1], 0, std::numeric_limits<std::int32_t>::max(), &seed)) {
            unit.contents = CUnitSim::CONTENTS_TEST_PATTERN;
            unit.patternSeed = static_cast<DWORD>(seed);
            ++i;
        } else if (arg == "--no-serial") {
            lines.serial = false;
        } else if (arg == "--no-tcp") {
            lines.tcpPort = UnitSimulator::NoTcp;
        } else if (arg == "--echo") {
            echo = true;
        } else if (arg == "--fast") {
            // A tcpBaud of 0 is what the simulator treats as no pacing at all.
            lines.answerDelayUs = 0;
            lines.tcpBaud = 0;
        } else {
            // The first unmatched word ends parsing, so "-h" after a bad option is never seen, and
            // "--help" wins only if every word before it was valid.
            return arg == "--help" || arg == "-h" ? HELP : BAD_ARGUMENTS;
        }
    }
    return RUN;
}

std::string UnitSimCommandLine::Usage()
{
    return "usage: q530-unitsim [--tcp-port N] [--no-serial] [--no-tcp] [--test-pattern SEED] [--echo] [--fast]\n"
           "  --tcp-port N         listen on 127.0.0.1:N (1024-65535, default "
        + std::to_string(DefaultTcpPort)
        + "; 0 = any free port)\n"
          "  --no-serial          no pseudo-terminal\n"
          "  --no-tcp             no TCP listener\n"
          "  --test-pattern SEED  hold a test pattern (different words in every record) instead\n"
          "                       of what a new unit holds\n"
          "  --echo               send every byte back instead of answering as a unit\n"
          "  --fast               answer at once and pass TCP bytes on unpaced, instead of\n"
          "                       answering a few ms late at the speed of a 115200 baud line\n";
}

std::unique_ptr<IUnitResponder> UnitSimCommandLine::MakeResponder() const
{
    if (echo)
        return std::make_unique<EchoResponder>();
    return std::make_unique<UnitSimResponder>(unit);
}
