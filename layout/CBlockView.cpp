#include "CBlockView.h"
#include "CTabViewPageBase.h"
#include "CViewScrollBar.h"
#include "UserMessages.h"

#include <QTabWidget>

CBlockView::CBlockView(QWidget* parent) : QScrollArea(parent), m_manager(g_pCurrentWndMan)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    CViewScrollBar::Install(this);
    if (CWndMan* manager = GetManager())
        manager->AddView(this);
}

CBlockView::~CBlockView()
{
    if (CWndMan* manager = GetManager())
        manager->RemoveView(this);
}

std::intptr_t CBlockView::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return OnMessage(message, wParam, lParam);
}

void CBlockView::OnManagerDestroyed()
{
    hide();
    if (CTabViewPageBase* page = CTabViewPageBase::FromWidget(this))
        if (QTabWidget* container = page->GetContainer(false))
            container->removeTab(container->indexOf(this));
    // Not at once: the page's own code may be on the stack (a button that reconfigured the
    // unit); its handle is null already, so whatever still runs finds no manager.
    deleteLater();
}

void CBlockView::OnUpdate(ILayoutView*, int hint, CDeviceMan* unit)
{
    OnMessage(static_cast<unsigned>(hint), 0, reinterpret_cast<std::intptr_t>(unit));
}

std::intptr_t CBlockView::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message == UM_MEMORYCHANGED) {
        // The store changed under every block at once (data taken over from the unit, a
        // replay of the whole unit): the page shows all its values again.
        if (CWndMan* manager = GetManager())
            manager->RefreshNodes();
        return OnMessage(UM_VALUESCHANGED, 0, 0);
    }
    return OnMessage(message, wParam, lParam);
}

std::intptr_t CBlockView::OnMessage(unsigned, std::uintptr_t, std::intptr_t)
{
    return 0;
}
