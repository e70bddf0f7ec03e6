/*
 * Tests the security dialogs on their own, with no document or running frame. It covers Security
 * Settings, the per-memory store restriction dialog, the password field, the logon dialog and the
 * set-password dialog, plus the built-in Japanese translations. Security Settings is built from a
 * Values bundle (protection word, store levels, password block), a flag the tests set to true for
 * an operator, and the round count for new passwords; GetValues reads the result back. Dialogs
 * opened with exec() from inside another are answered by WhenModal actions queued before the click
 * that opens them. Layout tests record control places with ControlPlaces and look again after each
 * change.
 */
#include "CAdminLogonDlg.h"
#include "CAdminPasswordDlg.h"
#include "CLevelCombo.h"
#include "CPasswordEdit.h"
#include "CSecuritySettingsDlg.h"
#include "CStoreRestrictionDlg.h"
#include "ControlPlaces.h"
#include "DesktopLanguage.h"
#include "FakeClock.h"
#include "JapaneseTexts.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A low round count keeps Make quick in these tests.
constexpr int kIterations = 16;

using Values = CSecuritySettingsDlg::Values;

// Every memory gets the same level, and the password "desk" fills the block; EXPECT is used
// because the helper returns a value.
Values SomeValues(int word, int storeLevel)
{
    Values values;
    values.protectionWord = word;
    values.storeLevels.fill(storeLevel);
    EXPECT_TRUE(CAdminPassword::Make(QByteArray("desk"), kIterations, values.password));
    return values;
}

TEST(SecuritySettingsDialog, AnOperatorMayOnlyTouchWhatIsBelowMid)
{
    // crossover Low, stereo link Mid, naming High, NOM Off; every memory Low.
    const Values values = SomeValues((1 << 2) | (2 << 4) | (3 << 6), 1);
    CSecuritySettingsDlg dialog(values, true, kIterations);
    // An operator can neither switch the password off nor change it, though the block is there and
    // the box shows checked.
    EXPECT_FALSE(dialog.EnableBox()->isEnabled());
    EXPECT_FALSE(dialog.PasswordButton()->isEnabled());
    EXPECT_TRUE(dialog.EnableBox()->isChecked());
    EXPECT_FALSE(dialog.PasswordButton()->isHidden());
    struct Case
    {
        CSecuritySettingsDlg::ListId list;
        bool enabled;
        int rows;
    };
    for (const Case& c : {Case{CSecuritySettingsDlg::XoverList, true, 2}, Case{CSecuritySettingsDlg::StereoLinkList, false, 4},
                          Case{CSecuritySettingsDlg::NamingList, false, 4}, Case{CSecuritySettingsDlg::NomList, true, 2}}) {
        EXPECT_EQ(dialog.List(c.list)->isEnabled(), c.enabled) << c.list;
        EXPECT_EQ(dialog.List(c.list)->count(), c.rows) << c.list;
    }
    EXPECT_TRUE(dialog.StoreList()->isEnabled());
    // The store list is not cut to two rows for an operator, unlike the group lists.
    EXPECT_EQ(dialog.StoreList()->count(), 5) << "the store list keeps every row";
    EXPECT_TRUE(dialog.MemoryButton()->isHidden());

    Values oneAtMid = values;
    // One memory at Mid among Low ones makes the store list show the Memory row and lock it for
    // the operator.
    oneAtMid.storeLevels[5] = 2;
    CSecuritySettingsDlg mixed(oneAtMid, true, kIterations);
    EXPECT_FALSE(mixed.StoreList()->isEnabled());
    EXPECT_EQ(mixed.StoreList()->Level(), CLevelCombo::kMemoryRow);
    EXPECT_FALSE(mixed.MemoryButton()->isHidden());
}

TEST(SecuritySettingsDialog, OkKeepsTheConfigurationBitsAndTheOperatorCanLiftALowLevel)
{
    // Bits 0-1 at High, naming Low (bits 6-7), NOM Low (bits 8-9), and bit 12, which belongs to no
    // list.
    const Values values = SomeValues(0x3 | (1 << 6) | (1 << 8) | (1 << 12), 0);
    CSecuritySettingsDlg dialog(values, true, kIterations);
    dialog.List(CSecuritySettingsDlg::NamingList)->SetLevel(0);
    const Values result = dialog.GetValues();
    // 0x3 | 0x100 = 0x103: bit 12 is dropped and naming's Low, which an operator may lift, becomes
    // Off.
    EXPECT_EQ(result.protectionWord, 0x3 | (1 << 8)) << "bits 0-1 as they were, naming Off, no bit above the lists";
    EXPECT_EQ(result.password, values.password);
}

TEST(SecuritySettingsDialog, TheAdministratorSetsAndClearsThePassword)
{
    Values values;
    // false makes this the administrator's dialog; an empty Values has no password, so the box
    // starts unchecked.
    CSecuritySettingsDlg dialog(values, false, kIterations);
    EXPECT_FALSE(dialog.EnableBox()->isChecked());
    EXPECT_TRUE(dialog.PasswordButton()->isHidden());

    // Cancelled: no password, the box clears again.
    WhenModal<CAdminPasswordDlg>([](CAdminPasswordDlg* password) { password->reject(); });
    // The click opens the password dialog modally, which is why its answer is queued first.
    dialog.EnableBox()->click();
    EXPECT_FALSE(dialog.EnableBox()->isChecked());
    EXPECT_TRUE(dialog.GetValues().password.IsEmpty());

    bool okWhileDifferent = true;
    WhenModal<CAdminPasswordDlg>([&](CAdminPasswordDlg* password) {
        password->PasswordEdit()->setText(QStringLiteral("mixer"));
        password->ConfirmEdit()->setText(QStringLiteral("mixed"));
        // OK stays disabled while the two fields differ.
        okWhileDifferent = password->OkButton()->isEnabled();
        password->ConfirmEdit()->setText(QStringLiteral("mixer"));
        password->OkButton()->click();
    });
    dialog.EnableBox()->click();
    EXPECT_FALSE(okWhileDifferent);
    EXPECT_TRUE(dialog.EnableBox()->isChecked());
    EXPECT_FALSE(dialog.PasswordButton()->isHidden());
    const AdminPasswordBlock block = dialog.GetValues().password;
    // The block takes its round count from the dialog's constructor.
    EXPECT_EQ(block.iterations, static_cast<DWORD>(kIterations));
    EXPECT_EQ(CAdminPassword::Verify(block, QByteArray("mixer")), CAdminPassword::Check::Match);

    // No action is queued, so switching the password off must not open any dialog.
    dialog.EnableBox()->click();
    EXPECT_TRUE(dialog.GetValues().password.IsEmpty());
    EXPECT_TRUE(dialog.PasswordButton()->isHidden());
}

TEST(SecuritySettingsDialog, APasswordThatCannotBeMadeIsReportedUnderTheProgramsName)
{
    Values values;
    CSecuritySettingsDlg dialog(values, false, 0); // no hash is made without rounds
    QString title;
    WhenModal<CAdminPasswordDlg>([&](CAdminPasswordDlg* password) {
        password->PasswordEdit()->setText(QStringLiteral("mixer"));
        password->ConfirmEdit()->setText(QStringLiteral("mixer"));
        // Queued inside the password action because OK there shows the box modally before the
        // password dialog closes.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            box->accept();
        });
        password->OkButton()->click();
    });
    dialog.EnableBox()->click();
    EXPECT_EQ(title, QCoreApplication::applicationName()) << "as every other message of the program";
    EXPECT_FALSE(dialog.EnableBox()->isChecked());
    EXPECT_TRUE(dialog.GetValues().password.IsEmpty());
}

TEST(SecuritySettingsDialog, StoringMemoriesAllAlikeOrMemoryByMemory)
{
    Values values;
    CSecuritySettingsDlg dialog(values, false, kIterations);
    CLevelCombo* list = dialog.StoreList();
    // SetLevel alone does not act; the emitted activated signal below stands for the user's choice
    // and opens the per-memory dialog.
    list->SetLevel(CLevelCombo::kMemoryRow);
    // Choosing "Memory" shows the button at once; a cancelled per-memory dialog changes nothing.
    WhenModal<CStoreRestrictionDlg>([](CStoreRestrictionDlg* memories) { memories->reject(); });
    emit list->activated(list->currentIndex());
    EXPECT_EQ(list->Level(), CLevelCombo::kMemoryRow);
    EXPECT_FALSE(dialog.MemoryButton()->isHidden());
    EXPECT_EQ(dialog.GetValues().storeLevels, values.storeLevels);

    WhenModal<CStoreRestrictionDlg>([](CStoreRestrictionDlg* memories) {
        // Memory 3 (index 2) is set to High; the others keep their level.
        memories->List(2)->SetLevel(3);
        memories->accept();
    });
    emit list->activated(list->currentIndex());
    EXPECT_EQ(dialog.GetValues().storeLevels[2], 3);
    EXPECT_EQ(dialog.GetValues().storeLevels[3], 0);
    EXPECT_EQ(list->Level(), CLevelCombo::kMemoryRow);
    EXPECT_FALSE(dialog.MemoryButton()->isHidden());

    // Choosing one level for all writes it into all 16 memories and hides the Memory button.
    list->SetLevel(1);
    emit list->activated(list->currentIndex());
    for (int level : dialog.GetValues().storeLevels)
        EXPECT_EQ(level, 1);
    EXPECT_TRUE(dialog.MemoryButton()->isHidden());
}

// On a Japanese desktop, whose face runs wider, every list shows its level names whole.
TEST(SecuritySettingsDialog, InJapaneseTheListsShowTheLevelNamesWhole)
{
    const DesktopLanguage desktop(true);
    const JapaneseTexts japanese;
    CSecuritySettingsDlg dialog(Values{}, false, kIterations);
    // The store list and each of the group lists, so that every list is checked.
    std::vector<CLevelCombo*> lists{dialog.StoreList()};
    for (int id = 0; id < CSecuritySettingsDlg::kListCount; ++id)
        lists.push_back(dialog.List(static_cast<CSecuritySettingsDlg::ListId>(id)));
    for (CLevelCombo* list : lists) {
        auto* view = qobject_cast<QTreeView*>(list->view());
        ASSERT_NE(view, nullptr);
        // The item's text lies inside the focus frame's margin on either side.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->itemText(row);
            EXPECT_LE(view->fontMetrics().horizontalAdvance(name) + margins, view->columnWidth(0)) << name.toStdString();
        }
    }
}

// The password's and the memories' buttons come and go with what they stand for; the lists,
// the box and OK and Cancel stay where they are, and the dialog keeps its size.
TEST(SecuritySettingsDialog, ItsButtonsComeAndGoWithoutMovingAnythingElse)
{
    // A password makes the Password button show, and memory 3 at Low, unlike the rest, makes the
    // Memory button show.
    Values values = SomeValues(0, 0);
    values.storeLevels[2] = 1;
    CSecuritySettingsDlg dialog(values, false, kIterations);
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.PasswordButton()->isVisible());
    ASSERT_TRUE(dialog.MemoryButton()->isVisible());
    std::vector<std::pair<std::string, const QWidget*>> controls{{"Enable User Level", dialog.EnableBox()},
                                                                 {"Password", dialog.PasswordButton()},
                                                                 {"Memory", dialog.MemoryButton()},
                                                                 {"the buttons", dialog.findChild<QDialogButtonBox*>()}};
    int n = 0;
    for (const CLevelCombo* list : dialog.findChildren<CLevelCombo*>())
        controls.push_back({"list " + std::to_string(++n), list});
    ControlPlaces places(&dialog, controls);
    places.Look("as opened");
    // Unchecking clears the password without a dialog, so its button goes.
    dialog.EnableBox()->click();
    QApplication::processEvents();
    ASSERT_FALSE(dialog.PasswordButton()->isVisible());
    places.Look("without a password");
    CLevelCombo* store = dialog.StoreList();
    store->SetLevel(1);
    emit store->activated(store->currentIndex());
    QApplication::processEvents();
    ASSERT_FALSE(dialog.MemoryButton()->isVisible());
    places.Look("every memory alike");
    store->SetLevel(CLevelCombo::kMemoryRow);
    // Cancelled, so the memories keep their levels and the Memory row stays chosen.
    WhenModal<CStoreRestrictionDlg>([](CStoreRestrictionDlg* memories) { memories->reject(); });
    emit store->activated(store->currentIndex());
    QApplication::processEvents();
    places.Look("memory by memory again");
}

TEST(StoreRestrictionDialog, AnOperatorGetsTheSameLimits)
{
    // Memory 1 at Low and memory 2 at Mid, with the rest Off.
    CStoreRestrictionDlg::Levels levels{};
    levels[0] = 1;
    levels[1] = 2;
    CStoreRestrictionDlg dialog(levels, true);
    EXPECT_TRUE(dialog.List(0)->isEnabled());
    // The list the operator may use offers no Mid row.
    EXPECT_FALSE(dialog.List(0)->HasRow(2));
    EXPECT_FALSE(dialog.List(1)->isEnabled());
    // Nothing is changed, so the levels come back exactly as given.
    EXPECT_EQ(dialog.GetLevels(), levels);
}

TEST(PasswordFields, LimitTheEncodedBytes)
{
    CPasswordEdit edit;
    // Nineteen letters typed, one byte each, so only the first 16 stay.
    QTest::keyClicks(&edit, QStringLiteral("abcdefghijklmnopqrs"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    edit.clear();
    for (const QChar c : QString::fromUtf8("あいうえおか"))
        edit.insert(QString(c)); // as an input method puts its text in
    EXPECT_EQ(edit.text(), QString::fromUtf8("あいうえおか"));
    for (const QChar c : QString::fromUtf8("きくけ"))
        edit.insert(QString(c));
    EXPECT_EQ(edit.text(), QString::fromUtf8("あいうえおかきく")) << "16 bytes hold eight of these";
}

TEST(AdminLogonDialog, ChecksOnlyOnOkAndPausesAfterAWrongPassword)
{
    FakeClock clock(5000);
    int checks = 0;
    CAdminLogonDlg dialog([&](const QString& text) {
        ++checks;
        return text == QStringLiteral("right") ? CAdminPassword::Check::Match : CAdminPassword::Check::Mismatch;
    });
    // OK is enabled on an empty field; the check runs only when OK is pressed.
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.PasswordEdit()->setText(QStringLiteral("right"));
    EXPECT_EQ(checks, 0) << "nothing is compared while typing";
    dialog.PasswordEdit()->setText(QStringLiteral("wrong"));
    dialog.OkButton()->click();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(dialog.MessageLabel()->isHidden());
    // A wrong try leaves the dialog open and empties the field for the next one.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());

    dialog.PasswordEdit()->setText(QStringLiteral("right"));
    // 500 ms later the pause has not run out, so this click is ignored.
    clock.Advance(500);
    dialog.OkButton()->click();
    EXPECT_EQ(checks, 1) << "a try within the pause is not taken";
    // Now past the pause: the stored "right" is checked and accepted.
    clock.Advance(CAdminLogonDlg::kRetryPauseMs);
    dialog.OkButton()->click();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A wrong password's message comes in a line kept for it: OK and Cancel stay where they were.
TEST(AdminLogonDialog, AWrongPasswordsMessageMovesNoButton)
{
    FakeClock clock(5000);
    // Every check fails, so each OK shows the message.
    CAdminLogonDlg dialog([](const QString&) { return CAdminPassword::Check::Mismatch; });
    dialog.show();
    QApplication::processEvents();
    ControlPlaces places(&dialog, {{"the password", dialog.PasswordEdit()},
                                   {"the buttons", dialog.findChild<QDialogButtonBox*>()},
                                   {"OK", dialog.OkButton()}});
    // Places are taken while the message line is still hidden.
    places.Look("as opened");
    dialog.PasswordEdit()->setText(QStringLiteral("wrong"));
    dialog.OkButton()->click();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.MessageLabel()->isVisible());
    places.Look("after a wrong password");
}

} // namespace

#include <QTranslator>

namespace {

TEST(SecurityTranslations, JapaneseTextsAreBuiltIn)
{
    QTranslator translator;
    // Looks in the ":/i18n" resource directory, built into the program, for the "q530" file for
    // Japanese in Japan, with "_" between name and locale.
    ASSERT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    // Looked up by context and source text; the source must match exactly, "&" and "\n" included.
    EXPECT_EQ(translator.translate("CSecuritySettingsDlg", "Security Settings"), QString::fromUtf8("セキュリティ設定"));
    EXPECT_EQ(translator.translate("CAdminPasswordDlg", "&Confirm\nPassword:"), QString::fromUtf8("確認用(&C)\nパスワード:"));
    EXPECT_EQ(translator.translate("CMiraDoc", "Naming"), QString::fromUtf8("名称設定"));
}

} // namespace
