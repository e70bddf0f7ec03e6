// q530-unitsim: a simulated unit on a pseudo-terminal and on a loopback TCP port.
#include "UnitSimCommandLine.h"
#include "UnitSimConsole.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

// Runs f on the simulated unit (none for the echo) and prints its answer.
template <class F>
void OnUnit(UnitSimulator& simulator, F f)
{
    std::string answer;
    simulator.WithResponder([&](IUnitResponder& responder) {
        if (auto* unit = dynamic_cast<UnitSimResponder*>(&responder))
            answer = f(unit->Unit());
    });
    if (!answer.empty()) {
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
}

// Front-panel changes typed on standard input; reading ends quietly at its end (started in the
// background, the simulator has none).
void ReadConsole(UnitSimulator& simulator)
{
    char line[256];
    while (std::fgets(line, sizeof line, stdin))
        OnUnit(simulator, [&](CUnitSim& unit) { return UnitSimConsole::Execute(unit, line); });
}

} // namespace

int main(int argc, char** argv)
{
    UnitSimCommandLine commandLine;
    switch (commandLine.Parse(argc, argv)) {
    case UnitSimCommandLine::RUN:
        break;
    case UnitSimCommandLine::HELP:
        std::fputs(UnitSimCommandLine::Usage().c_str(), stdout);
        return 0;
    case UnitSimCommandLine::BAD_ARGUMENTS:
        std::fputs(UnitSimCommandLine::Usage().c_str(), stderr);
        return 2;
    }

    // Signals are taken by sigwait below, not by whichever thread they happen to hit.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    UnitSimulator simulator(commandLine.MakeResponder());
    const UnitSimulator::Options& options = commandLine.lines;
    if (!simulator.Start(options)) {
        std::fprintf(stderr, "q530-unitsim: cannot open the pseudo-terminal or the TCP port: %s\n",
                     std::strerror(errno));
        return 1;
    }
    if (options.serial)
        std::printf("serial line: %s\n", simulator.SerialPath().c_str());
    if (options.tcpPort != UnitSimulator::NoTcp)
        std::printf("tcp: 127.0.0.1:%d\n", simulator.TcpPort());
    std::printf("Ctrl+C stops the simulator. Front-panel changes: %s; SIGUSR1 recalls the next memory.\n",
                UnitSimConsole::Help().c_str());
    std::fflush(stdout);

    std::thread(ReadConsole, std::ref(simulator)).detach();
    for (;;) {
        int signal = 0;
        sigwait(&signals, &signal);
        if (signal != SIGUSR1)
            break;
        OnUnit(simulator, [](CUnitSim& unit) { return UnitSimConsole::RecallNext(unit); });
    }
    simulator.Stop();
    // The console thread may still wait for a line; the process ends under it.
    std::fflush(stdout);
    std::_Exit(0);
}
