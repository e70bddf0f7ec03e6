// Bulk transfer of a whole setup (names and options, edit data, sixteen memories) to and from
// the simulated unit over a pseudo-terminal paced at 115200 baud, against the wire time of the
// frames that crossed the line (bytes x 10 bits / baud).
#include "CCommLink.h"
#include "CDev0853.h"
#include "CLinkPort.h"
#include "CSerialPortList.h"
#include "ILinkSettings.h"
#include "LinkBlockTable.h"
#include "TickSource.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>

namespace {

constexpr int kBaud = 115200;

// Counts what the unit sends, so that both directions of the line are known.
class CountingResponder final : public IUnitResponder
{
public:
    CountingResponder(std::atomic<long long>& sent) : m_sent(sent) {}
    void OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out) override
    {
        const std::size_t before = out.size();
        m_unit.OnReceive(data, length, out);
        m_sent += static_cast<long long>(out.size() - before);
    }
    void OnTick(DWORD nowMs, std::vector<BYTE>& out) override
    {
        const std::size_t before = out.size();
        m_unit.OnTick(nowMs, out);
        m_sent += static_cast<long long>(out.size() - before);
    }
    void OnLineOpened() override { m_unit.OnLineOpened(); }

private:
    UnitSimResponder m_unit;
    std::atomic<long long>& m_sent;
};

struct Settings final : ILinkSettings
{
    std::map<std::string, std::string> strings;
    int GetProfileInt(const std::string&, int defaultValue) const override { return defaultValue; }
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override
    {
        const auto it = strings.find(key);
        return it == strings.end() ? defaultValue : it->second;
    }
};

// The program's side: a Q-530 with its defaults, every memory stored, on line over the pty.
struct Rig
{
    std::atomic<long long> unitBytes{0};
    UnitSimulator sim{std::make_unique<CountingResponder>(unitBytes)};
    Settings settings;
    CDev0853 unit; // outlives the link that points at its store
    CCommLink link;

    bool Start()
    {
        if (!sim.Start(UnitSimulator::Options{true, UnitSimulator::NoTcp}))
            return false;
        settings.strings["Extra Serial Ports"] = sim.SerialPath();
        auto port = std::make_unique<CLinkPort>(&settings);
        port->SetSerialPortList(CSerialPortList("/nonexistent/sys", "/nonexistent/dev"));
        link.SetPort(std::move(port));
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
        const int blank[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
        unit.SetChannelCounts(12, 8);
        unit.SetSlotModules(blank);
        unit.InitParameterLayout();
        unit.InitNames();
        for (int memory = 1; memory <= 16; ++memory)
            unit.StoreMemory(memory, 1000 + static_cast<DWORD>(memory));
        unit.GetDataMan().SystemRecord(4).value = 1;
        unit.SetOnlineState(1);
        link.AttachDataMan(&unit.GetDataMan());
        if (!link.Open("COM201", kBaud))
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
            ParamRecord& transfer = store.SystemRecord(45);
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

void Measure(benchmark::State& state, int mode, BYTE bits)
{
    Rig rig;
    if (!rig.Start()) {
        state.SkipWithError("no link to the simulated unit");
        return;
    }
    double wireSeconds = 0;
    for (auto _ : state) {
        const long long sentBefore = static_cast<long long>(rig.sim.Received(SimLine::Serial).size());
        const long long unitBefore = rig.unitBytes.load();
        if (!rig.MoveSetup(mode, bits)) {
            state.SkipWithError("transfer failed");
            return;
        }
        const long long bytes = static_cast<long long>(rig.sim.Received(SimLine::Serial).size()) - sentBefore
                                + rig.unitBytes.load() - unitBefore;
        wireSeconds += static_cast<double>(bytes) * 10.0 / kBaud;
        state.counters["bytes"] = static_cast<double>(bytes);
    }
    state.counters["wire_ms"] = benchmark::Counter(wireSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    rig.link.Close();
}

void BM_SendWholeSetupAt115200(benchmark::State& state) { Measure(state, LTM_SEND, PRF_SEND); }
void BM_ReceiveWholeSetupAt115200(benchmark::State& state) { Measure(state, LTM_READ, PRF_READ); }

} // namespace

BENCHMARK(BM_SendWholeSetupAt115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ReceiveWholeSetupAt115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
