/*
 * The driver alignment editor: it sizes the shared form for CShortDelayMan's largest group, tells
 * its manager to refresh after each time change, and turns link, delay and value messages into
 * column refreshes.
 */
#include "CShortDelayView.h"

#include "CShortDelayMan.h"
#include "UserMessages.h"

CShortDelayView::CShortDelayView(QWidget* parent)
    : CDelayFormView(parent, CShortDelayMan::kMaxChannels, CShortDelayMan::Steps())
{
}

CShortDelayMan* CShortDelayView::Manager() const
{
    // This is null both when no manager is attached and when the attached manager is not a
    // CShortDelayMan.
    return dynamic_cast<CShortDelayMan*>(GetManager());
}

void CShortDelayView::AfterTimeChanged(int)
{
    // The node refresh is what makes the crossover curves follow a new time. With no manager it is
    // skipped, and the change still stands on screen.
    if (CShortDelayMan* manager = Manager())
        manager->RefreshNodes();
}

bool CShortDelayView::NameConcerns(std::intptr_t channel, int) const
{
    // This ignores the column. Any channel below 20, negative ones included, renames every column.
    return channel < 20;
}

std::intptr_t CShortDelayView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case UM_LINKCHANGED:
        // A link change refreshes with both flags clear.
        RefreshColumns(false, false);
        return 0;
    case UM_DELAYCHANGED:
    case UM_VALUESCHANGED:
        RefreshColumns(true, false);
        return 0;
    default:
        return CDelayFormView::OnMessage(message, wParam, lParam);
    }
}
