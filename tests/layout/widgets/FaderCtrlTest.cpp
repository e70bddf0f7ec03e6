#include "CFaderCtrl.h"
#include "CGradientPainter.h"
#include "WidgetEvents.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The level fader of the editors: 44 x 126 pixels, -70.0 .. +10.0 dB in 0.1 dB, so the knob's
// centre travels from y 16 (+10.0) to y 112 (-70.0) over 96 pixels.
class FaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fader.resize(44, 126);
        fader.SetRange(-700, 100, 60);
        fader.SetPos(0, FALSE);
    }

    CFaderCtrl fader;
    QSignalSpy changing{&fader, &CFaderCtrl::positionChanging};
    QSignalSpy released{&fader, &CFaderCtrl::released};
};

TEST_F(FaderTest, PositionsMapToHeightsAndBack)
{
    EXPECT_EQ(fader.GetTravelTop(), 16);
    EXPECT_EQ(fader.GetTravelBottom(), 112);
    struct Case { int value; int y; };
    for (const Case c : {Case{100, 16}, Case{-700, 112}, Case{-300, 64}, Case{0, 28}, Case{-600, 100}}) {
        EXPECT_EQ(fader.ValueToY(c.value), c.y) << c.value;
        EXPECT_EQ(fader.YToValue(c.y), c.value) << c.y;
        EXPECT_EQ(fader.GetKnobRect(c.value).center() + QPoint(1, 1), QPoint(22, c.y)) << c.value;
    }
    // Above the travel asks for more than the scale holds; the limits clamp it.
    EXPECT_GT(fader.YToValue(0), 100);
    EXPECT_LT(fader.YToValue(126), -700);
}

TEST_F(FaderTest, SetPosClampsAndOnlyAsksWhenNotifying)
{
    EXPECT_FALSE(fader.SetPos(0, FALSE)) << "unchanged";
    EXPECT_FALSE(fader.SetPos(0, TRUE));
    EXPECT_EQ(changing.count(), 0);

    EXPECT_TRUE(fader.SetPos(200, TRUE));
    ASSERT_EQ(changing.count(), 1);
    EXPECT_EQ(changing.at(0).at(0).toInt(), 100);
    EXPECT_EQ(fader.GetPos(), 0) << "the owner moves the fader, not the fader itself";

    EXPECT_TRUE(fader.SetPos(-900, FALSE));
    EXPECT_EQ(fader.GetPos(), -700);

    fader.SetLimits(-200, 50);
    EXPECT_EQ(fader.GetPos(), -200) << "new limits pull the position in";
    EXPECT_EQ(fader.GetScaleMin(), -700) << "the scale keeps its range";
    fader.SetPos(100, TRUE);
    EXPECT_EQ(changing.last().at(0).toInt(), 50);
}

TEST_F(FaderTest, OneDragAsksForEachMoveAndEndsOnce)
{
    const QPoint knob = fader.GetKnobRect(0).center() + QPoint(1, 1);
    SendMouse(&fader, QEvent::MouseButtonPress, QPoint(22, 100)); // off the knob: it does not jump
    EXPECT_TRUE(fader.IsDragging());
    EXPECT_EQ(changing.count(), 0);
    SendMouse(&fader, QEvent::MouseMove, QPoint(22, 64), Qt::LeftButton);
    SendMouse(&fader, QEvent::MouseMove, knob, Qt::LeftButton); // back at the start point: nothing
    SendMouse(&fader, QEvent::MouseMove, QPoint(22, -40), Qt::LeftButton);
    ASSERT_EQ(changing.count(), 2);
    EXPECT_EQ(changing.at(0).at(0).toInt(), -300);
    EXPECT_EQ(changing.at(1).at(0).toInt(), 100) << "above the travel: the upper limit";
    EXPECT_EQ(released.count(), 0);
    SendMouse(&fader, QEvent::MouseButtonRelease, QPoint(300, 300));
    EXPECT_EQ(released.count(), 1);
    SendMouse(&fader, QEvent::MouseMove, QPoint(22, 30));
    EXPECT_EQ(changing.count(), 2) << "no drag, no request";
}

TEST_F(FaderTest, ADragCutShortEndsOnceOnly)
{
    SendMouse(&fader, QEvent::MouseButtonPress, QPoint(22, 28));
    fader.CancelDrag(); // the capture went elsewhere
    EXPECT_EQ(released.count(), 1);
    SendMouse(&fader, QEvent::MouseButtonRelease, QPoint(22, 28));
    EXPECT_EQ(released.count(), 1);
}

// What ends a drag or a key press besides letting go: each ends it once, with released(), and
// after it the fader asks for nothing more; the keyboard going elsewhere leaves a drag alone
// (the mouse is still the fader's), a menu opening takes the mouse too.
TEST_F(FaderTest, WhatTakesTheMouseOrTheKeyboardEndsTheGesture)
{
    const auto focusOut = [](Qt::FocusReason reason) {
        return [reason](CFaderCtrl& f) {
            QFocusEvent out(QEvent::FocusOut, reason);
            QApplication::sendEvent(&f, &out);
        };
    };
    struct Case
    {
        const char* what;
        bool key; // a key press rather than a drag
        std::function<void(CFaderCtrl&)> interrupt;
        bool ends;
    };
    const Case cases[] = {
        {"a move without the button", false, [](CFaderCtrl& f) { SendMouse(&f, QEvent::MouseMove, QPoint(22, 60)); }, true},
        {"a modal window", false, [](CFaderCtrl& f) { QEvent e(QEvent::WindowBlocked); QApplication::sendEvent(&f, &e); }, true},
        {"a modal window", true, [](CFaderCtrl& f) { QEvent e(QEvent::WindowBlocked); QApplication::sendEvent(&f, &e); }, true},
        {"disabled", false, [](CFaderCtrl& f) { f.setEnabled(false); }, true},
        {"disabled", true, [](CFaderCtrl& f) { f.setEnabled(false); }, true},
        {"hidden", false, [](CFaderCtrl& f) { f.hide(); }, true},
        {"a menu opening", false, focusOut(Qt::PopupFocusReason), true},
        {"the keyboard elsewhere", true, focusOut(Qt::TabFocusReason), true},
        {"the keyboard elsewhere", false, focusOut(Qt::TabFocusReason), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key ? "key, " : "drag, ") + c.what);
        CFaderCtrl f;
        f.resize(44, 126);
        f.SetRange(-700, 100, 60);
        f.show();
        QSignalSpy asked(&f, &CFaderCtrl::positionChanging);
        QSignalSpy let(&f, &CFaderCtrl::released);
        if (c.key) {
            SendKey(&f, QEvent::KeyPress, Qt::Key_Up);
        } else {
            SendMouse(&f, QEvent::MouseButtonPress, QPoint(22, 40));
            SendMouse(&f, QEvent::MouseMove, QPoint(22, 50), Qt::LeftButton);
        }
        ASSERT_EQ(asked.count(), 1);
        c.interrupt(f);
        EXPECT_EQ(let.count(), c.ends ? 1 : 0);
        EXPECT_EQ(f.IsDragging(), !c.key && !c.ends);
        if (c.ends) {
            f.setEnabled(true);
            SendMouse(&f, QEvent::MouseMove, QPoint(22, 90), Qt::LeftButton);
            SendMouse(&f, QEvent::MouseButtonRelease, QPoint(22, 90));
            EXPECT_EQ(asked.count(), 1) << "nothing more is asked";
            EXPECT_EQ(let.count(), 1) << "released once";
        }
    }
}

// A window that the owner opens in answer to a step (the link's error or standby window) ends
// the gesture, and the release comes once the answer is done: the step that the answer closed
// the undo gate for is still the gesture's, and the gate opens after it.
TEST_F(FaderTest, AGestureThatEndsWhileTheOwnerAnswersIsReleasedAfterTheAnswer)
{
    std::vector<QString> order;
    QObject::connect(&fader, &CFaderCtrl::positionChanging, [&] {
        order.push_back(QStringLiteral("asked"));
        fader.setEnabled(false); // the main window disabled under the link's standby window
        order.push_back(QStringLiteral("answered"));
    });
    QObject::connect(&fader, &CFaderCtrl::released, [&] { order.push_back(QStringLiteral("released")); });
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "drag");
        order.clear();
        fader.setEnabled(true);
        if (key) {
            SendKey(&fader, QEvent::KeyPress, Qt::Key_Up);
        } else {
            SendMouse(&fader, QEvent::MouseButtonPress, QPoint(22, 28));
            SendMouse(&fader, QEvent::MouseMove, QPoint(22, 64), Qt::LeftButton);
        }
        EXPECT_EQ(order, (std::vector<QString>{"asked", "answered", "released"}));
        EXPECT_FALSE(fader.IsDragging());
    }
}

TEST_F(FaderTest, KeysStepByOne)
{
    SendKey(&fader, QEvent::KeyPress, Qt::Key_Up);
    SendKey(&fader, QEvent::KeyRelease, Qt::Key_Up, true); // a held key repeating
    SendKey(&fader, QEvent::KeyPress, Qt::Key_Down);
    SendKey(&fader, QEvent::KeyRelease, Qt::Key_Down);
    SendKey(&fader, QEvent::KeyRelease, Qt::Key_A); // any key going up ends a step
    ASSERT_EQ(changing.count(), 2);
    EXPECT_EQ(changing.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changing.at(1).at(0).toInt(), -1);
    EXPECT_EQ(released.count(), 2);
}

TEST_F(FaderTest, TheWheelIsLeftToThePageAndMovesNothing)
{
    QWheelEvent wheel(QPointF(22, 60), QPointF(fader.mapToGlobal(QPoint(22, 60))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&fader, &wheel);
    EXPECT_FALSE(wheel.isAccepted()) << "a wheel turned over a fader goes on to the page that holds it";
    EXPECT_EQ(changing.count(), 0);
    EXPECT_EQ(released.count(), 0);
}

TEST(Fader, ThePointerMovingOverAFaderGivesItTheKeyboard)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(0, 0, 80, 20);
    auto* fader = new CFaderCtrl(&window);
    fader->setGeometry(0, 30, 44, 126);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    SendMouse(fader, QEvent::MouseMove, QPoint(22, 60));
    EXPECT_TRUE(fader->hasFocus());
    edit->setFocus(); // the keyboard taken elsewhere while the pointer stays
    SendMouse(fader, QEvent::MouseMove, QPoint(23, 60));
    EXPECT_TRUE(fader->hasFocus()) << "every move over the fader takes the keyboard back";
}

TEST(Fader, EmptyRangeAndShortTravelDoNotDivideByZero)
{
    CFaderCtrl fader;
    fader.resize(44, 126);
    fader.SetRange(5, 5, 60);
    EXPECT_EQ(fader.GetPos(), 5);
    EXPECT_EQ(fader.YToValue(40), 5);
    fader.GetKnobRect(5);

    fader.SetRange(-700, 100, 0); // no tick step: only the ends get ticks
    fader.resize(44, 30);         // the travel is 0 pixels
    EXPECT_EQ(fader.GetTravelTop(), fader.GetTravelBottom());
    QSignalSpy changing(&fader, &CFaderCtrl::positionChanging);
    SendMouse(&fader, QEvent::MouseButtonPress, QPoint(22, 15));
    SendMouse(&fader, QEvent::MouseMove, QPoint(22, 2), Qt::LeftButton);
    SendMouse(&fader, QEvent::MouseButtonRelease, QPoint(22, 2));
    EXPECT_EQ(changing.count(), 0);
    fader.resize(44, 10); // shorter than the margins
    QImage picture(fader.size(), QImage::Format_ARGB32);
    fader.render(&picture);
}

TEST(Fader, KnobIsDrawnAtItsPosition)
{
    CFaderCtrl fader;
    fader.resize(44, 126);
    fader.SetRange(-700, 100, 60);
    auto knobRow = [&fader](int pos) {
        fader.SetPos(pos, FALSE);
        QImage picture(fader.size(), QImage::Format_ARGB32);
        fader.render(&picture);
        // The knob's index line is the only black run across the middle columns.
        for (int y = 1; y < picture.height() - 1; ++y) // inside the frame
            if (picture.pixelColor(16, y) == Qt::black && picture.pixelColor(26, y) == Qt::black)
                return y;
        return -1;
    };
    EXPECT_NEAR(knobRow(100), 16, 2);
    EXPECT_NEAR(knobRow(-700), 112, 2);
}

// Scale lines are drawn from their first point up to their last, which is left out: a tick's
// grey line ends one pixel short of w (the scale's width), so the white line above it reaches
// further, and the groove, drawn upwards from below the scale's minimum, stops short of the
// top tick, which keeps its grey across the groove.
TEST(Fader, ScaleLinesLeaveOutTheirLastPoint)
{
    CFaderCtrl fader;
    fader.resize(44, 126);
    fader.SetRange(-700, 100, 60);
    fader.SetPos(-700, FALSE); // the knob out of the way, at the bottom
    QImage picture(fader.size(), QImage::Format_RGB32);
    fader.render(&picture);
    const QColor grey(0x80, 0x80, 0x80);
    const int w = 44 - 4;
    const int zero = fader.ValueToY(0);
    EXPECT_EQ(picture.pixelColor(w - 1, zero), grey);
    EXPECT_NE(picture.pixelColor(w, zero), grey) << "the tick's grey line ends before w";
    EXPECT_EQ(picture.pixelColor(w, zero - 1), QColor(Qt::white)) << "the white line goes on";
    const int top = fader.ValueToY(100);
    ASSERT_EQ(fader.ValueToY(101), top) << "the groove would end on the top tick";
    for (int x = w / 2 - 1; x <= w / 2 + 2; ++x)
        EXPECT_EQ(picture.pixelColor(x, top), grey) << "x " << x;
    EXPECT_EQ(picture.pixelColor(w / 2, top + 1), QColor(Qt::black)) << "the groove below it";
}

TEST(GradientPainter, DiagonalRunsFromColourAToColourB)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    CGradientPainter gradient;
    gradient.m_colourA = QColor(0x50, 0x80, 0xE0);
    gradient.m_colourB = QColor(0xCC, 0xCC, 0xFF);
    gradient.m_rect = picture.rect();
    gradient.Paint(&painter);
    painter.end();
    const QColor corner = picture.pixelColor(0, 0), far = picture.pixelColor(63, 63);
    EXPECT_LT(std::abs(corner.blue() - 0xE0) + std::abs(corner.red() - 0x50), 24);
    EXPECT_LT(std::abs(far.red() - 0xCC) + std::abs(far.green() - 0xCC), 24);
}

// The diagonal bands cover every pixel of their area, whatever its size: nothing of what lay
// there before shows through, and nothing outside it is painted.
TEST(GradientPainter, DiagonalBandsCoverTheWholeArea)
{
    const QColor before(255, 0, 255); // no colour of the gradient
    for (const QSize size : {QSize(44, 126), QSize(30, 300), QSize(24, 32), QSize(64, 64), QSize(1, 1), QSize(3, 200),
                             QSize(200, 3), QSize(17, 431), QSize(97, 55)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        QImage picture(size + QSize(10, 10), QImage::Format_RGB32);
        picture.fill(before);
        QPainter painter(&picture);
        CGradientPainter gradient;
        gradient.m_colourA = QColor(0x50, 0x80, 0xE0);
        gradient.m_colourB = QColor(0xCC, 0xCC, 0xFF);
        gradient.m_rect = QRect(QPoint(5, 5), size);
        gradient.Paint(&painter);
        painter.end();
        int unpainted = 0, outside = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const bool inside = gradient.m_rect.contains(x, y);
                const bool untouched = picture.pixelColor(x, y) == before;
                if (inside && untouched && unpainted++ == 0)
                    first = QPoint(x, y);
                outside += !inside && !untouched ? 1 : 0;
            }
        }
        EXPECT_EQ(unpainted, 0) << "first at " << first.x() - 5 << ", " << first.y() - 5;
        EXPECT_EQ(outside, 0);
    }
}

// On a device of 256 colours or fewer the area gets a plain rectangle in the painter's pen and
// brush instead of the bands: over the area's own pixels, none outside it.
TEST(GradientPainter, FewColoursGiveAPlainRectangleOverTheArea)
{
    QImage picture(20, 20, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(128, 128, 128));
    CGradientPainter gradient;
    gradient.m_rect = QRect(5, 5, 10, 10);
    gradient.Paint(&painter);
    painter.end();
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool painted = picture.pixelColor(x, y) != QColor(Qt::white);
            (gradient.m_rect.contains(x, y) ? inside : outside) += painted ? 1 : 0;
        }
    EXPECT_EQ(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Every fader's top-left corner, inside the frame, is the gradient's corner colour: no pixel
// of the background is left as the fresh picture held it.
TEST(Fader, TheCornerInsideTheFrameIsPainted)
{
    for (const QSize size : {QSize(44, 126), QSize(30, 300), QSize(24, 160)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        CFaderCtrl fader;
        fader.resize(size);
        fader.SetRange(-700, 100, 60);
        const QImage picture = fader.grab().toImage();
        for (const QPoint at : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2), QPoint(3, 1), QPoint(1, 3)}) {
            const QColor colour = picture.pixelColor(at);
            EXPECT_LT(std::abs(colour.red() - 0x50) + std::abs(colour.green() - 0x80) + std::abs(colour.blue() - 0xE0), 24)
                << at.x() << ", " << at.y() << " is " << colour.name().toStdString();
        }
    }
}

TEST(GradientPainter, DepthDerivesTheSecondColour)
{
    CGradientPainter gradient;
    gradient.m_colourA = QColor(100, 100, 100);
    gradient.m_depth = 255;
    EXPECT_EQ(gradient.DerivedColour(), QColor(255, 255, 255));
    gradient.m_depth = 0;
    EXPECT_EQ(gradient.DerivedColour(), QColor(0, 0, 0));
    gradient.m_depth = 300; // clamped to 255
    EXPECT_EQ(gradient.DerivedColour(), QColor(255, 255, 255));
}

} // namespace
