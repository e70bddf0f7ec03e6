/*
 * Tests for the level, delay time and delay distance entry dialogs and for the delay options
 * dialog. The single-value dialogs take their caption and label from the caller only when these
 * are set, and parse the edit on OK. The options dialog shows a distance unit, a temperature scale
 * and a temperature typed with three decimals. When the scale changes, it converts the temperature
 * between Celsius and Fahrenheit. The tests click the real buttons after show(), and some call
 * setActiveWindow so that the offscreen focus changes that decide what gets converted actually
 * take place.
 */
#include "CDelayDistanceDlg.h"
#include "CDelayOptionsDlg.h"
#include "CDelayTimeDlg.h"
#include "CLevelSettingDlg.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Clicks OK as a user would. The button box is looked up unchecked, so the dialog must have one.
void PressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(ValueEntryDialogs, LevelDialogTakesTheCallersTextsOnlyWhenGiven)
{
    EnsureQtApp();
    // With no caption or label set, the dialog falls back to its own texts.
    CLevelSettingDlg plain;
    plain.show();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Level Setting"));
    EXPECT_EQ(plain.GetLabel()->text(), QStringLiteral("Level (dB)"));

    CLevelSettingDlg amplitude;
    amplitude.caption = QStringLiteral("Amplitude Setting");
    amplitude.label = QStringLiteral("Amplitude(dB)");
    // show() writes value into the edit, as the check on the edit's text below confirms.
    amplitude.value = -6.5;
    amplitude.show();
    EXPECT_EQ(amplitude.windowTitle(), QStringLiteral("Amplitude Setting"));
    EXPECT_EQ(amplitude.GetLabel()->text(), QStringLiteral("Amplitude(dB)"));
    EXPECT_EQ(amplitude.GetEdit()->text(), QStringLiteral("-6.5"));
}

TEST(ValueEntryDialogs, DelayDialogsReturnTheirValue)
{
    EnsureQtApp();
    CDelayTimeDlg time;
    EXPECT_EQ(time.windowTitle(), QStringLiteral("Delay"));
    EXPECT_EQ(time.GetLabel()->text(), QStringLiteral("Time (ms)"));
    time.show();
    time.GetEdit()->setText(QStringLiteral("12.25"));
    PressOk(time);
    EXPECT_EQ(time.value, 12.25);

    CDelayDistanceDlg distance;
    distance.show(); // the label is always written, empty or not
    EXPECT_TRUE(distance.GetLabel()->text().isEmpty());
    CDelayDistanceDlg feet;
    // LabelFor maps a distance unit index to its label, and index 2 gives the feet label.
    feet.label = CDelayDistanceDlg::LabelFor(2);
    feet.show();
    EXPECT_EQ(feet.GetLabel()->text(), QStringLiteral("Distance (feet)"));
}

// The label has room for every distance unit's name: the edit stands in one place whichever unit
// the label names, and where it names none.
TEST(ValueEntryDialogs, DistanceEditStandsInOnePlaceWhateverItsLabelNames)
{
    EnsureQtApp();
    int left = -1;
    for (const QString& label : {CDelayDistanceDlg::LabelFor(0), CDelayDistanceDlg::LabelFor(1),
                                 CDelayDistanceDlg::LabelFor(2), QString()}) {
        SCOPED_TRACE(label.toStdString());
        CDelayDistanceDlg dialog;
        dialog.label = label;
        dialog.show();
        // processEvents lets the layout settle, so x() reports the edit's final position and not
        // its position before layout.
        QApplication::processEvents();
        // The first label fixes the reference position, and every later label must match it,
        // including the empty one.
        if (left < 0)
            left = dialog.GetEdit()->x();
        EXPECT_EQ(dialog.GetEdit()->x(), left);
        // The label's content width must hold the text's pixel advance, so no unit name is cut
        // off.
        EXPECT_GE(dialog.GetLabel()->contentsRect().width(), dialog.GetLabel()->fontMetrics().horizontalAdvance(label));
    }
}

TEST(ValueEntryDialogs, DelayOptionsConvertTheTemperatureBetweenScales)
{
    EnsureQtApp();
    CDelayOptionsDlg dialog;
    dialog.distanceUnit = 2;
    dialog.temperatureScale = 0;
    dialog.temperature = 21.0;
    dialog.show();
    // Offscreen, focus checks only work once the dialog is the active window.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("21.000"));
    EXPECT_TRUE(dialog.UnitButton(2)->isChecked());
    // The edit must open without focus. The visited case further down shows that an edit that has
    // had focus converts its rounded text instead of the stored value.
    EXPECT_FALSE(dialog.TemperatureEdit()->hasFocus());
    EXPECT_EQ(dialog.findChild<QAbstractSpinBox*>(), nullptr) << "the temperature is typed, with no spin";
    dialog.ScaleButton(1)->click();
    // 21 C × 9/5 + 32 = 69.8 F, shown with three decimals.
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("69.800"));
    dialog.ScaleButton(1)->click(); // already Fahrenheit: nothing
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("69.800"));
    // Converting back gives 21.000 again, so at this precision the round trip loses nothing.
    dialog.ScaleButton(0)->click();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("21.000"));

    // Typed, then the edit left: the scale button converts what the edit showed.
    dialog.TemperatureEdit()->setFocus();
    dialog.TemperatureEdit()->setText(QStringLiteral("100"));
    // Moving focus to the button first takes the typed 100 out of the edit, as a user's click
    // would. 100 C converts to 212 F.
    dialog.ScaleButton(1)->setFocus();
    dialog.ScaleButton(1)->click();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("212.000"));
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK stores the scale that is now selected together with the converted temperature.
    EXPECT_EQ(dialog.temperatureScale, 1);
    EXPECT_DOUBLE_EQ(dialog.temperature, 212.0);
}

TEST(ValueEntryDialogs, DelayOptionsRefuseOnlyATextThatIsNoNumber)
{
    EnsureQtApp();
    CDelayOptionsDlg dialog;
    dialog.distanceUnit = 0;
    dialog.temperatureScale = 0;
    dialog.temperature = 20.0;
    dialog.show();
    // Unlike "100 C" in the next test, "cold" has no leading number, so OK is refused.
    dialog.TemperatureEdit()->setText(QStringLiteral("cold"));
    PressOk(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    QMessageBox* box = dialog.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Please enter a number."));
    EXPECT_EQ(box->windowTitle().toStdString(), QCoreApplication::applicationName().toStdString()) << "the framework's message";
    box->close();

    // No range: any number is taken as it stands.
    dialog.TemperatureEdit()->setText(QStringLiteral("-600"));
    // Even -600 is accepted as it stands.
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.temperature, -600.0);
}

TEST(ValueEntryDialogs, DelayOptionsConvertWhatTheEditShowedWhenItWasLeft)
{
    EnsureQtApp();
    for (const bool visited : {false, true}) {
        SCOPED_TRACE(visited ? "edit visited" : "edit not visited");
        CDelayOptionsDlg dialog;
        dialog.distanceUnit = 0;
        dialog.temperatureScale = 0;
        dialog.temperature = 21.0004; // shown as 21.000
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("21.000"));
        if (visited) {
            dialog.TemperatureEdit()->setFocus();
            ASSERT_TRUE(dialog.TemperatureEdit()->hasFocus());
        }
        // A real mouse click moves focus to the button, which ends any edit in progress. Not
        // visited: 21.0004 × 1.8 + 32 = 69.80072, which shows as 69.801. Visited: the edit's
        // 21.000 gives exactly 69.800.
        QTest::mouseClick(dialog.ScaleButton(1), Qt::LeftButton);
        // Left, the edit gives its rounded 21.000 (69.800); never entered, the value stays 21.0004.
        EXPECT_EQ(dialog.TemperatureEdit()->text(), visited ? QStringLiteral("69.800") : QStringLiteral("69.801"));
    }

    // A text that is no number becomes what it starts with, and that is converted.
    CDelayOptionsDlg typed;
    typed.distanceUnit = 0;
    typed.temperatureScale = 0;
    typed.temperature = 21.0;
    typed.show();
    QApplication::setActiveWindow(&typed);
    typed.TemperatureEdit()->setFocus();
    typed.TemperatureEdit()->setText(QStringLiteral("100 C"));
    // The leading 100 is taken, and 100 × 1.8 + 32 = 212.
    QTest::mouseClick(typed.ScaleButton(1), Qt::LeftButton);
    EXPECT_EQ(typed.TemperatureEdit()->text(), QStringLiteral("212.000"));
}

} // namespace
