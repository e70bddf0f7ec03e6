#include "CDelayView.h"

#include "CDelayMan.h"
#include "UserMessages.h"

CDelayView::CDelayView(QWidget* parent)
    : CDelayFormView(parent, CDelayMan::kChannels,
                     {QStringLiteral("0.021 ms"), QStringLiteral("1 ms"), QStringLiteral("10 ms"), QStringLiteral("100 ms")})
{
}

CDelayMan* CDelayView::Manager() const
{
    return dynamic_cast<CDelayMan*>(GetManager());
}

int CDelayView::ChannelCount() const
{
    return Manager() ? Manager()->GetOutputCount() : 0;
}

bool CDelayView::IsPresent(int i) const
{
    // Records beyond the unit's outputs may still carry the delay type; they have no column.
    return Manager() && i < Manager()->GetOutputCount() && Manager()->IsChannelPresent(i);
}

bool CDelayView::CanEdit(int i) const
{
    return Manager() && Manager()->CanEdit(i);
}

int CDelayView::GetDelay(int i) const
{
    return Manager() ? Manager()->GetDelay(i, -1) : 0;
}

int CDelayView::GetDelayOn(int i) const
{
    return Manager() ? Manager()->GetDelayOn(i, -1) : 0;
}

void CDelayView::SetDelay(int i, int samples)
{
    if (CDelayMan* manager = Manager())
        manager->SetDelay(i, samples);
}

void CDelayView::SetDelayOn(int i, int on)
{
    if (CDelayMan* manager = Manager())
        manager->SetDelayOn(i, on);
}

int CDelayView::GetMinDelay(int i) const
{
    return Manager() ? Manager()->GetMinDelay(i) : 0;
}

int CDelayView::GetMaxDelay(int i) const
{
    return Manager() ? Manager()->GetMaxDelay(i) : DelayUnits::kMaxSamples;
}

int CDelayView::GetStepIndex() const
{
    return CDelayMan::GetStepIndex();
}

void CDelayView::SetStepIndex(int index)
{
    CDelayMan::SetStepIndex(index);
}

int CDelayView::GetStepSamples() const
{
    return CDelayMan::GetStepSamples();
}

bool CDelayView::NameConcerns(std::intptr_t channel, int i) const
{
    return channel < 0 || (channel < ChannelCount() && channel == i);
}

std::intptr_t CDelayView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case UM_DELAYCHANGED:
    case UM_VALUESCHANGED:
        RefreshColumns(true, false);
        return 0;
    case UM_GROUPCHANGED:
        RefreshColumns(false, true);
        return 0;
    default:
        return CDelayFormView::OnMessage(message, wParam, lParam);
    }
}
