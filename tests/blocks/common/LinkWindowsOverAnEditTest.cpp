// An edit in the program's own window whose step goes to a unit that answers no more, while the
// link's windows come and go over the main window: whatever order they come in, the user is
// left with a main window that takes input again.
#include "EditorLineFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStandbyDlg.h"
#include "CGainView.h"
#include "ElementType.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs act once, when a standby window is first shown.
class OnStandbyShown : public QObject
{
public:
    explicit OnStandbyShown(std::function<void()> act) : m_act(std::move(act)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_act && qobject_cast<CCommStandbyDlg*>(watched)) {
            auto act = std::move(m_act);
            m_act = nullptr;
            act();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_act;
};

class LinkWindowsOverAnEdit : public EditorLineTest
{
};

} // namespace

// The unit answers none of the three sends of an edit. The standby window comes up in the last
// wait, as it runs out, and the pass the event loop runs while the window comes up gives the
// link up: the error window asks, and the user gives up. The standby window went with the link,
// and the main window takes input.
TEST_F(LinkWindowsOverAnEdit, AStandbyWindowComingUpAsTheLinkIsGivenUpGoesWithIt)
{
    GoOnLine(1);
    ClickBlock(2, ET_INPUT_FADER);
    Settle();
    auto* page = FindPage<CGainTabView>();
    ASSERT_NE(page, nullptr);
    auto* port = dynamic_cast<RestartingSimPort*>(m_doc->GetLink().GetPort());
    ASSERT_NE(port, nullptr);
    // The second wait takes most of the time the standby window waits for, so that the window
    // falls due inside the last wait.
    int sends = 0;
    port->onWrite = [this, &sends] {
        if (++sends == 2)
            m_clock.Advance(1900);
    };
    bool standbyShown = false;
    OnStandbyShown late([this, &standbyShown] {
        standbyShown = true;
        // The last answer's time runs out just then, and the line's news is due for a pass.
        m_clock.Advance(1000);
        m_app->ScheduleIdlePass();
    });
    bool asked = false;
    WhenModal<CCommErrorDlg>([&asked](CCommErrorDlg& question) {
        asked = true;
        question.reject();
    });
    DropAnswers(3);

    page->GetColumn(2).onOff->click();
    port->onWrite = nullptr;
    Settle();
    ASSERT_TRUE(standbyShown);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(m_doc->IsOnline());
    for (const CCommStandbyDlg* standby : m_frame->findChildren<CCommStandbyDlg*>())
        EXPECT_FALSE(standby->isVisible()) << "the standby window goes with the link";
    EXPECT_TRUE(m_frame->isEnabled()) << "the main window takes input again";
}
