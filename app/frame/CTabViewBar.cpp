#include "CTabViewBar.h"
#include "CMiraTabViewContainer.h"
#include "CTabViewPageBase.h"
#include "CViewRegistry.h"
#include "UserMessages.h"

#include <QContextMenuEvent>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>

#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcTabBar, "q530.tabbar")

// What a page needs to show its form whole: the form's size (or, for a form that follows the
// page's size, the least its layout allows) and the page's frame.
QSize PageSizeNeeded(const QWidget* page)
{
    const auto* area = qobject_cast<const QScrollArea*>(page);
    if (area == nullptr || area->widget() == nullptr)
        return page->minimumSizeHint().expandedTo(page->minimumSize());
    const QWidget* form = area->widget();
    const QSize size = area->widgetResizable() ? form->minimumSizeHint().expandedTo(form->minimumSize()) : form->size();
    const int frame = 2 * area->frameWidth();
    return size + QSize(frame, frame);
}

} // namespace

CTabViewBar::CTabViewBar(const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_container(new CMiraTabViewContainer(this))
{
    m_container->setObjectName(QStringLiteral("TabViewContainer"));
    setWidget(m_container);
    connect(this, &QDockWidget::dockLocationChanged, this, &CTabViewBar::PlaceTitle);
    connect(this, &QDockWidget::topLevelChanged, this, &CTabViewBar::PlaceTitle);
}

void CTabViewBar::PlaceTitle()
{
    // Along the top or bottom edge the title runs down the bar's side, leaving the height of the
    // row to the pages and to the diagram above it; in a side column or floating it heads the bar.
    const auto* frame = qobject_cast<const QMainWindow*>(parentWidget());
    const bool alongEdge = frame && !isFloating() && (frame->dockWidgetArea(this) & (Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea));
    setFeatures(features().setFlag(DockWidgetVerticalTitleBar, alongEdge));
}

CTabViewBar::~CTabViewBar()
{
    AttachDocument(nullptr);
}

int CTabViewBar::ChromeHeight() const
{
    // A title down the bar's side takes none of its height.
    const int title = features().testFlag(DockWidgetVerticalTitleBar) ? 0 : sizeHint().height() - m_container->sizeHint().height();
    return title + m_container->TabStripHeight();
}

QSize CTabViewBar::SizeNeeded() const
{
    QSize pages;
    for (int index = 0; index < m_container->GetPageCount(); ++index)
        pages = pages.expandedTo(PageSizeNeeded(m_container->GetPage(index)));
    if (pages.isEmpty())
        return pages;
    return pages + QSize(width() - m_container->width(), ChromeHeight());
}

QSize CTabViewBar::SizeWanted() const
{
    QSize pages;
    for (int index = 0; index < m_container->GetPageCount(); ++index)
        pages = pages.expandedTo(m_container->GetPage(index)->sizeHint());
    if (pages.isEmpty())
        return pages;
    return SizeNeeded().expandedTo(pages + QSize(width() - m_container->width(), ChromeHeight()));
}

void CTabViewBar::AttachDocument(ILayoutDocument* document)
{
    if (m_document)
        m_document->RemoveView(this);
    m_document = document;
    if (m_document)
        m_document->AddView(this);
}

void CTabViewBar::ForEachPageView(const std::function<void(ILayoutView&)>& tell)
{
    // A page may close while the news travels (its manager went): walk a guarded copy, and
    // skip a page that has left the container.
    std::vector<QPointer<QWidget>> pages;
    for (int index = 0; index < m_container->GetPageCount(); ++index)
        pages.emplace_back(m_container->GetPage(index));
    for (const QPointer<QWidget>& page : pages)
        if (auto* view = dynamic_cast<ILayoutView*>(page.data()); view && m_container->indexOf(page) >= 0)
            tell(*view);
}

void CTabViewBar::OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    ForEachPageView([&](ILayoutView& view) { view.OnUpdate(sender, hint, unit); });
}

std::intptr_t CTabViewBar::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    ForEachPageView([&](ILayoutView& view) { view.OnViewMessage(message, wParam, lParam); });
    return 0;
}

void CTabViewBar::ShowBar(int show)
{
    m_container->setVisible(show != 0);
    if (show != 1)
        return;
    // Showing after a rebuild always starts on the first page.
    if (m_container->GetPageCount() > 0)
        m_rememberedPage = 0;
    m_container->ActivatePage(m_rememberedPage);
    emit pagesShown();
}

void CTabViewBar::RemoveAllTabs()
{
    if (m_container->GetPageCount() == 0)
        return;
    m_rememberedPage = m_container->GetActivePageIndex();
    for (int index = m_container->GetPageCount() - 1; index >= 0; --index)
        m_container->DeletePage(index);
}

void CTabViewBar::AddTab(const ViewOpenRequest& request)
{
    QWidget* view = CViewRegistry::CreateView(request, m_container);
    if (view == nullptr) {
        // A manager that names a view nobody registered is a build fault; the bar stays usable.
        qCWarning(lcTabBar) << "no view class" << QString::fromStdString(request.viewClass);
        return;
    }
    // A page is titled with its manager's name, the same in every language, as the diagram
    // and the print-out name the block.
    m_container->InsertPage(-1, view, QString::fromStdString(request.title));
    if (CTabViewPageBase* page = CTabViewPageBase::FromWidget(m_container->GetPage(request.tabIndex)))
        page->OnInitialUpdate();
}

int CTabViewBar::RemoveTab(int index)
{
    if (index < 0 || index >= m_container->GetPageCount())
        return 0;
    m_rememberedPage = m_container->GetActivePageIndex();
    m_container->DeletePage(index);
    return 1;
}

std::intptr_t CTabViewBar::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case UM_SHOWBAR:
        ShowBar(static_cast<int>(wParam));
        return 0;
    case UM_REMOVEALLTABS:
        RemoveAllTabs();
        return 0;
    case UM_ADDTAB:
        if (lParam != 0)
            AddTab(*reinterpret_cast<const ViewOpenRequest*>(lParam));
        return 0;
    case UM_REMOVETAB:
        return RemoveTab(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    default:
        return 0;
    }
}

bool CTabViewBar::event(QEvent* event)
{
    const bool handled = QDockWidget::event(event);
    if (event->type() == QEvent::ShowToParent)
        emit barShown(true);
    else if (event->type() == QEvent::HideToParent)
        emit barShown(false);
    return handled;
}

void CTabViewBar::contextMenuEvent(QContextMenuEvent* event)
{
    // The frame's menu of bars is not offered on the editor bars.
    event->accept();
}
