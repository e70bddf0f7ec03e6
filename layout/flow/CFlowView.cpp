/*
 * Builds and paints a scrolling pane of the diagram, with one element per unit slot of the
 * document. OnInitialUpdate creates an element for each slot whose unit is a CDev0853, and
 * RebuildLayout stacks those elements top to bottom. The scroll bars' values are the offset
 * between client and logical coordinates: ToLogical adds that offset to a client point, and
 * paintEvent subtracts it before drawing. The active flag is shared among the panes under one
 * parent widget. Only one pane holds it at a time; Draw receives the flag, and a selected unit is
 * announced to the other views through the document's UpdateAllViews.
 */
#include "CFlowView.h"

#include "CDeviceMan.h"
#include "CFlow0853.h"
#include "CDev0853.h"
#include "FontOfHeight.h"
#include "SharedUIFont.h"
#include "UserMessages.h"

#include <QPainter>
#include <QScrollBar>

// The view registers with the document and then calls OnInitialUpdate, so its elements already
// exist when construction ends.
CFlowView::CFlowView(ILayoutDocument* document, QWidget* parent) : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("FlowView"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // A scroll area fills its viewport with the Base colour, not the Window one.
    QPalette colours = viewport()->palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 128));
    colours.setColor(QPalette::Base, QColor(128, 128, 128));
    viewport()->setPalette(colours);
    viewport()->setAutoFillBackground(true);
    // A single-shot timer: each release that arms a rename restarts the 700 ms wait, and its
    // timeout does nothing unless a rename is still armed.
    m_renameTimer.setSingleShot(true);
    m_renameTimer.setInterval(kRenameDelayMs);
    connect(&m_renameTimer, &QTimer::timeout, this, &CFlowView::FireRenameTimer);
    setAcceptDrops(true);
    // A click beside a scroll bar's handle moves a tenth of the diagram, its default page, not a
    // window's height; the handle still shows how much of the diagram the window shows.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
            // Qt emits actionTriggered before it applies the move, so setting the slider position
            // here replaces the bar's own page step. For example, with the default height of 350 a
            // vertical page click moves 35 pixels. Single steps and handle drags keep the bar's
            // default handling.
            const int page = (bar->orientation() == Qt::Horizontal ? CFlow0853::kWidth : m_contentHeight) / 10;
            if (action == QAbstractSlider::SliderPageStepAdd)
                bar->setSliderPosition(bar->value() + page);
            else if (action == QAbstractSlider::SliderPageStepSub)
                bar->setSliderPosition(bar->value() - page);
        });
    }
    // A null document is allowed; the view then has zero slots and shows the invitation text.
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
    // True as soon as any slot holds an element; slots stay empty for units that are not CDev0853.
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (m_elements.GetAt(slot))
            return true;
    }
    return false;
}

CFlowWnd* CFlowView::GetElement(int slot) const
{
    // Out-of-range slots yield null, so a SlotOf result of -1 can be passed straight in.
    if (slot < 0 || slot >= m_elements.GetSize())
        return nullptr;
    // The static cast relies on CreateElement, which stores only CFlow0853 elements.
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
    // The first element in slot order whose rectangle holds the point wins; the point must already
    // be logical.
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
        // A null element matches nothing, not an empty slot, and the method returns -1.
        if (element && m_elements.GetAt(slot) == element)
            return slot;
    }
    return -1;
}

void CFlowView::OnInitialUpdate()
{
    // The rename state is cleared before the elements are deleted, so no pending timer acts on a
    // deleted element.
    EndRename();
    ShowFromTheTop();
    m_elements.DeleteAll();
    // The array is resized to the document's slot count, or to zero with no document; slots left
    // unfilled stay null.
    m_elements.SetSize(m_document ? m_document->GetUnitSlotCount() : 0);
    for (int slot = 0; slot < m_elements.GetSize(); ++slot)
        CreateElement(slot);
    RebuildLayout();
    // Only the first slot that holds an element is announced.
    for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
        if (GetElement(slot)) {
            AnnounceUnit(slot);
            break;
        }
    }
}

void CFlowView::CreateElement(int slot)
{
    // Units of any other type leave their slot empty.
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
    // Each element lays itself out from y and returns its bottom edge, and the next element starts
    // 30 pixels below it. For example, an element returning 200 puts the next one at 230.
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
    // The steps before the range: whoever shows these bars elsewhere (the splitter) copies
    // them all when the range changes.
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(CFlow0853::kWidth / 100);
    // The range is the diagram's width minus the viewport's, floored at zero, so a viewport wider
    // than the diagram cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, CFlow0853::kWidth - page.width()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(m_contentHeight / 100);
    // With a height of 350 and a viewport 400 tall, the range collapses to 0..0; the single step
    // above is 350/100 = 3.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - page.height()));
}

void CFlowView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    viewport()->update();
}

void CFlowView::ShowFromTheTop()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

QPoint CFlowView::ToLogical(const QPoint& client) const
{
    // For example, a client point (10, 20) with a vertical value of 100 becomes the logical point
    // (10, 120).
    return client + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CFlowView::InvalidateAll()
{
    // Draw receives this flag, so the repaint shows this pane without its active selection.
    m_active = FALSE;
    viewport()->update();
}

void CFlowView::SetActivePane()
{
    // An already active pane returns at once, so repeated clicks do not re-announce its unit.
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
    // Activation re-announces this pane's selected unit, so other views follow the pane that was
    // just activated.
    if (CFlowWnd* element = GetSelectedElement())
        AnnounceUnit(SlotOf(element));
}

bool CFlowView::focusNextPrevChild(bool)
{
    // The arrow and tab keys walk the diagram, not the focus chain.
    return false;
}

// ---- selection of units

void CFlowView::AnnounceUnit(int slot)
{
    // A slot of -1 (no element found) announces nothing.
    if (m_document && slot >= 0)
        m_document->UpdateAllViews(this, UM_UNITSELECTED, m_document->GetUnitAt(slot));
}

void CFlowView::SelectElementOnly(CFlowWnd* chosen)
{
    // A null choice clears the selection of every element.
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
    // The view scrolls only for a newly selected element, and only when the content is at least as
    // tall as the viewport. It then moves to the left edge and to the element's top.
    if (!element->IsSelected() && m_contentHeight >= viewport()->height()) {
        RECT rect;
        element->GetRect(&rect);
        horizontalScrollBar()->setValue(0);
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

void CFlowView::ClickRoad(CFlowWnd* element, const QPoint& logical, Qt::FocusReason reason)
{
    CFlowWnd* previous = GetSelectedElement();
    // Other views are told only when the selection moves to a different element.
    if (previous != element)
        AnnounceUnit(SlotOf(element));
    SelectElementOnly(element);
    element->ClickAt(logical.x(), logical.y());
    element->OpenSelectedBlockEditors();
    setFocus(reason);
}

// ---- painting

void CFlowView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // The painter is still created, but nothing is drawn while the connection mode is
    // CONNECT_RECEIVE_ALL.
    if (m_document && m_document->GetConnectionMode() == CONNECT_RECEIVE_ALL)
        return; // the whole setup is being replaced
    if (HasUnit()) {
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->Draw(&painter, m_active);
        }
        return;
    }
    // The desktop's interface font in the invitation's own face, at that face's own width (the
    // shared font's narrowing serves the diagram's names), its characters 48/1024 of the view's
    // width tall.
    QFont font = GetSharedUIFont();
    font.setFamilies({tr("Arial")});
    font.setStretch(QFont::AnyStretch);
    // The height scales with the viewport's width: a width of 1024 gives 48, and a width below 22
    // rounds to 0, which max raises to 1.
    painter.setFont(FontOfHeight(font, -std::max(1, viewport()->width() * 48 / 1024)));
    painter.setPen(Qt::white);
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, tr("Click to configure unit"));
}
