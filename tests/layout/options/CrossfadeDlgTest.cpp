#include "CCrossfadeDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CrossfadeDlg, TextsBecomeHalfSecondSteps)
{
    const std::pair<const char*, int> cases[] = {{"2.3", 20}, {"2.5", 25}, {"2.7", 25}, {"12", 100}, {"-1", 0},
                                                 {"abc", 0},  {"3.7x", 35}, {"", 0},    {"10", 100}, {"0.5", 5}};
    for (const auto& [text, tenths] : cases)
        EXPECT_EQ(CCrossfadeDlg::ParseTenths(QString::fromLatin1(text)), tenths) << text;
    EXPECT_EQ(CCrossfadeDlg::FormatTenths(-1), QStringLiteral("----"));
    EXPECT_EQ(CCrossfadeDlg::FormatTenths(27), QStringLiteral("2.5"));
    EXPECT_EQ(CCrossfadeDlg::FormatTenths(100), QStringLiteral("10.0"));
}

TEST(CrossfadeDlg, CommonFieldShowsTheSharedTimeOrDashes)
{
    CCrossfadeDlg equal;
    equal.times.fill(25);
    equal.show();
    EXPECT_EQ(equal.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("2.5"));

    CCrossfadeDlg mixed;
    mixed.times.fill(25);
    mixed.times[7] = 30;
    mixed.show();
    EXPECT_EQ(mixed.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("----"));
    EXPECT_EQ(mixed.Edit(7)->text(), QStringLiteral("3.0"));
    // Making memory 8 equal to the others shows the common time again.
    mixed.Edit(7)->setText(QStringLiteral("2.5"));
    EXPECT_EQ(mixed.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("2.5"));
}

TEST(CrossfadeDlg, TypingInTheAllMemoriesFieldKeepsItsTextAndSetsAllSixteen)
{
    CCrossfadeDlg dialog;
    dialog.times.fill(10);
    dialog.show();
    QLineEdit* all = dialog.Edit(CCrossfadeDlg::kAllField);
    all->setFocus();
    all->selectAll();
    QTest::keyClicks(all, QStringLiteral("3.7"));
    EXPECT_EQ(all->text(), QStringLiteral("3.7")); // not rewritten under the cursor
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(dialog.Edit(m)->text(), QStringLiteral("3.5")) << m;
    // Leaving the field leaves its text as typed.
    dialog.Edit(0)->setFocus();
    emit all->editingFinished();
    EXPECT_EQ(all->text(), QStringLiteral("3.7"));
    dialog.accept();
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(dialog.times[static_cast<std::size_t>(m)], 35);
}

// The all-memories arrows move its time as they find it: from "----" (-1) half a second up
// is still 0.0, and all sixteen follow.
TEST(CrossfadeDlg, AllMemoriesArrowsFromMixedTimes)
{
    CCrossfadeDlg dialog;
    dialog.times.fill(20);
    dialog.times[3] = 40;
    dialog.show();
    ASSERT_EQ(dialog.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("----"));
    dialog.Spin(CCrossfadeDlg::kAllField, 1);
    EXPECT_EQ(dialog.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("0.0"));
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(dialog.Edit(m)->text(), QStringLiteral("0.0")) << m;
    dialog.Spin(CCrossfadeDlg::kAllField, 1);
    EXPECT_EQ(dialog.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("0.5"));
    EXPECT_EQ(dialog.Edit(15)->text(), QStringLiteral("0.5"));
}

// The arrows beside a field are a spin: the time moves when an arrow is pressed and again and
// again while it is held, not when it is let go.
TEST(CrossfadeDlg, AnArrowStepsOnThePressAndRepeatsWhileHeld)
{
    CCrossfadeDlg dialog;
    dialog.times.fill(10);
    dialog.show();
    QLineEdit* edit = dialog.Edit(4);
    // The up arrow: just right of the field, in its upper half.
    const QPoint up = edit->mapTo(&dialog, QPoint(edit->width() + 6, edit->height() / 4));
    QWidget* arrow = dialog.childAt(up);
    ASSERT_NE(arrow, nullptr);
    const QPoint at = arrow->mapFrom(&dialog, up);
    QMouseEvent press(QEvent::MouseButtonPress, at, arrow->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &press);
    EXPECT_EQ(edit->text(), QStringLiteral("1.5")) << "on the press";
    // The arrow's repeat, as its timer would fire while the button is held.
    const QList<QTimer*> timers = arrow->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    ASSERT_TRUE(timers.front()->isActive());
    for (int tick = 0; tick < 2; ++tick) {
        QTimerEvent fire(timers.front()->timerId());
        QApplication::sendEvent(timers.front(), &fire);
    }
    EXPECT_EQ(edit->text(), QStringLiteral("2.5")) << "twice more while held";
    QMouseEvent release(QEvent::MouseButtonRelease, at, arrow->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &release);
    EXPECT_EQ(edit->text(), QStringLiteral("2.5")) << "letting go adds nothing";
    EXPECT_FALSE(timers.front()->isActive());
}

TEST(CrossfadeDlg, ClosingWhileAFieldHasTheFocusIsSafe)
{
    auto* dialog = new CCrossfadeDlg;
    dialog->times.fill(10);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    dialog->Edit(3)->setFocus();
    QTest::keyClicks(dialog->Edit(3), QStringLiteral("2"));
    delete dialog; // the focused field finishes its editing on the way out
}

TEST(CrossfadeDlg, OkReadsEveryMemoryFieldAndSpinsStayInRange)
{
    CCrossfadeDlg dialog;
    dialog.times.fill(0);
    dialog.times[2] = 100;
    dialog.show();
    dialog.Spin(2, 1);
    EXPECT_EQ(dialog.Edit(2)->text(), QStringLiteral("10.0"));
    dialog.Spin(1, 1);
    EXPECT_EQ(dialog.Edit(1)->text(), QStringLiteral("0.5"));
    dialog.Spin(0, -1);
    EXPECT_EQ(dialog.Edit(0)->text(), QStringLiteral("0.0"));
    // Typed texts stay as typed until OK reads them.
    QApplication::setActiveWindow(&dialog);
    dialog.Edit(5)->setFocus();
    dialog.Edit(5)->selectAll();
    QTest::keyClicks(dialog.Edit(5), QStringLiteral("12"));
    dialog.Edit(6)->setFocus();
    EXPECT_EQ(dialog.Edit(5)->text(), QStringLiteral("12"));
    dialog.Edit(6)->setText(QStringLiteral("abc"));
    dialog.accept();
    EXPECT_EQ(dialog.times[1], 5);
    EXPECT_EQ(dialog.times[2], 100);
    EXPECT_EQ(dialog.times[5], 100);
    EXPECT_EQ(dialog.times[6], 0);
}

} // namespace
