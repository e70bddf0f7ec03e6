/*
 * A main window embedded as a plain child widget: a splitter of editor panes fills its centre and
 * two tab bars (contents and response) dock below it. Commands and their menu state go to the
 * panes row by row until one handles them. SendMessage hands out the two bars and repaints every
 * pane.
 */
#include "CMiraSubFrame.h"
#include "CTabViewBar.h"
#include "ICommandTarget.h"
#include "UserMessages.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>

#include <algorithm>

CMiraSubFrame::CMiraSubFrame(CMiraSplitterWnd::PaneFactory createPane, QWidget* parent)
    : QMainWindow(parent), m_splitter(new CMiraSplitterWnd(std::move(createPane), this))
{
    setObjectName(QStringLiteral("SubFrame"));
    // Without this flag the main window would open as a window of its own instead of sitting
    // inside its parent.
    setWindowFlags(Qt::Widget);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_splitter->setObjectName(QStringLiteral("FlowSplitter"));
    setCentralWidget(m_splitter);

    m_responseBar = CreateTabBar(QStringLiteral("ResponseView"), tr("Response View"));
    m_responseBar->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_contentsBar = CreateTabBar(QStringLiteral("ContentsView"), tr("Contents View"));
    // The response views come and go with the blocks that have them. The first time they
    // come they share the bottom row with the editors half and half, not as a sliver.
    m_responseBar->hide();
    connect(m_responseBar, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The bars are placed once only, and only while both are docked; later showings keep
        // whatever widths the user left.
        if (!visible || m_responseBarPlaced || m_responseBar->isFloating() || m_contentsBar->isFloating())
            return;
        m_responseBarPlaced = true;
        // Both bars get half of their combined width, so 300 and 100 become 200 each; the floor of
        // 1 keeps the sizes positive while the bars have no width yet.
        const int half = std::max(1, (m_contentsBar->width() + m_responseBar->width()) / 2);
        resizeDocks({m_contentsBar, m_responseBar}, {half, half}, Qt::Horizontal);
    });
}

CMiraSubFrame::~CMiraSubFrame()
{
    // Clears the shared editor frame only when it is this one, so another frame set meanwhile
    // stays.
    if (GetEditorFrame() == this)
        SetEditorFrame(nullptr);
}

CTabViewBar* CMiraSubFrame::CreateTabBar(const QString& objectName, const QString& title)
{
    auto* bar = new CTabViewBar(title, this);
    bar->setObjectName(objectName);
    addDockWidget(Qt::BottomDockWidgetArea, bar);
    resizeDocks({bar}, {280}, Qt::Vertical);
    return bar;
}

bool CMiraSubFrame::OnCmdMsg(int id)
{
    for (int row = 0; row < m_splitter->GetRowCount(); ++row) {
        // Panes that are not command targets are skipped; the first pane that handles the command
        // ends the search.
        auto* target = dynamic_cast<ICommandTarget*>(m_splitter->GetPane(row));
        if (target && target->OnCmdMsg(id))
            return true;
    }
    return false;
}

bool CMiraSubFrame::OnUpdateCmdUI(CCmdUI& state)
{
    for (int row = 0; row < m_splitter->GetRowCount(); ++row) {
        auto* target = dynamic_cast<ICommandTarget*>(m_splitter->GetPane(row));
        if (target && target->OnUpdateCmdUI(state))
            return true;
    }
    return false;
}

void CMiraSubFrame::InvalidatePanes()
{
    for (int row = 0; row < m_splitter->GetRowCount(); ++row) {
        QWidget* pane = m_splitter->GetPane(row);
        pane->update();
        // A scroll area paints its content in its viewport, which updating the pane alone does not
        // repaint.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(pane))
            area->viewport()->update();
    }
}

std::intptr_t CMiraSubFrame::SendMessage(unsigned message, std::uintptr_t, std::intptr_t)
{
    switch (message) {
    case UM_GETCONTENTSBAR:
        return reinterpret_cast<std::intptr_t>(m_contentsBar);
    case UM_GETRESPONSEBAR:
        return reinterpret_cast<std::intptr_t>(m_responseBar);
    case UM_INVALIDATEPANES:
        InvalidatePanes();
        return 0;
    default:
        return 0;
    }
}

void CMiraSubFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // No menu of bars over the client area.
    event->accept();
}
