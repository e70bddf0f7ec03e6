// Pasting a whole unit (Unit menu, the unit list's empty slot and a drop on it) and a block's
// settings (Edit > Paste, the flow view's menu) as a user does it; a paste the document
// refuses changes nothing and says why.
#include "RunningAppFixture.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CQtClipboard.h"
#include "CUnitView.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "PasteRefusalText.h"
#include "security/ModalDriver.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using L = Layout0853;

// Chooses the item with the command id in the next popup menu, when it is enabled (a greyed
// one closes the menu); enabled tells which it was. meanwhile runs while the menu is open.
void ChooseInPopup(int id, bool* enabled, std::function<void()> meanwhile = {})
{
    // The handler is set up before the event that opens the menu, as every caller here does, and
    // runs on the popup once it is the active one. The events that open the menu therefore run
    // this body, and the test only goes on after it ends.
    WhenActive<QMenu>(&QApplication::activePopupWidget, [id, enabled, meanwhile](QMenu* menu) {
        // meanwhile runs before the item is looked up, so anything it changes happens after the
        // menu has set its items' states but before the choice. The flow view test uses this to
        // swap the clipboard under an open menu.
        if (meanwhile)
            meanwhile();
        // Items are matched by the command id held in the action's data, not by their text.
        // enabled is written only on a match, so it keeps the caller's false when no item carries
        // the id.
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() != id)
                continue;
            *enabled = action->isEnabled();
            if (*enabled) {
                menu->setActiveAction(action);
                // Return on the active action picks it as a keyboard user would, so the menu's own
                // triggering path runs.
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        // Reached when the id is missing or greyed; closing the menu lets its event loop end so
        // the test does not hang.
        menu->close();
    });
}

class PasteThroughWindowTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        // The clipboard is emptied before the program starts, so data left by an earlier test
        // cannot enable Paste at start.
        QGuiApplication::clipboard()->clear();
        RunningAppTest::SetUp();
        // If the base setup failed, m_frame cannot be used, so the panes are not looked up.
        if (HasFatalFailure())
            return;
        // qobject_cast gives null when pane 0 is not a flow view, and the assertion below catches
        // that.
        m_flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
        m_list = m_frame->UnitBar()->findChild<CUnitView*>();
        ASSERT_NE(m_flow, nullptr);
        ASSERT_NE(m_list, nullptr);
    }

    void TearDown() override
    {
        RunningAppTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }

    // dynamic_cast gives null when the slot is empty, and the tests use that null to mean no unit.
    CDev0853* Unit() const { return dynamic_cast<CDev0853*>(m_doc->GetUnit()); }
    QAction* Action(int id) const { return m_frame->Menu().Action(id); }
    bool Enabled(int id) const
    {
        // Command states are refreshed before they are read, so the answer does not wait for an
        // idle pass.
        m_frame->OnIdleUpdateCmdUI();
        return Action(id)->isEnabled();
    }
    void CreateNamedUnit(const char* name)
    {
        // Fails the test at once if the document makes no unit. The name set next is what later
        // pastes are compared with.
        ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
        Unit()->SetNameString(L::kSysUnitName, name);
        m_frame->OnIdleUpdateCmdUI();
    }
    // Unit > Copy this Unit to the Clipboard; the bytes it put there.
    QByteArray CopyUnitFromTheMenu()
    {
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(Enabled(ID_UNIT_COPY));
        Action(ID_UNIT_COPY)->trigger();
        // Reads the bytes back under the unit format's MIME type, so callers get exactly what Copy
        // stored.
        return QGuiApplication::clipboard()->mimeData()->data(CQtClipboard::MimeTypeFor(kUnitDataFormat));
    }
    // The question before a unit paste, answered.
    void AnswerPaste(QMessageBox::StandardButton answer)
    {
        // Set up before the trigger, because the question is modal and opens inside it. Every
        // question's text is kept, so a test can count questions and compare their wording.
        WhenModal<QMessageBox>([this, answer](QMessageBox* box) {
            m_questions.push_back(box->text());
            box->button(answer)->click();
        });
    }
    static void PutOnClipboard(const char* format, const QByteArray& bytes)
    {
        // QClipboard::setMimeData takes ownership of the object, so it is not deleted here.
        auto* data = new QMimeData;
        data->setData(CQtClipboard::MimeTypeFor(format), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // A left click on block (channel, kind) of the flow view.
    void ClickBlock(int channel, ElementType kind)
    {
        const POINT at = m_flow->GetElement(0)->GetBlockPoint(channel, kind);
        const QPointF point(at.x + 2, at.y + 2);
        QMouseEvent press(QEvent::MouseButtonPress, point, m_flow->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The press carries the left button held and the release carries none, the pair a real
        // click sends to the viewport.
        QApplication::sendEvent(m_flow->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, m_flow->viewport()->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_flow->viewport(), &release);
    }
    QPoint EmptyCellCentre() const { return m_list->GetCell(0).center(); }
    // Whether the unit list takes a drag of the data entering over its first cell.
    bool DragAccepted(const QMimeData& data)
    {
        QDragEnterEvent enter(EmptyCellCentre(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // An event starts out accepted, so it is ignored first; isAccepted then reports only what
        // the list did.
        enter.ignore();
        QApplication::sendEvent(m_list->viewport(), &enter);
        return enter.isAccepted();
    }

    // The block managers and the clipboard, as the program installs them at start.
    CBlockManagerFactory m_blockManagers;
    // CQtClipboard makes itself the clipboard that GetClipboard returns while it lives, so for the
    // whole fixture the document's copy and paste go through Qt's clipboard.
    CQtClipboard m_clipboard;
    CFlowView* m_flow = nullptr;
    CUnitView* m_list = nullptr;
    // The text of each question answered through AnswerPaste, in order.
    std::vector<QString> m_questions;
};

TEST_F(PasteThroughWindowTest, UnitMenuPastesACopiedUnitIntoTheEmptySlotAndOverTheUnit)
{
    CreateNamedUnit("Stage");
    CopyUnitFromTheMenu();
    // With the unit gone, the paste targets the empty slot. Paste stays enabled because unit data
    // is still on the clipboard.
    m_doc->DeleteUnit();
    ASSERT_TRUE(Enabled(ID_UNIT_PASTE));

    AnswerPaste(QMessageBox::Ok);
    Action(ID_UNIT_PASTE)->trigger();
    // Exactly one question is asked, naming the slot the unit goes into.
    ASSERT_EQ(m_questions, std::vector<QString>{QStringLiteral("You will copy data to Unit(ID = 1).\nAre you sure?")});
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->GetUnitName(), "Stage");
    EXPECT_NE(m_flow->GetElement(0), nullptr);
    EXPECT_NE(m_list->GetElement(0), nullptr);
    EXPECT_TRUE(m_doc->IsModified());

    // Over the unit: Cancel keeps its settings, OK replaces them.
    Unit()->SetNameString(L::kSysUnitName, "Booth");
    AnswerPaste(QMessageBox::Cancel);
    Action(ID_UNIT_PASTE)->trigger();
    EXPECT_EQ(Unit()->GetUnitName(), "Booth");
    AnswerPaste(QMessageBox::Ok);
    Action(ID_UNIT_PASTE)->trigger();
    EXPECT_EQ(Unit()->GetUnitName(), "Stage");
    // One question for each of the three pastes, the cancelled one included. No refusal messages
    // appeared.
    EXPECT_EQ(m_questions.size(), 3u);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(PasteThroughWindowTest, EmptySlotMenuOfTheUnitListPastes)
{
    CreateNamedUnit("Stage");
    CopyUnitFromTheMenu();
    m_doc->DeleteUnit();
    bool enabled = false;
    // Both handlers are set up before the right click, because the menu and then the question open
    // inside sendEvent.
    ChooseInPopup(ID_UNIT_PASTE, &enabled);
    AnswerPaste(QMessageBox::Ok);
    QContextMenuEvent click(QContextMenuEvent::Mouse, EmptyCellCentre(), m_list->viewport()->mapToGlobal(EmptyCellCentre()));
    QApplication::sendEvent(m_list->viewport(), &click);
    EXPECT_TRUE(enabled);
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->GetUnitName(), "Stage");
}

TEST_F(PasteThroughWindowTest, UnitDroppedOnTheEmptySlotIsPastedOtherDropsAreRefused)
{
    CreateNamedUnit("Stage");
    QMimeData unit;
    // The unit's bytes are kept in this object, because the block copy on the next line replaces
    // the clipboard.
    unit.setData(CQtClipboard::MimeTypeFor(kUnitDataFormat), CopyUnitFromTheMenu());
    Unit()->CopyElement(0, ET_TRIM, nullptr, FALSE);
    QMimeData block;
    block.setData(CQtClipboard::MimeTypeFor(kElementDataFormat),
                  QGuiApplication::clipboard()->mimeData()->data(CQtClipboard::MimeTypeFor(kElementDataFormat)));
    // While the slot holds a unit, even unit data is refused as a drag.
    EXPECT_FALSE(DragAccepted(unit)) << "the slot holds a unit";
    m_doc->DeleteUnit();
    EXPECT_FALSE(DragAccepted(block)) << "a block is no unit";
    ASSERT_TRUE(DragAccepted(unit));

    AnswerPaste(QMessageBox::Ok);
    QDropEvent drop(EmptyCellCentre(), Qt::CopyAction, &unit, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_list->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->GetUnitName(), "Stage");
    // The pasted unit also becomes the list's selection.
    EXPECT_TRUE(m_list->GetElement(0)->IsSelected());
}

// Refused, the slot keeps what it held (empty, or the unit byte for byte), and the message
// says why; a greyed command run anyway (a menu older than its state) says so too. Damaged
// data shows only once the user has confirmed the paste: the slot keeps what it held and the
// histories are emptied.
TEST_F(PasteThroughWindowTest, RefusedUnitPasteChangesNothingAndSaysWhy)
{
    struct Case
    {
        const char* name;
        bool emptySlot;
        // arrange runs after the unit is copied and receives the copied bytes, so it can damage
        // them or replace the clipboard.
        std::function<void(CMiraDoc&, const QByteArray& copied)> arrange;
        PasteResult why;
    };
    const auto blockOnClipboard = [](CMiraDoc& doc, const QByteArray&) {
        static_cast<CDev0853*>(doc.GetUnit())->CopyElement(0, ET_TRIM, nullptr, FALSE);
    };
    const auto cutShort = [](CMiraDoc&, const QByteArray& copied) {
        // Half the bytes, under the right format: the menu sees unit data, and only reading it
        // finds the damage.
        PutOnClipboard(kUnitDataFormat, copied.left(copied.size() / 2));
    };
    const Case cases[] = {
        {"block data, empty slot", true, blockOnClipboard, PasteResult::NoData},
        {"block data, over the unit", false, blockOnClipboard, PasteResult::NoData},
        {"cut short, empty slot", true, cutShort, PasteResult::Damaged},
        {"cut short, over the unit", false, cutShort, PasteResult::Damaged},
        {"operator, unit configuration Low", false,
         [](CMiraDoc& doc, const QByteArray&) {
             doc.SetProtectionWord(-1, 1);
             doc.SetUserLevel(0);
         },
         PasteResult::NotPermitted},
        {"stored memory shown", false, [](CMiraDoc& doc, const QByteArray&) { doc.ShowMemory(2); },
         PasteResult::NotEditable},
    };
    // Each case starts from a new document with messages and questions cleared, so the counts
    // below belong to that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->OnCommand(ID_FILE_NEW);
        m_messages.clear();
        m_questions.clear();
        CreateNamedUnit("Stage");
        const QByteArray copied = CopyUnitFromTheMenu();
        c.arrange(*m_doc, copied);
        // An empty-slot case pastes into no unit. Otherwise an undo step is recorded, so the test
        // can see whether the paste empties the history.
        if (c.emptySlot)
            m_doc->DeleteUnit();
        else
            Unit()->RecordUndo(nullptr, 0, 0, L::Trim(1), 0, FALSE);
        // The unit's bytes before the paste, or an empty vector when the slot is empty.
        const std::vector<BYTE> before = Unit() ? Unit()->WriteUnitData() : std::vector<BYTE>();
        const bool couldUndo = m_doc->CanUndo() != FALSE;
        m_doc->SetModifiedFlag(FALSE);

        // When Paste is greyed, the command is run straight through OnCommand, as a menu older
        // than the state would run it. No answer is set up on that path, because no question
        // should come.
        if (Enabled(ID_UNIT_PASTE)) {
            AnswerPaste(QMessageBox::Ok);
            Action(ID_UNIT_PASTE)->trigger();
        } else {
            // A greyed Paste is expected only for reasons that can be seen without reading the
            // data.
            EXPECT_NE(c.why, PasteResult::Damaged) << "damage shows only when the data is read";
            m_frame->OnCommand(ID_UNIT_PASTE);
        }
        EXPECT_EQ(m_messages, std::vector<QString>{PasteRefusalText(c.why, PasteTarget::Unit)});
        // Only damaged data is refused after the question. Every other case is refused before
        // anything is asked.
        const bool confirmed = c.why == PasteResult::Damaged;
        EXPECT_EQ(m_questions.size(), confirmed ? 1u : 0u);
        if (c.emptySlot) {
            EXPECT_FALSE(m_doc->HasUnit());
        } else {
            EXPECT_EQ(Unit()->WriteUnitData(), before);
            if (confirmed) {
                EXPECT_TRUE(couldUndo);
            }
            // For example, "cut short, over the unit": couldUndo is true and confirmed is true, so
            // CanUndo must now be false. For every other case over a unit, the history stays as it
            // was.
            EXPECT_EQ(m_doc->CanUndo() != FALSE, couldUndo && !confirmed);
        }
        m_doc->SetModifiedFlag(FALSE);
    }
}

// Edit > Paste after the clipboard changed behind the menu's back: the block keeps its
// settings and the message says why.
// The Edit menu follows the selection and the clipboard as they change, whoever changes them,
// without waiting for a heartbeat.
TEST_F(PasteThroughWindowTest, EditMenuFollowsSelectionAndClipboardAtOnce)
{
    // With the heartbeat stopped, any change in the menu comes from the event itself and not from
    // an idle refresh.
    m_app->StopHeartbeat();
    CreateNamedUnit("Stage");
    auto settled = [this](int id) {
        // Only events already waiting are run; no update command is called.
        QCoreApplication::processEvents();
        return Action(id)->isEnabled();
    };
    ClickBlock(1, ET_TRIM);
    EXPECT_TRUE(settled(ID_EDIT_COPY)) << "a block selected";
    EXPECT_FALSE(settled(ID_EDIT_PASTE)) << "nothing to paste yet";
    Action(ID_EDIT_COPY)->trigger();
    // Read without running events: the copy updates Paste at once.
    EXPECT_TRUE(Action(ID_EDIT_PASTE)->isEnabled()) << "right after the copy";
    QGuiApplication::clipboard()->setText(QStringLiteral("another program's text"));
    EXPECT_FALSE(settled(ID_EDIT_PASTE)) << "another program took the clipboard";
    // The block is copied straight through the unit, bypassing the Edit menu.
    Unit()->CopyElement(3, ET_TRIM, nullptr, FALSE);
    EXPECT_TRUE(settled(ID_EDIT_PASTE)) << "a block copied from its editor";
    ClickBlock(1, ET_MATRIX);
    EXPECT_FALSE(settled(ID_EDIT_PASTE)) << "a trim does not fit the matrix";
}

TEST_F(PasteThroughWindowTest, RefusedBlockPasteFromTheEditMenuSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void(CMiraDoc&)> arrange;
        PasteResult why;
    };
    const Case cases[] = {
        {"clipboard emptied", [](CMiraDoc&) { QGuiApplication::clipboard()->clear(); }, PasteResult::NoData},
        {"damaged block", [](CMiraDoc&) { PutOnClipboard(kElementDataFormat, QByteArray(9, '\x05')); },
         PasteResult::Damaged},
        {"a matrix copied", [](CMiraDoc& doc) { static_cast<CDev0853*>(doc.GetUnit())->CopyElement(0, ET_MATRIX, nullptr, FALSE); },
         PasteResult::Mismatch},
        {"target write-protected High",
         [](CMiraDoc& doc) { static_cast<CDev0853*>(doc.GetUnit())->SetElementProtectLevel(3, ET_TRIM, 3); },
         PasteResult::Protected},
        {"stored memory shown", [](CMiraDoc& doc) { doc.ShowMemory(2); }, PasteResult::NotEditable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->OnCommand(ID_FILE_NEW);
        m_messages.clear();
        CreateNamedUnit("Stage");
        CDataMan& store = Unit()->GetDataMan();
        // Trim 1's stored value is changed before it is copied, so a paste that went through would
        // show up in trim 3's value.
        store.MemoryRecord(0, L::Trim(1)).value ^= 0x1200;
        ClickBlock(1, ET_TRIM);
        ASSERT_TRUE(Enabled(ID_EDIT_COPY));
        Action(ID_EDIT_COPY)->trigger();
        ClickBlock(3, ET_TRIM);
        // Paste is live before arrange runs. Each case then changes the clipboard or the document
        // without the menu being refreshed.
        ASSERT_TRUE(Enabled(ID_EDIT_PASTE)) << "a trim fits a trim";

        c.arrange(*m_doc);
        // Taken after arrange, because arrange may itself touch the document.
        const ParamRecord before = store.MemoryRecord(0, L::Trim(3));
        Action(ID_EDIT_PASTE)->trigger();
        EXPECT_EQ(m_messages, std::vector<QString>{PasteRefusalText(c.why, PasteTarget::Block)});
        EXPECT_EQ(store.MemoryRecord(0, L::Trim(3)).value, before.value);
        m_doc->SetModifiedFlag(FALSE);
    }
}

TEST_F(PasteThroughWindowTest, RefusedBlockPasteFromTheFlowViewsMenuSaysWhy)
{
    CreateNamedUnit("Stage");
    ClickBlock(1, ET_TRIM);
    Action(ID_EDIT_COPY)->trigger();
    ClickBlock(3, ET_TRIM);
    const DWORD before = Unit()->GetDataMan().MemoryRecord(0, L::Trim(3)).value;
    // The menu opens while a trim is on the clipboard; a matrix is copied before the choice.
    bool enabled = false;
    // The menu opens with a trim on the clipboard, so Paste is enabled. The matrix copied while it
    // is open makes the chosen paste a mismatch.
    ChooseInPopup(ID_EDIT_PASTE, &enabled, [this] { Unit()->CopyElement(0, ET_MATRIX, nullptr, FALSE); });
    // The right click lands on trim 3, the block selected above.
    const POINT at = m_flow->GetElement(0)->GetBlockPoint(3, ET_TRIM);
    const QPoint point(at.x + 2, at.y + 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, m_flow->viewport()->mapToGlobal(point));
    QApplication::sendEvent(m_flow->viewport(), &click);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(m_messages, std::vector<QString>{PasteRefusalText(PasteResult::Mismatch, PasteTarget::Block)});
    EXPECT_EQ(Unit()->GetDataMan().MemoryRecord(0, L::Trim(3)).value, before);
}

} // namespace
