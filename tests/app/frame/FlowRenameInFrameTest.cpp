// Renaming in place on the flow diagram of the program's own window, in both languages at a
// laptop's and a desk's screen: a double click on a name never renames, a single click on the
// selected name opens the edit 700 ms later, lying over the name box as the view scrolls it.
#include "RunningAppFixture.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CDeviceMan.h"
#include "CInplaceEdit.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMainMenu.h"
#include "CMiraSubFrame.h"
#include "CommandIds.h"
#include "RectToQt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct NameBox
{
    const char* what;
    std::function<RECT(const CFlow0853&)> box;
};

const NameBox kNameBoxes[] = {
    {"input 3", [](const CFlow0853& e) { return e.GetInputNameRect(2); }},
    {"output 4", [](const CFlow0853& e) { return e.GetOutputNameRect(3); }},
    {"the unit", [](const CFlow0853& e) { return e.GetUnitNameRect(); }},
};

class FlowRenameInFrameTest : public RunningAppTest
{
protected:
    void SetUp() override { CleanProfileTest::SetUp(); }

    // A fresh start in the language and window given, with the default unit and the diagram
    // scrolled a little where the pane is smaller than the diagram.
    void Start(bool japanese, QSize window)
    {
        m_flow = StartWithUnitIn(japanese, window);
        ASSERT_NE(m_flow, nullptr);
        for (QScrollBar* bar : {m_flow->horizontalScrollBar(), m_flow->verticalScrollBar()})
            bar->setValue(std::min(bar->maximum(), 8));
    }

    QPoint Scroll() const { return QPoint(m_flow->horizontalScrollBar()->value(), m_flow->verticalScrollBar()->value()); }

    void Send(QEvent::Type type, const QPoint& at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QWidget* port = m_flow->viewport();
        QMouseEvent event(type, at, port->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }

    static bool EditIsOpen()
    {
        CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
        return edit && edit->isVisible();
    }

    CFlowView* m_flow = nullptr;
};

TEST_F(FlowRenameInFrameTest, ADoubleClickOnANameNeverRenamesASingleClickOpensTheEditOverTheBox)
{
    for (const bool japanese : {false, true}) {
        for (const QSize window : {QSize(1366, 768), QSize(1920, 1080)}) {
            SCOPED_TRACE(std::string(japanese ? "Japanese " : "English ") + std::to_string(window.width()));
            Start(japanese, window);
            ASSERT_FALSE(HasFatalFailure());
            auto* element = static_cast<CFlow0853*>(m_flow->GetElement(0));
            for (const NameBox& name : kNameBoxes) {
                SCOPED_TRACE(name.what);
                const QRect box = ToQRect(name.box(*element)).translated(-Scroll());
                const QPoint at = box.center();

                // Press, release, double click, release: the double click is a new press.
                Send(QEvent::MouseButtonPress, at);
                Send(QEvent::MouseButtonRelease, at);
                Send(QEvent::MouseButtonDblClick, at);
                Send(QEvent::MouseButtonRelease, at);
                EXPECT_FALSE(m_flow->IsRenameArmed()) << "the release ending a double click arms no rename";
                m_flow->FireRenameTimer(); // a late tick of the timer changes nothing
                EXPECT_FALSE(EditIsOpen());

                // A single click on the selected name: the edit opens when the timer fires.
                Send(QEvent::MouseButtonPress, at);
                Send(QEvent::MouseButtonRelease, at);
                ASSERT_TRUE(m_flow->IsRenameArmed());
                EXPECT_EQ(m_flow->RenameTimer().interval(), 700);
                EXPECT_FALSE(EditIsOpen()) << "not before the timer fires";
                m_flow->FireRenameTimer();
                ASSERT_TRUE(EditIsOpen());
                CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
                EXPECT_EQ(edit->parentWidget(), m_flow->viewport());
                EXPECT_EQ(edit->geometry(), box) << "the name box, moved as the view is scrolled";
                // An edit of its own colours, not the grey of the view behind it.
                const QImage picture = edit->grab().toImage();
                EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() / 2),
                          QApplication::palette(edit).color(QPalette::Base));
                // Enter ends the rename with the name as it was.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(edit, &enter);
                EXPECT_FALSE(EditIsOpen());
            }
            ExitApp();
        }
    }
}

// A menu opened while a name is being edited (the Edit menu, the edit's own menu) leaves the
// edit open with the keyboard: its Paste goes into the edit, and only Enter ends the rename.
TEST_F(FlowRenameInFrameTest, AMenuOpenedDuringARenameLeavesTheEditOpen)
{
    Start(false, QSize(1366, 768));
    ASSERT_FALSE(HasFatalFailure());
    QApplication::setActiveWindow(m_frame);
    auto* element = static_cast<CFlow0853*>(m_flow->GetElement(0));
    const QPoint at = ToQRect(element->GetInputNameRect(2)).translated(-Scroll()).center();
    Send(QEvent::MouseButtonPress, at);
    Send(QEvent::MouseButtonRelease, at);
    m_flow->FireRenameTimer();
    ASSERT_TRUE(EditIsOpen());
    CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->setText(QStringLiteral("Lectern "));
    edit->end(false);
    QApplication::clipboard()->setText(QStringLiteral("Left"));

    QAction* paste = m_frame->Menu().Action(ID_EDIT_PASTE);
    auto* menu = qobject_cast<QMenu*>(paste->parent());
    ASSERT_NE(menu, nullptr);
    menu->popup(m_frame->mapToGlobal(QPoint(40, 20)));
    EXPECT_TRUE(EditIsOpen()) << "the menu takes no keyboard from the edit";
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
    ASSERT_TRUE(EditIsOpen());
    EXPECT_EQ(edit->text(), QStringLiteral("Lectern Left"));
    EXPECT_EQ(edit->selectedText(), QString()) << "back from the menu, the edit keeps its caret";
    EXPECT_EQ(m_doc->GetUnit()->GetInputName(2), "In 3");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_FALSE(EditIsOpen());
    EXPECT_EQ(m_doc->GetUnit()->GetInputName(2), "Lectern Left");
}

} // namespace
