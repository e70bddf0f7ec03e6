#pragma once
#include "CDelayFormView.h"
#include "CTabViewPage.h"

class CShortDelayMan;

// The driver alignment editor: one column per member output of a crossover group, up to four;
// the crossover's response curves follow each change.
class CShortDelayView : public CDelayFormView
{
    Q_OBJECT

public:
    explicit CShortDelayView(QWidget* parent = nullptr);

protected:
    void AfterTimeChanged(int i) override;
    QSize OnOffLabelSize() const override { return QSize(80, 16); }
    bool NameConcerns(std::intptr_t channel, int i) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CShortDelayMan* Manager() const;
};

class CShortDelayTabView : public CTabViewPage<CShortDelayView>
{
public:
    using CTabViewPage::CTabViewPage;
};
