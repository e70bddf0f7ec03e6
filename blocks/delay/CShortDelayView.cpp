#include "CShortDelayView.h"

#include "CShortDelayMan.h"
#include "DelayUnits.h"
#include "UserMessages.h"

CShortDelayView::CShortDelayView(QWidget* parent)
    : CDelayFormView(parent, CShortDelayMan::kMaxChannels,
                     {QStringLiteral("0.021 ms"), QStringLiteral("1 ms"), QStringLiteral("2 ms"), QStringLiteral("5 ms")})
{
}

CShortDelayMan* CShortDelayView::Manager() const
{
    return dynamic_cast<CShortDelayMan*>(GetManager());
}

int CShortDelayView::ChannelCount() const
{
    return Manager() ? Manager()->GetChannelCount() : 0;
}

int CShortDelayView::OutputOf(int i) const
{
    return (Manager() ? Manager()->GetHead() : 0) + i;
}

bool CShortDelayView::IsPresent(int i) const
{
    return Manager() && Manager()->IsChannelPresent(i);
}

bool CShortDelayView::CanEdit(int i) const
{
    return Manager() && Manager()->CanEdit(i);
}

int CShortDelayView::GetDelay(int i) const
{
    return Manager() ? Manager()->GetDelay(i, -1) : 0;
}

int CShortDelayView::GetDelayOn(int i) const
{
    return Manager() ? Manager()->GetDelayOn(i, -1) : 0;
}

void CShortDelayView::SetDelay(int i, int samples)
{
    if (CShortDelayMan* manager = Manager())
        manager->SetDelay(i, samples);
}

void CShortDelayView::SetDelayOn(int i, int on)
{
    if (CShortDelayMan* manager = Manager())
        manager->SetDelayOn(i, on);
}

int CShortDelayView::GetMinDelay(int) const
{
    return 0;
}

int CShortDelayView::GetMaxDelay(int) const
{
    return DelayUnits::kMaxSamples;
}

int CShortDelayView::GetStepIndex() const
{
    return CShortDelayMan::GetStepIndex();
}

void CShortDelayView::SetStepIndex(int index)
{
    CShortDelayMan::SetStepIndex(index);
}

int CShortDelayView::GetStepSamples() const
{
    return CShortDelayMan::GetStepSamples();
}

void CShortDelayView::AfterTimeChanged(int)
{
    if (CShortDelayMan* manager = Manager())
        manager->RefreshNodes();
}

bool CShortDelayView::NameConcerns(std::intptr_t channel, int) const
{
    return channel < 20;
}

std::intptr_t CShortDelayView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    case UM_LINKCHANGED:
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
