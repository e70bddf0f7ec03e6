#pragma once
// The program started on line with the simulated unit at the far end of a loopback TCP
// connection paced as a line, as scripts/start.sh --simulator starts it: the unit's setup
// received, the status window answered as it asks, the main window shown and active on an
// English desktop at 1366x768 or a Japanese one at 1920x1080. Real time, every wait bounded.
#include "../../link/HardTimeout.h"
#include "EditorFrameFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStatusDlg.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "UndoGates.h"
#include "UnitSimConsole.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

// The ways the link with the unit ends while the program's window stays: Communication >
// Disconnect; the unit falling silent and given up with Cancel in "Communication Error", or
// answered with Retry that finds no unit; File > New, its changes not saved.
enum class LinkEnd { Disconnect, LostThenCancel, LostThenRetryFails, FileNew };

inline std::string LinkEndName(LinkEnd end)
{
    switch (end) {
    case LinkEnd::Disconnect: return "Disconnected";
    case LinkEnd::LostThenCancel: return "LostThenCancel";
    case LinkEnd::LostThenRetryFails: return "LostThenRetryFails";
    case LinkEnd::FileNew: return "FileNew";
    }
    return "";
}

class EditorPacedLineTest : public EditorFrameTest
{
protected:
    // limit: how long a test may run before the whole test program ends with its name.
    explicit EditorPacedLineTest(std::chrono::seconds limit = std::chrono::seconds(120))
        : m_hardTimeout(limit, "an editor on a paced line")
    {
    }

    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        ASSERT_TRUE(m_sim->Start(UnitSimulator::Options{}));
        m_sim->WithResponder([this](IUnitResponder& r) { PrepareUnit(static_cast<UnitSimResponder&>(r).Unit()); });
        ExitApp();
        if (Japanese())
            m_desktop = std::make_unique<DesktopLanguage>(true);
        StartApp({QStringLiteral("--connect=127.0.0.1:%1").arg(m_sim->TcpPort())});
        ASSERT_NE(m_frame, nullptr);
        // The user answers the status window as it asks.
        m_user.setInterval(5);
        QObject::connect(&m_user, &QTimer::timeout, [this] {
            for (CCommStatusDlg* status : m_frame->findChildren<CCommStatusDlg*>())
                if (status->isVisible() && status->OkButton()->isVisible() && status->OkButton()->isEnabled())
                    status->OkButton()->click();
        });
        m_user.start();
        ASSERT_TRUE(RunUntil([this] { return m_doc->IsOnline(); }, 30000))
            << (m_messages.empty() ? "" : m_messages.back().toStdString());
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        ShowMainWindow();
    }

    void TearDown() override
    {
        m_user.stop();
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
        m_sim.reset();
    }

    // The desktop: English at 1366x768, or Japanese at 1920x1080.
    virtual bool Japanese() const { return false; }

    // The main window once the program is on line: at the desktop's size, shown and active.
    virtual void ShowMainWindow() { ShowActive(Japanese() ? QSize(1920, 1080) : QSize(1366, 768)); }

    // The unit as it stands before the program starts and receives its setup (its cards).
    virtual void PrepareUnit(CUnitSim&) {}

    // Runs the event loop as the program does while the user waits, until done or timeoutMs.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // The unit's lamps and meters are polled every 100 to 200 ms: what the window shows of them
    // follows within one poll, given slack for a loaded machine.
    static constexpr int kOnePollAndSlackMs = 1000;

    // A system record set on the unit, as its own work sets it (a level, a lamp).
    void SetOnTheUnit(int systemRecord, DWORD value)
    {
        const std::string line = "set " + std::to_string(CDataMan::kSystemLinkBase + systemRecord) + " " + std::to_string(value);
        m_sim->WithResponder([&line](IUnitResponder& r) { UnitSimConsole::Execute(static_cast<UnitSimResponder&>(r).Unit(), line); });
    }

    // A reading of the unit's level records: dB re full scale, in the top half of the word.
    static DWORD LevelWord(double dB)
    {
        return static_cast<DWORD>(std::lround(32768.0 * std::pow(10.0, dB / 20.0 - 1.0))) << 16;
    }

    // The unit falls silent: it reads what it is sent and answers nothing.
    void Silence()
    {
        m_sim->WithResponder([](IUnitResponder& r) { static_cast<UnitSimResponder&>(r).Unit().InjectFault(CUnitSim::FAULT_SILENCE); });
    }

    // The link ended as the user ends it or meets its end (LinkEnd), the windows on the way
    // answered as the user answers them; whileAsked runs while "Communication Error" asks,
    // before the answer. Returns once the program is off line with no window of its own up.
    void EndTheLink(LinkEnd end, const std::function<void()>& whileAsked = {})
    {
        bool gaveUp = false;
        bool toldNoUnit = false;
        bool looking = false;
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (looking)
                return;
            QWidget* window = QApplication::activeModalWidget();
            if (auto* error = qobject_cast<CCommErrorDlg*>(window)) {
                if (whileAsked) {
                    looking = true;
                    whileAsked();
                    looking = false;
                }
                gaveUp = true;
                if (end == LinkEnd::LostThenRetryFails)
                    error->RetryButton()->click();
                else
                    error->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                // File > New asks whether to save the changes: No. A Retry that finds no unit
                // says so: OK.
                if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    no->click();
                } else if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    toldNoUnit = true;
                    ok->click();
                }
            }
        });
        user.start();
        switch (end) {
        case LinkEnd::Disconnect:
            Command(ID_COMM_DISCONNECT);
            break;
        case LinkEnd::FileNew:
            Command(ID_FILE_NEW);
            break;
        case LinkEnd::LostThenCancel:
        case LinkEnd::LostThenRetryFails:
            // The error window comes up inside a step of the link, in a loop of its own: the
            // user answers it from there.
            Silence();
            ASSERT_TRUE(RunUntil([&gaveUp] { return gaveUp; }, 20000)) << "the silent unit is given up";
            if (end == LinkEnd::LostThenRetryFails) {
                ASSERT_TRUE(RunUntil([&toldNoUnit] { return toldNoUnit; }, 30000)) << "the Retry finds no unit";
            }
            break;
        }
        ASSERT_TRUE(RunUntil([this] { return !m_doc->IsOnline() && !QApplication::activeModalWidget(); }, 10000));
    }

    HardTimeout m_hardTimeout;
    std::unique_ptr<UnitSimulator> m_sim;
    QTimer m_user;
};
