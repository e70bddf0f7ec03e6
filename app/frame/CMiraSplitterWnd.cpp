#include "CMiraSplitterWnd.h"

#include "CFlowView.h"
#include "CViewScrollBar.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

constexpr int kSplitBoxHeight = 7;

QAbstractScrollArea* ScrollArea(QWidget* pane)
{
    return qobject_cast<QAbstractScrollArea*>(pane);
}

// The splitter's bar shows what the pane's own bar holds.
void CopyBar(const QScrollBar* from, QScrollBar* to)
{
    to->setRange(from->minimum(), from->maximum());
    to->setPageStep(from->pageStep());
    to->setSingleStep(from->singleStep());
    to->setValue(from->value());
    to->setEnabled(from->maximum() > from->minimum());
}

} // namespace

// The small box above the top pane's vertical scroll bar. Dragged, it shows the bar that
// will divide the panes and splits where it is let go; double-clicked, it splits in the middle.
class CMiraSplitterWnd::SplitBox : public QWidget
{
public:
    explicit SplitBox(CMiraSplitterWnd& splitter) : m_splitter(splitter)
    {
        setObjectName(QStringLiteral("SplitBox"));
        setCursor(Qt::SplitVCursor);
        setFixedHeight(kSplitBoxHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // A window's child: the splitter would take a child of its own for a pane.
        if (!m_tracker)
            m_tracker = new QRubberBand(QRubberBand::Line, m_splitter.window());
        Track(event);
        m_tracker->show();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_tracker && m_tracker->isVisible())
            Track(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_tracker || !m_tracker->isVisible())
            return;
        m_tracker->hide();
        m_splitter.SplitRowAt(SplitterY(event));
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (m_tracker)
            m_tracker->hide();
        if (event->button() == Qt::LeftButton)
            m_splitter.SplitRow();
    }

private:
    int SplitterY(const QMouseEvent* event) const
    {
        return std::clamp(mapTo(&m_splitter, event->position().toPoint()).y(), 0, m_splitter.height());
    }

    void Track(const QMouseEvent* event)
    {
        const int width = m_splitter.handleWidth() > 0 ? m_splitter.handleWidth() : 4;
        const QPoint left = m_splitter.mapTo(m_splitter.window(), QPoint(0, SplitterY(event) - width / 2));
        m_tracker->setGeometry(QRect(left, QSize(m_splitter.width(), width)));
    }

    CMiraSplitterWnd& m_splitter;
    QRubberBand* m_tracker = nullptr;
};

// The bar between the panes; a double click joins them.
class CMiraSplitterWnd::Handle : public QSplitterHandle
{
public:
    Handle(Qt::Orientation orientation, CMiraSplitterWnd* splitter) : QSplitterHandle(orientation, splitter), m_owner(*splitter) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.JoinPanes();
    }

private:
    CMiraSplitterWnd& m_owner;
};

CMiraSplitterWnd::CMiraSplitterWnd(PaneFactory createPane, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), m_createPane(std::move(createPane))
{
    // A pane dragged smaller than the least size collapses, and a collapsed pane goes.
    setChildrenCollapsible(true);
    m_horizontalBar = new CViewScrollBar(Qt::Horizontal);
    AddPart(m_horizontalBar);
    for (QScrollBar*& bar : m_verticalBars) {
        bar = new CViewScrollBar(Qt::Vertical);
        AddPart(bar);
    }
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBars[0], m_verticalBars[1]}) {
        connect(bar, &QAbstractSlider::valueChanged, this, [this, bar](int value) { OnBarMoved(bar, value); });
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { OnBarAction(bar, action); });
    }
    m_splitBox = new SplitBox(*this);
    AddPart(m_splitBox);
    UpdateMargins();
    connect(this, &QSplitter::splitterMoved, this, &CMiraSplitterWnd::OnSplitterMoved);
    CreatePane();
    UpdateSplitBox();
}

CMiraSplitterWnd::~CMiraSplitterWnd() = default;

QSplitterHandle* CMiraSplitterWnd::createHandle()
{
    return new Handle(orientation(), this);
}

void CMiraSplitterWnd::AddPart(QWidget* part)
{
    m_parts.insert(part);
    part->setParent(this);
    part->show();
}

void CMiraSplitterWnd::childEvent(QChildEvent* event)
{
    // The bars and the split box are the splitter's own, not panes to lay out.
    if (m_parts.contains(event->child()))
        return;
    QSplitter::childEvent(event);
}

QWidget* CMiraSplitterWnd::CreatePane()
{
    QWidget* pane = m_createPane ? m_createPane(this) : new QWidget(this);
    if (pane == nullptr)
        return nullptr;
    pane->setMinimumSize(kMinPaneSize, kMinPaneSize);
    if (QAbstractScrollArea* area = ScrollArea(pane)) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FollowPane(pane);
    }
    pane->installEventFilter(this);
    addWidget(pane);
    return pane;
}

void CMiraSplitterWnd::FollowPane(QWidget* pane)
{
    QAbstractScrollArea* area = ScrollArea(pane);
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* own = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
        connect(own, &QAbstractSlider::valueChanged, this,
                [this, pane, orientation](int value) { OnPaneScrolled(pane, orientation, value); });
        connect(own, &QAbstractSlider::rangeChanged, this, &CMiraSplitterWnd::SyncBars);
    }
}

QScrollBar* CMiraSplitterWnd::PaneBar(int row, Qt::Orientation orientation) const
{
    QAbstractScrollArea* area = ScrollArea(widget(row));
    if (area == nullptr)
        return nullptr;
    return orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
}

QScrollBar* CMiraSplitterWnd::GetVerticalBar(int row) const
{
    return row >= 0 && row < count() && row < kMaxRows ? m_verticalBars[static_cast<std::size_t>(row)] : nullptr;
}

int CMiraSplitterWnd::VerticalBarWidth() const
{
    return m_verticalBars[0]->sizeHint().width();
}

void CMiraSplitterWnd::UpdateMargins()
{
    // The panes are laid out left of the vertical bars and above the horizontal one.
    setContentsMargins(0, 0, VerticalBarWidth(), m_horizontalBar->sizeHint().height());
    PlaceBars();
}

QSize CMiraSplitterWnd::sizeHint() const
{
    const QMargins bars = contentsMargins();
    return QSplitter::sizeHint() + QSize(bars.left() + bars.right(), bars.top() + bars.bottom());
}

QSize CMiraSplitterWnd::minimumSizeHint() const
{
    const QMargins bars = contentsMargins();
    return QSplitter::minimumSizeHint() + QSize(bars.left() + bars.right(), bars.top() + bars.bottom());
}

void CMiraSplitterWnd::PlaceBars()
{
    const QRect panes = contentsRect();
    const int x = panes.right() + 1;
    const int width = VerticalBarWidth();
    for (int row = 0; row < kMaxRows; ++row) {
        QScrollBar* bar = m_verticalBars[static_cast<std::size_t>(row)];
        const QWidget* pane = widget(row);
        if (pane == nullptr || pane->height() <= 0) {
            bar->hide();
            continue;
        }
        int top = pane->y();
        // The split box stands above the top pane's bar.
        if (row == 0 && !m_splitBox->isHidden()) {
            m_splitBox->setGeometry(x, top, width, kSplitBoxHeight);
            top += kSplitBoxHeight;
        }
        bar->setGeometry(x, top, width, std::max(0, pane->geometry().bottom() + 1 - top));
        bar->show();
    }
    m_horizontalBar->setGeometry(panes.left(), panes.bottom() + 1, panes.width(), contentsMargins().bottom());
}

void CMiraSplitterWnd::SyncBars()
{
    if (m_syncing)
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    for (int row = 0; row < count() && row < kMaxRows; ++row) {
        if (const QScrollBar* own = PaneBar(row, Qt::Vertical))
            CopyBar(own, m_verticalBars[static_cast<std::size_t>(row)]);
    }
    // The one horizontal place: as far as the widest-ranging pane goes, and every pane there.
    const QScrollBar* widest = nullptr;
    for (int row = 0; row < count(); ++row) {
        const QScrollBar* own = PaneBar(row, Qt::Horizontal);
        if (own && (widest == nullptr || own->maximum() > widest->maximum()))
            widest = own;
    }
    if (widest == nullptr) {
        m_horizontalBar->setRange(0, 0);
        m_horizontalBar->setEnabled(false);
        return;
    }
    const int place = m_horizontalBar->value();
    CopyBar(widest, m_horizontalBar);
    m_horizontalBar->setValue(place);
    for (int row = 0; row < count(); ++row) {
        if (QScrollBar* own = PaneBar(row, Qt::Horizontal))
            own->setValue(m_horizontalBar->value());
    }
}

void CMiraSplitterWnd::OnPaneScrolled(QWidget* pane, Qt::Orientation orientation, int value)
{
    const int row = indexOf(pane);
    if (m_syncing || row < 0)
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    if (orientation == Qt::Vertical) {
        if (QScrollBar* bar = GetVerticalBar(row))
            bar->setValue(value);
        return;
    }
    // A pane scrolled sideways (by the wheel, or to show a block) takes the others along.
    m_horizontalBar->setValue(value);
    for (int other = 0; other < count(); ++other) {
        if (QScrollBar* own = PaneBar(other, Qt::Horizontal); own && other != row)
            own->setValue(value);
    }
}

void CMiraSplitterWnd::OnBarMoved(QScrollBar* bar, int value)
{
    if (m_syncing)
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    for (int row = 0; row < count(); ++row) {
        if (bar == m_horizontalBar) {
            if (QScrollBar* own = PaneBar(row, Qt::Horizontal))
                own->setValue(value);
        } else if (bar == GetVerticalBar(row)) {
            if (QScrollBar* own = PaneBar(row, Qt::Vertical))
                own->setValue(value);
        }
    }
}

void CMiraSplitterWnd::OnBarAction(QScrollBar* bar, int action)
{
    // A click beside the handle moves as far as the pane itself pages: its own bar is paged,
    // and the splitter's follows it.
    if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub)
        return;
    QScrollBar* own = nullptr;
    for (int row = 0; row < count() && own == nullptr; ++row) {
        if (bar == m_horizontalBar)
            own = PaneBar(row, Qt::Horizontal);
        else if (bar == GetVerticalBar(row))
            own = PaneBar(row, Qt::Vertical);
    }
    if (own == nullptr)
        return;
    own->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    bar->setSliderPosition(own->value());
}

void CMiraSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    PlaceBars();
    SyncBars();
}

void CMiraSplitterWnd::changeEvent(QEvent* event)
{
    QSplitter::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        UpdateMargins();
}

bool CMiraSplitterWnd::eventFilter(QObject* watched, QEvent* event)
{
    // A pane moved or sized by the splitter takes its bar along.
    if (indexOf(qobject_cast<QWidget*>(watched)) >= 0) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            PlaceBars();
            break;
        default:
            break;
        }
    }
    return QSplitter::eventFilter(watched, event);
}

void CMiraSplitterWnd::RepaintPane(QWidget* pane)
{
    if (auto* view = qobject_cast<CFlowView*>(pane)) {
        view->InvalidateAll();
        return;
    }
    pane->update();
    if (QAbstractScrollArea* area = ScrollArea(pane))
        area->viewport()->update();
}

QWidget* CMiraSplitterWnd::GetSplitBox() const
{
    return m_splitBox && count() < kMaxRows ? m_splitBox : nullptr;
}

void CMiraSplitterWnd::UpdateSplitBox()
{
    m_splitBox->setVisible(count() < kMaxRows);
    PlaceBars();
}

bool CMiraSplitterWnd::SplitRow()
{
    // In the middle of the pane, above the horizontal bar.
    return SplitRowAt(contentsRect().height() / 2);
}

bool CMiraSplitterWnd::SplitRowAt(int y)
{
    if (count() >= kMaxRows)
        return false;
    const int below = contentsRect().height() - y - handleWidth();
    if (y < kMinPaneSize || below < kMinPaneSize)
        return false;
    QWidget* pane = CreatePane();
    if (pane == nullptr)
        return false;
    // A pane below the first draws itself completely at once.
    RepaintPane(pane);
    setSizes({y, below});
    UpdateSplitBox();
    SyncBars();
    return true;
}

bool CMiraSplitterWnd::IsActiveRow(int row) const
{
    // The pane activated last, wherever the keyboard is (a block restored by Undo takes it to
    // the other pane); without one, the pane with the keyboard.
    for (int i = 0; i < count(); ++i) {
        if (auto* view = qobject_cast<CFlowView*>(widget(i)); view && view->IsActivePane())
            return i == row;
    }
    int focused = -1;
    return GetActivePane(&focused) && focused == row;
}

bool CMiraSplitterWnd::DeleteRow(int row)
{
    if (row < 0 || row >= count() || count() <= 1)
        return false;
    QWidget* top = widget(0);
    QWidget* lower = widget(1);
    const bool hadFocus = GetActivePane() != nullptr;
    if (row == 0) {
        // The top pane is the one the frame knows: it stays, and shows what the lower one showed.
        QAbstractScrollArea* from = ScrollArea(lower);
        QAbstractScrollArea* to = ScrollArea(top);
        if (from && to) {
            to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
            to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
        }
    }
    delete lower;
    setSizes({height()});
    // The one pane left is the active one.
    if (auto* view = qobject_cast<CFlowView*>(top))
        view->SetActivePane();
    if (hadFocus)
        top->setFocus(Qt::OtherFocusReason);
    UpdateSplitBox();
    SyncBars();
    return true;
}

void CMiraSplitterWnd::OnSplitterMoved()
{
    for (int row = 0; row < count(); ++row) {
        if (count() > 1 && sizes().value(row) == 0) {
            // The bar that moved goes with the pane: not while it handles the mouse.
            QMetaObject::invokeMethod(this, [this, row] {
                if (count() > 1 && sizes().value(row) == 0)
                    DeleteRow(row);
            }, Qt::QueuedConnection);
            return;
        }
    }
}

void CMiraSplitterWnd::JoinPanes()
{
    // The bar lies below the top row; the active row is not the one that goes. The bar goes
    // with it, once it has handled the double click.
    QMetaObject::invokeMethod(this, [this] {
        if (count() > 1)
            DeleteRow(IsActiveRow(0) ? 1 : 0);
    }, Qt::QueuedConnection);
}

void CMiraSplitterWnd::SetActivePane(int row, QWidget* window)
{
    if (window == nullptr)
        window = widget(row);
    if (auto* view = qobject_cast<CFlowView*>(window))
        view->SetActivePane();
    if (window)
        window->setFocus(Qt::OtherFocusReason);
}

QWidget* CMiraSplitterWnd::GetActivePane(int* row) const
{
    const QWidget* focus = window()->focusWidget();
    if (focus == nullptr)
        return nullptr;
    for (int i = 0; i < count(); ++i) {
        QWidget* pane = widget(i);
        if (pane == focus || pane->isAncestorOf(focus)) {
            if (row)
                *row = i;
            return pane;
        }
    }
    return nullptr;
}
