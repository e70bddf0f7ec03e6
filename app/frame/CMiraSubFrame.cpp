#include "CMiraSubFrame.h"
#include "CTabViewBar.h"
#include "ICommandTarget.h"
#include "UserMessages.h"

#include <QContextMenuEvent>

CMiraSubFrame::CMiraSubFrame(CMiraSplitterWnd::PaneFactory createPane, QWidget* parent)
    : QMainWindow(parent), m_splitter(new CMiraSplitterWnd(std::move(createPane), this))
{
    setObjectName(QStringLiteral("SubFrame"));
    setWindowFlags(Qt::Widget);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    m_splitter->setObjectName(QStringLiteral("FlowSplitter"));
    setCentralWidget(m_splitter);

    m_responseBar = CreateTabBar(QStringLiteral("ResponseView"), tr("Response View"));
    m_contentsBar = CreateTabBar(QStringLiteral("ContentsView"), tr("Contents View"));
    // The response views come and go with the blocks that have them.
    m_responseBar->hide();
    for (CTabViewBar* bar : {m_contentsBar, m_responseBar}) {
        connect(bar, &QDockWidget::visibilityChanged, this, [this, bar](bool visible) {
            if (visible) {
                GiveBarItsSize(bar);
                ScheduleRowFit();
            }
        });
        connect(bar, &CTabViewBar::pagesShown, this, &CMiraSubFrame::ScheduleRowFit);
    }
    connect(m_responseBar, &QDockWidget::visibilityChanged, this, &CMiraSubFrame::KeepEditorsHeight);
    m_contentsBar->installEventFilter(this);
}

CMiraSubFrame::~CMiraSubFrame()
{
    // The bars outlive this body; their hiding must not reach a half-destroyed frame.
    for (CTabViewBar* bar : {m_contentsBar, m_responseBar})
        disconnect(bar, nullptr, this, nullptr);
    m_contentsBar->removeEventFilter(this);
    if (GetEditorFrame() == this)
        SetEditorFrame(nullptr);
}

CTabViewBar* CMiraSubFrame::CreateTabBar(const QString& objectName, const QString& title)
{
    auto* bar = new CTabViewBar(title, this);
    bar->setObjectName(objectName);
    // The editors dock along the bottom edge (or float). The response views stand beside the
    // diagram, in the room it does not need, as tall as it is; the user may also put them
    // beside the editors.
    const bool response = objectName == QLatin1String("ResponseView");
    bar->setAllowedAreas(response ? Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea);
    addDockWidget(response ? Qt::RightDockWidgetArea : Qt::BottomDockWidgetArea, bar);
    return bar;
}

bool CMiraSubFrame::OnCmdMsg(int id)
{
    for (int row = 0; row < m_splitter->GetRowCount(); ++row) {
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
    for (int row = 0; row < m_splitter->GetRowCount(); ++row)
        CMiraSplitterWnd::RepaintPane(m_splitter->GetPane(row));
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
