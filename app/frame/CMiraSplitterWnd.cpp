#include "CMiraSplitterWnd.h"

#include "CFlowView.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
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
        // Not a child of the splitter, which would take it for a pane.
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
    connect(this, &QSplitter::splitterMoved, this, &CMiraSplitterWnd::OnSplitterMoved);
    CreatePane();
    UpdateSplitBox();
}

CMiraSplitterWnd::~CMiraSplitterWnd() = default;

QSplitterHandle* CMiraSplitterWnd::createHandle()
{
    return new Handle(orientation(), this);
}

QWidget* CMiraSplitterWnd::CreatePane()
{
    QWidget* pane = m_createPane ? m_createPane(this) : new QWidget(this);
    if (pane == nullptr)
        return nullptr;
    pane->setMinimumSize(kMinPaneSize, kMinPaneSize);
    // Every pane shows its vertical scroll bar, as a split window's rows do.
    if (QAbstractScrollArea* area = ScrollArea(pane))
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    addWidget(pane);
    return pane;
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
    QAbstractScrollArea* top = ScrollArea(widget(0));
    if (top == nullptr)
        return;
    if (m_splitBox == nullptr) {
        m_splitBox = new SplitBox(*this);
        top->addScrollBarWidget(m_splitBox, Qt::AlignTop);
    }
    m_splitBox->setVisible(count() < kMaxRows);
}

bool CMiraSplitterWnd::SplitRow()
{
    return SplitRowAt(height() / 2);
}

bool CMiraSplitterWnd::SplitRowAt(int y)
{
    if (count() >= kMaxRows)
        return false;
    const int below = height() - y - handleWidth();
    if (y < kMinPaneSize || below < kMinPaneSize)
        return false;
    QWidget* pane = CreatePane();
    if (pane == nullptr)
        return false;
    // A pane below the first draws itself completely at once.
    RepaintPane(pane);
    setSizes({y, below});
    UpdateSplitBox();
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
