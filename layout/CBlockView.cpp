#include "CBlockView.h"
#include "CWndMan.h"

CBlockView::CBlockView(QWidget* parent) : QScrollArea(parent), m_manager(g_pCurrentWndMan)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    if (m_manager)
        m_manager->AddView(this);
}

CBlockView::~CBlockView()
{
    if (m_manager)
        m_manager->RemoveView(this);
}

std::intptr_t CBlockView::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    return OnMessage(message, wParam, lParam);
}

void CBlockView::OnManagerDestroyed()
{
    m_manager = nullptr;
}

std::intptr_t CBlockView::OnMessage(unsigned, std::uintptr_t, std::intptr_t)
{
    return 0;
}
