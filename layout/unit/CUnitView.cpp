/*
 * Shows the document's unit slots as a grid of cells in a scroll area: one CUnit0853 element for
 * each slot holding a CDev0853 device, and a plain "Unit n" cell for every other slot. The view
 * registers with the document when built. Selection always goes through the document: SelectSlot
 * broadcasts UM_UNITSELECTED, and OnUpdate answers it with ShowSelection, which marks the element
 * and scrolls to it. Cells live in logical coordinates that resizeEvent recomputes from the
 * viewport's width, and every pointer handler converts through ToLogical before looking up a slot.
 * Empty slots take units by double click, menu, paste or drop.
 */
#include "CUnitView.h"

#include "CCmdUI.h"
#include "CDev0853.h"
#include "CUnit0853.h"
#include "CViewScrollBar.h"
#include "CommandIds.h"
#include "RectToQt.h"
#include "SharedUIFont.h"
#include "UserMessages.h"
#include "ViewKindText.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <memory>

namespace {
// The list's fixed logical size. The scroll ranges are this size less the viewport's.
constexpr int kScrollWidth = 180;
constexpr int kScrollHeight = 4655; // room for 30 rows of cells

// A dropped unit's data, read out of the drag.
struct CUnitBytes final : IClipboardData
{
    bool HasFormat(const std::string& format) const override { return format == kUnitDataFormat; }
    bool GetData(const std::string& format, std::vector<BYTE>* out) const override
    {
        // Only the unit format is served. A null target or any other format gives false and leaves
        // the target alone.
        if (!out || !HasFormat(format))
            return false;
        *out = bytes;
        return true;
    }
    std::vector<BYTE> bytes;
};
} // namespace

CUnitView::CUnitView(ILayoutDocument* document, QWidget* parent) : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("UnitList"));
    setFocusPolicy(Qt::StrongFocus);
    // A scroll area fills its viewport with the Base colour, not the Window one.
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 128));
    colours.setColor(QPalette::Base, QColor(128, 128, 128));
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    // Drops land on the viewport, which hands them to this view's handlers.
    viewport()->setAcceptDrops(true);
    CViewScrollBar::Install(this);
    // A click beside a scroll bar's handle moves a tenth of the list, its default page, not a
    // window's height; the handle still shows how much of the list the window shows.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // Qt emits this after moving the slider position by a page step but before taking it as
        // the value, so setting the position here replaces that step. Vertically this is 4655 / 10
        // = 465 pixels, horizontally 18.
        connect(bar, &QAbstractSlider::actionTriggered, this, [bar](int action) {
            const int page = (bar->orientation() == Qt::Horizontal ? kScrollWidth : kScrollHeight) / 10;
            if (action == QAbstractSlider::SliderPageStepAdd)
                bar->setSliderPosition(bar->value() + page);
            else if (action == QAbstractSlider::SliderPageStepSub)
                bar->setSliderPosition(bar->value() - page);
        });
    }
    // Registered so the document's broadcasts reach OnUpdate and OnViewMessage. The destructor
    // unregisters.
    if (m_document)
        m_document->AddView(this);
    OnInitialUpdate();
}

CUnitView::~CUnitView()
{
    if (m_document)
        m_document->RemoveView(this);
}

QRect CUnitView::GetCell(int slot) const
{
    // Out-of-range slots, -1 among them, give a null rectangle, which ShowSelection tests for.
    return slot >= 0 && slot < static_cast<int>(m_cells.size()) ? m_cells[static_cast<std::size_t>(slot)] : QRect();
}

CUnitWnd* CUnitView::GetElement(int slot) const
{
    // Null for an empty slot as well as for one out of range, so callers may pass -1.
    return slot >= 0 && slot < m_elements.GetSize() ? m_elements.GetAt(slot) : nullptr;
}

void CUnitView::OnInitialUpdate()
{
    const int slotCount = m_document ? m_document->GetUnitSlotCount() : 0;
    // The slot count comes from the document, and each slot starts empty with a placeholder cell
    // until resizeEvent lays it out.
    m_elements.DeleteAll();
    m_elements.SetSize(slotCount);
    m_cells.assign(static_cast<std::size_t>(slotCount), QRect(5, 5, kCellWidth, kCellHeight));
    m_currentSlot = -1;
    // Called with no event: the cells are laid out for the current width without passing to the
    // base class, before elements are made, so AddElement reads final rectangles.
    resizeEvent(nullptr);
    ShowFromTheTop();
    for (int slot = 0; slot < slotCount; ++slot)
        AddElement(m_document->GetUnitAt(slot));
    // The first occupied slot is selected. This goes through the document, so every view follows.
    for (int slot = 0; slot < slotCount; ++slot) {
        if (GetElement(slot)) {
            SelectSlot(slot);
            break;
        }
    }
}

void CUnitView::AddElement(CDeviceMan* unit)
{
    auto* dev = dynamic_cast<CDev0853*>(unit);
    const int slot = m_document ? m_document->SlotOfUnit(unit) : -1;
    // Units that are not CDev0853 devices, or that hold no slot, get no element, and their slot is
    // drawn as "Unit n".
    if (!dev || slot < 0)
        return;
    auto* element = new CUnit0853;
    element->SetDevice(dev);
    m_elements.SetAt(slot, element);
    const QRect cell = GetCell(slot);
    // QRect's right() is left + width - 1, so one is added to give SetRect the edge past the cell.
    // A cell at x 5 is passed 5 + kCellWidth as its right.
    element->SetRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1);
}

int CUnitView::RemoveElement(CDeviceMan* unit)
{
    // Only the first match is cleared. A null unit clears the first element of any device.
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        auto* element = static_cast<CUnit0853*>(GetElement(slot));
        if (element && (element->GetDevice() == unit || !unit)) {
            element->SetSelected(FALSE, this);
            m_currentSlot = -1;
            m_elements.SetAt(slot, nullptr);
            return 1;
        }
    }
    return 0;
}

void CUnitView::SelectSlot(int index)
{
    CUnitWnd* element = GetElement(index);
    // The view does not mark anything itself. With a null sender the broadcast also reaches this
    // view, whose OnUpdate then calls ShowSelection. An element already selected sends nothing.
    if (element && !element->IsSelected() && m_document)
        m_document->UpdateAllViews(nullptr, UM_UNITSELECTED, m_document->GetUnitAt(index));
}

void CUnitView::ShowSelection(int index)
{
    CUnitWnd* chosen = GetElement(index);
    // Returns early for an element already selected, so a repeated selection never scrolls.
    if (chosen && chosen->IsSelected())
        return;
    // Every element other than index is cleared. An empty or out-of-range index clears them all,
    // yet still becomes the current slot.
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (CUnitWnd* element = GetElement(slot))
            element->SetSelected(slot == index, this);
    }
    m_currentSlot = index;
    const QRect cell = GetCell(index);
    if (cell.isNull())
        return;
    // The visible part in logical coordinates.
    const QRect visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    if (cell.left() < visible.left())
        horizontalScrollBar()->setValue(cell.left());
    // Vertically the list scrolls only when the cell is wholly out of sight, and then brings the
    // cell's top to the window's top.
    if (cell.bottom() < visible.top() || cell.top() > visible.bottom())
        verticalScrollBar()->setValue(cell.top());
}

void CUnitView::ShowFromTheTop()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

QPoint CUnitView::ToLogical(const QPoint& client) const
{
    // Client (10, 10) with the list scrolled down 200 gives (10, 210).
    return client + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

int CUnitView::SlotAt(const QPoint& logical) const
{
    for (int slot = 0; slot < static_cast<int>(m_cells.size()); ++slot) {
        // Points in the gaps between cells give -1.
        if (m_cells[static_cast<std::size_t>(slot)].contains(logical))
            return slot;
    }
    return -1;
}

void CUnitView::UpdateScrollRanges()
{
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, kScrollWidth - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    // A viewport 600 high gives a vertical range of 0 to 4055, and each arrow step is 46 pixels.
    verticalScrollBar()->setRange(0, std::max(0, kScrollHeight - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(kScrollHeight / 100);
}

void CUnitView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QAbstractScrollArea::resizeEvent(event);
    const int width = viewport()->width();
    // Up to 180 pixels wide the cells form one column. Slot s goes in column s % columns and row s
    // / columns, so slots fill each row left to right.
    const int columns = width <= 180 ? 1 : std::max(1, (width - 5) / kPitchX);
    for (int slot = 0; slot < static_cast<int>(m_cells.size()); ++slot) {
        const QRect cell(5 + (slot % columns) * kPitchX, 5 + (slot / columns) * kPitchY, kCellWidth, kCellHeight);
        m_cells[static_cast<std::size_t>(slot)] = cell;
        if (CUnitWnd* element = GetElement(slot))
            element->SetRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1);
    }
    UpdateScrollRanges();
}

void CUnitView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Elements draw in logical coordinates, so the painter is shifted by the scroll offsets.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setFont(GetSharedUIFont());
    const bool receiving = m_document && m_document->GetConnectionMode() == CONNECT_RECEIVE_ALL;
    for (int slot = 0; slot < static_cast<int>(m_cells.size()); ++slot) {
        CUnitWnd* element = GetElement(slot);
        // While the document receives everything, each cell is drawn as a plain "Unit n", even one
        // holding a unit.
        if (element && !receiving) {
            element->Draw(&painter);
            continue;
        }
        const QRect cell = GetCell(slot);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        // One text in both languages.
        painter.drawText(cell.left() + 2, cell.top() + 2 + painter.fontMetrics().ascent(), QStringLiteral("Unit %1").arg(slot + 1));
    }
}

bool CUnitView::MayChangeUnits() const
{
    // False without a document, while the document forbids changes, or while it is on line.
    return m_document && m_document->CanChangeUnitConfiguration() && !m_document->IsOnline();
}

void CUnitView::mousePressEvent(QMouseEvent* event)
{
    // Cleared on every press, so a drag starts only from a left press on a unit.
    m_dragArmed = false;
    const int slot = SlotAt(ToLogical(event->position().toPoint()));
    if (event->button() == Qt::LeftButton && GetElement(slot)) {
        SelectSlot(slot);
        if (m_document)
            m_document->RepaintMainWindow();
        // The unit is dragged once the pointer leaves its cell with the button held.
        m_dragArmed = true;
        // The cell is kept in client coordinates, taking off the scroll offsets, so that move
        // events can be compared with it directly.
        m_dragStart = GetCell(slot).translated(-ToLogical(QPoint()));
        return;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CUnitView::mouseMoveEvent(QMouseEvent* event)
{
    // Until the pointer leaves the cell with the left button held, moves do nothing.
    if (!m_dragArmed || !(event->buttons() & Qt::LeftButton) || m_dragStart.contains(event->position().toPoint()))
        return;
    // Disarmed first, so one press copies the unit at most once.
    m_dragArmed = false;
    // The slot is found again from the centre of the stored cell.
    const int slot = SlotAt(ToLogical(m_dragStart.center()));
    if (auto* element = static_cast<CUnit0853*>(GetElement(slot)); element && element->GetDevice()) {
        const QRect screen(viewport()->mapToGlobal(m_dragStart.topLeft()), m_dragStart.size());
        const RECT start = ToRect(screen);
        element->GetDevice()->CopyUnit(TRUE, &start);
    }
}

void CUnitView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragArmed = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CUnitView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int slot = SlotAt(ToLogical(event->position().toPoint()));
    // Only the left button's double click creates a unit.
    if (slot < 0 || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Occupied slots and a document that may not change ignore the double click. MayChangeUnits
    // also guarantees the document below is not null.
    if (GetElement(slot) || !MayChangeUnits())
        return;
    // The Unit menu's own command creates the unit of the document's one slot.
    m_document->RouteCommand(ID_UNIT_CREATE);
    setFocus(Qt::OtherFocusReason);
}

void CUnitView::contextMenuEvent(QContextMenuEvent* event)
{
    // The keyboard's menu key names no point in the list: it lies outside every cell.
    if (event->reason() == QContextMenuEvent::Keyboard)
        return;
    const QPoint logical = ToLogical(event->pos());
    const int slot = SlotAt(logical);
    if (slot < 0)
        return;
    // On a unit, the menu first selects it, and the unit's own menu gets logical coordinates,
    // which it converts back itself.
    if (CUnitWnd* element = GetElement(slot)) {
        SelectSlot(slot);
        if (MayChangeUnits())
            element->OnContextMenu(logical.x(), logical.y(), this);
        return;
    }
    // An empty slot becomes the current slot even when no menu is shown, so a later paste targets
    // it.
    m_currentSlot = slot;
    if (MayChangeUnits())
        TrackEmptySlotMenu(event->globalPos() + QPoint(0, 1));
}

void CUnitView::TrackEmptySlotMenu(const QPoint& global)
{
    // The menu belongs to an empty current slot only.
    if (GetElement(m_currentSlot))
        return;
    std::unique_ptr<QMenu> menu(new QMenu);
    auto add = [this](QMenu* to, int id, const QString& text) {
        QAction* action = to->addAction(text);
        action->setData(id);
        // Each item is enabled only when the document both handles and enables its command. It is
        // shown checked when the document checks it.
        CCmdUI state(id);
        m_document->UpdateCommand(state);
        action->setEnabled(state.IsHandled() && state.IsEnabled());
        if (state.GetCheck()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        return action;
    };
    add(menu.get(), ID_UNIT_CREATE, tr("&Create New Unit..."));
    add(menu.get(), ID_UNIT_PASTE, tr("&Paste from the Clipboard"));
    if (QLocale().language() == QLocale::Japanese) {
        // The Japanese menu also carries the list's view kinds and the link's monitoring choices.
        for (const int kind : {ID_UNIT_LIST_ICONS, ID_UNIT_LIST_LIST, ID_UNIT_LIST_REPORT})
            add(menu.get(), kind, ViewKindText(kind));
        add(menu.get(), ID_UNIT_ANALOG_DIGITAL, tr("&Analog or Digital"));
        menu->addSeparator();
        QMenu* monitor = menu->addMenu(tr("&Monitoring"));
        // Items run from ID_UNIT_MONITOR1 for unit 1 to kMonitorUnitCount.
        for (int n = 1; n <= kMonitorUnitCount; ++n)
            add(monitor, ID_UNIT_MONITOR1 + n - 1, tr("Unit ID=%1").arg(n));
        add(menu.get(), ID_COMM_TCPIP_SETTINGS, tr("TC&P/IP Communication..."));
    }
    QAction* chosen = menu->exec(global);
    const int id = chosen ? chosen->data().toInt() : 0;
    // Destroyed before routing, as in the unit's own menu. A dismissed menu routes nothing.
    menu.reset();
    if (id)
        m_document->RouteCommand(id);
}

void CUnitView::keyPressEvent(QKeyEvent* event)
{
    // The current slot can be left empty by a deletion or by a context menu on an empty cell. It
    // is then set back to the selected unit, or to -1 when there is none.
    if (m_currentSlot >= 0 && !GetElement(m_currentSlot)) {
        m_currentSlot = -1;
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (GetElement(slot) && GetElement(slot)->IsSelected()) {
                m_currentSlot = slot;
                break;
            }
        }
    }
    if (m_currentSlot >= 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        // Empty slots are skipped. From slot 3, with slots 4 and 5 empty, Down selects 6. At
        // either end nothing changes.
        for (int slot = m_currentSlot + step; slot >= 0 && slot < m_elements.GetSize(); slot += step) {
            if (GetElement(slot)) {
                SelectSlot(slot);
                setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    // The view takes every key: the arrows choose units and never scroll the list, and the
    // others, Tab among them, do nothing here and go no further.
    event->accept();
}

bool CUnitView::focusNextPrevChild(bool)
{
    // Tab stays in the list.
    return false;
}

// ---- a copied unit pasted or dropped into a slot

bool CUnitView::OnCmdMsg(int id)
{
    // Only a paste into a current slot is handled here. Other commands, or a paste with no current
    // slot, are left to other handlers.
    if (id != ID_UNIT_PASTE || m_currentSlot < 0 || !m_document)
        return false;
    m_document->PasteUnit(m_currentSlot, nullptr);
    return true;
}

bool CUnitView::OnUpdateCmdUI(CCmdUI& state)
{
    // Answers only for a paste with a current slot, and enables it when the document can paste.
    if (state.GetID() != ID_UNIT_PASTE || m_currentSlot < 0 || !m_document)
        return false;
    state.Enable(m_document->CanPasteUnit(nullptr));
    return true;
}

int CUnitView::DropSlot(const QDropEvent& event) const
{
    const int slot = SlotAt(ToLogical(event.position().toPoint()));
    // Only an empty slot under the pointer whose drag data the document can paste takes the drop.
    if (slot < 0 || GetElement(slot) || !m_document)
        return -1;
    const std::unique_ptr<IClipboardData> data = m_document->ClipboardDataFrom(event.mimeData());
    return data && m_document->CanPasteUnit(data.get()) ? slot : -1;
}

void CUnitView::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering uses the same test as moving, so a drag is refused at once over an unsuitable cell.
    dragMoveEvent(event);
}

void CUnitView::dragMoveEvent(QDragMoveEvent* event)
{
    if (DropSlot(*event) < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CUnitView::dropEvent(QDropEvent* event)
{
    const int slot = DropSlot(*event);
    if (slot < 0) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Taken now: the paste asks the user first, and the drag's source need not wait for that.
    CUnitBytes unit;
    m_document->ClipboardDataFrom(event->mimeData())->GetData(kUnitDataFormat, &unit.bytes);
    m_document->PasteUnit(slot, &unit);
    // The new unit is selected if the paste placed one in the slot. Otherwise SelectSlot does
    // nothing.
    SelectSlot(slot);
}

void CUnitView::OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    (void)sender;
    // Without a unit, only a loaded document is acted on, and nothing is repainted.
    if (!unit) {
        if (hint == UM_DOCLOADED)
            OnInitialUpdate();
        return;
    }
    // A unit the document does not hold gives -1, and ShowSelection(-1) clears every mark.
    const int slot = m_document ? m_document->SlotOfUnit(unit) : -1;
    switch (hint) {
    case UM_UNITADDED:
        AddElement(unit);
        ShowSelection(slot);
        break;
    case UM_UNITSELECTED:
        ShowSelection(slot);
        break;
    case UM_UNITDELETED:
        RemoveElement(unit);
        break;
    case UM_DOCLOADED:
        OnInitialUpdate();
        break;
    default:
        break;
    }
    // Any hint with a unit repaints the whole list.
    viewport()->update();
}

std::intptr_t CUnitView::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const auto which = static_cast<std::intptr_t>(wParam);
    switch (message) {
    case UM_MEMORYCHANGED:
    case UM_UNITLISTREFRESH:
    case UM_MEMORYFLAGSCHANGED:
        // A negative index answers -1 and repaints nothing.
        if (which < 0)
            return -1;
        viewport()->update();
        return 0;
    case UM_NAMECHANGED: {
        // Indexes 0 to 19 answer 0 without repainting.
        if (which >= 0 && which <= 19)
            return 0;
        // lParam counts slots from 1. Only that slot's cell, moved into viewport coordinates, is
        // repainted.
        if (lParam < 1 || lParam > m_elements.GetSize() || !GetElement(static_cast<int>(lParam) - 1))
            return -1;
        viewport()->update(GetCell(static_cast<int>(lParam) - 1).translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
        return 0;
    }
    case UM_CONTENTSDELETED: {
        bool deleted = false;
        // Every slot is emptied but the slot count stays, so the grid keeps its cells until the
        // next load.
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (GetElement(slot)) {
                m_elements.SetAt(slot, nullptr);
                deleted = true;
            }
        }
        // The next document (File > New, Open) is shown from the top, not where the last one
        // was left.
        ShowFromTheTop();
        if (deleted)
            viewport()->update();
        return 0;
    }
    case UM_ONLINE:
        // Painted now, before the rest of the going on line runs.
        viewport()->repaint();
        return 0;
    default:
        return 0;
    }
}
