// Naming in place, link groups and stereo links, the block commands and the context menus.
#include "CFlow0853.h"

#include "CCmdUI.h"
#include "CDev0853.h"
#include "CFlowView.h"
#include "CommandIds.h"
#include "CShiftJisLimit.h"
#include "CShiftJisText.h"
#include "IClipboard.h"
#include "Layout0853.h"
#include "PasteRefusalText.h"
#include "RectToQt.h"
#include "UserMessages.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace {

// One edit widget is shared by every flow element; the QPointer turns null by itself once the
// widget is destroyed, so each use below first checks it.
QPointer<CInplaceEdit> s_inplaceEdit;

// Translates in the "CFlowMenus" context; the optional second argument is a disambiguation, which
// lets the crossover block's "Slope..." item have its own translation apart from the same text in
// the unit menu.
QString MenuText(const char* text, const char* which = nullptr)
{
    return QCoreApplication::translate("CFlowMenus", text, which);
}

} // namespace

CInplaceEdit* CFlow0853::GetInplaceEdit() { return s_inplaceEdit.data(); }

void CFlow0853::DropInplaceEdit()
{
    // Nothing to do when no edit was ever made or the QPointer has already seen it destroyed.
    CInplaceEdit* edit = s_inplaceEdit.data();
    if (!edit)
        return;
    // The shared pointer is cleared before the widget goes, so a later BeginRename builds a new
    // edit instead of reusing one that is already scheduled for deletion.
    s_inplaceEdit = nullptr;
    // Nobody hears it any more: a rename still open ends without a name. It goes once the
    // event that brought the end of the diagram is over.
    QObject::disconnect(edit, &CInplaceEdit::editDone, nullptr, nullptr);
    // With the listener cleared, the edit no longer holds a pointer to a flow element that may
    // itself be going.
    edit->SetListener(nullptr);
    edit->deleteLater();
}

// The document comes through the host view. It is null when there is no host or the host is not a
// CFlowView, and every caller checks for that.
ILayoutDocument* CFlow0853::Document() const
{
    auto* view = qobject_cast<CFlowView*>(GetHostView());
    return view ? view->GetLayoutDocument() : nullptr;
}

// ---- naming

BOOL CFlow0853::CanRename() { return m_part < 0 && m_channel >= 0 ? TRUE : FALSE; }

// Name-box channels map as follows: 0-11 are inputs, 12-19 are outputs 0-7, and anything else
// falls to the unit name. For example, channel 14 reads output 2. The stored text is Shift-JIS and
// is converted for display.
QString CFlow0853::CurrentName() const
{
    if (!m_unit)
        return QString();
    if (m_channel >= 0 && m_channel < kOutputNameChannel)
        return CShiftJisText::ToUnicode(m_unit->GetInputName(m_channel));
    if (m_channel >= kOutputNameChannel && m_channel < kUnitNameChannel)
        return CShiftJisText::ToUnicode(m_unit->GetOutputName(m_channel - kOutputNameChannel));
    return CShiftJisText::ToUnicode(m_unit->GetUnitName());
}

void CFlow0853::BeginRename()
{
    // Only a name box can be renamed, which means part below zero and channel 0-20, with 20
    // standing for the unit name.
    if (!m_unit || m_part >= 0 || m_channel < 0 || m_channel > kUnitNameChannel)
        return;
    QWidget* host = GetHostView();
    if (!host)
        return;
    // The box is chosen by the same channel ranges as CurrentName; channel 20 keeps the unit-name
    // rectangle.
    RECT box = m_unitName;
    if (m_channel < kOutputNameChannel)
        box = m_inputNames[m_channel];
    else if (m_channel < kUnitNameChannel)
        box = m_outputNames[m_channel - kOutputNameChannel];
    // Rectangles are in diagram coordinates. In a scroll area the edit lives on the viewport, so
    // the box is shifted by the scroll values. For example, a box at x 100 with the horizontal bar
    // at 40 opens at x 60.
    QWidget* parent = host;
    QRect area = ToQRect(box);
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(host)) {
        parent = scrolled->viewport();
        area.translate(-scrolled->horizontalScrollBar()->value(), -scrolled->verticalScrollBar()->value());
    }
    // The edit is made lazily on the first rename, and its input is held by CShiftJisLimit to the
    // unit's name length.
    if (!s_inplaceEdit) {
        s_inplaceEdit = new CInplaceEdit;
        s_inplaceEdit->Create(QRect(), parent);
        s_inplaceEdit->SetThinBorder();
        CShiftJisLimit::Apply(s_inplaceEdit, CDeviceMan::kNameLength);
    } else if (s_inplaceEdit->parentWidget() != parent) {
        s_inplaceEdit->setParent(parent);
    }
    // The view hears the end of the rename; only the current host listens.
    QObject::disconnect(s_inplaceEdit, &CInplaceEdit::editDone, nullptr, nullptr);
    // The editDone message number is handed to the view's OnViewMessage. A host that is not a
    // CFlowView gets no connection, and the earlier one has already been removed.
    if (auto* view = qobject_cast<CFlowView*>(host))
        QObject::connect(s_inplaceEdit, &CInplaceEdit::editDone, view, [view](unsigned message) { view->OnViewMessage(message, 0, 0); });
    // The typed text comes back through OnInplaceEditText, which means into the element that
    // started this rename.
    s_inplaceEdit->SetListener(this);
    // The name box is a line of this font tall: the edit shows the name as the diagram does.
    s_inplaceEdit->setFont(m_nameFont);
    s_inplaceEdit->Start(area, CurrentName());
}

// The edit is shared, so this is true while any element's rename is showing, not only this one's.
BOOL CFlow0853::IsEditing() { return s_inplaceEdit && s_inplaceEdit->isVisible() ? TRUE : FALSE; }

// Null text is ignored. Other text is converted to Shift-JIS bounded by the name length before it
// is applied.
void CFlow0853::OnInplaceEditText(QString* text)
{
    if (text)
        ApplyName(CShiftJisText::FromUnicode(*text, CDeviceMan::kNameLength));
}

void CFlow0853::ApplyName(const std::string& text)
{
    // The checks match BeginRename's, so a name only lands on a name-box selection.
    if (!m_unit || m_part >= 0 || m_channel < 0 || m_channel > kUnitNameChannel)
        return;
    // These defaults are for the unit name (channel 20). The branches below replace the record,
    // the index sent to the views and the current text for inputs and outputs.
    int record = Layout0853::kSysUnitName;
    int which = kUnitNameChannel;
    std::string current = m_unit->GetUnitName();
    if (m_channel < kOutputNameChannel) {
        record = Layout0853::SysInputName(m_channel);
        which = m_channel;
        current = m_unit->GetInputName(m_channel);
    } else if (m_channel < kUnitNameChannel) {
        const int output = m_channel - kOutputNameChannel;
        record = Layout0853::SysOutputName(output);
        which = output;
        current = m_unit->GetOutputName(output);
    }
    // An unchanged name sends nothing to the unit and raises no notification.
    if (text == current)
        return;
    // The record is stored first and then the pending system records are sent, so the unit
    // receives the new name before the views are told.
    m_unit->SetNameString(record, text);
    m_unit->SendPendingSystemRecords();
    InvalidateNames();
    const DWORD id = m_unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value;
    // The views get the index within its kind (input 0-11, output 0-7, or 20 for the unit)
    // together with the unit number read from the system record.
    m_unit->SendToViews(UM_NAMECHANGED, static_cast<std::uintptr_t>(which), static_cast<std::intptr_t>(id));
    // A renamed output leaves the selected channel at the output's number.
    if (which != kUnitNameChannel)
        m_channel = which;
}

// The edit commands here and below act on the shared edit, whichever element opened it, and do
// nothing while none exists.
void CFlow0853::EditUndo()
{
    if (s_inplaceEdit)
        s_inplaceEdit->undo();
}

void CFlow0853::EditCut()
{
    if (s_inplaceEdit)
        s_inplaceEdit->cut();
}

void CFlow0853::EditCopy()
{
    if (s_inplaceEdit)
        s_inplaceEdit->copy();
}

void CFlow0853::EditPaste()
{
    if (s_inplaceEdit)
        s_inplaceEdit->paste();
}

// ---- permissions

BOOL CFlow0853::UnitAllowsEditing() const { return m_unit && m_unit->CanEditParameter(-1) ? TRUE : FALSE; }

// This is the protect level of the block the commands act on, and 0 without a unit.
int CFlow0853::BlockLevel() { return m_unit ? m_unit->GetElementProtectLevel(GetEditChannel(), ElementKind()) : 0; }

// ---- groups and stereo links

void CFlow0853::NewGroup(int mode)
{
    // ElementKind uses GetEditChannel, so a block inside a crossover combination is grouped
    // through its head channel.
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    // A value below 1 means no free group number is left, and nothing is changed.
    const int group = m_unit->GetFreeGroupNumber();
    if (group < 1)
        return;
    // The mode travels in the argument that JoinGroup fills with the group's link flag.
    m_unit->SetElementGroup(GetEditChannel(), kind, group, mode);
}

void CFlow0853::JoinGroup(int group)
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    // Joining a real group passes that group's stored link flag; for group 0 or below the flag is
    // 0.
    const BOOL linked = group > 0 ? m_unit->GetGroupLinkFlag(group) : 0;
    m_unit->SetElementGroup(GetEditChannel(), kind, group, linked);
}

void CFlow0853::UpdateNewGroupSameValue(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    // UnitAllowsEditing fails without a unit, so the short-circuit guards the m_unit calls that
    // follow. The block must not already be in a group (group < 1), a free number must exist, and
    // the user level must reach the block's protect level.
    const bool enable = UnitAllowsEditing() && kind != ET_NONE && kind != ET_MATRIX
        && m_unit->GetElementGroup(GetEditChannel(), kind) < 1 && m_unit->GetFreeGroupNumber() > 0
        && m_unit->CanChangeLinkAndGroups() && m_unit->GetUserLevel() >= BlockLevel();
    cmdUI->Enable(enable);
}

void CFlow0853::UpdateNewGroupKeepOffset(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    // Keeping offsets is offered only for input comp, input fader, output fader and output delay
    // kinds.
    const bool offsetKind = kind == ET_INPUT_COMP || kind == ET_INPUT_FADER || kind == ET_OUTPUT_FADER || IsOutputDelayType(kind);
    const bool enable = UnitAllowsEditing() && offsetKind && m_unit->GetElementGroup(GetEditChannel(), kind) < 1
        && m_unit->GetFreeGroupNumber() > 0 && m_unit->CanChangeLinkAndGroups() && m_unit->GetUserLevel() >= BlockLevel();
    cmdUI->Enable(enable);
}

void CFlow0853::RelayoutAndRefresh()
{
    // The rectangle is taken before Layout, so the area repainted is the element's extent before
    // it was laid out again.
    RECT element;
    GetRect(&element);
    Layout(m_top);
    Invalidate(element);
}

void CFlow0853::EnableStereoLink()
{
    // This uses m_channel as selected, not the combination head.
    const ElementType kind = GetBlockKind(m_channel, m_part);
    if (!m_unit || kind == ET_NONE || m_channel < 0)
        return;
    // Clearing the low bit gives the pair's first channel; for example, channel 5 links 4 and 5.
    const int even = m_channel & ~1;
    if (m_unit->CanLinkPair(even, kind))
        m_unit->LinkPair(even, kind);
    // After linking, the element is laid out again, the selected block's editors are reopened and
    // every view of the document is told the parameters changed.
    RelayoutAndRefresh();
    OpenSelectedBlockEditors();
    InvalidateSelection();
    if (ILayoutDocument* document = Document())
        document->UpdateAllViews(nullptr, UM_PARAMETERSCHANGED, m_unit);
}

void CFlow0853::DisableStereoLink()
{
    const ElementType kind = GetBlockKind(m_channel, m_part);
    if (!m_unit || kind == ET_NONE || m_channel < 0)
        return;
    if (!m_unit->CanLinkPair(m_channel, kind))
        m_unit->UnlinkPair(m_channel, kind);
    // Unlike enabling, this only lays the element out again; it reopens no editors and sends no
    // notice to other views.
    RelayoutAndRefresh();
}

void CFlow0853::UpdateEnableStereoLink(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    bool enable = UnitAllowsEditing() && kind != ET_NONE && kind != ET_MATRIX && m_channel >= 0
        && m_unit->IsPairLinked(m_channel, kind) != TRUE && m_unit->CanChangeLinkAndGroups()
        && m_unit->GetUserLevel() >= BlockLevel();
    // For kinds from ET_OUTPUT_FADER on, a pair is refused when either of its channels is in a
    // crossover combination; for example, channel 3 checks 2 and 3.
    if (enable && kind >= ET_OUTPUT_FADER) {
        const int even = m_channel & ~1;
        enable = !m_unit->IsXoverCombined(even) && !m_unit->IsXoverCombined(even + 1);
    }
    cmdUI->Enable(enable);
}

void CFlow0853::UpdateDisableStereoLink(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    cmdUI->Enable(UnitAllowsEditing() && kind != ET_NONE && kind != ET_MATRIX && m_channel >= 0
                  && m_unit->IsPairLinked(m_channel, kind) && m_unit->CanChangeLinkAndGroups()
                  && m_unit->GetUserLevel() >= BlockLevel());
}

void CFlow0853::UpdateReleaseCombination(CCmdUI* cmdUI)
{
    const ElementType kind = GetBlockKind(m_channel, m_part);
    // This takes the protect level and delay records at m_channel itself, not at GetEditChannel.
    cmdUI->Enable(UnitAllowsEditing() && m_unit->GetUserLevel() >= m_unit->GetElementProtectLevel(m_channel, kind)
                  && m_unit->HasMatchingDelayRecords(m_channel));
}

void CFlow0853::UpdateSaveXoverTemplate(CCmdUI* cmdUI) { cmdUI->Enable(IsXoverType(ElementKind())); }

// ---- block data

void CFlow0853::AfterBlockDataChange()
{
    // The caller must have checked m_unit. Views get the link notice with the edit channel, and
    // the whole 770 x 350 area from m_top is repainted.
    const int channel = GetEditChannel();
    m_unit->SendToViews(UM_VALUESCHANGED, 0, 0);
    m_unit->SendToViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
    Invalidate(RECT{0, m_top, kWidth, m_top + kHeight});
}

void CFlow0853::Copy()
{
    // A copy changes no unit data, so no views are notified and nothing is repainted.
    const ElementType kind = ElementKind();
    if (m_unit && kind != ET_NONE)
        m_unit->CopyElement(GetEditChannel(), kind, nullptr, FALSE);
}

void CFlow0853::Cut()
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    // A cut is a copy followed by a reset of the same block, then the usual change notices.
    m_unit->CopyElement(GetEditChannel(), kind, nullptr, FALSE);
    m_unit->ResetElement(GetEditChannel(), kind);
    AfterBlockDataChange();
}

void CFlow0853::Clear()
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    m_unit->ResetElement(GetEditChannel(), kind);
    AfterBlockDataChange();
}

void CFlow0853::Paste(int mode)
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    // The mode is passed through. The null data argument is the form used for menu pastes, while
    // Drop passes the dragged data here instead.
    const PasteResult result = m_unit->PasteChecked(GetEditChannel(), kind, mode, nullptr);
    if (result == PasteResult::Done) {
        AfterBlockDataChange();
        return;
    }
    // Asked for from a menu that may be older than the clipboard: say why nothing happened.
    if (ILayoutDocument* document = Document())
        document->ShowMessage(PasteRefusalText(result, PasteTarget::Block));
}

void CFlow0853::UpdateCopy(CCmdUI* cmdUI)
{
    // The codes start at zero, so without a unit no slot counts as a statusCard.
    int codes[8] = {};
    if (m_unit)
        m_unit->GetSlotModules(codes);
    // A slot whose module code is 9 cannot be copied.
    const bool statusCard = m_part == PART_SLOT && m_channel >= 0 && m_channel < 8 && codes[m_channel] == 9;
    cmdUI->Enable(UnitAllowsEditing() && ElementKind() != ET_NONE && !statusCard);
}

void CFlow0853::UpdateCut(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    // Cut, and Clear through UpdateClear, are enabled only where CanPasteElement accepts the
    // block.
    cmdUI->Enable(UnitAllowsEditing() && kind != ET_NONE && m_unit->CanPasteElement(GetEditChannel(), kind));
}

void CFlow0853::UpdateClear(CCmdUI* cmdUI) { UpdateCut(cmdUI); }

void CFlow0853::UpdatePaste(CCmdUI* cmdUI, int mode)
{
    const ElementType kind = ElementKind();
    // This uses the same mode and null data argument as Paste.
    cmdUI->Enable(UnitAllowsEditing() && kind != ET_NONE
                  && m_unit->CanPasteFromClipboard(GetEditChannel(), kind, mode, nullptr));
}

// ---- write protection

void CFlow0853::SetWriteProtect(int level)
{
    const ElementType kind = ElementKind();
    if (!m_unit || kind == ET_NONE)
        return;
    m_unit->SetElementProtectLevel(GetEditChannel(), kind, level);
    // The whole diagram is repainted, since DrawBlock draws protected blocks differently.
    Invalidate(RECT{0, m_top, kWidth, m_top + kHeight});
}

void CFlow0853::UpdateWriteProtect(CCmdUI* cmdUI)
{
    const ElementType kind = ElementKind();
    int codes[8] = {};
    if (m_unit)
        m_unit->GetSlotModules(codes);
    const bool statusCard = m_part == PART_SLOT && m_channel >= 0 && m_channel < 8 && codes[m_channel] == 9;
    if (!m_unit || kind == ET_NONE || statusCard) {
        cmdUI->Enable(FALSE);
        return;
    }
    // The menu ids run Off, Low, Mid, High from ID_PROTECT_OFF, so level is 0-3.
    const int level = cmdUI->GetID() - ID_PROTECT_OFF;
    const int blockLevel = BlockLevel();
    cmdUI->SetCheck(level == blockLevel ? 1 : 0);
    bool disabled = false;
    // At user level 0, a block at level 0 or 1 can only move between Off and Low, and a block at
    // Mid or High offers only its own level. For example, a block at 2 leaves only Mid enabled.
    // Higher users are limited only by UnitAllowsEditing.
    if (m_unit->GetUserLevel() == 0) {
        if (blockLevel <= 1)
            disabled = level >= 2;
        else
            disabled = level != blockLevel;
    }
    cmdUI->Enable(!disabled && UnitAllowsEditing());
}

void CFlow0853::UpdateXoverCombination(CCmdUI* cmdUI) { cmdUI->Enable(m_unit && m_unit->CanChangeXoverCombination()); }

void CFlow0853::UpdateXoverSlope(CCmdUI* cmdUI) { cmdUI->Enable(m_unit && m_unit->CanChangeXoverCombination()); }

void CFlow0853::UpdateNames(CCmdUI* cmdUI) { cmdUI->Enable(m_unit && m_unit->CanChangeNames()); }

int CFlow0853::GetUnitType() { return m_unit ? m_unit->GetSlot9Module() : 7; }

// ---- context menus

QMenu* CFlow0853::BuildMenu(int menuId)
{
    // Without a unit the loop does not run and noCombination stays true, so "Slope..." is greyed
    // then, while stored memory is shown, or when outputs 0-7 hold no crossover combination.
    bool noCombination = true;
    for (int j = 0; m_unit && j < 8; ++j)
        noCombination = noCombination && !m_unit->IsXoverCombined(j);
    return MakeMenu(menuId, Document(), IsShowingStoredMemory() || noCombination);
}

QMenu* CFlow0853::MakeMenu(int menuId, ILayoutDocument* document, bool slopeGreyed)
{
    // The menu has no parent, so the caller deletes it. Each action carries its command id as
    // data, which both the state pass below and TrackMenu read back.
    auto* menu = new QMenu;
    auto add = [](QMenu* to, int id, const char* text) {
        QAction* action = to->addAction(MenuText(text));
        action->setData(id);
        return action;
    };
    auto editBlock = [&] {
        add(menu, ID_EDIT_UNDO, QT_TRANSLATE_NOOP("CFlowMenus", "&Undo\tCtrl+Z"));
        add(menu, ID_EDIT_REDO, QT_TRANSLATE_NOOP("CFlowMenus", "&Redo\tCtrl+A"));
        menu->addSeparator();
        add(menu, ID_EDIT_CUT, QT_TRANSLATE_NOOP("CFlowMenus", "Cu&t\tCtrl+X"));
        add(menu, ID_EDIT_COPY, QT_TRANSLATE_NOOP("CFlowMenus", "&Copy\tCtrl+C"));
        add(menu, ID_EDIT_PASTE, QT_TRANSLATE_NOOP("CFlowMenus", "&Paste\tCtrl+V"));
        add(menu, ID_EDIT_CLEAR, QT_TRANSLATE_NOOP("CFlowMenus", "C&lear"));
    };
    auto protectBlock = [&] {
        QMenu* protect = menu->addMenu(MenuText(QT_TRANSLATE_NOOP("CFlowMenus", "&Write Protect to Box")));
        add(protect, ID_PROTECT_OFF, QT_TRANSLATE_NOOP("CFlowMenus", "O&ff"));
        add(protect, ID_PROTECT_OFF + 1, QT_TRANSLATE_NOOP("CFlowMenus", "&Low"));
        add(protect, ID_PROTECT_OFF + 2, QT_TRANSLATE_NOOP("CFlowMenus", "&Mid"));
        add(protect, ID_PROTECT_OFF + 3, QT_TRANSLATE_NOOP("CFlowMenus", "&High"));
    };
    auto stereoBlock = [&] {
        add(menu, ID_STEREO_LINK_ENABLE, QT_TRANSLATE_NOOP("CFlowMenus", "&Enable Stereo Link"));
        add(menu, ID_STEREO_LINK_DISABLE, QT_TRANSLATE_NOOP("CFlowMenus", "&Disable Stereo Link"));
    };
    const char* combination = QT_TRANSLATE_NOOP("CFlowMenus", "Co&mbination...");
    switch (menuId) {
    case 136: {
        // In a Japanese locale the unit menu leaves out its copy and delete items.
        if (QLocale().language() != QLocale::Japanese) {
            add(menu, ID_UNIT_COPY, QT_TRANSLATE_NOOP("CFlowMenus", "C&opy this Unit to the Clipboard"));
            menu->addSeparator();
            add(menu, ID_UNIT_DELETE, QT_TRANSLATE_NOOP("CFlowMenus", "&Delete this Unit"));
            menu->addSeparator();
        }
        add(menu, ID_UNIT_CHANGE_CONFIGURATION, QT_TRANSLATE_NOOP("CFlowMenus", "Change Unit Configu&ration..."));
        QMenu* xover = menu->addMenu(MenuText(QT_TRANSLATE_NOOP("CFlowMenus", "Change &X-over")));
        add(xover, ID_XOVER_COMBINATION, QT_TRANSLATE_NOOP("CFlowMenus", "&Combination..."));
        add(xover, ID_XOVER_SLOPE, QT_TRANSLATE_NOOP("CFlowMenus", "&Slope..."));
        menu->addSeparator();
        add(menu, ID_UNIT_NAMES, QT_TRANSLATE_NOOP("CFlowMenus", "&Set Names..."));
        add(menu, ID_UNIT_EXTERNAL_CONTROL, QT_TRANSLATE_NOOP("CFlowMenus", "External &Control..."));
        menu->addSeparator();
        add(menu, ID_UNIT_SAVE_TEMPLATE, QT_TRANSLATE_NOOP("CFlowMenus", "Save as a Unit &Template..."));
        break;
    }
    case 152:
        editBlock();
        menu->addSeparator();
        stereoBlock();
        menu->addSeparator();
        protectBlock();
        break;
    case 153:
        editBlock();
        menu->addSeparator();
        add(menu, ID_XOVER_COMBINATION, combination);
        // The crossover block's own item reads differently in Japanese from the unit menu's.
        static const char* const kBlockSlope[] = QT_TRANSLATE_NOOP3("CFlowMenus", "&Slope...", "block");
        menu->addAction(MenuText(kBlockSlope[0], kBlockSlope[1]))->setData(ID_XOVER_SLOPE);
        menu->addSeparator();
        add(menu, ID_XOVER_SAVE_TEMPLATE, QT_TRANSLATE_NOOP("CFlowMenus", "Save as a &X-over Template"));
        menu->addSeparator();
        protectBlock();
        break;
    case 157:
    case 186:
        editBlock();
        menu->addSeparator();
        add(menu, ID_XOVER_COMBINATION, combination);
        menu->addSeparator();
        // 157 is used for an output that is not combined and offers the stereo link items; 186,
        // for a combined one, leaves them out.
        if (menuId == 157) {
            stereoBlock();
            menu->addSeparator();
        }
        protectBlock();
        break;
    default: // 164
        editBlock();
        menu->addSeparator();
        protectBlock();
        break;
    }
    // States as the main window's routing gives them.
    std::function<void(QMenu*)> apply = [&](QMenu* on) {
        // Each submenu is handled by recursion. Each command action gets a CCmdUI offered to the
        // document's routing, and it stays disabled unless some handler both takes it and enables
        // it, so without a document every item is grey.
        for (QAction* action : on->actions()) {
            if (action->menu()) {
                apply(action->menu());
                continue;
            }
            if (action->isSeparator())
                continue;
            const int id = action->data().toInt();
            CCmdUI state(id);
            if (document)
                document->UpdateCommand(state);
            bool enabled = state.IsHandled() && state.IsEnabled();
            // Only the unit menu's "Slope..." obeys slopeGreyed; the crossover block menu's item
            // keeps the state the routing gives.
            if (menuId == 136 && id == ID_XOVER_SLOPE && slopeGreyed)
                enabled = false;
            action->setEnabled(enabled);
            // Check marks are only ever set here; a fresh menu starts with every item unchecked.
            if (state.GetCheck()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    };
    apply(menu);
    return menu;
}

void CFlow0853::OnContextMenu(int x, int y)
{
    if (IsShowingStoredMemory())
        return;
    // The menu follows the selection. Input parts 0-4 give 152, output part 7 gives 153, output
    // parts 6 and 8-10 give 157 or 186, other blocks (matrix, effect, FBS, slot) give 164, and
    // name boxes give the unit menu 136.
    int menuId = 136;
    if (m_part >= PART_INPUT_FIRST && m_part < PART_MATRIX)
        menuId = 152;
    else if (m_part == PART_OUTPUT_FIRST + 1)
        menuId = 153;
    else if (m_part >= PART_OUTPUT_FIRST && m_part <= PART_OUTPUT_DELAY)
        menuId = (m_unit && m_unit->IsXoverCombined(m_channel)) ? 186 : 157;
    else if (m_part >= 0)
        menuId = 164;
    TrackMenu(menuId, x, y);
}

void CFlow0853::OnUnitContextMenu(int x, int y)
{
    if (!IsShowingStoredMemory())
        TrackMenu(136, x, y);
}

void CFlow0853::TrackMenu(int menuId, int x, int y)
{
    QWidget* host = GetHostView();
    ILayoutDocument* document = Document();
    // Without a host or a document no menu is shown; without a document every item would be greyed
    // anyway.
    if (!host || !document)
        return;
    std::unique_ptr<QMenu> menu(BuildMenu(menuId));
    // The menu opens one pixel below the point, after the point is shifted by the scroll values
    // and mapped from the viewport.
    QPoint client(x, y + 1);
    QWidget* origin = host;
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(host)) {
        client -= QPoint(scrolled->horizontalScrollBar()->value(), scrolled->verticalScrollBar()->value());
        origin = scrolled->viewport();
    }
    QAction* chosen = menu->exec(origin->mapToGlobal(client));
    // A cancelled menu yields id 0, and nothing is routed.
    const int id = chosen ? chosen->data().toInt() : 0;
    // The menu is destroyed before the command runs.
    menu.reset();
    // The command travels the main window's routing, as one from the menu bar would.
    if (id)
        document->RouteCommand(id);
}

// ---- dropping a block's data onto another block

DROPEFFECT CFlow0853::DragOver(const QMimeData* data, DWORD /*keyState*/, int x, int y)
{
    ILayoutDocument* document = Document();
    int channel = -1;
    int kind = ET_NONE;
    // The drop target gives both the channel and the block kind. Key state is ignored, and only a
    // copy is ever offered.
    if (!document || !DropTarget(x, y, &channel, &kind))
        return DROPEFFECT_NONE;
    const std::unique_ptr<IClipboardData> clip = document->ClipboardDataFrom(data);
    // The dragged data is tested with mode 0, the same mode Drop pastes with, so the cursor
    // matches what a drop would do.
    return clip && m_unit->CanPasteFromClipboard(channel, kind, 0, clip.get()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL CFlow0853::Drop(const QMimeData* data, DROPEFFECT /*effect*/, int x, int y)
{
    ILayoutDocument* document = Document();
    int channel = -1;
    int kind = ET_NONE;
    if (!document || !DropTarget(x, y, &channel, &kind))
        return FALSE;
    const std::unique_ptr<IClipboardData> clip = document->ClipboardDataFrom(data);
    // A refused paste just returns FALSE here, with no message, unlike the menu Paste.
    if (!clip || m_unit->PasteChecked(channel, kind, 0, clip.get()) != PasteResult::Done)
        return FALSE;
    m_unit->SendToViews(UM_VALUESCHANGED, 0, 0);
    // This does not call AfterBlockDataChange, because the link notice must name the channel
    // dropped onto, not the selected one.
    m_unit->SendToViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
    Invalidate(RECT{0, m_top, kWidth, m_top + kHeight});
    return TRUE;
}
