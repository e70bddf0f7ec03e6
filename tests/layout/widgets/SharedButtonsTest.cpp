#include "CColorSwatchButton.h"
#include "CColoredButton.h"
#include "CImageButton.h"
#include "CNotifyDragSpin.h"
#include "CNotifySpinButton.h"
#include "FakeClock.h"
#include "WidgetEvents.h"

#include <QImage>
#include <QMenu>
#include <QTimerEvent>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Both spins: each step asks, and letting go says released() once, after the step.
template <class Spin>
class SpinTest : public ::testing::Test
{
protected:
    SpinTest() { spin.resize(12, 18); }
    Spin spin;
    QSignalSpy steps{&spin, &CNotifySpinButton::deltaPos};
    QSignalSpy released{&spin, &CNotifySpinButton::released};
    std::vector<QString> order;
};
using SpinKinds = ::testing::Types<CNotifySpinButton, CNotifyDragSpin>;
TYPED_TEST_SUITE(SpinTest, SpinKinds);

TYPED_TEST(SpinTest, AClickStepsOnceAndThenReleases)
{
    QObject::connect(&this->spin, &CNotifySpinButton::deltaPos, [this](int d) { this->order.push_back(QString::number(d)); });
    QObject::connect(&this->spin, &CNotifySpinButton::released, [this] { this->order.push_back(QStringLiteral("released")); });
    SendMouse(&this->spin, QEvent::MouseButtonPress, QPoint(6, 3));
    SendMouse(&this->spin, QEvent::MouseButtonRelease, QPoint(6, 3));
    SendMouse(&this->spin, QEvent::MouseButtonPress, QPoint(6, 15));
    SendMouse(&this->spin, QEvent::MouseButtonRelease, QPoint(6, 15));
    EXPECT_EQ(this->order, (std::vector<QString>{"1", "released", "-1", "released"}));
    SendMouse(&this->spin, QEvent::MouseButtonRelease, QPoint(6, 15));
    EXPECT_EQ(this->released.count(), 2) << "a release without a press says nothing";
}

TYPED_TEST(SpinTest, ArrowKeysStepAndReleaseOnLettingGo)
{
    SendKey(&this->spin, QEvent::KeyPress, Qt::Key_Up);
    SendKey(&this->spin, QEvent::KeyRelease, Qt::Key_Up, true);
    SendKey(&this->spin, QEvent::KeyPress, Qt::Key_Up, true);
    SendKey(&this->spin, QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_EQ(this->steps.count(), 2);
    EXPECT_EQ(this->released.count(), 1);
}

TYPED_TEST(SpinTest, DisablingWhileHeldEndsThePress)
{
    SendMouse(&this->spin, QEvent::MouseButtonPress, QPoint(6, 3));
    this->spin.setEnabled(false);
    EXPECT_EQ(this->released.count(), 1);
    EXPECT_EQ(this->spin.PressedArrow(), 0);
}

// What ends a press besides letting go: each ends it once, with released(), and stops the
// repeat; the keyboard going elsewhere ends a key press, a menu opening over a held arrow takes
// the mouse (its next repeat ends the press instead of stepping).
TYPED_TEST(SpinTest, WhatTakesTheMouseOrTheKeyboardEndsThePress)
{
    struct Case
    {
        const char* what;
        bool key; // held by a key rather than by the mouse
        std::function<void(CNotifySpinButton&, QTimer&)> interrupt;
    };
    const auto blocked = [](CNotifySpinButton& spin, QTimer&) {
        QEvent e(QEvent::WindowBlocked);
        QApplication::sendEvent(&spin, &e);
    };
    const Case cases[] = {
        {"a modal window", false, blocked},
        {"a modal window", true, blocked},
        {"hidden", false, [](CNotifySpinButton& spin, QTimer&) { spin.hide(); }},
        {"the keyboard elsewhere", true,
         [](CNotifySpinButton& spin, QTimer&) {
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(&spin, &out);
         }},
        {"a menu opening", false,
         [](CNotifySpinButton&, QTimer& repeat) {
             QMenu menu;
             menu.addAction(QStringLiteral("x"));
             menu.popup(QPoint(0, 0));
             QTimerEvent tick(repeat.timerId());
             QApplication::sendEvent(&repeat, &tick);
             menu.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key ? "key, " : "mouse, ") + c.what);
        TypeParam spin;
        spin.resize(12, 18);
        spin.show();
        auto* repeat = spin.template findChild<QTimer*>();
        ASSERT_NE(repeat, nullptr);
        QSignalSpy steps(&spin, &CNotifySpinButton::deltaPos);
        QSignalSpy released(&spin, &CNotifySpinButton::released);
        if (c.key)
            SendKey(&spin, QEvent::KeyPress, Qt::Key_Up);
        else
            SendMouse(&spin, QEvent::MouseButtonPress, QPoint(6, 3));
        ASSERT_EQ(steps.count(), 1);
        c.interrupt(spin, *repeat);
        EXPECT_EQ(released.count(), 1);
        EXPECT_EQ(spin.PressedArrow(), 0);
        EXPECT_FALSE(repeat->isActive());
        EXPECT_EQ(steps.count(), 1) << "no step after the press ended";
        SendMouse(&spin, QEvent::MouseButtonRelease, QPoint(6, 3));
        SendKey(&spin, QEvent::KeyRelease, Qt::Key_Up);
        EXPECT_EQ(released.count(), 1) << "released once";
    }
}

// A window that the owner opens in answer to a step (the link's error or standby window) ends
// the press, and the release comes once the answer is done, after the step it answered.
TYPED_TEST(SpinTest, APressThatEndsWhileTheOwnerAnswersIsReleasedAfterTheAnswer)
{
    QObject::connect(&this->spin, &CNotifySpinButton::deltaPos, [this] {
        this->order.push_back(QStringLiteral("asked"));
        this->spin.setEnabled(false); // the main window disabled under the link's standby window
        this->order.push_back(QStringLiteral("answered"));
    });
    QObject::connect(&this->spin, &CNotifySpinButton::released, [this] { this->order.push_back(QStringLiteral("released")); });
    SendMouse(&this->spin, QEvent::MouseButtonPress, QPoint(6, 3));
    EXPECT_EQ(this->order, (std::vector<QString>{"asked", "answered", "released"}));
    EXPECT_EQ(this->spin.PressedArrow(), 0);
}

// Held, an arrow steps only while the pointer is on it: off it the arrow stands up again and
// the steps wait; back on it they go on. Letting go anywhere ends the press.
TEST(NotifySpin, AHeldArrowWaitsWhileThePointerIsOffIt)
{
    CNotifySpinButton spin;
    spin.resize(12, 18);
    QSignalSpy released(&spin, &CNotifySpinButton::released);
    auto* repeat = spin.findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    const QImage raised = spin.grab().toImage();
    SendMouse(&spin, QEvent::MouseButtonPress, QPoint(6, 3));
    const QImage pressed = spin.grab().toImage();
    ASSERT_NE(pressed, raised);
    ASSERT_TRUE(repeat->isActive());
    for (const QPoint away : {QPoint(30, 3), QPoint(6, 15)}) { // beside it, on the other arrow
        SendMouse(&spin, QEvent::MouseMove, away, Qt::LeftButton);
        EXPECT_FALSE(repeat->isActive());
        EXPECT_EQ(spin.grab().toImage(), raised);
    }
    SendMouse(&spin, QEvent::MouseMove, QPoint(6, 4), Qt::LeftButton);
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(spin.grab().toImage(), pressed);
    SendMouse(&spin, QEvent::MouseMove, QPoint(30, 3), Qt::LeftButton);
    SendMouse(&spin, QEvent::MouseButtonRelease, QPoint(30, 3));
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(spin.PressedArrow(), 0);
}

// An arrow held with the mouse steps further the longer it is held: one at a time for two
// seconds, five at a time until five seconds, then twenty. A key held steps one at a time,
// and so does the delay editors' drag spin, whose long ways are dragged.
TEST(NotifySpin, AHeldArrowStepsFurtherTheLongerItIsHeld)
{
    const auto held = [](CNotifySpinButton& spin, bool byKey, QPoint arrow) {
        FakeClock clock(7000);
        spin.resize(12, 18);
        QSignalSpy steps(&spin, &CNotifySpinButton::deltaPos);
        auto* repeat = spin.findChild<QTimer*>();
        if (byKey)
            SendKey(&spin, QEvent::KeyPress, Qt::Key_Down);
        else
            SendMouse(&spin, QEvent::MouseButtonPress, arrow);
        for (const DWORD at : {1999u, 2000u, 4999u, 5000u, 60000u}) {
            clock.Set(7000 + at);
            if (byKey) {
                SendKey(&spin, QEvent::KeyPress, Qt::Key_Down, true);
            } else {
                QTimerEvent fire(repeat->timerId());
                QApplication::sendEvent(repeat, &fire);
            }
        }
        if (byKey)
            SendKey(&spin, QEvent::KeyRelease, Qt::Key_Down);
        else
            SendMouse(&spin, QEvent::MouseButtonRelease, arrow);
        std::vector<int> deltas;
        for (const QList<QVariant>& step : steps)
            deltas.push_back(step.at(0).toInt());
        return deltas;
    };
    CNotifySpinButton down;
    EXPECT_EQ(held(down, false, QPoint(6, 15)), (std::vector<int>{-1, -1, -5, -5, -20, -20}));
    CNotifySpinButton up;
    EXPECT_EQ(held(up, false, QPoint(6, 3)), (std::vector<int>{1, 1, 5, 5, 20, 20}));
    CNotifySpinButton keyed;
    EXPECT_EQ(held(keyed, true, QPoint()), (std::vector<int>(6, -1)));
    CNotifyDragSpin drag;
    EXPECT_EQ(held(drag, false, QPoint(6, 15)), (std::vector<int>(6, -1)));
}

TEST(DragSpin, DraggingStepsByTravel)
{
    CNotifyDragSpin spin;
    spin.resize(12, 18);
    QSignalSpy steps(&spin, &CNotifySpinButton::deltaPos);
    QSignalSpy released(&spin, &CNotifySpinButton::released);
    SendMouse(&spin, QEvent::MouseButtonPress, QPoint(6, 15));
    SendMouse(&spin, QEvent::MouseMove, QPoint(6, 15 - 3 * CNotifyDragSpin::kPixelsPerStep), Qt::LeftButton);
    SendMouse(&spin, QEvent::MouseMove, QPoint(6, 15 - 2 * CNotifyDragSpin::kPixelsPerStep), Qt::LeftButton);
    EXPECT_TRUE(spin.IsDragging());
    SendMouse(&spin, QEvent::MouseButtonRelease, QPoint(6, 0));
    ASSERT_EQ(steps.count(), 3);
    EXPECT_EQ(steps.at(0).at(0).toInt(), -1) << "the press on the down arrow";
    EXPECT_EQ(steps.at(1).at(0).toInt(), 3) << "three steps up";
    EXPECT_EQ(steps.at(2).at(0).toInt(), -1);
    EXPECT_EQ(released.count(), 1);
}

TEST(ImageButton, ChecksFlipThePicture)
{
    CImageButton button;
    button.resize(100, 60);
    button.setCheckable(true);
    QImage plain(20, 10, QImage::Format_RGB32), crossed(20, 10, QImage::Format_RGB32);
    plain.fill(QColor(192, 192, 192));
    plain.setPixelColor(5, 5, Qt::blue);
    crossed.fill(Qt::red);
    EXPECT_FALSE(button.AddImage(QImage(), Qt::white));
    ASSERT_TRUE(button.AddImage(plain, QColor(192, 192, 192)));
    ASSERT_TRUE(button.AddImage(crossed, QColor(192, 192, 192)));
    EXPECT_EQ(qAlpha(button.CurrentImage().pixel(0, 0)), 0) << "the mask colour is transparent";
    EXPECT_EQ(button.CurrentImage().pixelColor(5, 5), QColor(Qt::blue));
    QSignalSpy toggled(&button, &QAbstractButton::toggled);
    button.click();
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.CurrentImage().pixelColor(0, 0), QColor(Qt::red));
    button.click();
    EXPECT_EQ(toggled.count(), 2);
    EXPECT_EQ(button.CurrentImage().pixelColor(5, 5), QColor(Qt::blue));
}

TEST(ColoredButton, FillsItsFaceOnlyWithAColour)
{
    CColoredButton button(QStringLiteral("A"));
    button.resize(60, 24);
    auto centreOf = [&button] {
        QImage picture(button.size(), QImage::Format_ARGB32);
        button.render(&picture);
        return picture.pixelColor(8, 12);
    };
    const QColor plain = centreOf();
    button.SetColors(QColor(255, 0, 0), QColor(Qt::white));
    EXPECT_EQ(centreOf(), QColor(255, 0, 0));
    button.SetColors(QColor(), QColor());
    EXPECT_EQ(centreOf(), plain);
    button.SetColors(QColor(0, 0, 0), QColor(Qt::white));
    EXPECT_EQ(centreOf(), plain) << "black is no face colour";
}

TEST(ColorSwatchButton, SwatchIsTenPixelsSmallerAndTakesTheLastColour)
{
    CColorSwatchButton button;
    button.resize(60, 24);
    button.SetColor(Qt::green);
    button.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(button.Swatch().size(), QSize(50, 14));
    const QImage swatch = button.Swatch().toImage();
    for (const QPoint at : {QPoint(25, 7), QPoint(0, 0), QPoint(49, 13)})
        EXPECT_EQ(swatch.pixelColor(at), QColor(10, 20, 30)) << "the colour alone, edge to edge";
    EXPECT_EQ(button.GetColor(), QColor(10, 20, 30));
    button.setEnabled(false);
    EXPECT_EQ(button.icon().pixmap(button.iconSize(), QIcon::Disabled).toImage().pixelColor(25, 7), QColor(10, 20, 30))
        << "a disabled button still shows its colour";
}

// The swatch is drawn to the button's size; the size the button asks of its layout does not
// follow the swatch, or each pass of the layout would move the button and those beside it.
TEST(ColorSwatchButton, AsksForTheSameSizeWhateverSizeItHas)
{
    CColorSwatchButton button;
    button.SetColor(Qt::green);
    button.resize(40, 20);
    button.show();
    const QSize asked = button.sizeHint();
    const QSize least = button.minimumSizeHint();
    for (const QSize size : {QSize(120, 40), QSize(12, 12)}) {
        button.resize(size);
        EXPECT_EQ(button.sizeHint(), asked) << size.width() << "x" << size.height();
        EXPECT_EQ(button.minimumSizeHint(), least) << size.width() << "x" << size.height();
    }
}

} // namespace
