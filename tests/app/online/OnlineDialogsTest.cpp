/*
 * Drives the program's connection dialogs through Qt and GoogleTest. It covers the percent bar,
 * the serial and TCP/IP settings dialogs with their range checks and profile writes, and the scan,
 * standby, error and disconnecting windows. It also covers the status window, which compares each
 * of a unit's items between PC and unit and lets a direction be chosen per row. Settings tests use
 * a CleanProfileTest fixture holding a CProfile. Status-window tests build a profile, a CMiraDoc
 * on it and a COnlineDialogs over both, and take them down in reverse. Modal boxes are answered by
 * zero-delay timers queued before the call that opens them, so they fire inside its nested event
 * loop.
 */
#include "AppFixture.h"
#include "CCommErrorDlg.h"
#include "CCommSettingsDlg.h"
#include "CCommStandbyDlg.h"
#include "CCommStatusDlg.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "COnlineDialogs.h"
#include "CPercentBar.h"
#include "CScanPortDlg.h"
#include "CDisconnectingDlg.h"
#include "DesktopLanguage.h"
#include "JapaneseTexts.h"
#include "OnlineTestSupport.h"
#include "AccessKeys.h"
#include "ControlPlaces.h"
#include "TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

TEST(PercentBar, ShowsTheShareDone)
{
    CPercentBar bar;
    // With a range of 17, position 17 reads 100% and position 8 reads 8/17, about 47.06, shown as
    // 47%.
    bar.SetRange(17);
    bar.SetPos(17);
    EXPECT_EQ(bar.Text(), QStringLiteral("100%"));
    bar.SetPos(8);
    EXPECT_EQ(bar.Text(), QStringLiteral("47%"));
    // A position past the range is held at the range, so GetPos reads 17, not 40.
    bar.SetPos(40);
    EXPECT_EQ(bar.GetPos(), 17);
    // With a zero range the text is 0%, whatever position was set before.
    bar.SetRange(0);
    EXPECT_EQ(bar.Text(), QStringLiteral("0%"));
}

// Holds the CProfile the settings dialogs read their defaults from and write to.
class CommSettingsDialog : public CleanProfileTest
{
protected:
    CProfile profile;
};

TEST_F(CommSettingsDialog, TimeOutOutOfRangeKeepsTheDialogOpen)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    // 61 and -1 lie outside 0..60 and abc is no integer, so accept leaves the result unaccepted
    // and LastError filled; 0 and 60 are the inclusive ends and pass.
    for (const Case& c : {Case{"61", false}, Case{"abc", false}, Case{"-1", false}, Case{"0", true}, Case{"60", true}}) {
        // A new dialog per case, so a refused case's result cannot carry into the next.
        CCommSettingsDlg dialog(CommSettingsValues{}, profile);
        dialog.TimeoutEdit()->setText(QString::fromLatin1(c.text));
        // accept() is called on a dialog never shown, which still runs the range check.
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.text;
        EXPECT_EQ(dialog.LastError().isEmpty(), c.accepted) << c.text;
    }
}

// A refused value is said once, and its field then has the keyboard with the whole text
// selected, so what the user types next replaces it.
TEST_F(CommSettingsDialog, ARefusedValueIsSaidAndLeftSelectedInItsField)
{
    // Both dialogs live across all cases; each case shows its dialog and hides it again at its
    // end.
    CCommSettingsDlg comm(CommSettingsValues{}, profile);
    CTcpIpSettingsDlg tcp(profile);
    // With TCP checked the address fields are enabled, as the address test below shows, and the
    // port is checked in that state.
    tcp.TcpButton()->setChecked(true);
    struct Case
    {
        QDialog* dialog;
        QLineEdit* field;
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{&comm, comm.TimeoutEdit(), "61", "Please enter an integer between 0 and 60."},
                          Case{&comm, comm.TimeoutEdit(), "abc", "Please enter an integer between 0 and 60."},
                          Case{&tcp, tcp.PortEdit(), "255", "Please enter an integer between 256 and 65535."}}) {
        c.dialog->show();
        c.field->setText(QString::fromLatin1(c.text));
        // Clearing the selection and moving focus to the first button means the later focus and
        // selection checks prove the refusal itself put them back.
        c.field->deselect();
        c.dialog->findChild<QDialogButtonBox*>()->buttons().constFirst()->setFocus(); // the keyboard starts elsewhere
        QString said;
        QString title;
        // accept() opens the range message in a nested event loop; this timer fires inside it,
        // records the box's text and title and closes it, so accept() can return.
        QTimer::singleShot(0, c.dialog, [&said, &title] {
            // Only a QMessageBox counts; if none is the active modal widget, said stays empty and
            // the text check fails.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                title = box->windowTitle();
                box->accept();
            }
        });
        c.dialog->accept();
        EXPECT_EQ(said, QString::fromLatin1(c.message)) << c.text;
        EXPECT_EQ(title.toStdString(), QCoreApplication::applicationName().toStdString()) << "the framework's range message";
        // After a refusal the dialog stays open, focus is back in the field and the field's whole
        // text is selected.
        EXPECT_TRUE(c.dialog->isVisible()) << c.text;
        EXPECT_EQ(c.dialog->focusWidget(), c.field) << c.text;
        EXPECT_EQ(c.field->selectedText(), QString::fromLatin1(c.text)) << c.text;
        // Hidden so the next case's show() starts from a closed dialog.
        c.dialog->hide();
    }
}

TEST_F(CommSettingsDialog, DefaultsChangeOnlyWhenAsked)
{
    CommSettingsValues values;
    // Default values start in AUTO mode, where the port box is disabled but keeps its value.
    CCommSettingsDlg dialog(values, profile);
    EXPECT_FALSE(dialog.PortBox()->isEnabled()); // AUTO: disabled, values kept
    dialog.ManualButton()->setChecked(true);
    EXPECT_TRUE(dialog.PortBox()->isEnabled());
    dialog.PortBox()->setCurrentIndex(4);
    dialog.SpeedBox()->setCurrentIndex(2);
    // Accepted without the default box checked: Values() gives connectMode 1 and port 4, and
    // nothing is written to the profile.
    dialog.accept();
    EXPECT_EQ(dialog.Values().connectMode, 1);
    EXPECT_EQ(dialog.Values().portIndex, 4);
    EXPECT_FALSE(profile.Contains(QStringLiteral("Settings"), QStringLiteral("StdCommPortInt")));

    // A second dialog seeded with those values opens in manual mode, so its port box is enabled.
    CCommSettingsDlg second(dialog.Values(), profile);
    EXPECT_TRUE(second.PortBox()->isEnabled());
    // With the default box checked, going back to AUTO keeps index 4 in the port box; on accept
    // the profile gets port 4, speed 2 and connect mode 0.
    second.DefaultCheck()->setChecked(true);
    second.AutoButton()->setChecked(true);
    EXPECT_EQ(second.PortBox()->currentIndex(), 4);
    second.accept();
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("StdCommPortInt"), -1), 4);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("StdCommSpeedInt"), -1), 2);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("StdCommCnctMode"), -1), 0);
}

TEST_F(CommSettingsDialog, TcpIpAddressFromFourFieldsAndPortRange)
{
    CTcpIpSettingsDlg dialog(profile);
    // The address fields are disabled until TCP is checked.
    EXPECT_FALSE(dialog.AddressEdit(0)->isEnabled());
    dialog.TcpButton()->setChecked(true);
    EXPECT_TRUE(dialog.AddressEdit(0)->isEnabled());
    const char* fields[] = {"192", "168", "1abc", "300"};
    for (int i = 0; i < 4; ++i)
        dialog.AddressEdit(i)->setText(QString::fromLatin1(fields[i]));
    // 255 is just under 256 and 65536 just over 65535; both are refused and the port key never
    // reaches the profile.
    for (const char* refused : {"255", "65536"}) {
        dialog.PortEdit()->setText(QString::fromLatin1(refused));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << refused;
        EXPECT_FALSE(profile.Contains(QStringLiteral("Settings"), QStringLiteral("Socket Port Number")));
    }
    dialog.PortEdit()->setText(QStringLiteral("5000"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(static_cast<DWORD>(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Socket IP Address"), 0)),
              0xC0A8012Cu);
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Socket Port Number"), 0), 5000);
    // Stream socket is stored as 1 because TCP was checked.
    EXPECT_EQ(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Use Stream Socket"), 0), 1);

    // A new dialog reads the stored address back; the last field shows 44, padded with a leading
    // space to three characters.
    CTcpIpSettingsDlg again(profile);
    EXPECT_EQ(again.AddressEdit(3)->text(), QStringLiteral(" 44"));
}

// The address fields take what is typed: the number at the start of each counts by its low
// byte, whatever its length and whatever follows it.
TEST_F(CommSettingsDialog, TcpIpAddressFieldsTakeWhatIsTyped)
{
    CTcpIpSettingsDlg dialog(profile);
    dialog.TcpButton()->setChecked(true);
    // 1234 & 0xFF = 210 (D2), 12abc gives 12 (0C), 0010 gives 10 (0A) and 7 stays 07, which makes
    // the 0xD20C0A07 checked below.
    const char* typed[] = {"1234", "12abc", "0010", "7"};
    for (int i = 0; i < 4; ++i) {
        dialog.AddressEdit(i)->clear();
        // Typed key by key, so whatever filters the field applies to typing take part; the text
        // check proves each string goes in as typed.
        QTest::keyClicks(dialog.AddressEdit(i), QString::fromLatin1(typed[i]));
        EXPECT_EQ(dialog.AddressEdit(i)->text(), QString::fromLatin1(typed[i]));
    }
    dialog.PortEdit()->setText(QStringLiteral("5000"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(static_cast<DWORD>(profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Socket IP Address"), 0)),
              0xD20C0A07u);
}

TEST_F(CommSettingsDialog, TheTcpIpDialogSpeaksJapaneseInItsOwnWords)
{
    // No translator is installed here: the dialog is built while DesktopLanguage(true) and a
    // JapaneseTexts object are alive, and its own texts come out in Japanese.
    const DesktopLanguage language(true);
    const JapaneseTexts japanese;
    CTcpIpSettingsDlg dialog(profile);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("TCP/IPによる通信"));
    EXPECT_EQ(dialog.NoTcpButton()->text(), QString::fromUtf8("TCP/IPで通信しない"));
    EXPECT_EQ(dialog.TcpButton()->text(), QString::fromUtf8("TCP/IPで通信する"));
    QStringList labels;
    // The address and port captions are plain labels, so every label's text is gathered and
    // searched.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("相手先IPアドレス"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QString::fromUtf8("相手先ポート番号(256～65535)"))) << labels.join(u'|').toStdString();
}

TEST(ProgressDialogs, AbortStandbyAndRetry)
{
    CScanPortDlg scan;
    scan.SetText(QStringLiteral("COM1:115200 bps"));
    EXPECT_FALSE(scan.IsAborted());
    // IsAborted reads the flag the Abort button sets; the dialog is not run modally for this.
    scan.AbortButton()->click();
    EXPECT_TRUE(scan.IsAborted());

    CCommStandbyDlg standby;
    EXPECT_FALSE(standby.IsDisconnectPressed());
    standby.DisconnectButton()->click();
    EXPECT_TRUE(standby.IsDisconnectPressed());

    CCommErrorDlg error;
    // exec() blocks, so the Retry click is queued to run inside its loop; Retry ends it with
    // Accepted.
    QTimer::singleShot(0, &error, [&] { error.RetryButton()->click(); });
    EXPECT_EQ(error.exec(), QDialog::Accepted);
}

class StatusWindow : public CleanProfileTest
{
protected:
    // The profile is made first because the document is built on it.
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
    }
    void TearDown() override
    {
        // Taken down in reverse order: the dialogs hold the document and profile, and the document
        // holds the profile.
        dialogs.reset();
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }
    // The status window with the unit's row and a row per item, each item differing with the
    // direction given as the document's proposal.
    ICommStatusDialog* OpenWithDifferingRows(CDev0853& unit, int direction, long long pcStamp, long long unitStamp)
    {
        // No parent window, so no main window is disabled while the status window is up.
        dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), nullptr);
        ICommStatusDialog* status = dialogs->OpenStatusDialog();
        if (!status)
            return nullptr;
        status->AddUnit(0);
        CDataMan& store = unit.GetDataMan();
        store.ReadFlagged();
        // Items 0 to 18, nineteen rows; 17 and 18 are the Edit Data and Current Memory No. rows in
        // the caption test below.
        for (int item = 0; item < 19; ++item) {
            status->AddDataRow(0, item);
            // The state is set before CompareRow so the row shows it.
            store.SetItemState(item, direction);
            // With direction 1 and a newer PC stamp (1000 against 999) the rows propose PC >>
            // Unit; the tests below pass 2 with 999 against 1000 for Unit >> PC.
            status->CompareRow(0, item, pcStamp, unitStamp, 1);
        }
        return status;
    }
    // The same for a new unit of that name; null when either cannot be made.
    ICommStatusDialog* OpenForNamedUnit(const char* name, int direction, long long pcStamp, long long unitStamp)
    {
        // MakeTestUnit may give null; that null is passed on to the caller.
        CDev0853* unit = MakeTestUnit(*doc, 1000);
        if (!unit)
            return nullptr;
        // The name is set before the rows are built so the unit row and captions carry it.
        unit->SetNameString(Layout0853::kSysUnitName, name);
        return OpenWithDifferingRows(*unit, direction, pcStamp, unitStamp);
    }

    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    std::unique_ptr<COnlineDialogs> dialogs;
};

// What a connection run has to say ("Cannot find any valid units.", an old firmware) comes in
// the program's own message box, as its other messages.
using RunMessages = StatusWindow;
TEST_F(RunMessages, AreWarningsUnderTheProgramsName)
{
    QWidget mainWindow;
    // The main window is the parent, so the message box is looked for as the active modal widget.
    dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), &mainWindow);
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer has no receiver object; it fires inside ShowMessage's nested loop and closes the
    // box it finds there.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        }
    });
    dialogs->ShowMessage(QStringLiteral("Cannot find any valid units."));
    EXPECT_EQ(title.toStdString(), QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(icon, QMessageBox::Warning);
    dialogs.reset(); // before the window it was given
}

// The main window takes no input while any window of a connection is up over it, whichever of
// them closes first: a standby window that goes while the status window stays, the disconnecting
// window that comes up before a failed run's status window closes.
using MainWindowUnderLinkWindows = StatusWindow;
TEST_F(MainWindowUnderLinkWindows, StaysOffUntilTheLastOfThemCloses)
{
    QWidget mainWindow;
    mainWindow.show();
    dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), &mainWindow);
    ICommStatusDialog* status = dialogs->OpenStatusDialog();
    ASSERT_NE(status, nullptr);
    // Opening the status window alone already disables the main window.
    EXPECT_FALSE(mainWindow.isEnabled());
    dialogs->ShowStandby();
    dialogs->HideStandby();
    EXPECT_FALSE(mainWindow.isEnabled()) << "the status window is still up";
    // The disconnecting window opens before the status window closes, so the two overlap; the main
    // window comes back only when the last of all of them is gone.
    dialogs->ShowDisconnecting();
    dialogs->CloseStatusDialog(status);
    EXPECT_FALSE(mainWindow.isEnabled()) << "\"Now disconnecting...\" is still up";
    dialogs->CloseDisconnecting();
    EXPECT_TRUE(mainWindow.isEnabled());
    dialogs.reset(); // before the window it was given
}

TEST_F(StatusWindow, UnitRowNamesTheUnitAndDirectionsSkipIdenticalRows)
{
    CDev0853* unit = MakeTestUnit(*doc, 1000);
    ASSERT_NE(unit, nullptr);
    unit->SetNameString(Layout0853::kSysUnitName, "Stage");
    dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), nullptr);
    ICommStatusDialog* status = dialogs->OpenStatusDialog();
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    status->AddUnit(0);
    // RowText(-1, column) reads the unit row; item rows are addressed by item number.
    EXPECT_EQ(window->RowText(-1, 0), QStringLiteral("Stage(ID=1)"));

    CDataMan& store = unit->GetDataMan();
    store.ReadFlagged(); // empties the item tables
    for (int item = 0; item < 19; ++item)
        status->AddDataRow(0, item);
    store.SetItemState(4, 3); // identical
    status->CompareRow(0, 4, 1000, 1000, 1);
    // State 1 with a PC stamp newer than the unit's gives PC >> Unit in column 2; column 1 holds
    // the status word.
    store.SetItemState(5, 1);
    status->CompareRow(0, 5, 1000, 999, 1);
    EXPECT_EQ(window->RowText(4, 1), QStringLiteral("Identical"));
    EXPECT_EQ(window->RowText(5, 2), QStringLiteral("PC >> Unit"));

    // Unit >> PC (2) on the unit row sets every differing item to 2; item 4, identical, keeps its
    // 3 and its cell shows dashes.
    window->ChooseDirection(-1, 2);
    EXPECT_EQ(store.GetItemDecision(4), 3);
    EXPECT_EQ(store.GetItemDecision(5), 2);
    EXPECT_EQ(window->RowText(5, 2), QStringLiteral("Unit >> PC"));
    EXPECT_EQ(window->RowText(4, 2), QStringLiteral("---------"));
    EXPECT_TRUE(window->OkButton()->isVisibleTo(window));

    // The document reports the unit as updating before each item: the bar goes on from item
    // to item and is full when the unit is complete.
    status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
    // The first update puts the bar at 0; after item 5 completes, the next update moves it to 1.
    status->SetRowState(0, 5, ICommStatusDialog::kStateComplete);
    status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
    EXPECT_EQ(window->Bar()->GetPos(), 1);
    // The unit completing fills the bar even though only one item was reported done.
    status->SetUnitState(0, ICommStatusDialog::kStateComplete);
    EXPECT_EQ(window->Bar()->Text(), QStringLiteral("100%"));
    EXPECT_TRUE(status->IsOkEnabled());
    // Clicking Update disables it; Pump then keeps returning true until Cancel is clicked.
    window->OkButton()->click();
    EXPECT_FALSE(status->IsOkEnabled());
    EXPECT_TRUE(status->Pump());
    window->CancelButton()->click();
    EXPECT_FALSE(status->Pump());
    dialogs->CloseStatusDialog(status);
    // Closing the window through COnlineDialogs clears the pointer it hands out.
    EXPECT_EQ(dialogs->StatusDialog(), nullptr);
}

// A row that differs offers the two directions in its direction cell; identical rows and rows
// being updated offer nothing there.
TEST_F(StatusWindow, DirectionsAreChosenInTheCellsOfRowsThatDiffer)
{
    CDev0853* unit = MakeTestUnit(*doc, 1000);
    ASSERT_NE(unit, nullptr);
    unit->SetNameString(Layout0853::kSysUnitName, "Stage");
    dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), nullptr);
    ICommStatusDialog* status = dialogs->OpenStatusDialog();
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    QTreeWidget* tree = window->Tree();
    status->AddUnit(0);
    // The unit row carries an icon in its first column.
    EXPECT_FALSE(tree->topLevelItem(0)->icon(0).pixmap(16).isNull());
    CDataMan& store = unit->GetDataMan();
    store.ReadFlagged();
    for (int item = 0; item < 19; ++item)
        status->AddDataRow(0, item);
    store.SetItemState(4, 3);
    status->CompareRow(0, 4, 1000, 1000, 1);
    store.SetItemState(5, 1);
    status->CompareRow(0, 5, 1000, 999, 1);
    store.SetItemState(6, 1);
    status->CompareRow(0, 6, 1000, 999, 1);
    // The unit must be in the differing state for the cells to offer directions.
    status->SetUnitState(0, ICommStatusDialog::kStateDifferent);

    // A negative item is the unit row; an item row is found by the low 16 bits of its UserRole
    // data, and null comes back if none matches.
    const auto rowOf = [&](int item) {
        QTreeWidgetItem* unitRow = tree->topLevelItem(0);
        if (item < 0)
            return unitRow;
        for (int i = 0; i < unitRow->childCount(); ++i)
            if ((unitRow->child(i)->data(0, Qt::UserRole).toInt() & 0xFFFF) == item)
                return unitRow->child(i);
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // Opens the cell's drop-down; picks a direction when asked. False when the cell has none.
    const auto choose = [&](int item, int direction) {
        // Editing column 2 opens a drop-down in the viewport only for rows that offer a choice;
        // otherwise no box is found.
        tree->editItem(rowOf(item), 2);
        auto* box = tree->viewport()->findChild<QComboBox*>();
        if (!box)
            return false;
        EXPECT_EQ(box->count(), 2);
        box->setCurrentIndex(direction - 1);
        // The signal a user's pick sends is emitted by hand, since setCurrentIndex alone is not a
        // user choice.
        emit box->activated(direction - 1);
        // The closed editor is deleted later; flushing deferred deletes removes it so the next
        // findChild does not find a stale box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    };
    EXPECT_FALSE(choose(4, 2)) << "identical rows keep their direction";
    ASSERT_TRUE(choose(5, 2));
    EXPECT_EQ(store.GetItemDecision(5), 2);
    EXPECT_EQ(window->RowText(5, 2), QStringLiteral("Unit >> PC"));
    // Once its differing items disagree, the unit row shows dashes.
    EXPECT_EQ(window->RowText(-1, 2), QStringLiteral("---------"));
    // PC >> Unit on the unit row sets every differing item back to 1, and the unit row then reads
    // PC >> Unit too.
    ASSERT_TRUE(choose(-1, 1));
    EXPECT_EQ(store.GetItemDecision(5), 1);
    EXPECT_EQ(window->RowText(6, 2), QStringLiteral("PC >> Unit"));
    EXPECT_EQ(window->RowText(-1, 2), QStringLiteral("PC >> Unit"));
    EXPECT_EQ(window->RowText(4, 2), QStringLiteral("---------"));

    // While the unit updates, neither item cells nor the unit cell open a drop-down.
    status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
    EXPECT_FALSE(choose(5, 2)) << "nothing is chosen while the unit is updated";
    EXPECT_FALSE(choose(-1, 2));
    status->SetRowState(0, 3, ICommStatusDialog::kStateUpdate);
    // During an update the caption names the row being updated, with two spaces before Update....
    EXPECT_EQ(window->findChild<QGroupBox*>()->title(), QStringLiteral(" Stage(ID=1) - Memory 3  Update..."));
    dialogs->CloseStatusDialog(status);
}

// A direction chosen in a row's drop-down cell shows below the list at once, and the closed
// drop-down shows its whole text, in either language.
TEST_F(StatusWindow, ADirectionChosenInACellShowsInTheRadiosAndTheCellReadsWhole)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        const DesktopLanguage language(japanese);
        QTranslator translation;
        if (japanese) {
            // The translation is loaded for the default locale from the :/i18n resources and must
            // load in the Japanese pass.
            ASSERT_TRUE(translation.load(QLocale(), QStringLiteral("q530"), QStringLiteral("_"), QStringLiteral(":/i18n")));
            QCoreApplication::installTranslator(&translation);
        }
        // The document keeps its unit from the first pass, so the second pass reuses it rather
        // than making another.
        CDev0853* unit = doc->HasUnit() ? static_cast<CDev0853*>(doc->GetUnit()) : MakeTestUnit(*doc, 1000);
        ASSERT_NE(unit, nullptr);
        ICommStatusDialog* status = OpenWithDifferingRows(*unit, 1, 1000, 999);
        ASSERT_NE(status, nullptr);
        CCommStatusDlg* window = dialogs->StatusDialog();
        QTreeWidget* tree = window->Tree();
        CDataMan& store = unit->GetDataMan();
        status->SetUnitState(0, ICommStatusDialog::kStateDifferent);
        status->ShowOk();
        status->ExpandUnit(0);
        window->show();
        QCoreApplication::processEvents();

        QTreeWidgetItem* row = tree->topLevelItem(0)->child(5);
        // Child 5 of the unit row must be item 5 for the direction checks that follow.
        ASSERT_EQ(row->data(0, Qt::UserRole).toInt() & 0xFFFF, 5);
        tree->setCurrentItem(row);
        auto* group = window->findChild<QGroupBox*>();
        const auto checked = [&] {
            QStringList texts;
            for (const QRadioButton* radio : group->findChildren<QRadioButton*>())
                if (radio->isChecked())
                    texts << radio->text();
            return texts.join(QLatin1Char(',')).toStdString();
        };
        // With direction 1 the row starts at PC >> Unit; tr gives the radio text in whichever
        // language is installed.
        ASSERT_EQ(checked(), window->tr("&PC >> Unit").toStdString());

        tree->editItem(row, 2);
        auto* box = tree->viewport()->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        // The style's edit-field rectangle is the room the closed drop-down has for its text; each
        // item's text must fit it.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width())
                << box->itemText(i).toStdString() << " in a cell " << box->width() << " pixels wide";

        // Index 1 is Unit >> PC, direction 2.
        box->setCurrentIndex(1);
        emit box->activated(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(store.GetItemDecision(5), 2);
        // The radios below the list follow the cell's choice at once.
        EXPECT_EQ(checked(), window->tr("&Unit >> PC").toStdString());

        dialogs->CloseStatusDialog(status);
        // The dialogs are dropped in each pass while the translator still exists; the translator
        // is removed before it goes out of scope.
        dialogs.reset();
        QCoreApplication::removeTranslator(&translation);
    }
}

// The pin is a picture that toggles: pressed as the profile says, and its state kept there.
TEST_F(StatusWindow, ThePinIsAPictureButtonKeptInTheProfile)
{
    const QString settings = QStringLiteral("Settings");
    const QString key = QStringLiteral("ConnectDialog is pined");
    for (const int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        // Written before the status window opens, because the window reads the pin state from the
        // profile when it is made.
        profile->WriteProfileInt(settings, key, stored);
        dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), nullptr);
        ICommStatusDialog* status = dialogs->OpenStatusDialog();
        ASSERT_NE(status, nullptr);
        QPushButton* pin = dialogs->StatusDialog()->PinButton();
        // The pin has no text; only its icon shows.
        EXPECT_TRUE(pin->text().isEmpty());
        ASSERT_FALSE(pin->icon().isNull());
        EXPECT_EQ(pin->isChecked(), stored == 1);
        EXPECT_EQ(status->IsPinned(), stored == 1 ? TRUE : FALSE);
        // Renders the icon in the On or Off state that matches the pin's checked state, so a
        // toggle must change the picture.
        const auto picture = [pin] {
            return pin->icon().pixmap(16, QIcon::Normal, pin->isChecked() ? QIcon::On : QIcon::Off).toImage();
        };
        const QImage before = picture();
        pin->click();
        // One click flips the stored value, 1 to 0 or 0 to 1.
        EXPECT_EQ(profile->GetProfileInt(settings, key, -1), stored == 1 ? 0 : 1);
        EXPECT_NE(picture(), before);
        dialogs->CloseStatusDialog(status);
        dialogs.reset();
    }
}

// Enter in the window is the Update button's while it is offered, and nothing before: never
// the pin, which is a picture that toggles, not a push button of the dialog.
TEST_F(StatusWindow, EnterPressesUpdateOnlyWhileItIsOfferedAndNeverThePin)
{
    const QString settings = QStringLiteral("Settings");
    const QString key = QStringLiteral("ConnectDialog is pined");
    dialogs = std::make_unique<COnlineDialogs>(*doc, profile.get(), nullptr);
    ICommStatusDialog* status = dialogs->OpenStatusDialog();
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    // Focus goes into the tree so Enter reaches a widget inside the window.
    window->Tree()->setFocus();
    const int stored = profile->GetProfileInt(settings, key, -1);
    const auto pressEnter = [window] {
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_Return);
    };
    // Before Update is offered, Enter must neither toggle the pressed pin nor rewrite its key, nor
    // disable Update or Cancel.
    pressEnter();
    EXPECT_TRUE(window->PinButton()->isChecked());
    EXPECT_EQ(profile->GetProfileInt(settings, key, -1), stored);
    EXPECT_TRUE(window->OkButton()->isEnabled());
    EXPECT_TRUE(window->CancelButton()->isEnabled());

    // Once ShowOk offers Update, Enter presses it, which disables it; Cancel stays enabled and the
    // pin stays pressed.
    status->ShowOk();
    pressEnter();
    EXPECT_FALSE(window->OkButton()->isEnabled());
    EXPECT_TRUE(window->PinButton()->isChecked());
    EXPECT_TRUE(window->CancelButton()->isEnabled());
    dialogs->CloseStatusDialog(status);
    dialogs.reset();
}

// The document sets the unit's direction with the unit's rows folded away: the unit row is the
// one in sight, and its choice is offered below the list.
TEST_F(StatusWindow, AUnitDirectionWithTheRowsFoldedSelectsTheUnitRow)
{
    // Direction 2 with the PC stamp older than the unit's, so the rows propose Unit >> PC.
    ICommStatusDialog* status = OpenForNamedUnit("Stage", 2, 999, 1000);
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    status->SetUnitState(0, ICommStatusDialog::kStateDifferent);
    // The rows have not been expanded, so setting the unit's direction selects the unit row.
    status->SetUnitDirection(0, 2);
    EXPECT_EQ(window->Tree()->currentItem(), window->Tree()->topLevelItem(0));
    auto* group = window->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isVisibleTo(window));
    EXPECT_EQ(group->title(), QStringLiteral(" Stage(ID=1) - All Memories "));
    QStringList checked;
    for (const QRadioButton* radio : group->findChildren<QRadioButton*>())
        if (radio->isChecked())
            checked << radio->text();
    EXPECT_EQ(checked, QStringList{QStringLiteral("&Unit >> PC")});
    dialogs->CloseStatusDialog(status);
}

// The group box names the row whose direction is chosen, and the unit as far as its room
// allows, cut with "...": 120 pixels while choosing, 90 while updating.
TEST_F(StatusWindow, GroupCaptionsNameTheRowAndCutALongUnitName)
{
    // Sixteen W characters, too wide for either room, so the name must be cut.
    ICommStatusDialog* status = OpenForNamedUnit("WWWWWWWWWWWWWWWW", 1, 1000, 999);
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    auto* group = window->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    const QString unitText = window->RowText(-1, 0);
    // The unit's text in a caption: a beginning of it followed by "...", no wider than the room.
    const auto unitPart = [&](int room) {
        const QString part = group->title().section(QStringLiteral(" - "), 0, 0).trimmed();
        EXPECT_TRUE(part.endsWith(QStringLiteral("..."))) << part.toStdString();
        EXPECT_TRUE(unitText.startsWith(part.chopped(3))) << part.toStdString();
        EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(part), room);
        EXPECT_GT(part.size(), 3);
        return part;
    };
    const struct
    {
        int item;
        const char* caption;
    } rows[] = {{-1, " %1 - All Memories "}, {0, " %1 - Names&Options "}, {17, "%1 - Edit Data"},
                {18, "%1 - Current Memory No."}, {3, " %1 - Memory 3 "}};
    QTreeWidget* tree = window->Tree();
    for (const auto& row : rows) {
        QTreeWidgetItem* item = tree->topLevelItem(0);
        // For the unit row (-1) the search is skipped and the top-level row is selected.
        for (int i = 0; row.item >= 0 && i < item->childCount(); ++i)
            if ((item->child(i)->data(0, Qt::UserRole).toInt() & 0xFFFF) == row.item)
                item = item->child(i);
        tree->setCurrentItem(item);
        EXPECT_EQ(group->title(), QString::fromLatin1(row.caption).arg(unitPart(120)));
    }
    status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
    // Updating leaves 90 pixels for the name, so it is cut shorter than the 120 used while
    // choosing.
    EXPECT_EQ(group->title(), QStringLiteral(" %1 - Update... ").arg(unitPart(90)));
    dialogs->CloseStatusDialog(status);
}

// Once Update is pressed the group box tells what is being updated: selecting a row then
// neither hides it nor offers a choice.
TEST_F(StatusWindow, ARowSelectedDuringTheUpdateLeavesTheUpdateInSight)
{
    ICommStatusDialog* status = OpenForNamedUnit("Stage", 1, 1000, 999);
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    QTreeWidget* tree = window->Tree();
    status->SetUnitState(0, ICommStatusDialog::kStateDifferent);
    status->ShowOk();
    status->ExpandUnit(0);
    // Update is clicked before the update states arrive, as in a real run.
    window->OkButton()->click();
    status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
    status->SetRowState(0, 3, ICommStatusDialog::kStateUpdate);
    auto* group = window->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    const QString updating = QStringLiteral(" Stage(ID=1) - Memory 3  Update...");
    ASSERT_EQ(group->title(), updating);
    // Selecting an item row, then the unit row, must leave the update caption in place and show no
    // radio.
    for (QTreeWidgetItem* row : {tree->topLevelItem(0)->child(5), tree->topLevelItem(0)}) {
        tree->setCurrentItem(row);
        EXPECT_TRUE(group->isVisibleTo(window));
        EXPECT_EQ(group->title(), updating);
        for (const QRadioButton* radio : group->findChildren<QRadioButton*>())
            EXPECT_FALSE(radio->isVisibleTo(window)) << radio->text().toStdString();
    }
    dialogs->CloseStatusDialog(status);
}

// Every control of the window has a place of its own, kept while the run hides it: the list
// keeps its size from the first check to the end, the direction's box and the bar show below
// it without pushing it, and "&Complete" stands where "&Update" stood.
TEST_F(StatusWindow, EachControlKeepsItsPlaceThroughTheWholeRun)
{
    ICommStatusDialog* status = OpenForNamedUnit("Stage", 1, 1000, 999);
    ASSERT_NE(status, nullptr);
    CCommStatusDlg* window = dialogs->StatusDialog();
    window->show();
    QApplication::processEvents();
    auto* group = window->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    const QList<QRadioButton*> radios = group->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    QLabel* message = nullptr;
    // The last direct QLabel child found is taken as the message line.
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        message = label;
    ASSERT_NE(message, nullptr);
    // Names the nine controls whose places are looked at after each step.
    ControlPlaces places(window, {{"the list", window->Tree()},
                                  {"the direction's box", group},
                                  {"PC >> Unit", radios[0]},
                                  {"Unit >> PC", radios[1]},
                                  {"the bar", window->Bar()},
                                  {"the message line", message},
                                  {"Update", window->OkButton()},
                                  {"Cancel", window->CancelButton()},
                                  {"the pin", window->PinButton()}});
    // Each step runs its action, lets queued layout events run, then has ControlPlaces look again
    // under the step's name.
    const auto step = [&](const std::string& name, const std::function<void()>& what) {
        what();
        QApplication::processEvents();
        places.Look(name);
    };
    step("checking", [] {});
    step("choosing the unit's direction", [&] {
        status->SetUnitState(0, ICommStatusDialog::kStateDifferent);
        status->SetUnitDirection(0, 1);
        // A fatal assertion inside this lambda returns only from the lambda; the test goes on to
        // the next step.
        ASSERT_TRUE(group->isVisible());
    });
    step("offering Update", [&] { status->ShowOk(); });
    step("updating", [&] {
        window->OkButton()->click();
        status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
        status->SetRowState(0, 3, ICommStatusDialog::kStateUpdate);
        ASSERT_TRUE(window->Bar()->isVisible());
    });
    step("with a message", [&] { status->ShowMessage(TRUE, "Now updating"); });
    step("complete", [&] {
        status->ShowComplete();
        // Complete takes the place of Update on the same button.
        ASSERT_EQ(window->OkButton()->text(), QStringLiteral("&Complete"));
    });
    dialogs->CloseStatusDialog(status);
}

TEST(StatusTexts, StampsAndStates)
{
    // Stamp 0 with the flag set is the factory text; -1 and -2 both give dashes.
    EXPECT_EQ(CCommStatusDlg::StampText(0, true), QStringLiteral("Factory Initial Settings"));
    EXPECT_EQ(CCommStatusDlg::StampText(-1, true), QStringLiteral("---------"));
    EXPECT_EQ(CCommStatusDlg::StampText(-2, false), QStringLiteral("---------"));
    EXPECT_EQ(CCommStatusDlg::StatusText(6), QStringLiteral("Error-Module"));
    // Item texts carry a trailing space, as in the captions above.
    EXPECT_EQ(CCommStatusDlg::ItemText(3), QStringLiteral("Memory 3 "));
}

TEST(StatusTexts, EveryStatusWordHasItsJapaneseText)
{
    QTranslator japanese;
    // The Japanese locale is given explicitly here, with no DesktopLanguage in scope.
    ASSERT_TRUE(japanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                              QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&japanese);
    // Nine status words, indexed by state from 0 to 8; index 6 is the Error-Module word checked
    // above.
    const char* const expected[] = {"確認中...",           "同一",          "相違",     "ユニットなし", "エラー-ユニットタイプ",
                                    "エラー-バージョン", "エラー-モジュール", "更新中...", "完了!"};
    for (int state = 0; state < static_cast<int>(std::size(expected)); ++state)
        EXPECT_EQ(CCommStatusDlg::StatusText(state), QString::fromUtf8(expected[state])) << state;
    QCoreApplication::removeTranslator(&japanese);
}

TEST_F(CommSettingsDialog, TheLinkDialogsShowTheirTextsWholeInBothLanguages)
{
    for (const bool japanese : {false, true}) {
        const DesktopLanguage language(japanese);
        QTranslator translation;
        if (japanese) {
            ASSERT_TRUE(translation.load(QLocale(), QStringLiteral("q530"), QStringLiteral("_"), QStringLiteral(":/i18n")));
            QCoreApplication::installTranslator(&translation);
        }
        // Fresh dialogs in each pass, so each is built while that pass's language is in force.
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<CCommSettingsDlg>(CommSettingsValues{}, profile));
        dialogs.push_back(std::make_unique<CTcpIpSettingsDlg>(profile));
        dialogs.push_back(std::make_unique<CScanPortDlg>());
        dialogs.push_back(std::make_unique<CCommStandbyDlg>());
        dialogs.push_back(std::make_unique<CCommErrorDlg>());
        dialogs.push_back(std::make_unique<CDisconnectingDlg>());
        for (const auto& dialog : dialogs) {
            // Sized and shown, with events processed, so the layout is final before the texts are
            // measured.
            dialog->adjustSize();
            dialog->show();
            QCoreApplication::processEvents();
            // Text fit and access keys are both checked on the shown window, and both problem
            // lists must be empty.
            const QStringList problems = TextFit::Problems(dialog.get()) + AccessKeys::WindowProblems(dialog.get());
            EXPECT_TRUE(problems.isEmpty()) << (japanese ? "Japanese, " : "English, ") << dialog->windowTitle().toStdString()
                                            << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
            dialog->hide();
        }
        // The translator is removed before the loop body ends and destroys it.
        QCoreApplication::removeTranslator(&translation);
    }
}
