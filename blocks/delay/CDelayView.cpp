/*
 * The output delay editor: it passes the shared form the unit's channel count and its step sizes,
 * limits name refreshes to matching columns, and turns the manager's change messages into column
 * refreshes.
 */
#include "CDelayView.h"

#include "CDelayMan.h"
#include "UserMessages.h"

CDelayView::CDelayView(QWidget* parent) : CDelayFormView(parent, CDelayMan::kChannels, CDelayMan::Steps()) {}

bool CDelayView::NameConcerns(std::intptr_t channel, int i) const
{
    // A negative channel concerns every column; otherwise it concerns only the column with the
    // same index, and only below ChannelCount(). For example, with 8 channels, channel 3 concerns
    // column 3 alone, and channel 9 concerns none.
    return channel < 0 || (channel < ChannelCount() && channel == i);
}

std::intptr_t CDelayView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case UM_DELAYCHANGED:
    case UM_VALUESCHANGED:
        // Delay and value changes refresh with onOff set. A group change refreshes with onOff
        // clear and presentOnly set.
        RefreshColumns(true, false);
        return 0;
    case UM_GROUPCHANGED:
        RefreshColumns(false, true);
        return 0;
    default:
        return CDelayFormView::OnMessage(message, wParam, lParam);
    }
}
