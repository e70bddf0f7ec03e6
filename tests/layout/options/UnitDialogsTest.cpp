/*
 * Exercises the unit option dialogs through their public fields and widgets: version text
 * formatting, the protect dialog's key boxes and its packed word, the twenty-character limit of
 * name fields, and where the keyboard lands when a dialog opens. Each test fills the dialog's data
 * fields before show(), since showing is when the widgets read them. It then drives the widgets
 * and checks the fields again after accept(), which writes them back.
 */
#include "CCrossfadeDlg.h"
#include "CMemoryNamesDlg.h"
#include "CNamesDlg.h"
#include "CProtectDlg.h"
#include "CVersionDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(VersionDlg, ShowsMajorAndTwoDigitMinor)
{
    EXPECT_EQ(CVersionDlg::VersionText(1, 5), QStringLiteral("1.05"));
    EXPECT_EQ(CVersionDlg::VersionText(2, 7), QStringLiteral("2.07"));
    // A minor number above 99 is shown as 99, so 120 gives "2.99".
    EXPECT_EQ(CVersionDlg::VersionText(2, 120), QStringLiteral("2.99"));
    CVersionDlg dialog;
    // The DSP version sits in the low half (0x02, 0x07 gives "2.07"), the CPU version in the high
    // half (0x03, 0x10 = 16 gives "3.16").
    dialog.dspWord = 0x0000'0207;
    dialog.cpuWord = 0x0310'0000;
    dialog.show();
    EXPECT_EQ(dialog.DspText()->text(), QStringLiteral("2.07"));
    EXPECT_EQ(dialog.CpuText()->text(), QStringLiteral("3.16"));
    EXPECT_FALSE(dialog.LoaderText()->isVisible());
}

TEST(ProtectDlg, AllKeysFollowsTheNineBoxes)
{
    CProtectDlg dialog;
    // Bits 16-24 (0x1FF) are the nine key boxes, all set here, and bit 8 is clear, which reads as
    // Unlock.
    dialog.word = 0x01FF'0042;
    dialog.show();
    EXPECT_TRUE(dialog.UnlockButton()->isChecked());
    EXPECT_TRUE(dialog.AllKeysBox()->isChecked());
    dialog.KeyBox(4)->click();
    EXPECT_FALSE(dialog.AllKeysBox()->isChecked());
    dialog.KeyBox(4)->click();
    EXPECT_TRUE(dialog.AllKeysBox()->isChecked());
    dialog.AllKeysBox()->click();
    for (int i = 0; i < CProtectDlg::kKeyGroups; ++i)
        EXPECT_FALSE(dialog.KeyBox(i)->isChecked());
    dialog.LockButton()->click();
    dialog.KeyBox(0)->click();
    dialog.accept();
    // Key 0 gives bit 16, Lock gives bit 8 (0x100), and the low byte 0x42 comes through unchanged,
    // which makes 0x0001'0142.
    EXPECT_EQ(dialog.word, 0x0001'0142u); // bits 0-7 kept
}

TEST(ProtectDlg, HighBitsKeepAllKeysUnchecked)
{
    CProtectDlg dialog;
    // All nine key bits are set, but bit 25 beyond them keeps All keys unchecked. Bit 8 reads as
    // Lock.
    dialog.word = 0x03FF'0100;
    dialog.show();
    EXPECT_TRUE(dialog.LockButton()->isChecked());
    EXPECT_FALSE(dialog.AllKeysBox()->isChecked());
}

TEST(NameDialogs, NamesStopAtTwentyCharacters)
{
    CNamesDlg names;
    names.unitName = QStringLiteral("Hall");
    names.outputNames[7] = QStringLiteral("Sub");
    names.show();
    EXPECT_EQ(names.OutputEdit(7)->text(), QStringLiteral("Sub"));
    names.InputEdit(0)->clear();
    // Twenty-one letters are typed; the field drops the final U.
    QTest::keyClicks(names.InputEdit(0), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_EQ(names.InputEdit(0)->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    names.accept();
    EXPECT_EQ(names.inputNames[0], QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(names.unitName, QStringLiteral("Hall"));

    CMemoryNamesDlg memories;
    memories.show();
    QTest::keyClicks(memories.Edit(15), QStringLiteral("123456789012345678901"));
    memories.accept();
    // Only field 16 was typed into, so field 1 stays empty.
    EXPECT_EQ(memories.names[15].size(), 20);
    EXPECT_TRUE(memories.names[0].isEmpty());
}

// A dialog opens with the keyboard in its first field and that field's text selected, so that
// what the user types replaces it.
TEST(UnitDialogs, TheFirstFieldOpensSelectedForTyping)
{
    struct Case
    {
        const char* dialog;
        // Builds the dialog and reports its first field through the out pointer, handing ownership
        // back as a QDialog.
        std::function<std::unique_ptr<QDialog>(QLineEdit**)> open;
        QString typed;
    };
    const Case cases[] = {
        {"Names",
         [](QLineEdit** first) {
             auto names = std::make_unique<CNamesDlg>();
             names->unitName = QStringLiteral("Hall");
             *first = names->UnitEdit();
             return std::unique_ptr<QDialog>(std::move(names));
         },
         QStringLiteral("Stage")},
        {"Name Memories",
         [](QLineEdit** first) {
             auto memories = std::make_unique<CMemoryNamesDlg>();
             memories->names[0] = QStringLiteral("Morning");
             *first = memories->Edit(0);
             return std::unique_ptr<QDialog>(std::move(memories));
         },
         QStringLiteral("Noon")},
        {"Crossfade time settings",
         [](QLineEdit** first) {
             auto crossfade = std::make_unique<CCrossfadeDlg>();
             crossfade->times.fill(25);
             *first = crossfade->Edit(0);
             return std::unique_ptr<QDialog>(std::move(crossfade));
         },
         QStringLiteral("4")},
    };
    for (const Case& c : cases) {
        QLineEdit* first = nullptr;
        // Each dialog is destroyed at the end of its iteration, before the next one opens.
        const std::unique_ptr<QDialog> dialog = c.open(&first);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_EQ(QApplication::focusWidget(), first) << c.dialog;
        // Each case presets data, so the field has text and the selection check below is
        // meaningful.
        EXPECT_FALSE(first->text().isEmpty()) << c.dialog;
        EXPECT_EQ(first->selectedText(), first->text()) << c.dialog;
        // The typed text replaces the selected text, so the field ends up holding only what was
        // typed.
        QTest::keyClicks(first, c.typed);
        EXPECT_EQ(first->text(), c.typed) << c.dialog;
    }
}

} // namespace
