// Every editor's spin arrow held with the mouse through the X server while the unit falls
// silent: the link's error window comes, the user lets go over it, the unit goes on and the user
// answers Cancel. Nothing of the hold goes into the PC's data after the window, and Undo takes
// the hold back to the data as it was before it.
#include "DesktopLineFixture.h"
#include "CCommErrorDlg.h"
#include "CDataMan.h"
#include "CNotifySpinButton.h"
#include "ElementType.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HeldSpin
{
    const char* editor;
    int channel;
    int kind;
    const char* name;  // the spin's object name; empty: the page's first spin shown
    bool oneUndoStep;  // a hold is one undo step (the compressor tables make one a step)
};

const HeldSpin kSpins[] = {
    {"InputTrim", 0, ET_TRIM, "", true},
    {"InputHpf", 0, ET_INPUT_EQ, "1243", true},
    {"InputCompressor", 1, ET_INPUT_COMP, "", false},
    {"AutomaticMixer", 1, ET_GATE, "", true},
    {"InputFader", 2, ET_INPUT_FADER, "", true},
    {"OutputFader", 0, ET_OUTPUT_FADER, "", true},
    {"Delay", 3, ET_DELAY, "", true},
    {"Echo", 0, ET_ECHO, "", true},
};

class EveryEditorHeldOnTheDesktop : public DesktopLineTest, public testing::WithParamInterface<HeldSpin>
{
protected:
    void TearDown() override
    {
        if (m_held)
            Desktop().Button(1, false);
        DesktopLineTest::TearDown();
    }

    // The edit data as the PC holds it.
    std::vector<DWORD> Data()
    {
        std::vector<DWORD> words;
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r)
            words.push_back(m_unit->GetDataMan().MemoryRecord(-1, r).value);
        return words;
    }

    CNotifySpinButton* OpenSpin(const HeldSpin& s)
    {
        ClickBlock(s.channel, s.kind);
        Settle();
        QWidget* page = m_frame->GetContentsBar()->GetContainer()->currentWidget();
        if (!page)
            return nullptr;
        for (CNotifySpinButton* spin : page->findChildren<CNotifySpinButton*>(QString::fromLatin1(s.name)))
            if (spin->isVisible() && spin->isEnabled() && !spin->visibleRegion().isEmpty())
                return spin;
        return nullptr;
    }

    bool m_held = false;
};

} // namespace

TEST_P(EveryEditorHeldOnTheDesktop, NothingOfAHeldArrowGoesInAfterTheWindowAndUndoTakesItBack)
{
    const HeldSpin s = GetParam();
    QPointer<CNotifySpinButton> spin = OpenSpin(s);
    ASSERT_NE(spin, nullptr) << s.editor;
    const std::vector<DWORD> before = Data();
    const int undoSteps = m_doc->GetUndoHistory()->GetStepCount();
    QSignalSpy steps(spin, &CNotifySpinButton::deltaPos);

    PointAt(spin, QPoint(spin->width() / 2, 2));
    Desktop().Button(1, true);
    m_held = true;
    ASSERT_TRUE(RunUntil([&] { return steps.count() >= 3; }, 10000)) << "held, the arrow repeats";

    // At the window the user lets go over it, the unit goes on a moment later, then Cancel.
    std::vector<DWORD> atTheWindow;
    bool came = false;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        CCommErrorDlg* window = ShownErrorWindow();
        if (!window)
            return;
        user.stop();
        came = true;
        atTheWindow = Data();
        Desktop().Button(1, false);
        m_held = false;
        QPointer<CCommErrorDlg> shown(window);
        QTimer::singleShot(400, m_frame, [this] { m_sim->Thaw(); });
        QTimer::singleShot(800, m_frame, [shown] {
            if (shown)
                ClickAnswer(*shown, false);
        });
    });
    user.start();
    m_sim->Freeze();
    ASSERT_TRUE(RunUntil([&] { return came; }, 30000)) << "the silent unit is given up";
    ASSERT_TRUE(RunUntil([&] { return !m_doc->IsOnline() && !QApplication::activeModalWidget(); }, 10000));
    RunUntil([] { return false; }, 1000);

    EXPECT_TRUE(Data() == atTheWindow) << "nothing of the hold went into the data after the window";
    EXPECT_TRUE(g_bRecordUndo);
    const int gestureSteps = m_doc->GetUndoHistory()->GetStepCount() - undoSteps;
    ASSERT_GE(gestureSteps, 1);
    if (s.oneUndoStep) {
        EXPECT_EQ(gestureSteps, 1) << "the hold is one undo step";
    }
    for (int i = 0; i < gestureSteps; ++i)
        Undo();
    EXPECT_TRUE(Data() == before) << "Undo takes the hold back";
}

INSTANTIATE_TEST_SUITE_P(, EveryEditorHeldOnTheDesktop, testing::ValuesIn(kSpins),
                         [](const testing::TestParamInfo<HeldSpin>& info) { return std::string(info.param.editor); });
