#pragma once
// What the benchmarks of the running program on line share: the process's CPU clock, a spell
// of the real event loop, and the way on line that a user takes (Communication > Bulk
// receiving from the main window's menu).
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CommandIds.h"
#include "LinkSettings.h"
#include "UnitSimulator.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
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

// Starts the program with its main window and no splash; message takes what it tells the user.
// False, with the benchmark skipped, when it did not start.
inline bool StartProgram(CMiraApp& app, QString& message, benchmark::State& state)
{
    app.SetSplashEnabled(false);
    app.SetMessageSink([&message](const QString& text) { message = text; });
    if (app.InitInstance({}))
        return true;
    state.SkipWithError("the program did not start");
    return false;
}

// Any question (there should be none) is taken down rather than waited on.
inline void StartQuestionTaker(QTimer& answerer)
{
    answerer.setInterval(50);
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    answerer.start();
}

// The communication settings a user enters for the simulated unit: its pseudo-terminal as the
// first further serial port, or its loopback TCP port.
inline void EnterLine(CMiraApp& app, UnitSimulator& sim, bool serial)
{
    const QString settings = QStringLiteral("Settings");
    CProfile& profile = app.Profile();
    profile.WriteProfileInt(settings, QStringLiteral("ConnectDialog is pined"), 0);
    CommSettingsValues values;
    if (serial) {
        profile.WriteProfileString(settings, QString::fromLatin1(ExtraSerialPortsKey),
                                   QString::fromStdString(sim.SerialPath()));
        values.connectMode = 1;
        values.portIndex = 200; // COM201, the first further port
    } else {
        profile.WriteProfileInt(settings, QStringLiteral("Use Stream Socket"), 1);
        profile.WriteProfileInt(settings, QStringLiteral("Socket IP Address"), 0x7F000001);
        profile.WriteProfileInt(settings, QStringLiteral("Socket Port Number"), sim.TcpPort());
    }
    app.Document()->ApplyCommSettings(values);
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
