/*
 * Tests for the frequency and gain value dialogs. Each dialog shows its caption, its label and the
 * current value, and parses the edit's text when OK is pressed. It writes the result back to value
 * only when the text is a number. A text that is not a number keeps the dialog open under a
 * message box titled with the application name, and Cancel leaves value as it was. Every widget
 * test first calls EnsureQtApp, so a QApplication exists before any dialog is built.
 */
#include "CFrequencySettingDlg.h"
#include "CGainSettingDlg.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Clicks the OK button of the first button box that findChild finds, so the dialog's own accept
// path runs as it would for a user. The lookup is dereferenced unchecked, so the dialog must
// contain a button box with an OK button.
void PressOk(QDialog& dialog)
{
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(ValueDialogs, FrequencyDialogShowsAndReturnsTheValue)
{
    EnsureQtApp();
    CFrequencySettingDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Frequency Setting");
    EXPECT_EQ(dialog.GetLabel()->text(), "Frequency (Hz)");
    dialog.value = 1234.5;
    dialog.show();
    // show() fills the edit from value, and 1234.5 comes out with no trailing zeros.
    EXPECT_EQ(dialog.GetEdit()->text(), "1234.5");
    // Leading and trailing spaces and exponent notation are accepted, so 2.5e3 reads as 2500.
    dialog.GetEdit()->setText(" 2.5e3 ");
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.value, 2500.0);
}

TEST(ValueDialogs, ValuesShowWithFifteenSignificantDigits)
{
    // In double arithmetic, 0.1 + 0.2 is 0.30000000000000004. Fifteen significant digits round it
    // to 0.3, and 1/3 shows as fifteen threes.
    EXPECT_EQ(CGraphValueDlg::FormatValue(0.1 + 0.2), "0.3");
    EXPECT_EQ(CGraphValueDlg::FormatValue(-6.0), "-6");
    EXPECT_EQ(CGraphValueDlg::FormatValue(20000.0), "20000");
    EXPECT_EQ(CGraphValueDlg::FormatValue(1.0 / 3.0), "0.333333333333333");
}

TEST(ValueDialogs, TextThatIsNoNumberKeepsTheDialogOpen)
{
    EnsureQtApp();
    // A comma is no decimal sign and no thousands separator: "1,000" is not a thousand.
    for (const char* text : {"abc", "12abc", "", "1,5", "1,000", "2,500.5", "inf", "nan"}) {
        SCOPED_TRACE(text);
        CGainSettingDlg dialog;
        dialog.value = -3.0;
        dialog.show();
        dialog.GetEdit()->setText(text);
        PressOk(dialog);
        // A failed parse must neither accept nor close the dialog, and value keeps its -3.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.value, -3.0);
        QMessageBox* box = dialog.findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Please enter a number.");
        EXPECT_EQ(box->windowTitle().toStdString(), QCoreApplication::applicationName().toStdString()) << "the framework's message";
        box->close();
        // Rejecting closes this dialog so it is not left visible while the next text gets a fresh
        // one.
        dialog.reject();
    }
}

TEST(ValueDialogs, GainDialogTakesTheCallersCaptionAndLabel)
{
    EnsureQtApp();
    CGainSettingDlg plain;
    plain.show();
    EXPECT_EQ(plain.windowTitle(), "Gain Setting");
    EXPECT_EQ(plain.GetLabel()->text(), "Gain (dB)");
    plain.reject();

    CGainSettingDlg dialog;
    dialog.title = "Scale Top";
    dialog.label = "Top (deg)";
    dialog.value = 180.0;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Scale Top");
    EXPECT_EQ(dialog.GetLabel()->text(), "Top (deg)");
    EXPECT_EQ(dialog.GetEdit()->text(), "180");
    dialog.GetEdit()->setText("-90");
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.value, -90.0);
}

TEST(ValueDialogs, CancelLeavesTheValue)
{
    EnsureQtApp();
    CFrequencySettingDlg dialog;
    dialog.value = 440.0;
    dialog.show();
    dialog.GetEdit()->setText("880");
    // Cancel rejects without parsing, so the typed 880 never reaches value.
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.value, 440.0);
}

}  // namespace
