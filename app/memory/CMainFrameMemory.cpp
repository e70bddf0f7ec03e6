// The main frame's side of the memories: the memory bar's refresh and messages, the Memory
// menu, undo and redo, and the naming, crossfade and unit option dialogs.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CContactInDlg.h"
#include "CContactOutDlg.h"
#include "CCrossfadeDlg.h"
#include "CDev0853.h"
#include "CMemoryListBox.h"
#include "CMemoryNamesDlg.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CNamesDlg.h"
#include "CProtectDlg.h"
#include "CShiftJisText.h"
#include "CVersionDlg.h"
#include "CommandIds.h"
#include "IMemoryPrompts.h"
#include "Layout0853.h"
#include "UiHelpers.h"
#include "UserMessages.h"

#include <QDockWidget>
#include <QPointer>

namespace {

// The memory questions as message boxes over the main window.
class CMessageBoxMemoryPrompts final : public IMemoryPrompts
{
public:
    explicit CMessageBoxMemoryPrompts(QWidget* parent) : m_parent(parent) {}

    QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::Icon icon) override
    {
        QMessageBox box(icon, CMiraApp::ApplicationTitle(), text, buttons, MessageBoxParent(m_parent));
        // A message box with standard buttons returns the clicked button's value from exec, so the
        // cast gives back one of the buttons asked for.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

private:
    // Reads null once that window is destroyed, so a later Ask hands MessageBoxParent a null
    // parent rather than a dangling pointer.
    QPointer<QWidget> m_parent;
};

// The power-on value that ID_MEMORY_POWERON_LAST sets and checks, kept apart from the 0-based
// memory indices that the numbered power-on commands use.
constexpr int kLastMemoryPowerOn = static_cast<int>(Layout0853::kPowerOnLastMemory);
// The one size the memory bar is pinned to while it floats.
constexpr QSize kFloatingMemoryBar(224, 284);

// Control modules of slot 9 that have contact pins, and the one with three pages of them.
bool HasContactPins(int code)
{
    // Only these slot 9 module codes enable the contact input and output commands.
    return code == 6 || code == 13 || code == 14;
}
// With this module the input dialog gets three pages and the output dialog two; with any other
// module the dialog's page count is left as it is.
constexpr int kLargeControlModule = 13;

} // namespace

// Redraws the whole memory bar from the document: the selected row, each memory's name, protection
// and crossfade, and the edited mark. The message and dialog handlers call it after every change.
void CMainFrame::RefreshMemoryBar()
{
    // The frame takes the keyboard back, from the bar as from any editor, and hands it on to
    // its active view.
    FocusActiveView();
    CMiraDoc& doc = *m_document;
    // Without a unit the current memory reads as Memory 1.
    m_memoryTabBar->SelectRow(doc.GetCurrentMemory() - 1);
    // Rows and the per-memory getters share the 0-based index m, while GetCurrentMemory is
    // 1-based, so current memory 5 selects row 4; a memory that cannot be stored shows as
    // protected.
    for (int m = 0; m < kMemoryCount; ++m) {
        m_memoryTabBar->SetName(m, doc.GetMemoryName(m));
        m_memoryTabBar->SetProtected(m, !doc.CanStoreMemory(m));
        m_memoryTabBar->SetCrossfade(m, doc.GetCrossfadeTime(m));
    }
    m_memoryTabBar->SetEdited(doc.IsBufferEdited());
}

// Answers the memory bar's messages: -1 refuses a request and changes nothing, and 0 means handled
// or ignored.
std::intptr_t CMainFrame::OnMemoryBarMessage(unsigned message, std::uintptr_t wParam)
{
    switch (message) {
    case UM_RECALLMEMORY:
        // Any program may send it: only Memory 1-16 is taken.
        if (wParam < 1 || wParam > static_cast<std::uintptr_t>(kMemoryCount) || !m_document->HasUnit())
            return -1;
        // wParam is already the 1-based memory number, so it goes to RecallMemory unchanged.
        m_document->RecallMemory(static_cast<int>(wParam), TRUE, TRUE, TRUE);
        return 0;
    case UM_MODIFIEDCHANGED:
        m_memoryTabBar->SetEdited(m_document->IsBufferEdited());
        return 0;
    case UM_NAMECHANGED: {
        const QString name = m_memoryTabBar->GetNameEditText();
        // An empty name is refused and the stored name stays. Otherwise the selected memory is
        // renamed, the names are sent on, the document is marked modified and the bar redrawn.
        if (name.isEmpty())
            return -1;
        m_document->SetMemoryName(m_memoryTabBar->GetSelection(), name);
        m_document->SendNames();
        m_document->SetModifiedFlag(TRUE);
        RefreshMemoryBar();
        return 0;
    }
    case UM_MEMORYATTRCHANGED: {
        int tenths = 0;
        // Text that does not parse into tenths is refused with -1 and leaves the crossfade time
        // unchanged.
        if (!m_memoryTabBar->ParseCrossfadeEdit(&tenths))
            return -1;
        m_document->SetCrossfadeTime(m_memoryTabBar->GetSelection(), tenths);
        m_document->SendMemoryAttributes();
        m_document->SetModifiedFlag(TRUE);
        RefreshMemoryBar();
        return 0;
    }
    default:
        return 0;
    }
}

// Needs m_document and m_memoryBar set beforehand, because the lambdas capture them. It wires the
// prompts, the floating size, and every memory, edit and unit command with its action and its
// enable or check handler.
void CMainFrame::RegisterMemoryCommands()
{
    // The frame owns the prompts while the document holds only a raw pointer, so the document is
    // told to drop it when the frame is destroyed. The QPointer covers a document that is already
    // gone, and as the connection's context it also removes the connection with the document.
    m_memoryPrompts = std::make_shared<CMessageBoxMemoryPrompts>(this);
    m_document->SetMemoryPrompts(m_memoryPrompts.get());
    QPointer<CMiraDoc> document(m_document);
    connect(this, &QObject::destroyed, document, [document] {
        if (document)
            document->SetMemoryPrompts(nullptr);
    });

    // Floating, the bar keeps the one size its list was laid out for.
    connect(m_memoryBar, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating) {
            // Docking again lifts both limits so that the dock area can size the bar.
            m_memoryBar->setFixedSize(kFloatingMemoryBar);
        } else {
            m_memoryBar->setMinimumSize(0, 0);
            m_memoryBar->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    });

    CMiraDoc* doc = m_document;
    // Memory work needs a unit and no stored memory being shown; the store, power-on and contact
    // commands all share this test.
    auto memoryWork = [doc] { return doc->HasUnit() && !doc->IsShowingStoredMemory(); };
    // Command ids run consecutively per memory. For i = 3, ID_MEMORY_STORE1 + 2 stores memory 3
    // but asks CanStoreMemory(2), and power-on sets index 2.
    for (int i = 1; i <= kMemoryCount; ++i) {
        AddCommand(
            ID_MEMORY_CHANGE1 + i - 1, [doc, i] { doc->RecallMemory(i, TRUE, TRUE, TRUE); },
            [doc, i](CCmdUI& state) {
                // Without a unit recall is disabled and no check is touched.
                if (!doc->HasUnit()) {
                    state.Enable(FALSE);
                    return;
                }
                state.SetCheck(doc->GetCurrentMemory() == i);
                state.Enable(!doc->IsShowingStoredMemory());
            });
        AddCommand(
            ID_MEMORY_STORE1 + i - 1, [doc, i] { doc->StoreMemory(i, TRUE, TRUE); },
            [doc, i, memoryWork](CCmdUI& state) { state.Enable(memoryWork() && doc->CanStoreMemory(i - 1)); });
        AddCommand(
            ID_MEMORY_POWERON1 + i - 1, [doc, i] { doc->SetPowerOnMemory(i - 1); },
            [doc, i, memoryWork](CCmdUI& state) {
                state.Enable(memoryWork());
                // The check is gated on memoryWork too, so a disabled item never shows ticked.
                state.SetCheck(memoryWork() && doc->GetPowerOnMemory() == i - 1);
            });
    }
    AddCommand(
        ID_MEMORY_POWERON_LAST, [doc] { doc->SetPowerOnMemory(kLastMemoryPowerOn); },
        [doc, memoryWork](CCmdUI& state) {
            state.Enable(memoryWork());
            state.SetCheck(memoryWork() && doc->GetPowerOnMemory() == kLastMemoryPowerOn);
        });
    AddCommand(ID_EDIT_UNDO, [doc] { doc->Undo(); }, [doc](CCmdUI& state) { state.Enable(doc->CanUndo()); });
    AddCommand(ID_EDIT_REDO, [doc] { doc->Redo(); }, [doc](CCmdUI& state) { state.Enable(doc->CanRedo()); });

    // The memory names and crossfade dialogs share this enable test.
    auto naming = [doc](CCmdUI& state) { state.Enable(doc->HasUnit() && doc->CanEditNames()); };
    AddCommand(ID_MEMORY_NAMES, [this] { RunMemoryNamesDialog(); }, naming);
    AddCommand(ID_MEMORY_CROSSFADE, [this] { RunCrossfadeDialog(); }, naming);
    AddCommand(ID_UNIT_NAMES, [this] { RunUnitNamesDialog(); }, [doc](CCmdUI& state) {
        CDeviceMan* unit = doc->GetUnit();
        state.Enable(unit && unit->CanChangeNames());
    });

    auto contacts = [doc, memoryWork](CCmdUI& state) {
        // Any unit that is not a CDev0853 casts to null here and disables both contact commands.
        auto* unit = dynamic_cast<CDev0853*>(doc->GetUnit());
        state.Enable(memoryWork() && unit && HasContactPins(unit->GetSlot9Module()));
    };
    AddCommand(ID_UNIT_CONTACT_INPUT, [this] { RunContactDialog(true); }, contacts);
    AddCommand(ID_UNIT_CONTACT_OUTPUT, [this] { RunContactDialog(false); }, contacts);
    AddCommand(ID_UNIT_PROTECT, [this] { RunProtectDialog(); },
               [doc, memoryWork](CCmdUI& state) { state.Enable(memoryWork() && dynamic_cast<CDev0853*>(doc->GetUnit())); });
    AddCommand(ID_UNIT_VERSION, [this] { RunVersionDialog(); },
               [doc, memoryWork](CCmdUI& state) {
                   // The version command additionally needs the document to be online.
                   state.Enable(doc->IsOnline() && memoryWork() && dynamic_cast<CDev0853*>(doc->GetUnit()));
               });
}

// Fills the dialog from the document, and writes back only when the dialog is accepted, all
// kMemoryCount names at once through ApplyMemoryNames.
void CMainFrame::RunMemoryNamesDialog()
{
    if (!m_document->HasUnit())
        return;
    CMemoryNamesDlg dialog(this);
    for (int m = 0; m < kMemoryCount; ++m)
        dialog.names[static_cast<std::size_t>(m)] = m_document->GetMemoryName(m);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document->ApplyMemoryNames(QStringList(dialog.names.begin(), dialog.names.end()));
}

void CMainFrame::RunCrossfadeDialog()
{
    if (!m_document->HasUnit())
        return;
    CCrossfadeDlg dialog(this);
    for (int m = 0; m < kMemoryCount; ++m)
        dialog.times[static_cast<std::size_t>(m)] = m_document->GetCrossfadeTime(m);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the first kMemoryCount crossfade times are passed on.
    m_document->ApplyCrossfadeTimes(std::vector<int>(dialog.times.begin(), dialog.times.begin() + kMemoryCount));
}

void CMainFrame::RunUnitNamesDialog()
{
    CDeviceMan* unit = m_document->GetUnit();
    if (!unit)
        return;
    int inputs = 0;
    int outputs = 0;
    unit->GetChannelCounts(&inputs, &outputs);
    CNamesDlg dialog(this);
    dialog.unitName = CShiftJisText::ToUnicode(unit->GetUnitName());
    // Names are converted from Shift JIS to Unicode. The loops stop at the smaller of the unit's
    // channel count and the dialog's capacity, and the full dialog lists are passed back on
    // accept.
    for (int i = 0; i < inputs && i < CNamesDlg::kInputs; ++i)
        dialog.inputNames[static_cast<std::size_t>(i)] = CShiftJisText::ToUnicode(unit->GetInputName(i));
    for (int j = 0; j < outputs && j < CNamesDlg::kOutputs; ++j)
        dialog.outputNames[static_cast<std::size_t>(j)] = CShiftJisText::ToUnicode(unit->GetOutputName(j));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document->ApplyUnitNames(dialog.unitName, QStringList(dialog.inputNames.begin(), dialog.inputNames.end()),
                               QStringList(dialog.outputNames.begin(), dialog.outputNames.end()));
}

void CMainFrame::RunContactDialog(bool input)
{
    auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit());
    if (!unit)
        return;
    // One pointer serves both directions: input picks the subclass, and the same flag picks which
    // contact words are read and written.
    std::unique_ptr<CContactDlg> dialog;
    if (input)
        dialog = std::make_unique<CContactInDlg>(this);
    else
        dialog = std::make_unique<CContactOutDlg>(this);
    for (int pin = 0; pin < CContactDlg::kPins; ++pin)
        dialog->words[static_cast<std::size_t>(pin)] = unit->GetContactWord(input ? TRUE : FALSE, pin);
    if (unit->GetSlot9Module() == kLargeControlModule)
        dialog->pageCount = input ? 3 : 2;
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The edited words reach the unit only when the dialog is accepted.
    unit->ApplyContactWords(input ? TRUE : FALSE, dialog->words.data());
}

void CMainFrame::RunProtectDialog()
{
    auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit());
    if (!unit)
        return;
    CProtectDlg dialog(this);
    // The panel-lock word comes from the unit's system record and goes back through ApplyPanelLock
    // only on accept.
    dialog.word = unit->GetDataMan().SystemRecord(Layout0853::kSysPanelLock).value;
    if (dialog.exec() == QDialog::Accepted)
        unit->ApplyPanelLock(dialog.word);
}

void CMainFrame::RunVersionDialog()
{
    auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit());
    if (!unit)
        return;
    CVersionDlg dialog(this);
    dialog.dspWord = unit->GetDspVersion();
    dialog.cpuWord = unit->GetCpuVersion();
    // Only shows the DSP and CPU version words; nothing is written back.
    dialog.exec();
}
