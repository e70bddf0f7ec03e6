#include "CFlowView.h"

#include "CCmdUI.h"
#include "CDeviceMan.h"
#include "CFlow0853.h"
#include "CDev0853.h"
#include "CUndoHistory.h"
#include "CommandIds.h"
#include "UserMessages.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

CFlowView::CFlowView(ILayoutDocument* document, QWidget* parent) : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("FlowView"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    m_renameTimer.setSingleShot(true);
    m_renameTimer.setInterval(kRenameDelayMs);
    connect(&m_renameTimer, &QTimer::timeout, this, &CFlowView::FireRenameTimer);
    setAcceptDrops(true);
    if (m_document)
        m_document->AddView(this);
    OnInitialUpdate();
}

CFlowView::~CFlowView()
{
    if (m_document)
        m_document->RemoveView(this);
}

// ---- elements and layout

bool CFlowView::HasUnit() const
{
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (m_elements.GetAt(slot))
            return true;
    }
    return false;
}

CFlowWnd* CFlowView::GetElement(int slot) const
{
    if (slot < 0 || slot >= m_elements.GetSize())
        return nullptr;
    return static_cast<CFlowWnd*>(m_elements.GetAt(slot));
}

CFlowWnd* CFlowView::GetSelectedElement() const
{
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        CFlowWnd* element = GetElement(slot);
        if (element && element->IsSelected())
            return element;
    }
    return nullptr;
}

CFlowWnd* CFlowView::ElementAt(const QPoint& logical) const
{
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        CFlowWnd* element = GetElement(slot);
        if (element && element->PtInRect(logical.x(), logical.y()))
            return element;
    }
    return nullptr;
}

int CFlowView::SlotOf(const CFlowWnd* element) const
{
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (element && m_elements.GetAt(slot) == element)
            return slot;
    }
    return -1;
}

int CFlowView::SlotOfUnit(const CDeviceMan* unit) const
{
    if (!unit || !m_document)
        return -1;
    for (int slot = 0; slot < m_document->GetUnitSlotCount(); ++slot) {
        if (m_document->GetUnitAt(slot) == unit)
            return slot;
    }
    return -1;
}

void CFlowView::OnInitialUpdate()
{
    EndRename();
    m_elements.DeleteAll();
    m_elements.SetSize(m_document ? m_document->GetUnitSlotCount() : 0);
    for (int slot = 0; slot < m_elements.GetSize(); ++slot)
        CreateElement(slot);
    RebuildLayout();
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (GetElement(slot)) {
            AnnounceUnit(slot);
            break;
        }
    }
}

void CFlowView::CreateElement(int slot)
{
    auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnitAt(slot));
    if (!unit)
        return;
    auto* element = new CFlow0853;
    element->SetDevice(unit);
    element->SetHostView(this);
    m_elements.SetAt(slot, element);
}

void CFlowView::RebuildLayout()
{
    int y = 0;
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (CFlowWnd* element = GetElement(slot))
            y = element->Layout(y) + 30;
    }
    UpdateScrollRanges();
    viewport()->update();
}

QSize CFlowView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(CFlow0853::kWidth + frame, m_contentHeight + frame);
}

void CFlowView::UpdateScrollRanges()
{
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, CFlow0853::kWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(CFlow0853::kWidth / 100);
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(m_contentHeight / 100);
}

void CFlowView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    viewport()->update();
}

QPoint CFlowView::ToLogical(const QPoint& client) const
{
    return client + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CFlowView::InvalidateAll()
{
    m_active = FALSE;
    viewport()->update();
}

void CFlowView::SetActivePane()
{
    if (m_active)
        return;
    // Every other pane of the splitter gives up the active flag.
    if (QWidget* splitter = parentWidget()) {
        for (CFlowView* pane : splitter->findChildren<CFlowView*>(Qt::FindDirectChildrenOnly)) {
            if (pane != this)
                pane->InvalidateAll();
        }
    }
    m_active = TRUE;
    viewport()->update();
    if (CFlowWnd* element = GetSelectedElement())
        AnnounceUnit(SlotOf(element));
}

void CFlowView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    SetActivePane();
}

bool CFlowView::focusNextPrevChild(bool)
{
    // The arrow and tab keys walk the diagram, not the focus chain.
    return false;
}

// ---- selection of units

void CFlowView::AnnounceUnit(int slot)
{
    if (m_document && slot >= 0)
        m_document->UpdateAllViews(this, UM_UNITSELECTED, m_document->GetUnitAt(slot));
}

void CFlowView::SelectElementOnly(CFlowWnd* chosen)
{
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        CFlowWnd* element = GetElement(slot);
        if (element && element != chosen)
            element->SetSelected(FALSE);
    }
    if (chosen && !chosen->IsSelected())
        chosen->SetSelected(TRUE);
}

void CFlowView::SelectUnitElement(int slot)
{
    CFlowWnd* element = GetElement(slot);
    if (!element)
        return;
    if (!element->IsSelected() && m_contentHeight >= viewport()->height()) {
        RECT rect;
        element->GetRect(&rect);
        verticalScrollBar()->setValue(rect.top);
    }
    SelectElementOnly(element);
    element->OpenSelectedBlockEditors();
}

void CFlowView::RepaintMainWindow()
{
    if (m_document)
        m_document->RepaintMainWindow();
}

void CFlowView::ClickRoad(CFlowWnd* element, const QPoint& logical)
{
    CFlowWnd* previous = GetSelectedElement();
    if (previous != element)
        AnnounceUnit(SlotOf(element));
    SelectElementOnly(element);
    element->ClickAt(logical.x(), logical.y());
    element->OpenSelectedBlockEditors();
    setFocus(Qt::MouseFocusReason);
    RepaintMainWindow();
}

// ---- painting

void CFlowView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (m_document && m_document->GetConnectionMode() == 3)
        return; // the whole setup is being replaced
    if (HasUnit()) {
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->Draw(&painter, m_active);
        }
        return;
    }
    QFont font(tr("Arial"));
    font.setPixelSize(std::max(1, viewport()->width() * 48 / 1024));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, tr("Click to configure unit"));
}

// ---- mouse and keys

void CFlowView::mousePressEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    if (!HasUnit()) {
        if (event->button() == Qt::LeftButton && m_document) {
            // The same command, with the same permission and on-line checks, as the Unit menu.
            CCmdUI state(ID_UNIT_CREATE);
            m_document->UpdateCommand(state);
            if (state.IsHandled() && state.IsEnabled())
                m_document->RouteCommand(ID_UNIT_CREATE);
            setFocus(Qt::MouseFocusReason);
        }
        return;
    }
    const QPoint logical = ToLogical(event->position().toPoint());
    CFlowWnd* element = ElementAt(logical);
    if (event->button() == Qt::LeftButton) {
        m_renameTimer.stop();
        if (!element) {
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        ClickRoad(element, logical);
        int channel = -1;
        int part = -1;
        element->HitTest(logical.x(), logical.y(), &channel, &part);
        if (part >= 0) {
            m_dragArmed = true;
            m_pressPos = event->position().toPoint();
        }
    } else if (event->button() == Qt::RightButton) {
        if (!element) {
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        ClickRoad(element, logical);
    }
}

void CFlowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragArmed = false;
    CFlowWnd* element = GetSelectedElement();
    if (!element)
        return;
    RECT start{};
    element->GetSelectionRect(&start);
    element->StartDrag(&start);
}

void CFlowView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    if (event->button() == Qt::LeftButton && HasUnit()) {
        const QPoint logical = ToLogical(event->position().toPoint());
        CFlowWnd* element = ElementAt(logical);
        if (element && element->IsSelected()) {
            int channel = -1;
            int part = -1;
            element->HitTest(logical.x(), logical.y(), &channel, &part);
            int selChannel = -1;
            int selPart = -1;
            element->GetSelection(&selChannel, &selPart);
            const bool onSelection = (channel == selChannel && part == selPart) || (channel == -1 && part == -1);
            if (onSelection && m_document && m_document->CanEditNames() && element->CanRename()) {
                m_renamingElement = element;
                m_renameTimer.start();
            }
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CFlowView::FireRenameTimer()
{
    m_renameTimer.stop();
    CFlowWnd* element = m_renamingElement;
    if (element && SlotOf(element) >= 0)
        element->BeginRename();
}

void CFlowView::EndRename()
{
    m_renameTimer.stop();
    m_renamingElement = nullptr;
}

void CFlowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_renameTimer.stop();
    const QPoint logical = ToLogical(event->position().toPoint());
    CFlowWnd* element = ElementAt(logical);
    if (element && event->button() == Qt::LeftButton) {
        int channel = -1;
        int part = -1;
        element->HitTest(logical.x(), logical.y(), &channel, &part);
        if (part >= 0) {
            element->OnDoubleClick();
            return;
        }
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CFlowView::contextMenuEvent(QContextMenuEvent* event)
{
    m_dragArmed = false;
    const QPoint logical = ToLogical(event->pos());
    CFlowWnd* element = ElementAt(logical);
    const bool online = m_document && m_document->IsOnline();
    if (element) {
        if (!element->IsSelected())
            return;
        int channel = -1;
        int part = -1;
        element->HitTest(logical.x(), logical.y(), &channel, &part);
        int selChannel = -1;
        int selPart = -1;
        element->GetSelection(&selChannel, &selPart);
        if (channel == selChannel && part == selPart) {
            element->OpenSelectedBlockEditors();
            if (!(online && part < 0))
                element->OnContextMenu(logical.x(), logical.y());
        } else if (channel == -1 && part == -1 && !online) {
            element->OnUnitContextMenu(logical.x(), logical.y());
        }
        return;
    }
    if (m_document && !HasUnit() && !online && m_document->CanChangeUnitConfiguration()) {
        QMenu menu(this);
        QAction* create = menu.addAction(tr("&Create New Unit..."));
        create->setData(static_cast<int>(ID_UNIT_CREATE));
        if (menu.exec(event->globalPos() + QPoint(0, 1)) == create)
            m_document->RouteCommand(ID_UNIT_CREATE);
    }
}

void CFlowView::keyPressEvent(QKeyEvent* event)
{
    CFlowWnd* element = GetSelectedElement();
    if (!element) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        element->OnEnterKey();
        break;
    case Qt::Key_Left:
        element->MoveSelection(1);
        break;
    case Qt::Key_Up:
        element->MoveSelection(3);
        break;
    case Qt::Key_Right:
        element->MoveSelection(0);
        break;
    case Qt::Key_Down:
        element->MoveSelection(2);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The nearest unit before or after this one (the document has one slot).
        const int step = event->key() == Qt::Key_PageUp ? -1 : 1;
        for (int slot = SlotOf(element) + step; slot >= 0 && slot < m_elements.GetSize(); slot += step) {
            if (GetElement(slot)) {
                AnnounceUnit(slot);
                break;
            }
        }
        break;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

// ---- a block dragged onto another block copies its parameters

void CFlowView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CFlowView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint logical = ToLogical(event->position().toPoint());
    CFlowWnd* element = ElementAt(logical);
    if (element && element->DragOver(event->mimeData(), 0, logical.x(), logical.y()) == DROPEFFECT_COPY) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CFlowView::dropEvent(QDropEvent* event)
{
    m_dragArmed = false;
    const QPoint logical = ToLogical(event->position().toPoint());
    CFlowWnd* element = ElementAt(logical);
    if (!element) {
        event->ignore();
        return;
    }
    ClickRoad(element, logical);
    if (element->Drop(event->mimeData(), DROPEFFECT_COPY, logical.x(), logical.y())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// ---- hints and messages

void CFlowView::OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    if (sender == this)
        return;
    viewport()->update();
    const int slot = SlotOfUnit(unit);
    switch (hint) {
    case UM_UNITADDED:
        if (slot >= 0 && !GetElement(slot)) {
            CreateElement(slot);
            if (GetElement(slot))
                RebuildLayout();
        }
        if (m_active)
            SelectUnitElement(slot);
        break;
    case UM_UNITSELECTED:
        if (m_active)
            SelectUnitElement(slot);
        break;
    case UM_UNITDELETED:
        if (slot >= 0 && GetElement(slot)) {
            if (m_renamingElement == GetElement(slot))
                EndRename();
            m_elements.SetAt(slot, nullptr);
            RebuildLayout();
        }
        break;
    case UM_DOCLOADED:
        OnInitialUpdate();
        break;
    case UM_OFFLINE:
        RebuildLayout();
        break;
    case UM_UNITCONFIGCHANGED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnXoverConfigured();
        break;
    case UM_UNITIOCHANGED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnUnitConfigured();
        break;
    case UM_UNITRECONFIGURED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnUnitReconfigured();
        break;
    case UM_PARAMETERSCHANGED:
        if (CFlowWnd* element = GetSelectedElement())
            element->InvalidateMatrix();
        break;
    case UM_CONTENTSDELETED:
        OnViewMessage(UM_CONTENTSDELETED, 0, 0);
        break;
    default:
        break;
    }
}

std::intptr_t CFlowView::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const auto signedW = static_cast<std::intptr_t>(wParam);
    switch (message) {
    case UM_CONTENTSDELETED: {
        const bool had = HasUnit();
        EndRename();
        m_elements.DeleteAll();
        if (had)
            viewport()->update();
        return 0;
    }
    case UM_MEMORYCHANGED:
    case UM_MEMORYFLAGSCHANGED:
        if (signedW < 0)
            return -1;
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot); element && message == UM_MEMORYFLAGSCHANGED)
                element->OnMemoryFlagsChanged(static_cast<int>(signedW));
        }
        RebuildLayout();
        if (CFlowWnd* element = GetSelectedElement()) {
            element->OpenSelectedBlockEditors();
            element->InvalidateSelection();
        }
        return 0;
    case UM_LEVELSRECEIVED:
        // Only the lamps whose state changed are repainted.
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->UpdateLevelLamps(nullptr);
        }
        return 1;
    case UM_MODULESTATUSRECEIVED:
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->UpdateModuleStatus(nullptr);
        }
        return 1;
    case UM_ONOFFCHANGED:
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->InvalidateDelayColumn(static_cast<int>(signedW));
        }
        return 0;
    case UM_LINKCHANGED:
        if (CFlowWnd* element = GetSelectedElement())
            element->SelectChannel(static_cast<int>(signedW));
        viewport()->update();
        return 0;
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
        // Values written back by undo, a paste or the unit: the diagram shows some of them
        // (protection, links, the automix letters).
        viewport()->update();
        return 0;
    case UM_BLOCKRESTORED: {
        CFlowWnd* element = GetElement(static_cast<int>(signedW));
        if (!element)
            return 0;
        const int kind = static_cast<int>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFF);
        const int channel = static_cast<int>(lParam & 0xFFFF);
        if (!element->IsSelected())
            AnnounceUnit(static_cast<int>(signedW));
        SelectElementOnly(element);
        const POINT point = element->GetBlockPoint(channel, kind);
        element->ClickAt(point.x, point.y);
        element->OpenSelectedBlockEditors();
        setFocus(Qt::OtherFocusReason);
        RepaintMainWindow();
        return 0;
    }
    case UM_NAMECHANGED: {
        if (signedW >= 0)
            return 0;
        CFlowWnd* element = GetElement(static_cast<int>(lParam) - 1);
        if (lParam < 1 || lParam > m_elements.GetSize() || !element)
            return -1;
        element->InvalidateNames();
        return 0;
    }
    case UM_PROTECTIONCHANGED:
    case UM_ONLINE:
    case UM_KEYLOCKCHANGED:
        viewport()->update();
        return 0;
    case UM_AUTOMIXGROUPCHANGED:
    case UM_COMPMODECHANGED:
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            CFlowWnd* element = GetElement(slot);
            if (!element)
                continue;
            if (message == UM_AUTOMIXGROUPCHANGED)
                element->InvalidateAutomixGroup(static_cast<int>(signedW));
            else
                element->InvalidateCompLabel(static_cast<int>(signedW));
        }
        return 0;
    case UM_INPLACEEDITDONE:
        EndRename();
        return 0;
    default:
        return 0;
    }
}

// ---- commands

namespace {

int PasteModeOf(int id)
{
    switch (id) {
    case ID_EDIT_PASTE:
    case ID_PASTE_PARAMETERS:
        return 0;
    case ID_PASTE_WITH_GROUP:
    case ID_PASTE_WITH_GROUP_2:
        return 1;
    case ID_PASTE_WITH_PROTECT:
    case ID_PASTE_WITH_PROTECT_2:
        return 2;
    case ID_PASTE_ALL:
    case ID_PASTE_ALL_2:
        return 3;
    default:
        return -1;
    }
}

bool IsFlowCommand(int id)
{
    switch (id) {
    case ID_STEREO_LINK_ENABLE:
    case ID_STEREO_LINK_DISABLE:
    case ID_GROUP_NEW_SAME_VALUE:
    case ID_GROUP_NEW_KEEP_OFFSET:
    case ID_UNIT_COPY:
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR:
        return true;
    default:
        return PasteModeOf(id) >= 0 || (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3)
            || (id > ID_GROUP_JOIN_BASE && id <= ID_GROUP_JOIN_BASE + kLinkGroupCount);
    }
}

} // namespace

bool CFlowView::OnUpdateCmdUI(CCmdUI& state)
{
    const int id = state.GetID();
    if (!m_active || !IsFlowCommand(id))
        return false;
    CFlowWnd* element = GetSelectedElement();
    if (!element) {
        state.Enable(FALSE);
        return true;
    }
    const bool renaming = element->IsEditing();
    if (renaming && (id == ID_EDIT_UNDO || id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE)) {
        state.Enable(TRUE);
        return true;
    }
    if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) {
        CUndoHistory* history = id == ID_EDIT_UNDO ? m_document->GetUndoHistory() : m_document->GetRedoHistory();
        state.Enable(!renaming && m_document->CanEditUnit() && history && !history->IsEmpty());
        return true;
    }
    if (const int mode = PasteModeOf(id); mode >= 0) {
        element->UpdatePaste(&state, mode);
    } else if (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3) {
        element->UpdateWriteProtect(&state);
    } else {
        switch (id) {
        case ID_STEREO_LINK_ENABLE: element->UpdateEnableStereoLink(&state); break;
        case ID_STEREO_LINK_DISABLE: element->UpdateDisableStereoLink(&state); break;
        case ID_GROUP_NEW_SAME_VALUE: element->UpdateNewGroupSameValue(&state); break;
        case ID_GROUP_NEW_KEEP_OFFSET: element->UpdateNewGroupKeepOffset(&state); break;
        case ID_UNIT_COPY: state.Enable(TRUE); break;
        case ID_EDIT_CUT: element->UpdateCut(&state); break;
        case ID_EDIT_COPY: element->UpdateCopy(&state); break;
        case ID_EDIT_CLEAR: element->UpdateClear(&state); break;
        default: state.Enable(TRUE); break; // joining a group
        }
    }
    if (!state.IsHandled())
        state.Enable(FALSE);
    return true;
}

bool CFlowView::OnCmdMsg(int id)
{
    if (!m_active || !IsFlowCommand(id))
        return false;
    CFlowWnd* element = GetSelectedElement();
    if (!element)
        return true;
    // A command runs only while its own state allows it (a menu may be older than the state).
    // A paste asked for anyway is the element's to refuse: it says why.
    CCmdUI state(id);
    OnUpdateCmdUI(state);
    const int pasteMode = PasteModeOf(id);
    if (!state.IsEnabled() && (pasteMode < 0 || element->IsEditing()))
        return true;
    if (element->IsEditing()) {
        switch (id) {
        case ID_EDIT_UNDO: element->EditUndo(); return true;
        case ID_EDIT_CUT: element->EditCut(); return true;
        case ID_EDIT_COPY: element->EditCopy(); return true;
        case ID_EDIT_PASTE: element->EditPaste(); return true;
        default: break;
        }
    }
    if (pasteMode >= 0) {
        element->Paste(pasteMode);
        return true;
    }
    if (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3) {
        element->SetWriteProtect(id - ID_PROTECT_OFF);
        return true;
    }
    if (id > ID_GROUP_JOIN_BASE && id <= ID_GROUP_JOIN_BASE + kLinkGroupCount) {
        element->JoinGroup(id - ID_GROUP_JOIN_BASE);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (id) {
    case ID_STEREO_LINK_ENABLE: element->EnableStereoLink(); break;
    case ID_STEREO_LINK_DISABLE: element->DisableStereoLink(); break;
    case ID_GROUP_NEW_SAME_VALUE:
    case ID_GROUP_NEW_KEEP_OFFSET: element->NewGroup(id - ID_GROUP_NEW_SAME_VALUE); break;
    case ID_UNIT_COPY:
        if (CDeviceMan* unit = m_document->GetUnitAt(SlotOf(element)))
            unit->CopyUnit(FALSE, nullptr);
        break;
    case ID_EDIT_UNDO:
        m_document->GetUndoHistory()->Replay(m_document->GetRedoHistory());
        RebuildLayout();
        break;
    case ID_EDIT_REDO:
        m_document->GetRedoHistory()->Replay(m_document->GetUndoHistory());
        RebuildLayout();
        break;
    case ID_EDIT_CUT: element->Cut(); break;
    case ID_EDIT_COPY: element->Copy(); break;
    case ID_EDIT_CLEAR: element->Clear(); break;
    default: break;
    }
    return true;
}
