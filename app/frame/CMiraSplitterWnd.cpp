#include "CMiraSplitterWnd.h"

CMiraSplitterWnd::CMiraSplitterWnd(PaneFactory createPane, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), m_createPane(std::move(createPane))
{
    setChildrenCollapsible(false);
    CreatePane();
}

CMiraSplitterWnd::~CMiraSplitterWnd() = default;

QWidget* CMiraSplitterWnd::CreatePane()
{
    QWidget* pane = m_createPane ? m_createPane(this) : new QWidget(this);
    if (pane == nullptr)
        return nullptr;
    pane->setMinimumSize(kMinPaneSize, kMinPaneSize);
    addWidget(pane);
    return pane;
}

bool CMiraSplitterWnd::SplitRow()
{
    if (count() >= kMaxRows)
        return false;
    QWidget* pane = CreatePane();
    if (pane == nullptr)
        return false;
    // A pane below the first draws itself completely at once.
    pane->update();
    const int half = height() / 2;
    setSizes({half, height() - half});
    return true;
}

bool CMiraSplitterWnd::DeleteRow(int row)
{
    QWidget* pane = widget(row);
    if (pane == nullptr || count() <= 1)
        return false;
    delete pane;
    return true;
}

void CMiraSplitterWnd::SetActivePane(int row, QWidget* window)
{
    if (window == nullptr)
        window = widget(row);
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
