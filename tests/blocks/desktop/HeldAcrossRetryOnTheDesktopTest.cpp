// A key held on an editor through the X server while the unit falls silent, and held on through
// "Communication Error", its Retry and the status window, whose Complete the user clicks with
// the key still down. The status window, the editors built anew and the diagram that takes the
// keyboard after it get the server's repeats of a key pressed before those windows: nothing
// steps, walks or opens until the key is pressed again.
#include "DesktopLineFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStatusDlg.h"
#include "CDataMan.h"
#include "CEQCtrl.h"
#include "CEQTabView.h"
#include "CFaderCtrl.h"
#include "CGainView.h"
#include "ElementType.h"

#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QTimer>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct HeldCase
{
    const char* name;
    bool japanese;
    bool onFader;          // Up on In 4's fader knob; otherwise Right on In 1's EQ graph
    unsigned long keySym;
};

void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }

class HeldAcrossRetryOnTheDesktop : public DesktopLineTest, public testing::WithParamInterface<HeldCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    void SetUp() override
    {
        ASSERT_NE(XDesktop::Get(), nullptr);
        Desktop().SetKeyRepeat(250, 20);
        DesktopLineTest::SetUp();
    }

    void TearDown() override
    {
        if (m_keyHeld)
            Desktop().Key(GetParam().keySym, false);
        DesktopLineTest::TearDown();
    }

    // The block selected in the diagram (channel, part).
    std::pair<int, int> Selection()
    {
        std::pair<int, int> selection{-2, -2};
        if (CFlowWnd* element = Flow() ? Flow()->GetElement(0) : nullptr)
            element->GetSelection(&selection.first, &selection.second);
        return selection;
    }

    // The control the key is held on, opened from the diagram and given the keyboard.
    QWidget* OpenKeyTarget(const HeldCase& c)
    {
        ClickBlock(c.onFader ? 3 : 0, c.onFader ? ET_INPUT_FADER : ET_INPUT_EQ);
        Settle();
        if (c.onFader) {
            auto* view = FindPage<CGainTabView>();
            CFaderCtrl* fader = view ? view->GetColumn(3).fader : nullptr;
            if (fader) // hovering gives the fader the keyboard
                PointAt(fader, QPoint(fader->width() / 2, 4));
            return fader;
        }
        auto* view = FindPage<CEQTabView>();
        CEQCtrl* graph = view ? view->GetGraph() : nullptr;
        if (graph)
            graph->setFocus(Qt::MouseFocusReason);
        return graph;
    }

    QString CurrentPageClass() const
    {
        QWidget* page = m_frame->GetContentsBar()->GetContainer()->currentWidget();
        return page ? QString::fromLatin1(page->metaObject()->className()) : QString();
    }

    // The status window's Complete (or OK) button once the user may click it, or null.
    CCommStatusDlg* StatusWindowToAnswer() const
    {
        for (CCommStatusDlg* status : m_frame->findChildren<CCommStatusDlg*>())
            if (status->isVisible() && status->OkButton()->isVisible() && status->OkButton()->isEnabled() &&
                status->windowHandle() && status->windowHandle()->isExposed())
                return status;
        return nullptr;
    }

    // The edit data as the PC holds it.
    std::vector<DWORD> Data()
    {
        std::vector<DWORD> words;
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r)
            words.push_back(m_unit->GetDataMan().MemoryRecord(-1, r).value);
        return words;
    }

    bool m_keyHeld = false;
};

// Counts the presses of keys that reach a widget.
struct KeyPresses : QObject
{
    explicit KeyPresses(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++count;
        return false;
    }
    int count = 0;
};

const HeldCase kCases[] = {
    {"UpOnAFaderEnglish1366", false, true, XK_Up},
    {"RightOnTheEqGraphEnglish1366", false, false, XK_Right},
    {"UpOnAFaderJapanese1920", true, true, XK_Up},
    {"RightOnTheEqGraphJapanese1920", true, false, XK_Right},
};

} // namespace

TEST_P(HeldAcrossRetryOnTheDesktop, AKeyHeldAcrossRetryAndCompleteStepsNothing)
{
    const HeldCase c = GetParam();
    QPointer<QWidget> target = OpenKeyTarget(c);
    ASSERT_NE(target, nullptr) << c.name;
    ASSERT_TRUE(RunUntil([&] { return target && target->hasFocus(); }, 5000));
    const std::pair<int, int> selected = Selection();
    const QString page = CurrentPageClass();
    KeyPresses presses(target);
    Desktop().Key(c.keySym, true);
    m_keyHeld = true;
    ASSERT_TRUE(RunUntil([&] { return presses.count >= 3; }, 10000)) << "held, the key repeats";

    // From here the user answers the windows with the mouse, the key still down. Each window
    // runs inside the step that opened it, so the user acts from within it. A click that found
    // the window not yet where the window manager put it is clicked again.
    m_user.stop();
    enum class Step { Silent, Retried, Completed } step = Step::Silent;
    std::vector<DWORD> before;
    QPointer<CCommStatusDlg> status;
    QElapsedTimer sinceClick;
    const auto clickAgain = [&sinceClick] { return !sinceClick.isValid() || sinceClick.elapsed() > 2000; };
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (CCommErrorDlg* window = ShownErrorWindow()) {
            if (step == Step::Silent || clickAgain()) {
                step = Step::Retried;
                m_sim->Thaw();
                sinceClick.start();
                ClickAnswer(*window, true);
            }
        } else if (CCommStatusDlg* answer = step != Step::Silent ? StatusWindowToAnswer() : nullptr) {
            if (step == Step::Retried || clickAgain()) {
                if (step == Step::Retried)
                    before = Data();
                step = Step::Completed;
                status = answer;
                sinceClick.start();
                Click(answer->OkButton());
            }
        }
    });
    user.start();
    m_sim->Freeze();
    ASSERT_TRUE(RunUntil([&] { return step == Step::Completed && !status && m_doc->IsOnline(); }, 90000))
        << "the silent unit is given up, Retry connects again and Complete closes the status window";
    user.stop();

    // The repeats go on for as long as a walk took to show; the key is let go only then.
    RunUntil([] { return false; }, 5000);
    EXPECT_EQ(Selection(), selected) << "the diagram's selection did not walk";
    EXPECT_EQ(CurrentPageClass().toStdString(), page.toStdString()) << "no other block's editor opened";
    EXPECT_TRUE(Data() == before) << "nothing stepped after the windows";
    Desktop().Key(c.keySym, false);
    m_keyHeld = false;
}

INSTANTIATE_TEST_SUITE_P(, HeldAcrossRetryOnTheDesktop, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });
