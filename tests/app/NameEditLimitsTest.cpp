// Every place where a name or a text is typed for a fixed record takes as much as the record
// holds, counted in its Shift-JIS bytes: twenty ASCII letters or ten Japanese characters of a
// name, whether typed or pasted, so that what the user sees is what is written.
#include "RunningAppFixture.h"
#include "CConfigSheet.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CInplaceEdit.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMemoryNamesDlg.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraSubFrame.h"
#include "CNamesDlg.h"
#include "CShiftJisText.h"
#include "CTmpl1Dlg.h"
#include "CUnitPage.h"
#include "CommandIds.h"
#include "RectToQt.h"
#include "security/ModalDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QChar kJapanese(0x3042); // "あ", two bytes in Shift-JIS

// One character after another, as the keyboard (or an input method) delivers them.
void Type(QWidget* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

QString TextOf(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(edit)->toPlainText();
}

void Clear(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->clear();
    else
        qobject_cast<QPlainTextEdit*>(edit)->clear();
}

void Paste(QWidget* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->paste();
    else
        qobject_cast<QPlainTextEdit*>(edit)->paste();
}

// Typing and pasting stop at the field's bytes; an ASCII text takes them all.
void ExpectLimit(QWidget* edit, int bytes)
{
    ASSERT_NE(edit, nullptr);
    Clear(edit);
    Type(edit, QString(bytes + 3, QLatin1Char('A')));
    EXPECT_EQ(TextOf(edit), QString(bytes, QLatin1Char('A'))) << "ASCII takes every byte";

    Clear(edit);
    Type(edit, QString(bytes / 2 + 5, kJapanese));
    EXPECT_EQ(TextOf(edit), QString(bytes / 2, kJapanese)) << "typing stops where the bytes end";

    Clear(edit);
    Paste(edit, QString(bytes / 2 + 5, kJapanese));
    EXPECT_EQ(TextOf(edit), QString(bytes / 2, kJapanese)) << "a paste is cut to the bytes";

    // Typed into the middle of a field one byte short of full: what went in last is cut, the
    // end of the text stays.
    Clear(edit);
    Type(edit, QString(bytes - 3, QLatin1Char('A')) + kJapanese);
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        line->setCursorPosition(1);
        Type(edit, QStringLiteral("BC"));
        EXPECT_EQ(line->text(), QStringLiteral("AB") + QString(bytes - 4, QLatin1Char('A')) + kJapanese);
        EXPECT_EQ(line->cursorPosition(), 2);
    }
}

class NameEditLimitsTest : public RunningAppTest
{
protected:
    void CreateUnit()
    {
        m_doc->CreateUnit(1, TRUE);
        m_frame->OnIdleUpdateCmdUI();
        ASSERT_TRUE(m_doc->HasUnit());
    }
};

TEST_F(NameEditLimitsTest, TheOptionAndConfigurationDialogsCountTheRecordsBytes)
{
    CNamesDlg names;
    for (QLineEdit* edit : {names.UnitEdit(), names.InputEdit(0), names.InputEdit(11), names.OutputEdit(7)})
        ExpectLimit(edit, 20);
    CMemoryNamesDlg memories;
    ExpectLimit(memories.Edit(0), 20);
    ExpectLimit(memories.Edit(15), 20);
    CConfigSheet sheet;
    ExpectLimit(sheet.UnitPage()->NameEdit(), 20);
    CTmpl1Dlg save;
    ExpectLimit(save.KeywordEdit(), 15);
    ExpectLimit(save.CommentEdit(), 255);
}

// The name typed in the flow diagram's in-place edit is the name written, whole.
TEST_F(NameEditLimitsTest, TheFlowDiagramsRenameTakesWhatTheRecordHolds)
{
    CreateUnit();
    m_frame->show();
    auto* flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
    ASSERT_NE(flow, nullptr);
    auto* element = static_cast<CFlow0853*>(flow->GetElement(0));
    const QPoint at = ToQRect(element->GetInputNameRect(0)).center()
                    - QPoint(flow->horizontalScrollBar()->value(), flow->verticalScrollBar()->value());
    QMouseEvent press(QEvent::MouseButtonPress, at, flow->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(flow->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, flow->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(flow->viewport(), &release);
    flow->FireRenameTimer();
    CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
    ASSERT_TRUE(edit && edit->isVisible());
    ExpectLimit(edit, 20);

    Clear(edit);
    Type(edit, QString(15, kJapanese));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(CShiftJisText::ToUnicode(m_doc->GetUnit()->GetInputName(0)), QString(10, kJapanese));
}

TEST_F(NameEditLimitsTest, TheMemoryBarsRenameAndTheNamesCommandTakeWhatTheRecordHolds)
{
    CreateUnit();
    CMemorySelectView* bar = m_frame->MemoryTabBar()->View();
    bar->OnRowClicked(2);
    bar->OnRowClicked(2);
    bar->OnTimer(CMemorySelectView::kRenameTimer);
    ExpectLimit(bar->NameEditor(), 20);

    // Through the Unit menu: the Japanese name shown in the dialog is the one stored.
    WhenModal<CNamesDlg>([](CNamesDlg* dialog) {
        Clear(dialog->UnitEdit());
        Type(dialog->UnitEdit(), QString(15, kJapanese));
        dialog->accept();
    });
    m_frame->OnIdleUpdateCmdUI();
    m_frame->Menu().Action(ID_UNIT_NAMES)->trigger();
    EXPECT_EQ(CShiftJisText::ToUnicode(m_doc->GetUnit()->GetUnitName()), QString(10, kJapanese));
}

} // namespace
