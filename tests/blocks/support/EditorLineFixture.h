#pragma once
// The editors in the program's own window, on line with a simulated unit at the end of the
// serial line, the program telling of the line with its own windows: for what the line does in
// the middle of a gesture on an editor (a slow answer, a failure).
#include "EditorFrameFixture.h"
#include "CCommLink.h"
#include "COnlineDialogs.h"
#include "CommandIds.h"
#include "FakeClock.h"
#include "OnlineTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class EditorLineTest : public EditorFrameTest
{
protected:
    void TearDown() override
    {
        m_watch.stop();
        if (m_doc) {
            m_doc->SetOnlinePrompts(nullptr);
            m_doc->SetLinkPrompts(nullptr);
        }
        EditorFrameTest::TearDown();
    }

    // Communication > Bulk Transmission with the answer time-out given (seconds): the program is
    // then on line and the managers are made afresh. From here on the program's own windows
    // tell of the line (the standby window, the failure question).
    void GoOnLine(int timeoutSeconds)
    {
        CommSettingsValues settings;
        settings.timeout = timeoutSeconds;
        m_doc->SetCommSettings(settings);
        m_clock.SetAutoAdvance(1);
        m_sim.SetValue(CDataMan::kSystemLinkBase + 88, 0x03000000); // firmware 3.00
        m_doc->GetLink().SetPort(std::make_unique<RestartingSimPort>(m_sim, &m_clock));
        m_doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        m_doc->SetOnlinePrompts(&m_scriptedOnline);
        m_doc->SetLinkPrompts(&m_scriptedLink);
        Command(ID_COMM_BULK_SEND);
        ASSERT_TRUE(m_doc->IsOnline());
        m_windows = std::make_unique<COnlineDialogs>(*m_doc, &m_app->Profile(), m_frame);
        m_doc->SetOnlinePrompts(m_windows.get());
        m_doc->SetLinkPrompts(m_windows.get());
        Settle();
    }

    // The unit takes the next count requests and answers none of them.
    void DropAnswers(int count) { m_sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER, count); }

    // From now on, whenever a window of class W is the modal one, act on it (once for each
    // window); the user's answer.
    template <class W>
    void WhenModal(std::function<void(W&)> act)
    {
        m_watch.disconnect();
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [this, act] {
            auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
            if (window && window != m_answered) {
                m_answered = window;
                act(*window);
            }
        });
        m_watch.start();
    }

    FakeClock m_clock{100000};
    CUnitSim m_sim;

private:
    ScriptedOnlinePrompts m_scriptedOnline;
    ScriptedLinkPrompts m_scriptedLink;
    std::unique_ptr<COnlineDialogs> m_windows;
    QTimer m_watch;
    QPointer<QWidget> m_answered;
};
