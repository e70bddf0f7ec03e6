#pragma once
#include "CDelayFormView.h"
#include "CTabViewPage.h"

// The output delay editor: one column per output of the unit, up to eight.
class CDelayView : public CDelayFormView
{
    Q_OBJECT

public:
    explicit CDelayView(QWidget* parent = nullptr);

protected:
    bool NameConcerns(std::intptr_t channel, int i) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
};

class CDelayTabView : public CTabViewPage<CDelayView>
{
public:
    using CTabViewPage::CTabViewPage;
};
