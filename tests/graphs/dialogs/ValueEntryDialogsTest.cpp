#include "CDelayDistanceDlg.h"
#include "CDelayOptionsDlg.h"
#include "CDelayTimeDlg.h"
#include "CLevelSettingDlg.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

void PressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(ValueEntryDialogs, LevelDialogTakesTheCallersTextsOnlyWhenGiven)
{
    EnsureQtApp();
    CLevelSettingDlg plain;
    plain.show();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Level Setting"));
    EXPECT_EQ(plain.GetLabel()->text(), QStringLiteral("Level (dB)"));

    CLevelSettingDlg amplitude;
    amplitude.caption = QStringLiteral("Amplitude Setting");
    amplitude.label = QStringLiteral("Amplitude(dB)");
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
    feet.label = CDelayDistanceDlg::LabelFor(2);
    feet.show();
    EXPECT_EQ(feet.GetLabel()->text(), QStringLiteral("Distance (feet)"));
}

TEST(ValueEntryDialogs, DelayOptionsConvertTheTemperatureBetweenScales)
{
    EnsureQtApp();
    CDelayOptionsDlg dialog;
    dialog.distanceUnit = 2;
    dialog.temperatureScale = 0;
    dialog.temperature = 21.0;
    dialog.show();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("21.000"));
    EXPECT_TRUE(dialog.UnitButton(2)->isChecked());
    dialog.ScaleButton(1)->click();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("69.800"));
    dialog.ScaleButton(1)->click(); // already Fahrenheit: nothing
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("69.800"));
    dialog.ScaleButton(0)->click();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("21.000"));

    // Typed, then the edit left: the scale button converts what the edit showed.
    dialog.TemperatureEdit()->setFocus();
    dialog.TemperatureEdit()->setText(QStringLiteral("100"));
    dialog.ScaleButton(1)->setFocus();
    dialog.ScaleButton(1)->click();
    EXPECT_EQ(dialog.TemperatureEdit()->text(), QStringLiteral("212.000"));
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.temperatureScale, 1);
    EXPECT_DOUBLE_EQ(dialog.temperature, 212.0);
}

TEST(ValueEntryDialogs, DelayOptionsRefuseATemperatureWhereSoundStandsStill)
{
    EnsureQtApp();
    for (const auto& [scale, text] : {std::pair{0, "-543.5"}, std::pair{1, "-950"}, std::pair{0, "cold"}}) {
        SCOPED_TRACE(text);
        CDelayOptionsDlg dialog;
        dialog.distanceUnit = 0;
        dialog.temperatureScale = scale;
        dialog.temperature = 20.0;
        dialog.show();
        dialog.TemperatureEdit()->setText(QString::fromLatin1(text));
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.temperature, 20.0);
        QMessageBox* box = dialog.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        box->close();
        dialog.reject();
    }
    EXPECT_TRUE(CDelayOptionsDlg::IsPossibleTemperature(-273.0, 0));
    EXPECT_FALSE(CDelayOptionsDlg::IsPossibleTemperature(-544.0, 0));
}

} // namespace
