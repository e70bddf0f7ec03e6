// q530-unitsim: a simulated unit on a pseudo-terminal and on a loopback TCP port.
#include "EchoResponder.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <string>

namespace {

constexpr int DefaultTcpPort = 10530;

void PrintUsage()
{
    std::printf("usage: q530-unitsim [--tcp-port N] [--no-serial] [--no-tcp] [--echo]\n"
                "  --tcp-port N  listen on 127.0.0.1:N (1024-65535, default %d; 0 = any free port)\n"
                "  --no-serial   no pseudo-terminal\n"
                "  --no-tcp      no TCP listener\n"
                "  --echo        send every byte back instead of answering as a unit\n",
                DefaultTcpPort);
}

bool ParsePort(const char* text, int* port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || value < 0 || value > 65535 || (value != 0 && value < 1024))
        return false;
    *port = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    UnitSimulator::Options options;
    options.tcpPort = DefaultTcpPort;
    bool echo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tcp-port" && i + 1 < argc && ParsePort(argv[i + 1], &options.tcpPort)) {
            ++i;
        } else if (arg == "--no-serial") {
            options.serial = false;
        } else if (arg == "--echo") {
            echo = true;
        } else if (arg == "--no-tcp") {
            options.tcpPort = UnitSimulator::NoTcp;
        } else {
            PrintUsage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }

    // Signals are taken by sigwait below, not by whichever thread they happen to hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<IUnitResponder> responder;
    if (echo)
        responder = std::make_unique<EchoResponder>();
    else
        responder = std::make_unique<UnitSimResponder>();
    UnitSimulator simulator(std::move(responder));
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
