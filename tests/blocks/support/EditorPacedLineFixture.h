#pragma once
// The program started on line with the simulated unit at the far end of a loopback TCP
// connection paced as a line, as scripts/start.sh --simulator starts it: the unit's setup
// received, the status window answered as it asks, the main window shown and active on an
// English desktop at 1366x768 or a Japanese one at 1920x1080. Real time, every wait bounded.
#include "../../link/HardTimeout.h"
#include "EditorFrameFixture.h"
#include "CCommStatusDlg.h"
#include "DesktopLanguage.h"
#include "UndoGates.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

class EditorPacedLineTest : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        ASSERT_TRUE(m_sim->Start(UnitSimulator::Options{}));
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
        ShowActive(Japanese() ? QSize(1920, 1080) : QSize(1366, 768));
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

    // Runs the event loop as the program does while the user waits, until done or timeoutMs.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // The unit falls silent: it reads what it is sent and answers nothing.
    void Silence()
    {
        m_sim->WithResponder([](IUnitResponder& r) { static_cast<UnitSimResponder&>(r).Unit().InjectFault(CUnitSim::FAULT_SILENCE); });
    }

    HardTimeout m_hardTimeout{std::chrono::seconds(120), "an editor on a paced line"};
    std::unique_ptr<UnitSimulator> m_sim;
    QTimer m_user;
};
