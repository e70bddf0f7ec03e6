// The flow view under the mouse and the keyboard: clicks, renaming in place, the context menu,
// keys, and a block dragged onto another block.
#include "CFlowView.h"

#include "CDeviceMan.h"
#include "CFlowWnd.h"
#include "CommandIds.h"
#include "RectToQt.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

// ---- mouse and keys

void CFlowView::mousePressEvent(QMouseEvent* event)
{
    // A click with any button activates the pane first.
    SetActivePane();
    m_dragArmed = false;
    m_releaseEndsDoubleClick = false;
    if (!HasUnit()) {
        if (event->button() == Qt::LeftButton && m_document) {
            // The document creates the unit through the configuration sheet.
            m_document->RouteCommand(ID_UNIT_CREATE);
            setFocus(Qt::MouseFocusReason);
        }
        return;
    }
    // Any new press ends an armed rename (a double click renames nothing).
    KillRenameTimer();
    const QPoint logical = ToLogical(event->position().toPoint());
    CFlowWnd* element = ElementAt(logical);
    if (event->button() == Qt::LeftButton) {
        if (!element) {
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        ClickRoad(element, logical, Qt::MouseFocusReason);
        RepaintMainWindow();
        int channel = -1;
        int part = -1;
        element->HitTest(logical.x(), logical.y(), &channel, &part);
        if (part >= 0) {
            // The block's data is dragged once the pointer leaves the block with the button held.
            RECT block{};
            element->GetSelectionRect(&block);
            m_dragStart = ToQRect(block).translated(-ToLogical(QPoint()));
            m_dragArmed = true;
        }
    } else if (event->button() == Qt::RightButton) {
        if (!element) {
            QAbstractScrollArea::mousePressEvent(event);
            return;
        }
        ClickRoad(element, logical, Qt::MouseFocusReason);
        RepaintMainWindow();
    }
}

void CFlowView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton) || m_dragStart.contains(event->position().toPoint()))
        return;
    m_dragArmed = false;
    CFlowWnd* element = GetSelectedElement();
    if (!element)
        return;
    const QRect screen(viewport()->mapToGlobal(m_dragStart.topLeft()), m_dragStart.size());
    RECT start = ToRect(screen);
    element->StartDrag(&start);
}

void CFlowView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (event->button() == Qt::LeftButton && HasUnit() && !endsDoubleClick) {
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
                m_renameArmed = true;
                m_renameTimer.start();
            }
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CFlowView::FireRenameTimer()
{
    if (!m_renameArmed)
        return;
    KillRenameTimer();
    CFlowWnd* element = m_renamingElement;
    if (element && SlotOf(element) >= 0)
        element->BeginRename();
}

void CFlowView::KillRenameTimer()
{
    m_renameTimer.stop();
    m_renameArmed = false;
}

void CFlowView::EndRename()
{
    KillRenameTimer();
    m_renamingElement = nullptr;
}

void CFlowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click stands for the second press of the pair: it kills a rename armed by
    // the first release, and the release that follows it arms none.
    KillRenameTimer();
    m_releaseEndsDoubleClick = event->button() == Qt::LeftButton;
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
    const bool online = m_document && m_document->IsOnline();
    // The keyboard's menu key names no point in the diagram: it lies on no element, so only
    // the empty view's menu opens, where the toolkit puts it.
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QPoint logical = ToLogical(event->pos());
    CFlowWnd* element = fromKeyboard ? nullptr : ElementAt(logical);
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
    // Keys walk the diagram's selection; they never scroll the view.
    if (!element) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key pressed on another control and held on while the diagram took the keyboard (the
    // editor it was pressed on closed) walks nothing until it is pressed here. Its release may
    // go to whatever has the keyboard then (the editors a walk opens take it for a moment).
    if (!m_heldKey.IsRepeatPress(event->key(), event->timestamp(), event->isAutoRepeat())) {
        m_pressedKey = event->key();
        qApp->installEventFilter(this);
    } else if (event->key() != m_pressedKey && IsWalkKey(event->key())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        element->OnEnterKey();
        break;
    case Qt::Key_Left:
        element->MoveSelection(MOVE_LEFT);
        break;
    case Qt::Key_Up:
        element->MoveSelection(MOVE_UP);
        break;
    case Qt::Key_Right:
        element->MoveSelection(MOVE_RIGHT);
        break;
    case Qt::Key_Down:
        element->MoveSelection(MOVE_DOWN);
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
        QWidget::keyPressEvent(event);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

bool CFlowView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == m_pressedKey && m_heldKey.IsLetGo(key->key(), key->nativeScanCode(), key->timestamp(), key->isAutoRepeat())) {
            m_pressedKey = 0;
            qApp->removeEventFilter(this);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool CFlowView::IsWalkKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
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
    ClickRoad(element, logical, Qt::OtherFocusReason);
    if (element->Drop(event->mimeData(), DROPEFFECT_COPY, logical.x(), logical.y())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
