// q530-unitsim: a simulated unit on a pseudo-terminal and on a loopback TCP port.
#include "UnitSimCommandLine.h"
#include "UnitSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>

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
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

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
    std::printf("Ctrl+C stops the simulator.\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    simulator.Stop();
    return 0;
}
