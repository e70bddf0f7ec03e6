#pragma once
// What the benchmarks of the running program on line share: the process's CPU clock, a spell
// of the real event loop, and the way on line that a user takes (Communication > Bulk
// receiving from the main window's menu).
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CommandIds.h"

#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <vector>

// The CPU time the whole process has used, user and system.
inline std::int64_t ProcessCpuNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Runs the program's own event loop for ms milliseconds.
inline void RunEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Receives the unit's setup through the main window's menu, the communication settings already
// in place, and lets the status window close and the level monitor open. False, with the
// benchmark skipped and the program ended, when the program did not get on line; message is
// what it said.
inline bool GoOnLine(CMiraApp& app, const QString& message, benchmark::State& state)
{
    CMiraDoc& doc = *app.Document();
    doc.SetSerialPortLister([] { return std::vector<std::string>{}; });
    CMainFrame& frame = *app.MainFrame();
    frame.OnIdleUpdateCmdUI();
    frame.Menu().Action(ID_COMM_BULK_RECEIVE)->trigger();
    if (!doc.IsOnline()) {
        state.SkipWithError(message.isEmpty() ? "not on line" : message.toUtf8().constData());
        app.ExitInstance();
        return false;
    }
    RunEvents(1000);
    return true;
}
