// What the program costs while nobody uses it: on line with the simulated unit over loopback
// TCP, polling it at its own pace, the main window up. Reports the program's CPU time (the
// simulator's thread left out) as a share of one core; the goal is at most 3 %. (It was 0.5 %
// while the link was polled only on the heartbeat, one request every 200 ms; now every answer
// wakes the program and each poll row comes round at its own interval, about 94 requests a
// second, and the same 3 % holds as for the program left alone on line in PollPaceBench.)
// Run it under an X server (QT_QPA_PLATFORM=xcb) to count the round trips to the display too.
// unit_awake:1 keeps the simulator's thread from sleeping, as in PollPaceBench.
#include "BlockViews.h"
#include "OnLineBenchSupport.h"
#include "CBlockManagerFactory.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CommandIds.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kIdleMs = 5000;

void BM_IdleOnLineOverTcp(benchmark::State& state)
{
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    CUnitSim::Options unit;
    unit.announceInterval = UnitSimulator::TickMs;
    UnitSimulator sim(std::make_unique<UnitSimResponder>(unit));
    UnitSimulator::Options line{false, 0};
    line.awake = state.range(0) == 1;
    if (!sim.Start(line)) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    CMiraApp app;
    QString message;
    if (!StartProgram(app, message, state))
        return;
    QTimer answerer;
    StartQuestionTaker(answerer);
    EnterLine(app, sim, false);
    if (!GoOnLine(app, message, state))
        return;
    CMiraDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    // While the CPU is counted the bench looks for a question only once a second: its own
    // looks would count as the program's.
    answerer.setInterval(1000);
    double share = 0;
    for (auto _ : state) {
        const std::int64_t cpu = ProcessCpuNs() - sim.ThreadCpuNs();
        const auto start = std::chrono::steady_clock::now();
        RunEvents(kIdleMs);
        const double wallNs = static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
        share = static_cast<double>(ProcessCpuNs() - sim.ThreadCpuNs() - cpu) / wallNs;
        state.SetIterationTime(wallNs / 1e9);
    }
    state.counters["cpu_percent"] = share * 100;
    state.counters["online"] = doc.IsOnline() ? 1 : 0;
    frame.Menu().Action(ID_COMM_DISCONNECT)->trigger();
    app.ExitInstance();
}

} // namespace

BENCHMARK(BM_IdleOnLineOverTcp)->ArgName("unit_awake")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
