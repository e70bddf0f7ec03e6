// The program's message boxes stand in the middle of the window they are about: over the main
// window, brought back first when it is minimised, and in the middle of the screen while the
// main window has not shown yet, never at the corner where an unshown window's geometry lies.
#include "RunningAppFixture.h"
#include "security/ModalDriver.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// A box's centre as far from the centre of area as Qt's own placement over a window leaves it
// (it allows for a title bar the offscreen platform does not draw).
void ExpectCentredOver(const QRect& box, const QRect& area)
{
    const QPoint off = box.center() - area.center();
    EXPECT_LE(std::abs(off.x()), 16) << "box " << box.x() << "," << box.y() << " over " << area.x() << "," << area.y();
    EXPECT_LE(std::abs(off.y()), 48) << "box " << box.x() << "," << box.y() << " over " << area.x() << "," << area.y();
}

using MessageBoxPlacement = CleanProfileTest;

TEST_F(MessageBoxPlacement, ABoxBeforeTheMainWindowShowsStandsInTheMiddleOfTheScreen)
{
    const QString missing = TempPath(QStringLiteral("missing.q5t"));
    QRect box;
    QString text;
    WhenModal<QMessageBox>([&](QMessageBox* shown) {
        box = shown->geometry();
        text = shown->text();
        shown->button(QMessageBox::Ok)->click();
    });
    {
        CMiraApp app;
        app.SetSplashEnabled(false);
        EXPECT_FALSE(app.InitInstance({missing})) << "a document that cannot be opened ends the start";
        EXPECT_FALSE(app.MainFrame() && app.MainFrame()->isVisible());
    }
    EXPECT_EQ(text, QStringLiteral("Cannot open the file %1.").arg(missing));
    ExpectCentredOver(box, QGuiApplication::primaryScreen()->availableGeometry());
}

class MessageBoxOverTheMainWindow : public RunningAppTest
{
};

TEST_F(MessageBoxOverTheMainWindow, TheSaveQuestionBringsAMinimisedMainWindowBackAndStandsOverIt)
{
    // A window off the middle of the screen, so that a box centred on the screen is not over it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ShowAtSize(screen.size() * 0.6);
    m_frame->move(screen.topLeft() + QPoint(20, 20));
    m_doc->CreateUnit(1, TRUE);
    m_doc->SetModifiedFlag(TRUE);
    m_frame->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(m_frame->isMinimized());
    QRect box;
    QWidget* over = nullptr;
    bool minimised = true;
    WhenModal<QMessageBox>([&](QMessageBox* shown) {
        box = shown->geometry();
        over = shown->parentWidget() ? shown->parentWidget()->window() : nullptr;
        minimised = m_frame->isMinimized();
        shown->button(QMessageBox::Cancel)->click();
    });
    // The desktop session ends while the program lies minimised.
    EXPECT_FALSE(m_frame->OnQueryEndSession(true));
    EXPECT_EQ(over, m_frame);
    EXPECT_FALSE(minimised) << "the question is asked over a window the user sees";
    ExpectCentredOver(box, m_frame->geometry());
}

} // namespace
