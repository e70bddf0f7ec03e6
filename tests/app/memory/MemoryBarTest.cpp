// The memory bar, the Memory menu and the naming and crossfade dialogs, driven as a user does.
#include "../RunningAppFixture.h"
#include "MemoryTestSupport.h"

#include "CContactDlg.h"
#include "CCrossfadeDlg.h"
#include "CDev0853.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMemoryListBox.h"
#include "CMemoryNamesDlg.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CNamesDlg.h"
#include "CProtectDlg.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "ScreenSettings.h"
#include "security/ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `fill` on the modal dialog of type T once it is open; `fill` ends it.
template <class T>
void WhenDialogOpens(std::function<void(T&)> fill)
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, fill] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            fill(*dialog);
        }
    });
    poll->start();
}

class MemoryBarTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        m_doc->SetMemoryPrompts(&m_prompts);
        m_view = m_frame->MemoryTabBar()->View();
    }

    void CreateUnit()
    {
        m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
        m_frame->OnIdleUpdateCmdUI();
        ASSERT_TRUE(m_doc->HasUnit());
    }
    // The bar on the screen at its first size, with the unit's memories in its list.
    CMemoryListBox* ShowList()
    {
        CreateUnit();
        m_frame->MemoryBar()->show();
        m_frame->MemoryTabBar()->resize(230, 420);
        return m_view->List();
    }
    CDataMan& Store() { return m_doc->GetUnit()->GetDataMan(); }
    void Edit() { Store().SetParam(27, Store().MemoryRecord(0, 27).value ^ 0x11000000u, PRF_SEND, FALSE); }
    QAction* Action(int id) const { return m_frame->Menu().Action(id); }

    // A click on a row, then after the click delay the editor for the name or the time.
    CInplaceEdit* OpenEditor(int row, int timer)
    {
        m_view->OnRowClicked(row);
        m_view->OnRowClicked(row);
        EXPECT_NE(m_view->PendingTimer(), 0);
        m_view->OnTimer(timer);
        return timer == CMemorySelectView::kRenameTimer ? m_view->NameEditor() : m_view->CrossfadeEditor();
    }

    CMemorySelectView* m_view = nullptr;
    ScriptedMemoryPrompts m_prompts;
};

// The frame's own message boxes answer the memory questions here.
using MemoryQuestionsTest = RunningAppTest;

TEST_F(MemoryQuestionsTest, ChangeAndStoreAskAsTheProgramsMessagesTheEditedDataTestWithAQuestionMark)
{
    m_doc->CreateUnit(1, TRUE);
    m_frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(m_doc->HasUnit());
    CDataMan& store = m_doc->GetUnit()->GetDataMan();
    store.SetParam(27, store.MemoryRecord(0, 27).value ^ 0x11000000u, PRF_SEND, FALSE);
    ASSERT_TRUE(m_doc->IsBufferEdited());
    const struct
    {
        const char* what;
        std::function<void()> ask;
        QMessageBox::Icon icon;
    } cases[] = {
        {"Change", [this] { m_frame->OnCommand(ID_MEMORY_CHANGE1 + 2); }, QMessageBox::Warning},
        {"Store", [this] { m_frame->OnCommand(ID_MEMORY_STORE1 + 4); }, QMessageBox::Warning},
        {"edited data", [this] { m_doc->CheckEditedBuffer(); }, QMessageBox::Question},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            title = box->windowTitle();
            box->button(QMessageBox::Cancel)->click();
        });
        c.ask();
        EXPECT_EQ(icon, c.icon) << c.what;
        EXPECT_EQ(title.toStdString(), CMiraApp::ApplicationTitle().toStdString()) << c.what;
        EXPECT_TRUE(m_doc->IsBufferEdited()) << c.what << ": cancelled, nothing changed";
    }
}

TEST_F(MemoryBarTest, ANewOrOpenedUnitHighlightsItsCurrentMemory)
{
    CreateUnit();
    EXPECT_EQ(m_view->List()->CurrentMemoryRow(), 0);
    EXPECT_EQ(m_view->GetSelection(), 0);

    m_frame->OnCommand(ID_MEMORY_CHANGE1 + 2);
    ASSERT_EQ(m_doc->GetCurrentMemory(), 3);
    const QString path = TempPath(QStringLiteral("three.q5t"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    EXPECT_EQ(m_doc->GetCurrentMemory(), 3);
    EXPECT_EQ(m_view->List()->CurrentMemoryRow(), 2);
    EXPECT_EQ(m_view->GetSelection(), 2);
}

TEST_F(MemoryBarTest, ButtonsFollowTheSelectionTheEditsAndTheStoreRights)
{
    EXPECT_FALSE(m_view->ChangeButton()->isEnabled());
    EXPECT_FALSE(m_view->StoreButton()->isEnabled());
    CreateUnit();
    // Memory 16 may be stored only by nobody ("High"); memory 15 by everybody.
    Store().SystemRecord(Layout0853::kSysStoreLevels).value = 3u << 30;
    struct Case
    {
        int selected;
        bool edited;
        bool changeEnabled;
        const char* changeText;
        bool storeEnabled;
    };
    const Case cases[] = {
        {0, false, false, "&Change", false}, // the current row, nothing edited
        {0, true, true, "&Trash", true},
        {14, false, true, "&Change", true},
        {15, false, true, "&Change", false}, // the store right of memory 16 itself
        {15, true, true, "&Change", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        m_frame->OnCommand(ID_MEMORY_CHANGE1);
        if (c.edited)
            Edit();
        m_view->OnRowClicked(c.selected);
        EXPECT_EQ(m_view->ChangeButton()->isEnabled(), c.changeEnabled);
        EXPECT_EQ(m_view->ChangeButton()->text(), QString::fromLatin1(c.changeText));
        EXPECT_EQ(m_view->StoreButton()->isEnabled(), c.storeEnabled);
    }
    EXPECT_TRUE(m_view->List()->RowText(15).endsWith(QStringLiteral(" (Protected)")));
    EXPECT_FALSE(m_view->List()->RowText(14).endsWith(QStringLiteral(" (Protected)")));
}

TEST_F(MemoryBarTest, ARecallOrAStoreHandsTheKeyboardToTheViewTheUserLastWorkedIn)
{
    CreateUnit();
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    QWidget* flow = m_frame->SubFrame()->GetSplitter()->GetPane(0);
    QWidget* list = m_view->List();
    struct Case
    {
        const char* name;
        QWidget* workedIn;
        bool barFloats;
        QWidget* expected;
    };
    const Case cases[] = {
        {"flow view", flow, false, flow},
        {"memory list", list, false, list},
        // A floating bar takes its view out of the frame: the frame keeps the keyboard.
        {"memory list, bar floating", list, true, m_frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : {ID_MEMORY_CHANGE1 + 3, ID_MEMORY_STORE1 + 5}) {
            SCOPED_TRACE(id);
            c.workedIn->setFocus(Qt::MouseFocusReason); // a click
            ASSERT_TRUE(c.workedIn->hasFocus());
            m_frame->MemoryBar()->setFloating(c.barFloats);
            // The keyboard is somewhere else when the command runs (a menu, a dialog).
            QApplication::setActiveWindow(m_frame);
            m_frame->setFocus();
            if (id != ID_MEMORY_CHANGE1 + 3) {
                Edit();
                m_prompts.answers = {QMessageBox::Ok};
            }
            Action(id)->trigger();
            EXPECT_EQ(QApplication::focusWidget(), c.expected);
            m_frame->MemoryBar()->setFloating(false);
        }
    }
}

TEST_F(MemoryBarTest, ANewDocumentTitleFillsTheBarAgain)
{
    CreateUnit();
    // Written past the document, as nothing tells the frame.
    m_doc->GetUnit()->SetNameString(Layout0853::SysMemoryName(2), "Matinee");
    ASSERT_NE(m_view->List()->Name(2), QStringLiteral("Matinee"));
    m_doc->SetTitle(QStringLiteral("Hall B"));
    EXPECT_EQ(m_view->List()->Name(2), QStringLiteral("Matinee"));
}

TEST_F(MemoryBarTest, ChangeAndStoreButtonsRecallAndStore)
{
    CreateUnit();
    m_view->OnRowClicked(4);
    m_view->ChangeButton()->click();
    EXPECT_EQ(m_doc->GetCurrentMemory(), 5);
    EXPECT_EQ(m_view->List()->CurrentMemoryRow(), 4);

    Edit();
    m_view->OnRowClicked(6);
    m_prompts.answers = {QMessageBox::Ok};
    m_view->StoreButton()->click();
    EXPECT_EQ(m_doc->GetCurrentMemory(), 7);
    EXPECT_EQ(Store().MemoryRecord(7, 27).value, Store().MemoryRecord(0, 27).value);
}

TEST_F(MemoryBarTest, DoubleClickRecallsOrStoresAndCancelsTheRename)
{
    CreateUnit();
    m_view->OnRowClicked(3);
    m_view->OnRowClicked(3); // a second click: the rename waits
    EXPECT_EQ(m_view->PendingTimer(), CMemorySelectView::kRenameTimer);
    m_view->OnRowDoubleClicked(3);
    EXPECT_EQ(m_view->PendingTimer(), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 4);
    EXPECT_TRUE(m_view->NameEditor() == nullptr || !m_view->NameEditor()->isVisible());

    Edit();
    m_prompts.answers = {QMessageBox::Ok};
    m_view->OnRowDoubleClicked(9);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 10);
    EXPECT_FALSE(m_doc->IsBufferEdited());
}

TEST_F(MemoryBarTest, RenamingAMemoryInTheList)
{
    CreateUnit();
    CInplaceEdit* edit = OpenEditor(2, CMemorySelectView::kRenameTimer);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    edit->setText(QStringLiteral("Matinee"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_doc->GetMemoryName(2), QStringLiteral("Matinee"));
    EXPECT_EQ(m_view->List()->Name(2), QStringLiteral("Matinee"));
    EXPECT_TRUE(m_doc->IsModified());

    for (const bool escape : {true, false}) {
        edit = OpenEditor(2, CMemorySelectView::kRenameTimer);
        edit->setText(escape ? QStringLiteral("Other") : QString());
        QTest::keyClick(edit, escape ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_EQ(m_doc->GetMemoryName(2), QStringLiteral("Matinee"));
    }

    // Without the naming right no editor opens.
    Store().SystemRecord(Layout0853::kSysProtection).value = 3u << 6;
    edit->hide();
    OpenEditor(2, CMemorySelectView::kRenameTimer);
    EXPECT_FALSE(m_view->NameEditor()->isVisible());
}

// Closing the program while a name is typed ends the rename with the window, quietly: nothing
// reaches the window while it goes.
TEST_F(MemoryBarTest, ClosingTheProgramDuringARenameEndsIt)
{
    CreateUnit();
    m_frame->show();
    m_frame->activateWindow();
    CInplaceEdit* edit = OpenEditor(2, CMemorySelectView::kRenameTimer);
    ASSERT_NE(edit, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    edit->setText(QStringLiteral("Matinee"));
    ExitApp();
}

// The unit keeps a memory name in 20 bytes of Shift-JIS: typing stops there, and of a piece put in
// at once (an input method's result) only what fits is kept, so what the editor shows is what the
// memory gets, a Japanese character counting two.
TEST_F(MemoryBarTest, TypingANameStopsAtTheBytesTheUnitKeeps)
{
    CreateUnit();
    auto typeKeys = [](QWidget* edit, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    };
    auto compose = [](QWidget* edit, const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    };
    struct Case
    {
        QString before; // typed first, key by key
        QString typed;
        bool composed;
        QString kept;
    };
    const QString japanese = QString::fromUtf8("\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059\u3088\u3002\u3042\u3044\u3046\u3048\u304a");
    const Case cases[] = {
        {QString(), QStringLiteral("Twenty-five characters!!!"), false, QStringLiteral("Twenty-five characte")},
        {QString(), japanese, false, japanese.left(10)},
        {QStringLiteral("Hall "), japanese, true, QStringLiteral("Hall ") + japanese.left(7)},
        {QStringLiteral("Nineteen characters"), japanese.left(1), true, QStringLiteral("Nineteen characters")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        CInplaceEdit* edit = OpenEditor(3, CMemorySelectView::kRenameTimer);
        ASSERT_NE(edit, nullptr);
        edit->clear();
        typeKeys(edit, c.before);
        if (c.composed)
            compose(edit, c.typed);
        else
            typeKeys(edit, c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.kept.toStdString());
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(m_doc->GetMemoryName(3).toStdString(), c.kept.toStdString());
    }
}

TEST_F(MemoryBarTest, CrossfadeEditTable)
{
    CreateUnit();
    struct Case
    {
        const char* typed;
        Qt::Key key;
        int tenths;
        bool taken; // the time goes to the memory (and the document is marked), changed or not
    };
    const Case cases[] = {
        {"2.3", Qt::Key_Return, 20, true}, {"2.7", Qt::Key_Return, 25, true},  {"12", Qt::Key_Return, 100, true},
        {"2.5", Qt::Key_Return, 25, true}, {"-1", Qt::Key_Return, 0, true},    {"4", Qt::Key_Escape, 15, false},
        {"", Qt::Key_Return, 15, false},   {"abc", Qt::Key_Return, 15, false}, {"1.5", Qt::Key_Return, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_doc->SetCrossfadeTime(5, 15);
        m_frame->RefreshMemoryBar();
        m_doc->SetModifiedFlag(FALSE);
        CInplaceEdit* edit = OpenEditor(5, CMemorySelectView::kCrossfadeTimer);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
        edit->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(m_doc->GetCrossfadeTime(5), c.tenths);
        EXPECT_EQ(m_view->List()->Crossfade(5), c.tenths);
        EXPECT_EQ(m_doc->IsModified() != FALSE, c.taken);
    }
}

TEST_F(MemoryBarTest, WithoutAUnitClicksDoNothing)
{
    m_view->OnRowClicked(2);
    m_view->OnRowClicked(2);
    EXPECT_EQ(m_view->PendingTimer(), 0);
    m_view->OnRowDoubleClicked(2);
    EXPECT_FALSE(m_doc->HasUnit());
}

TEST_F(MemoryBarTest, FileNewAndADeletedUnitLeaveMemory1CurrentAndTheButtonsDisabled)
{
    // File > New from the menu; the unit deleted as a failed reception deletes it.
    const struct
    {
        const char* name;
        int command;
    } roads[] = {{"File > New", ID_FILE_NEW}, {"unit deleted", 0}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        CreateUnit();
        m_frame->OnCommand(ID_MEMORY_CHANGE1 + 2);
        m_view->OnRowClicked(5);
        ASSERT_TRUE(m_view->ChangeButton()->isEnabled());
        m_doc->SetModifiedFlag(FALSE);
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        m_frame->OnIdleUpdateCmdUI();
        if (road.command) {
            QAction* action = Action(road.command);
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
        } else {
            m_doc->DeleteUnit();
        }
        ASSERT_FALSE(m_doc->HasUnit());
        // Without a unit the bar reads Memory 1 as current, and its rows stay enabled.
        EXPECT_EQ(m_view->List()->CurrentMemoryRow(), 0);
        EXPECT_EQ(m_view->List()->currentRow(), 0);
        EXPECT_TRUE(m_view->List()->item(5)->flags() & Qt::ItemIsEnabled);
        EXPECT_FALSE(m_view->ChangeButton()->isEnabled());
        EXPECT_FALSE(m_view->StoreButton()->isEnabled());
        EXPECT_EQ(m_view->ChangeButton()->text(), QStringLiteral("&Change"));
    }
}

TEST_F(MemoryBarTest, MemoryMenuRecallsStoresAndChoosesThePowerOnMemory)
{
    for (int id : {ID_MEMORY_CHANGE1, ID_MEMORY_STORE1, ID_MEMORY_POWERON1, ID_MEMORY_POWERON_LAST, ID_MEMORY_NAMES,
                   ID_MEMORY_CROSSFADE, ID_EDIT_UNDO, ID_EDIT_REDO})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    CreateUnit();
    EXPECT_TRUE(Action(ID_MEMORY_CHANGE1)->isChecked());
    m_frame->OnCommand(ID_MEMORY_CHANGE1 + 7);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 8);
    EXPECT_TRUE(Action(ID_MEMORY_CHANGE1 + 7)->isChecked());
    EXPECT_FALSE(Action(ID_MEMORY_CHANGE1)->isChecked());
    EXPECT_TRUE(m_prompts.asked.empty());

    Edit();
    m_frame->OnIdleUpdateCmdUI();
    m_prompts.answers = {QMessageBox::Ok};
    m_frame->OnCommand(ID_MEMORY_STORE1 + 1);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 2);
    EXPECT_EQ(m_prompts.asked.back(), QStringLiteral("Store to Memory No.2. Are you sure?"));

    m_frame->OnCommand(ID_MEMORY_POWERON_LAST);
    EXPECT_EQ(m_doc->GetPowerOnMemory(), 128);
    EXPECT_TRUE(Action(ID_MEMORY_POWERON_LAST)->isChecked());
    m_frame->OnCommand(ID_MEMORY_POWERON1 + 3);
    EXPECT_EQ(m_doc->GetPowerOnMemory(), 3);
    EXPECT_TRUE(Action(ID_MEMORY_POWERON1 + 3)->isChecked());
    EXPECT_FALSE(Action(ID_MEMORY_POWERON_LAST)->isChecked());

    // While a stored memory is shown, nothing may change the memories.
    m_doc->ShowMemory(4);
    m_frame->OnIdleUpdateCmdUI();
    for (int id : {int(ID_MEMORY_CHANGE1), ID_MEMORY_STORE1 + 3, int(ID_MEMORY_POWERON1), int(ID_MEMORY_POWERON_LAST)})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
}

TEST_F(MemoryBarTest, CrossfadeDialogFromTheMemoryMenu)
{
    CreateUnit();
    m_frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_MEMORY_CROSSFADE)->isEnabled());
    WhenDialogOpens<CCrossfadeDlg>([](CCrossfadeDlg& dialog) {
        EXPECT_EQ(dialog.Edit(CCrossfadeDlg::kAllField)->text(), QStringLiteral("0.0"));
        dialog.Edit(3)->setText(QStringLiteral("3.7"));
        dialog.accept();
    });
    Action(ID_MEMORY_CROSSFADE)->trigger();
    EXPECT_EQ(m_doc->GetCrossfadeTime(3), 35);
    EXPECT_EQ(m_doc->GetCrossfadeTime(4), 0);
    EXPECT_EQ(m_view->List()->Crossfade(3), 35);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(MemoryBarTest, MemoryNamesAndUnitNamesDialogs)
{
    CreateUnit();
    m_frame->OnIdleUpdateCmdUI();
    WhenDialogOpens<CMemoryNamesDlg>([](CMemoryNamesDlg& dialog) {
        EXPECT_EQ(dialog.Edit(0)->text(), QStringLiteral("Memory 1"));
        dialog.Edit(1)->setText(QStringLiteral("Speech"));
        dialog.accept();
    });
    Action(ID_MEMORY_NAMES)->trigger();
    EXPECT_EQ(m_doc->GetMemoryName(1), QStringLiteral("Speech"));
    EXPECT_EQ(m_view->List()->Name(1), QStringLiteral("Speech"));

    WhenDialogOpens<CNamesDlg>([](CNamesDlg& dialog) {
        dialog.UnitEdit()->setText(QStringLiteral("Hall A"));
        dialog.InputEdit(11)->setText(QStringLiteral("Lectern"));
        dialog.accept();
    });
    Action(ID_UNIT_NAMES)->trigger();
    EXPECT_EQ(m_doc->GetUnit()->GetUnitName(), "Hall A");
    EXPECT_EQ(m_doc->GetUnit()->GetInputName(11), "Lectern");
}

TEST_F(MemoryBarTest, UnitOptionDialogsFromTheUnitMenu)
{
    CreateUnit();
    auto* unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
    ASSERT_NE(unit, nullptr);
    m_frame->OnIdleUpdateCmdUI();
    // Contacts need a control module in slot 9.
    EXPECT_FALSE(Action(ID_UNIT_CONTACT_INPUT)->isEnabled());
    EXPECT_FALSE(Action(ID_UNIT_VERSION)->isEnabled()); // off line
    ASSERT_TRUE(Action(ID_UNIT_PROTECT)->isEnabled());

    WhenDialogOpens<CProtectDlg>([](CProtectDlg& dialog) {
        dialog.LockButton()->click();
        dialog.accept();
    });
    Action(ID_UNIT_PROTECT)->trigger();
    EXPECT_EQ((unit->GetDataMan().SystemRecord(Layout0853::kSysPanelLock).value >> 8) & 0xFF, 1u);

    int codes[9] = {};
    codes[8] = 13;
    unit->SetSlotModules(codes);
    m_frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_UNIT_CONTACT_INPUT)->isEnabled());
    WhenDialogOpens<CContactDlg>([](CContactDlg& dialog) {
        EXPECT_EQ(dialog.pageCount, 3);
        EXPECT_TRUE(dialog.Tabs()->isVisible());
        dialog.ChooseFunction(0, 2); // Volume Up on pin 1, Volume Down on pin 2
        dialog.accept();
    });
    Action(ID_UNIT_CONTACT_INPUT)->trigger();
    EXPECT_EQ(unit->GetContactWord(TRUE, 0) >> 24, 2u);
    EXPECT_EQ(unit->GetContactWord(TRUE, 1) >> 24, 3u);
}

} // namespace

namespace {

TEST(MemoryTranslations, TheMemoryTextsHaveTheirJapaneseLines)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    EXPECT_EQ(translator.translate("CMemorySelectView", "&Trash"), QString::fromUtf8("破棄(&T)"));
    EXPECT_EQ(translator.translate("CMiraDoc", "Store to Memory No.%1. Are you sure?"),
              QString::fromUtf8("メモリー No.%1 にストアします。よろしいですか?"));
    EXPECT_EQ(translator.translate("CCrossfadeDlg", "Crossfade time settings"), QString::fromUtf8("クロスフェード時間設定"));
    EXPECT_EQ(translator.translate("CDelayOptionsDlg", "&Fahrenheit"), QString::fromUtf8("華氏(&F)"));
}

} // namespace

#include "../OnlineTestSupport.h"
#include "CCommLink.h"
#include "FakeClock.h"

#include <QDockWidget>

namespace {

TEST_F(MemoryBarTest, FloatingTheBarGivesItItsOneSize)
{
    m_frame->OnCommand(ID_MEMORY_FLOATING);
    EXPECT_EQ(m_frame->MemoryBar()->minimumSize(), QSize(224, 284));
    EXPECT_EQ(m_frame->MemoryBar()->maximumSize(), QSize(224, 284));
    m_frame->OnCommand(ID_MEMORY_DOCKING);
    EXPECT_EQ(m_frame->MemoryBar()->minimumSize(), QSize(0, 0));
}

// Disconnect first asks what to do with edited data; Cancel keeps the link.
TEST_F(MemoryBarTest, DisconnectAsksAboutEditedData)
{
    SimulatedUnit unit(*m_doc);
    CUnitSim& sim = unit.sim;
    ASSERT_TRUE(unit.Connect());
    m_frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_COMM_DISCONNECT)->isEnabled());

    Edit();
    const DWORD edited = Store().MemoryRecord(0, 27).value;
    m_prompts.answers = {QMessageBox::Cancel};
    m_frame->OnCommand(ID_COMM_DISCONNECT);
    EXPECT_TRUE(m_doc->IsOnline());
    EXPECT_EQ(Store().MemoryRecord(0, 27).value, edited);
    ASSERT_EQ(m_prompts.asked.size(), 1u);
    EXPECT_TRUE(m_prompts.asked[0].contains(QStringLiteral("Memory No.1")));

    m_prompts.answers = {QMessageBox::Yes};
    m_frame->OnCommand(ID_COMM_DISCONNECT);
    EXPECT_FALSE(m_doc->IsOnline());
    EXPECT_EQ(Store().MemoryRecord(1, 27).value, edited);
    // The unit was told to store into memory 1 before the link closed.
    ASSERT_FALSE(sim.MemoryOperations().empty());
    EXPECT_EQ(sim.MemoryOperations().back()[0], 1);
    EXPECT_EQ(sim.MemoryOperations().back()[1], 0);
}

// The memory bar offers Change and Store only. While a stored memory is shown read-only the
// Memory menu waits, with the current memory still ticked, and the bar's Change recalls and
// ends the showing. A document saved meanwhile opens on its edit data: the shown memory is
// one of the values a file does not keep.
TEST_F(MemoryBarTest, ShowingAStoredMemoryHoldsTheMemoryMenuUntilTheBarRecalls)
{
    QStringList buttons;
    for (const QPushButton* button : m_view->findChildren<QPushButton*>())
        if (!button->isHidden())
            buttons << button->text();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Change"), QStringLiteral("&Store")}));

    CreateUnit();
    m_frame->OnCommand(ID_MEMORY_CHANGE1 + 1);
    m_doc->ShowMemory(3);
    const QString path = TempPath(QStringLiteral("showing.q5t"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    EXPECT_EQ(m_doc->GetShownMemory(), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 2);
    EXPECT_TRUE(m_doc->GetUnit()->CanEditParameter(-1));

    m_doc->ShowMemory(3);
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_EQ(m_doc->GetShownMemory(), 3);
    EXPECT_FALSE(m_doc->GetUnit()->CanEditParameter(-1)) << "read-only";
    for (int m = 0; m < 16; ++m) {
        SCOPED_TRACE(m + 1);
        EXPECT_FALSE(Action(ID_MEMORY_CHANGE1 + m)->isEnabled());
        EXPECT_EQ(Action(ID_MEMORY_CHANGE1 + m)->isChecked(), m == 1) << "the current memory keeps its tick";
        EXPECT_FALSE(Action(ID_MEMORY_STORE1 + m)->isEnabled());
        EXPECT_FALSE(Action(ID_MEMORY_POWERON1 + m)->isEnabled());
        EXPECT_FALSE(Action(ID_MEMORY_POWERON1 + m)->isChecked());
    }
    EXPECT_FALSE(Action(ID_MEMORY_POWERON_LAST)->isEnabled());
    EXPECT_FALSE(Action(ID_COMM_CONNECT)->isEnabled());

    // The bar's buttons follow the rows as ever; Change recalls and ends the showing.
    EXPECT_FALSE(m_view->ChangeButton()->isEnabled()) << "the current memory, unedited";
    m_view->OnRowClicked(4);
    ASSERT_TRUE(m_view->ChangeButton()->isEnabled());
    m_view->ChangeButton()->click();
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_EQ(m_doc->GetShownMemory(), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 5);
    EXPECT_TRUE(m_doc->GetUnit()->CanEditParameter(-1));
    EXPECT_TRUE(Action(ID_MEMORY_CHANGE1 + 4)->isEnabled());
    EXPECT_TRUE(Action(ID_MEMORY_CHANGE1 + 4)->isChecked());
    EXPECT_TRUE(Action(ID_MEMORY_STORE1)->isEnabled());
}

// On line the showing of a stored memory is the PC's: the unit keeps its link and its polling,
// nothing waits to be sent, and the editors take no edit until a recall from the memory bar
// ends it; the unit is told of that recall.
TEST_F(MemoryBarTest, ShowingAMemoryOnLineKeepsTheLinkUntilTheBarRecalls)
{
    SimulatedUnit unit(*m_doc);
    ASSERT_TRUE(unit.Connect());
    m_frame->RefreshMemoryBar();
    m_doc->ShowMemory(4);
    EXPECT_EQ(m_doc->GetShownMemory(), 4);
    EXPECT_FALSE(m_doc->GetUnit()->CanEditParameter(-1));
    EXPECT_EQ(Store().SystemRecord(CDataMan::kSysShownMemory).flags & PRF_SEND, 0);
    for (int pass = 0; pass < 50; ++pass)
        m_doc->OnIdle();
    EXPECT_TRUE(m_doc->IsOnline());

    m_view->OnRowClicked(5);
    m_view->ChangeButton()->click();
    EXPECT_EQ(m_doc->GetShownMemory(), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 6);
    EXPECT_TRUE(m_doc->GetUnit()->CanEditParameter(-1));
    EXPECT_TRUE(m_doc->IsOnline());
    ASSERT_FALSE(unit.sim.MemoryOperations().empty());
    EXPECT_EQ(unit.sim.MemoryOperations().back()[0], 0); // a recall
    EXPECT_EQ(unit.sim.MemoryOperations().back()[1], 5); // of memory 6
}

} // namespace

#include <QMouseEvent>

namespace {

TEST_F(MemoryBarTest, ClicksInTheListOpenTheEditorOfThePartClicked)
{
    CMemoryListBox* list = ShowList();
    QWidget* area = list->viewport();
    const QRect row = list->visualRect(list->model()->index(2, 0));
    const QPoint name(row.left() + 10, row.center().y());
    const QPoint time(row.right() - 10, row.center().y());
    QTest::mouseClick(area, Qt::LeftButton, {}, name);
    EXPECT_EQ(m_view->PendingTimer(), 0);
    QTest::mouseClick(area, Qt::LeftButton, {}, time, 300);
    EXPECT_EQ(m_view->PendingTimer(), CMemorySelectView::kCrossfadeTimer);
    m_view->OnTimer(m_view->PendingTimer());
    EXPECT_TRUE(m_view->CrossfadeEditor()->isVisible());
    QTest::keyClick(m_view->CrossfadeEditor(), Qt::Key_Escape);

    QTest::mouseClick(area, Qt::LeftButton, {}, name, 300);
    EXPECT_EQ(m_view->PendingTimer(), CMemorySelectView::kRenameTimer);
    // A double click recalls and leaves no editor waiting, its release included.
    QTest::mouseDClick(area, Qt::LeftButton, {}, name);
    QTest::mouseRelease(area, Qt::LeftButton, {}, name);
    EXPECT_EQ(m_view->PendingTimer(), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 3);
}

// A double click that stores asks first, while the button is still down: the question takes
// the release, which never reaches the list. The next click chooses its row all the same (the
// buttons follow it), and a second click on that row waits to rename it.
TEST_F(MemoryBarTest, AfterADoubleClickWhoseQuestionTookTheReleaseTheNextClicksCount)
{
    CMemoryListBox* list = ShowList();
    QWidget* area = list->viewport();
    auto name = [list](int row) {
        const QRect box = list->visualRect(list->model()->index(row, 0));
        return QPoint(box.left() + 10, box.center().y());
    };
    Edit();
    m_prompts.answers = {QMessageBox::Ok};
    QTest::mouseDClick(area, Qt::LeftButton, {}, name(6));
    ASSERT_EQ(m_doc->GetCurrentMemory(), 7);
    ASSERT_FALSE(m_view->ChangeButton()->isEnabled()) << "the stored memory is the current one";

    QTest::mouseClick(area, Qt::LeftButton, {}, name(9));
    EXPECT_EQ(m_view->GetSelection(), 9);
    EXPECT_TRUE(m_view->ChangeButton()->isEnabled());
    EXPECT_TRUE(m_view->StoreButton()->isEnabled());
    QTest::mouseClick(area, Qt::LeftButton, {}, name(9));
    EXPECT_EQ(m_view->PendingTimer(), CMemorySelectView::kRenameTimer);
}

// Only the left button chooses a row: a right or middle click, single or double, leaves the
// selection, the buttons and the next click as they were; nothing unchooses a row, and a
// typed letter chooses none.
TEST_F(MemoryBarTest, OnlyTheLeftButtonAndTheMoveKeysChooseARow)
{
    CMemoryListBox* list = ShowList();
    QWidget* area = list->viewport();
    auto at = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    ASSERT_FALSE(m_view->ChangeButton()->isEnabled()); // the current row is the selected one
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        QTest::mouseClick(area, button, {}, at(5));
        QTest::mouseDClick(area, button, {}, at(6));
        QTest::mouseRelease(area, button, {}, at(6));
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(m_view->GetSelection(), 0);
        EXPECT_FALSE(m_view->ChangeButton()->isEnabled());
    }
    QTest::mouseClick(area, Qt::LeftButton, {}, at(4));
    EXPECT_EQ(m_view->GetSelection(), 4);
    EXPECT_TRUE(m_view->ChangeButton()->isEnabled()) << "the left click after them counts";
    // Ctrl does not take the chosen row out of the selection either.
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, at(4));
    EXPECT_TRUE(list->item(4)->isSelected());
    // The rows hold no texts to search: a typed letter chooses nothing.
    m_doc->SetMemoryName(8, QStringLiteral("Matinee"));
    m_frame->RefreshMemoryBar();
    m_view->OnRowClicked(4);
    QTest::keyClick(list, Qt::Key_M);
    EXPECT_EQ(m_view->GetSelection(), 4);
}

// The bar's buttons answer their underlined letters only while the keyboard is in the bar, and
// there before the menu bar: elsewhere in the window Alt+C opens the Communication menu and
// Alt+S presses nothing; in the bar Alt+C recalls the chosen memory.
TEST_F(MemoryBarTest, TheButtonsLettersWorkOnlyInTheBar)
{
    CreateUnit();
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    m_frame->MemoryBar()->show();
    m_view->OnRowClicked(4);
    ASSERT_TRUE(m_view->ChangeButton()->isEnabled());
    ASSERT_TRUE(m_view->StoreButton()->isEnabled());
    int pressed = 0;
    for (QPushButton* button : {m_view->ChangeButton(), m_view->StoreButton()})
        QObject::connect(button, &QPushButton::pressed, [&pressed] { ++pressed; });

    m_frame->setFocus();
    QTest::keyClick(m_frame, Qt::Key_C, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Communication"));
    menu->close();
    QTest::keyClick(m_frame, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(m_prompts.asked.empty());

    m_view->List()->setFocus();
    QTest::keyClick(m_view->List(), Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(m_prompts.asked.size(), 1u);
    EXPECT_EQ(m_prompts.asked[0], QStringLiteral("Store to Memory No.5. Are you sure?"));

    m_view->List()->setFocus();
    QTest::keyClick(m_view->List(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Communication menu stays shut";
    EXPECT_EQ(m_doc->GetCurrentMemory(), 5);
}

// The rows as the list draws them: the current memory bold on the list's own background while
// another row is selected (highlighted only when it is the selected row too), the selected row
// framed in the highlight colour on that same background.
TEST_F(MemoryBarTest, RowsAreDrawnOnTheListsBackground)
{
    CreateUnit();
    m_frame->MemoryBar()->show();
    m_frame->MemoryTabBar()->resize(230, 420);
    CMemoryListBox* list = m_view->List();
    const QPalette colours = list->palette();
    ASSERT_NE(colours.color(QPalette::Base), colours.color(QPalette::Window));
    // A point inside a row, right of its (short) name: only the row's fill shows there.
    auto fill = [list](const QImage& picture, int row) {
        const QRect name = list->NameRect(row);
        return picture.pixelColor(name.right() - 4, name.center().y());
    };
    auto edge = [list](const QImage& picture, int row) {
        const QRect name = list->NameRect(row);
        return picture.pixelColor(name.right() - 4, list->visualRect(list->model()->index(row, 0)).top());
    };
    struct Case
    {
        int selected;
        int row;
        QPalette::ColorRole fill;
    };
    const Case cases[] = {
        {2, 0, QPalette::Base},      // the current memory, another row selected
        {2, 2, QPalette::Base},      // the selected row: a frame, no fill
        {2, 5, QPalette::Base},      // any other row
        {0, 0, QPalette::Highlight}, // the current memory selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", row " << c.row);
        m_view->OnRowClicked(c.selected);
        const QImage picture = list->viewport()->grab().toImage();
        EXPECT_EQ(fill(picture, c.row).name(), colours.color(c.fill).name());
        if (c.row == c.selected && c.row != 0) {
            EXPECT_EQ(edge(picture, c.row).name(), colours.color(QPalette::Highlight).name());
        }
    }
}

// A name too long for its row ends in "..." as every fitted text of the program does.
TEST_F(MemoryBarTest, ALongNameEndsInThreeDots)
{
    CreateUnit();
    m_frame->MemoryBar()->show();
    m_frame->MemoryTabBar()->resize(230, 420);
    CMemoryListBox* list = m_view->List();
    list->SetName(1, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    const QString shown = list->ShownRowText(1);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QChar(0x2026)));
    EXPECT_EQ(list->ShownRowText(0), list->RowText(0));
}

// The rows read as a new unit names its memories, whether the document has a unit or not, so that
// a Japanese bar never shows the names in one language before the unit and in another after it.
TEST_F(MemoryBarTest, TheListReadsAsANewUnitsMemoriesWithAndWithoutAUnitInEitherLanguage)
{
    for (const ScreenSetting& desktop : kEnglishLaptopJapaneseDesk) {
        SCOPED_TRACE(desktop.japanese ? "Japanese, 1920x1080" : "English, 1366x768");
        ExitApp();
        StartAppIn(desktop.japanese);
        ASSERT_NE(m_frame, nullptr);
        m_doc->SetMemoryPrompts(&m_prompts);
        m_view = m_frame->MemoryTabBar()->View();
        ShowAtSize(desktop.window);
        m_frame->MemoryBar()->show();
        QApplication::processEvents();
        CMemoryListBox* list = m_view->List();
        const auto rows = [list] {
            QStringList shown;
            for (int row = 0; row < CMemoryListBox::kRows; ++row)
                shown << list->ShownRowText(row);
            return shown;
        };
        QStringList named;
        for (int m = 1; m <= CMemoryListBox::kRows; ++m)
            named << QStringLiteral("Memory %1").arg(m);
        EXPECT_EQ(rows(), named) << "before a unit";
        CreateUnit();
        EXPECT_EQ(rows(), named) << "a new unit";
        m_doc->SetModifiedFlag(FALSE);
        m_frame->OnCommand(ID_FILE_NEW);
        ASSERT_FALSE(m_doc->HasUnit());
        EXPECT_EQ(rows(), named) << "after File > New";
    }
}

TEST_F(MemoryBarTest, RecallMemoryMessageTakesOnlyMemoriesOneToSixteen)
{
    CreateUnit();
    EXPECT_EQ(m_frame->SendMessage(UM_RECALLMEMORY, 17), -1);
    EXPECT_EQ(m_frame->SendMessage(UM_RECALLMEMORY, 0), -1);
    EXPECT_EQ(m_frame->SendMessage(UM_RECALLMEMORY, 12), 0);
    EXPECT_EQ(m_doc->GetCurrentMemory(), 12);
}

} // namespace
