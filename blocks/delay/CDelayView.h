#pragma once
#include "CDelayFormView.h"
#include "CTabViewPage.h"

class CDelayMan;

// The output delay editor: one column per output of the unit, up to eight.
class CDelayView : public CDelayFormView
{
    Q_OBJECT

public:
    explicit CDelayView(QWidget* parent = nullptr);

protected:
    int ChannelCount() const override;
    int OutputOf(int i) const override { return i; }
    bool IsPresent(int i) const override;
    bool CanEdit(int i) const override;
    int GetDelay(int i) const override;
    int GetDelayOn(int i) const override;
    void SetDelay(int i, int samples) override;
    void SetDelayOn(int i, int on) override;
    int GetMinDelay(int i) const override;
    int GetMaxDelay(int i) const override;
    int GetStepIndex() const override;
    void SetStepIndex(int index) override;
    int GetStepSamples() const override;
    bool NameConcerns(std::intptr_t channel, int i) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CDelayMan* Manager() const;
};

class CDelayTabView : public CTabViewPage<CDelayView>
{
public:
    using CTabViewPage::CTabViewPage;
};
