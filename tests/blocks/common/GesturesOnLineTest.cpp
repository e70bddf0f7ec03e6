// A fader drag and a held spin whose step goes to a unit that has fallen silent, in the program
// started on line with the simulated unit at the far end of a loopback TCP connection paced as
// a line: the link's windows come up inside the step, end the gesture, and the gesture still
// makes one undo step and leaves the undo gate open. Real time, every wait bounded.
#include "../../link/HardTimeout.h"
#include "EditorFrameFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStatusDlg.h"
#include "CFaderCtrl.h"
#include "CGainView.h"
#include "CNotifySpinButton.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UndoGates.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"
#include "WidgetEvents.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

using L = Layout0853;

int Level(DWORD word)
{
    return static_cast<std::int16_t>(word >> 16);
}

class GesturesOnLine : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        ASSERT_TRUE(m_sim->Start(UnitSimulator::Options{}));
        // Started as scripts/start.sh --simulator starts it: with the unit's address, the
        // unit's setup received and on line once the event loop runs.
        ExitApp();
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
        QElapsedTimer waited;
        waited.start();
        while (!m_doc->IsOnline() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(m_doc->IsOnline()) << (m_messages.empty() ? "" : m_messages.back().toStdString());
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        ShowActive(QSize(1366, 768));
    }

    void TearDown() override
    {
        m_user.stop();
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
        m_sim.reset();
    }

    void Silence()
    {
        m_sim->WithResponder([](IUnitResponder& r) { static_cast<UnitSimResponder&>(r).Unit().InjectFault(CUnitSim::FAULT_SILENCE); });
    }

    // The link's error window, when it asks, is looked at by inside and answered Cancel after
    // the user let go of the mouse over it.
    void WhenTheErrorWindowAsks(std::function<void()> inside)
    {
        auto* watch = new QTimer(m_frame);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, inside] {
            auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
            if (!window)
                return;
            watch->deleteLater();
            watch->stop();
            inside();
            QTest::mouseEvent(QTest::MouseRelease, window->windowHandle(), Qt::LeftButton, {}, window->rect().center());
            window->reject();
        });
        watch->start();
    }

    // The input faders' page, opened from the diagram at input 3's fader.
    CGainTabView* OpenInputFaders()
    {
        ClickBlock(2, ET_INPUT_FADER);
        Settle();
        return FindPage<CGainTabView>();
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }
    DWORD Value(int record) { return m_unit->GetDataMan().MemoryRecord(-1, record).value; }

    HardTimeout m_hardTimeout{120s, "a gesture on line"};
    std::unique_ptr<UnitSimulator> m_sim;
    QTimer m_user;
};

} // namespace

// The drag's step goes to a silent unit: the error window comes up inside the step and ends the
// drag. Once the user has answered, the drag is one undo step, the gate is open, and the pointer
// moving over the fader with no button held moves nothing.
TEST_F(GesturesOnLine, AFaderDragWhoseStepMeetsASilentUnitIsOneUndoStepAndEnds)
{
    CGainTabView* view = OpenInputFaders();
    ASSERT_NE(view, nullptr);
    CFaderCtrl* fader = view->GetColumn(2).fader;
    const int record = L::InFaderLevel(2);
    const int start = Level(Value(record));
    const QPoint knob(fader->width() / 2, fader->ValueToY(fader->GetPos()));
    QSignalSpy released(fader, &CFaderCtrl::released);
    const int steps = UndoSteps();

    PlatformMouse(QTest::MousePress, fader, knob);
    Silence();
    bool draggingInside = true;
    WhenTheErrorWindowAsks([&] { draggingInside = fader->IsDragging(); });
    PlatformMouse(QTest::MouseMove, fader, QPoint(knob.x(), fader->ValueToY(-300)));
    EXPECT_FALSE(draggingInside) << "the window over the fader ended the drag";
    EXPECT_FALSE(m_doc->IsOnline());
    const int reached = Level(Value(record));
    EXPECT_NE(reached, start);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(g_bRecordUndo) << "the gate opens once the step is done";
    EXPECT_EQ(UndoSteps(), steps + 1);

    PlatformMouse(QTest::MouseMove, fader, QPoint(knob.x(), fader->ValueToY(-600)));
    EXPECT_EQ(Level(Value(record)), reached) << "nothing moves without a button held";
    Undo();
    EXPECT_EQ(Level(Value(record)), start);
}

// The held spin's step goes to a silent unit: the error window comes up inside the step, and the
// arrow stops repeating there and then.
TEST_F(GesturesOnLine, AHeldSpinWhoseStepMeetsASilentUnitStopsAndIsOneUndoStep)
{
    CGainTabView* view = OpenInputFaders();
    ASSERT_NE(view, nullptr);
    CNotifySpinButton* spin = view->GetColumn(2).spin;
    auto* repeat = spin->findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    const int record = L::InFaderLevel(2);
    const int start = Level(Value(record));
    QSignalSpy stepsAsked(spin, &CNotifySpinButton::deltaPos);
    const int steps = UndoSteps();

    Silence();
    bool repeatingInside = true;
    WhenTheErrorWindowAsks([&] { repeatingInside = repeat->isActive() || spin->PressedArrow() != 0; });
    PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
    EXPECT_FALSE(repeatingInside) << "the window over the arrow stopped it";
    EXPECT_FALSE(repeat->isActive());
    EXPECT_EQ(stepsAsked.count(), 1);
    EXPECT_EQ(Level(Value(record)), start + 1);
    EXPECT_TRUE(g_bRecordUndo) << "the gate opens once the step is done";
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(Level(Value(record)), start);
}
