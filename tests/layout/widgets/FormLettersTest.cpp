// The underlined letters given to their form: Alt and a letter press the form's control while the
// keyboard is in that form, before the window's shortcut of the same letter (the menu bar's);
// elsewhere, or where the control cannot be pressed, the window's shortcut has it.
#include "CFormLetters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a window with two forms side by side and a line edit outside both. The scale button and
// table check box belong to the first form and otherScale to the second. Both buttons use S, which
// is also the letter of the window-wide shortcut, so each case shows which of them receives Alt+S.
class FormLettersTest : public ::testing::Test
{
protected:
    FormLettersTest()
    {
        auto* row = new QHBoxLayout(&window);
        for (QWidget* form : {&first, &second}) {
            new QHBoxLayout(form);
            row->addWidget(form);
        }
        row->addWidget(outside);
        // The second item starts with S, so if the combo box saw the key its current item would
        // change; the tests check that it stays at 0.
        choice->addItems({QStringLiteral("Alpha"), QStringLiteral("Scale")});
        for (QWidget* control : std::initializer_list<QWidget*>{choice, scale, table})
            first.layout()->addWidget(control);
        second.layout()->addWidget(otherScale);
        for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{scale, table})
            CFormLetters::Give(button, &first);
        CFormLetters::Give(otherScale, &second);
        window.show();
        // Makes the window active so that focus and shortcuts are delivered to it.
        QApplication::setActiveWindow(&window);
    }

    // Alt and the key, typed where the keyboard is.
    static void TypeLetter(Qt::Key key)
    {
        // The key goes to the widget with focus, the same path a typed key takes.
        QWidget* focus = QApplication::focusWidget();
        // On failure the ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::AltModifier);
    }

    QWidget window;
    QWidget first{&window};
    QWidget second{&window};
    QLineEdit* outside = new QLineEdit(&window);
    QComboBox* choice = new QComboBox(&first);
    QPushButton* scale = new QPushButton(QStringLiteral("&Scale..."), &first);
    QCheckBox* table = new QCheckBox(QStringLiteral("&Table"), &first);
    QPushButton* otherScale = new QPushButton(QStringLiteral("&Scale..."), &second);
    // The menu bar's letter S.
    QShortcut* menuLetter = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), &window);
};

TEST_F(FormLettersTest, ALetterPressesItsControlOnlyWhileTheKeyboardIsInItsForm)
{
    struct Case
    {
        const char* what;
        QWidget* keyboard;
        std::function<void()> before;
        QAbstractButton* pressed; // nullptr: the window's shortcut has the letter
    };
    const Case cases[] = {
        {"in the first form", choice, {}, scale},
        {"in the second form", otherScale, {}, otherScale},
        {"outside both", outside, {}, nullptr},
        {"in the form, its control disabled", choice, [this] { scale->setEnabled(false); }, nullptr},
        {"in the form, its control hidden", choice, [this] { scale->hide(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the scale button before each case, since earlier cases disable or hide it.
        scale->setEnabled(true);
        scale->show();
        if (c.before)
            c.before();
        // The spies are created after the case's setup, so every count starts at zero for this
        // case.
        QSignalSpy menu(menuLetter, &QShortcut::activated);
        QSignalSpy menuAmbiguous(menuLetter, &QShortcut::activatedAmbiguously);
        QSignalSpy firstClicks(scale, &QAbstractButton::clicked);
        QSignalSpy secondClicks(otherScale, &QAbstractButton::clicked);
        choice->setCurrentIndex(0);
        c.keyboard->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.keyboard);
        TypeLetter(Qt::Key_S);
        EXPECT_EQ(firstClicks.count(), c.pressed == scale ? 1 : 0);
        EXPECT_EQ(secondClicks.count(), c.pressed == otherScale ? 1 : 0);
        EXPECT_EQ(menu.count(), c.pressed ? 0 : 1) << "the window's shortcut";
        // The letter must never reach two shortcuts at once.
        EXPECT_EQ(menuAmbiguous.count(), 0);
        EXPECT_EQ(choice->currentIndex(), 0) << "the key is not seen by the control with the keyboard";
    }
}

TEST_F(FormLettersTest, ANewTextMovesTheLetter)
{
    table->setFocus();
    // The old letter T should no longer toggle the box, while the new letter O should check it.
    // The button's own shortcut stays empty, because the letter belongs to the form rather than to
    // the whole window.
    CFormLetters::SetText(table, QStringLiteral("&Options"));
    EXPECT_TRUE(table->shortcut().isEmpty()) << "no letter for the whole window";
    TypeLetter(Qt::Key_T);
    EXPECT_FALSE(table->isChecked());
    TypeLetter(Qt::Key_O);
    EXPECT_TRUE(table->isChecked());
}

} // namespace
