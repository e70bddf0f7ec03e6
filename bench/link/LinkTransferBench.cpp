// Bulk transfer of a whole setup (names and options, edit data, sixteen memories) to and from
// the simulated unit, the engine driven in a loop as the document drives it: over a
// pseudo-terminal paced at 115200 baud against the wire time of the frames that crossed the
// line, and over loopback TCP. Both report the program's turn-around per frame and its CPU time.
// The ...WaitingForQuiet runs put a port in the link's place that looks at the line only once
// it has been quiet for 1 ms (QuietLookPort.h), for what that wait costs a whole setup.
#include "CCommLink.h"
#include "CDev0853.h"
#include "CLinkPort.h"
#include "CSerialPortList.h"
#include "ILinkSettings.h"
#include "LineMeasure.h"
#include "LinkBlockTable.h"
#include "QuietLookPort.h"
#include "TickSource.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kBaud = 115200;

struct Settings final : ILinkSettings
{
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    int GetProfileInt(const std::string& key, int defaultValue) const override
    {
        const auto it = ints.find(key);
        return it == ints.end() ? defaultValue : it->second;
    }
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override
    {
        const auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }
};

// The program's side: a Q-530 with its defaults, every memory stored, on line over the pty or
// loopback TCP.
struct Rig
{
    Rig(SimLine line, bool waitForQuiet) : line(line), waitForQuiet(waitForQuiet) {}

    SimLine line;
    bool waitForQuiet;
    UnitSimulator sim{std::make_unique<UnitSimResponder>()};
    Settings settings;
    CDev0853 unit; // outlives the link that points at its store
    CCommLink link;

    bool Start()
    {
        const bool serial = line == SimLine::Serial;
        if (!sim.Start(UnitSimulator::Options::Fast(serial, serial ? UnitSimulator::NoTcp : 0)))
            return false;
        settings.strings["Extra Serial Ports"] = sim.SerialPath();
        settings.ints["Socket IP Address"] = 0x7F000001;
        settings.ints["Socket Port Number"] = sim.TcpPort();
        if (waitForQuiet) {
            link.SetPort(std::make_unique<QuietLookPort>(sim.SerialPath(), sim.TcpPort()));
        } else {
            auto port = std::make_unique<CLinkPort>(&settings);
            port->SetSerialPortList(CSerialPortList("/nonexistent/sys", "/nonexistent/dev"));
            link.SetPort(std::move(port));
        }
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
        const int blank[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
        unit.SetChannelCounts(12, 8);
        unit.SetSlotModules(blank);
        unit.InitParameterLayout();
        unit.InitNames();
        for (int memory = 1; memory <= 16; ++memory)
            unit.StoreMemory(memory, 1000 + static_cast<DWORD>(memory));
        unit.GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
        unit.SetOnlineState(1);
        link.AttachDataMan(&unit.GetDataMan());
        if (!link.Open("COM201", serial ? kBaud : CLinkPort::TcpSpeed))
            return false;
        const DWORD start = GetTickCount();
        while (link.GetState() < LS_READY && !HasTimeElapsed(start, 5000))
            link.PollOnce();
        return link.GetState() >= LS_READY;
    }

    CDataMan& Store() { return unit.GetDataMan(); }

    // Marks every record of the setup with bits, memory by memory, and moves them.
    bool MoveSetup(int mode, BYTE bits)
    {
        CDataMan& store = Store();
        link.SetTransferMode(mode);
        auto run = [&](int scope) {
            for (int step = 0; step < 20000; ++step) {
                const bool pending = mode == LTM_SEND ? store.CountPendingBytes(scope, TRUE) != 0
                                                      : store.CountFlagged(scope, PRF_READ) != 0;
                if (!pending)
                    return true;
                if (!link.Transfer(&store))
                    return false;
                if (mode == LTM_READ)
                    store.RequeueInFlight(scope);
            }
            return false;
        };
        link.SetScope(SCOPE_SYSTEM);
        store.SetCompareSystemFlags(bits);
        if (!run(SCOPE_SYSTEM))
            return false;
        for (int memory = 0; memory <= 16; ++memory) {
            ParamRecord& transfer = store.SystemRecord(CDataMan::kSysTransferMemory);
            transfer.value = static_cast<DWORD>(memory);
            transfer.attr = 0;
            transfer.word1 |= 1U;
            transfer.flags |= PRF_SEND; // select the memory on the unit
            link.SetTransferMode(LTM_SEND);
            link.SetScope(SCOPE_SYSTEM);
            if (!run(SCOPE_SYSTEM))
                return false;
            link.SetTransferMode(mode);
            link.SetScope(SCOPE_MEMORY);
            store.SetMemoryFlags(memory, bits);
            if (!run(SCOPE_MEMORY))
                return false;
        }
        return true;
    }
};

void Measure(benchmark::State& state, SimLine line, int mode, BYTE bits, bool waitForQuiet = false)
{
    Rig rig(line, waitForQuiet);
    if (!rig.Start()) {
        state.SkipWithError("no link to the simulated unit");
        return;
    }
    LineMeasure measure(rig.sim, line, line == SimLine::Serial ? kBaud : 0);
    for (auto _ : state) {
        measure.Begin();
        if (!rig.MoveSetup(mode, bits)) {
            state.SkipWithError("transfer failed");
            return;
        }
        measure.End();
    }
    measure.Report(state);
    rig.link.Close();
}

void BM_SendWholeSetupAt115200(benchmark::State& state) { Measure(state, SimLine::Serial, LTM_SEND, PRF_SEND); }
void BM_ReceiveWholeSetupAt115200(benchmark::State& state) { Measure(state, SimLine::Serial, LTM_READ, PRF_READ); }
void BM_SendWholeSetupOverTcp(benchmark::State& state) { Measure(state, SimLine::Tcp, LTM_SEND, PRF_SEND); }
void BM_ReceiveWholeSetupOverTcp(benchmark::State& state) { Measure(state, SimLine::Tcp, LTM_READ, PRF_READ); }
void BM_SendWholeSetupAt115200WaitingForQuiet(benchmark::State& state)
{
    Measure(state, SimLine::Serial, LTM_SEND, PRF_SEND, true);
}
void BM_ReceiveWholeSetupAt115200WaitingForQuiet(benchmark::State& state)
{
    Measure(state, SimLine::Serial, LTM_READ, PRF_READ, true);
}
void BM_SendWholeSetupOverTcpWaitingForQuiet(benchmark::State& state)
{
    Measure(state, SimLine::Tcp, LTM_SEND, PRF_SEND, true);
}
void BM_ReceiveWholeSetupOverTcpWaitingForQuiet(benchmark::State& state)
{
    Measure(state, SimLine::Tcp, LTM_READ, PRF_READ, true);
}

} // namespace

BENCHMARK(BM_SendWholeSetupAt115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ReceiveWholeSetupAt115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_SendWholeSetupOverTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ReceiveWholeSetupOverTcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_SendWholeSetupAt115200WaitingForQuiet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ReceiveWholeSetupAt115200WaitingForQuiet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_SendWholeSetupOverTcpWaitingForQuiet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ReceiveWholeSetupOverTcpWaitingForQuiet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
