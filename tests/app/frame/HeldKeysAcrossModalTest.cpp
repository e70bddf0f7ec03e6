// A key held across a modal window: pressed on the main window, held while a modal window comes
// and goes, its repeats step nothing on either window until it is let go and pressed again; a key
// pressed in the modal window itself works there.
#include "CHeldKeysAcrossModal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Counting : public QDialog
{
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

void Send(QWidget* to, QEvent::Type type, Qt::Key key, bool repeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(to, &event);
}

} // namespace

TEST(HeldKeysAcrossModal, AKeyHeldAcrossAModalWindowStepsNothingUntilPressedAgain)
{
    CHeldKeysAcrossModal fence;
    qApp->installEventFilter(&fence);
    Counting main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    Send(&main, QEvent::KeyPress, Qt::Key_Right, false);
    Send(&main, QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(main.presses, 2) << "held before any window, the key repeats";

    Counting modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::processEvents();
    Send(&modal, QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(modal.presses, 0) << "the modal window takes no repeat of a key held before it";
    Send(&modal, QEvent::KeyPress, Qt::Key_Left, false);
    EXPECT_EQ(modal.presses, 1) << "a key pressed in the modal window works there";
    Send(&modal, QEvent::KeyRelease, Qt::Key_Left, false);
    modal.hide();
    QApplication::processEvents();

    Send(&main, QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(main.presses, 2) << "after the window, the repeats step nothing";
    Send(&main, QEvent::KeyRelease, Qt::Key_Right, false);
    Send(&main, QEvent::KeyPress, Qt::Key_Right, false);
    EXPECT_EQ(main.presses, 3) << "let go and pressed again, the key works";
    Send(&main, QEvent::KeyRelease, Qt::Key_Right, false);
    qApp->removeEventFilter(&fence);
}
