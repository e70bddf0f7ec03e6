/*
 * Drives the running application's security commands end to end. It opens a protected document
 * through the logon dialog, checks the menu state and status bar that follow the user level, and
 * has Security Settings write back into the unit. Every dialog opened with exec() is answered by
 * an action queued with WhenModal before the call that opens it; otherwise that call would not
 * return. Most tests first save a document with a unit, a password and a protection word, and then
 * reopen it with OpenDocumentFile, so the logon happens as the file loads. The fixture writes the
 * round count into the profile, where the dialogs take it for new passwords.
 */
#include "RunningAppFixture.h"
#include "CAdminLogonDlg.h"
#include "CAdminPasswordDlg.h"
#include "CDev0853.h"
#include "CLevelCombo.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMemoryListBox.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraStatusBar.h"
#include "CPasswordEdit.h"
#include "CSecuritySettingsDlg.h"
#include "CommandIds.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include <gtest/gtest.h>

namespace {

// The fewest rounds the setting takes, so that the tests stay quick.
constexpr int kIterations = 100000;

class SecurityCommandsTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        // If the base SetUp failed, m_app cannot be relied on, so the profile write is skipped.
        if (HasFatalFailure())
            return;
        // The test writing a password through the dialog expects this count to be stored in the
        // new block.
        m_app->Profile().WriteProfileInt(QStringLiteral("Settings"), QString::fromLatin1(CAdminPassword::kIterationsKey),
                                         kIterations);
    }

    // Menu actions are read as last updated; after a change made outside a command, the tests call
    // OnIdleUpdateCmdUI before reading them.
    bool Enabled(int id) const { return m_frame->Menu().Action(id)->isEnabled(); }

    // A saved document whose unit has the password and the protection word.
    QString SaveProtected(const QByteArray& password, int protectionWord)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value; on failure the path is still returned.
        EXPECT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
        AdminPasswordBlock block;
        EXPECT_TRUE(CAdminPassword::Make(password, kIterations, block));
        m_doc->SetAdminPasswordBlock(-1, block);
        m_doc->SetProtectionWord(-1, protectionWord);
        const QString path = TempPath(QStringLiteral("protected.q5t"));
        EXPECT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
        return path;
    }
};

TEST_F(SecurityCommandsTest, CancellingTheLogonMakesAnOperatorWhomTheUnitCommandsRefuse)
{
    // Word 1 puts only bits 0-1 (unit configuration) at Low.
    const QString path = SaveProtected("booth", 1); // unit configuration Low
    bool asked = false;
    // The logon runs inside OpenDocumentFile, so its answer must be queued first; rejecting it
    // leaves the user an operator.
    WhenModal<CAdminLogonDlg>([&](CAdminLogonDlg* logon) {
        asked = true;
        logon->reject();
    });
    ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_doc->GetUserLevel(), 0);
    EXPECT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Operator"));
    EXPECT_FALSE(Enabled(ID_UNIT_CHANGE_CONFIGURATION));
    // Called directly, past the disabled menu action, so the refusal has to come from the command
    // itself.
    m_frame->OnCommand(ID_UNIT_CHANGE_CONFIGURATION); // refused: no configuration sheet opens
    EXPECT_TRUE(m_doc->HasUnit()) << "a refused command does nothing";
    EXPECT_TRUE(Enabled(ID_SECURITY_SETTINGS)) << "an operator may still loosen what is Low";
    // A refused command is expected to raise no message either.
    EXPECT_TRUE(m_messages.empty());
}

// The memory bar was filled as the document opened, for the administrator; an operator then
// reads which memories are not his to store into.
TEST_F(SecurityCommandsTest, AfterTheLogonTheMemoryBarMarksWhatTheOperatorMayNotStoreInto)
{
    // Built by hand instead of through SaveProtected so that store levels are set and the
    // protection word keeps its default.
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    AdminPasswordBlock block;
    ASSERT_TRUE(CAdminPassword::Make("booth", kIterations, block));
    m_doc->SetAdminPasswordBlock(-1, block);
    std::array<int, Layout0853::kMemories> levels{};
    levels[2] = 1; // Memory 3: Low
    m_doc->SetStoreLevels(-1, levels.data());
    const QString path = TempPath(QStringLiteral("protected.q5t"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    // Taken before the file is opened; the test relies on the memory bar keeping the same widgets
    // across OpenDocumentFile.
    CMemoryListBox* list = m_frame->MemoryTabBar()->View()->List();
    QPushButton* store = m_frame->MemoryTabBar()->View()->findChild<QPushButton*>(QStringLiteral("MemoryStore"));
    ASSERT_NE(store, nullptr);

    WhenModal<CAdminLogonDlg>([](CAdminLogonDlg* logon) { logon->reject(); });
    ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(m_doc->GetUserLevel(), 0);
    // Only memory 3 (row 2) is Low, which is above Off for an operator, so only its row carries
    // the mark.
    EXPECT_EQ(list->RowText(2), QStringLiteral("Memory 3 (Protected)"));
    EXPECT_EQ(list->RowText(3), QStringLiteral("Memory 4"));
    list->setCurrentRow(2);
    // Emitted by hand as a click would, so the store button follows the selected row.
    emit list->rowClicked(2);
    EXPECT_FALSE(store->isEnabled());
}

TEST_F(SecurityCommandsTest, TheRightPasswordAfterAWrongOneMakesAnAdministrator)
{
    const QString path = SaveProtected("booth", 1);
    // The logon's pause after a wrong password is timed on this clock, not on real time.
    FakeClock clock(1000);
    bool toldWrong = false;
    WhenModal<CAdminLogonDlg>([&](CAdminLogonDlg* logon) {
        logon->PasswordEdit()->setText(QStringLiteral("both"));
        logon->OkButton()->click();
        toldWrong = !logon->MessageLabel()->isHidden();
        // Without this advance the second click would fall inside the pause and the right password
        // would not be checked.
        clock.Advance(CAdminLogonDlg::kRetryPauseMs);
        logon->PasswordEdit()->setText(QStringLiteral("booth"));
        logon->OkButton()->click();
    });
    ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(toldWrong);
    EXPECT_EQ(m_doc->GetUserLevel(), 2);
    EXPECT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Administrator"));
    EXPECT_TRUE(Enabled(ID_UNIT_CHANGE_CONFIGURATION));
}

// A password block this program cannot check (another program's scramble) logs nobody on as
// administrator: the user is told once and works as operator; the block stays as it was.
TEST_F(SecurityCommandsTest, APasswordThatCannotBeCheckedIsReportedOnceAndOpensForAnOperator)
{
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    CDataMan& store = m_doc->GetUnit()->GetDataMan();
    // Fills the records with a pattern Make never writes, so the saved block cannot be verified on
    // opening.
    for (int r = 0; r < Layout0853::kAdminPasswordRecords; ++r)
        store.SystemRecord(Layout0853::kSysAdminPassword + r).value = 0x11223344u * static_cast<DWORD>(r + 1);
    const AdminPasswordBlock old = m_doc->GetAdminPasswordBlock();
    const QString path = TempPath(QStringLiteral("old.q5t"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    bool asked = false;
    WhenModal<CAdminLogonDlg>([&](CAdminLogonDlg* logon) {
        asked = true;
        logon->reject();
    });
    ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    // No logon is offered for such a block; the single message below takes its place.
    EXPECT_FALSE(asked);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("operator")));
    EXPECT_EQ(m_doc->GetUserLevel(), 0);
    EXPECT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Operator"));
    EXPECT_TRUE(m_doc->HasAdminPassword());
    // Opening leaves the block as saved rather than clearing or rewriting it.
    EXPECT_EQ(m_doc->GetAdminPasswordBlock(), old);
}

TEST_F(SecurityCommandsTest, NewAfterACancelledLogonStartsAsAdministrator)
{
    const QString path = SaveProtected("booth", 1);
    WhenModal<CAdminLogonDlg>([](CAdminLogonDlg* logon) { logon->reject(); });
    ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Operator"));

    // A new document starts the administrator again, although the last logon was cancelled.
    m_frame->Menu().Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Administrator"));
    // The new document has no unit, and Security Settings is disabled without one.
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    m_frame->OnIdleUpdateCmdUI();
    bool administratorsDialog = false;
    WhenModal<CSecuritySettingsDlg>([&](CSecuritySettingsDlg* settings) {
        // The enable box can be changed only by an administrator, so its state tells whose dialog
        // opened.
        administratorsDialog = settings->EnableBox()->isEnabled();
        settings->reject();
    });
    m_frame->Menu().Action(ID_SECURITY_SETTINGS)->trigger();
    EXPECT_TRUE(administratorsDialog);
}

// Bits 0-1 (create, delete, reconfigure the unit) have no list in Security Settings: the
// administrator's OK clears them, an operator's keeps them.
TEST_F(SecurityCommandsTest, SecuritySettingsOkLiftsTheUnitConfigurationLevelOnlyForTheAdministrator)
{
    struct Case
    {
        const char* name;
        bool administrator;
        // The protection word expected after OK in Security Settings.
        int wordAfter;
    };
    const Case cases[] = {{"administrator", true, 0}, {"operator", false, 3}};
    const int unitCommands[] = {ID_UNIT_CHANGE_CONFIGURATION, ID_UNIT_ANALOG_DIGITAL};
    // Word 3 puts unit configuration at High, which blocks even the administrator until the bits
    // are lifted.
    const QString path = SaveProtected("booth", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // c is captured by reference; the action runs within this iteration's OpenDocumentFile,
        // while c is still alive.
        WhenModal<CAdminLogonDlg>([&](CAdminLogonDlg* logon) {
            if (!c.administrator) {
                logon->reject();
                return;
            }
            logon->PasswordEdit()->setText(QStringLiteral("booth"));
            logon->OkButton()->click();
        });
        ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(m_doc->GetUserLevel(), c.administrator ? 2 : 0);
        for (int id : unitCommands)
            EXPECT_FALSE(Enabled(id)) << id << " at High";
        // OK is pressed with nothing changed, so the only difference is who presses it.
        WhenModal<CSecuritySettingsDlg>([](CSecuritySettingsDlg* settings) { settings->accept(); });
        m_frame->Menu().Action(ID_SECURITY_SETTINGS)->trigger();
        EXPECT_EQ(m_doc->GetProtectionWord(), c.wordAfter);
        for (int id : unitCommands)
            EXPECT_EQ(Enabled(id), c.administrator) << id;
        // Clears the change made by OK, so the next iteration reopens over an unmodified document.
        m_doc->SetModifiedFlag(FALSE);
    }
}

TEST_F(SecurityCommandsTest, SecuritySettingsWriteTheRestrictionsAndThePasswordIntoTheUnit)
{
    EXPECT_FALSE(Enabled(ID_SECURITY_SETTINGS)) << "no unit";
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    m_doc->SetProtectionWord(-1, 1);
    // Cleared so that IsModified below shows the dialog's OK marks the document.
    m_doc->SetModifiedFlag(FALSE);
    m_frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Enabled(ID_SECURITY_SETTINGS));
    WhenModal<CSecuritySettingsDlg>([](CSecuritySettingsDlg* settings) {
        settings->List(CSecuritySettingsDlg::NamingList)->SetLevel(3);
        settings->List(CSecuritySettingsDlg::XoverList)->SetLevel(2);
        // Queued inside the settings action and before the box click, because that click opens the
        // password dialog modally from within the settings dialog.
        WhenModal<CAdminPasswordDlg>([](CAdminPasswordDlg* password) {
            password->PasswordEdit()->setText(QStringLiteral("desk"));
            password->ConfirmEdit()->setText(QStringLiteral("desk"));
            password->OkButton()->click();
        });
        settings->EnableBox()->click();
        settings->accept();
    });
    m_frame->Menu().Action(ID_SECURITY_SETTINGS)->trigger();
    // Naming at High gives 3 << 6 = 192, crossover at Mid gives 2 << 2 = 8, so 200; the Low in
    // bits 0-1 is lifted.
    EXPECT_EQ(m_doc->GetProtectionWord(), (2 << 2) | (3 << 6)) << "the administrator's OK lifts bits 0-1";
    EXPECT_TRUE(m_doc->IsModified());
    const AdminPasswordBlock block = m_doc->GetAdminPasswordBlock();
    EXPECT_EQ(block.iterations, static_cast<DWORD>(kIterations)) << "from the setting";
    EXPECT_EQ(m_doc->CheckAdminPassword(QStringLiteral("desk")), CAdminPassword::Check::Match);
    EXPECT_FALSE(m_doc->CanEditNames()) << "High stops the administrator too";
    EXPECT_TRUE(m_doc->CanChangeXoverCombination());
    // Nothing of it is marked for the unit.
    const CDataMan& store = m_doc->GetUnit()->GetDataMan();
    // The range relies on the store-level record lying after the password records.
    for (int r = Layout0853::kSysAdminPassword; r <= Layout0853::kSysStoreLevels; ++r)
        EXPECT_EQ(store.SystemRecord(r).flags & PRF_SEND, 0) << r;
}

} // namespace
