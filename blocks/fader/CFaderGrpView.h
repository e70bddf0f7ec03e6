#pragma once
#include "CGainMan.h"
#include "CLevelStripView.h"
#include "CTabViewPage.h"

class QLabel;

// The group-trim page of the fader editor: one trim fader per channel (-80.0 .. +10.0 dB),
// usable only while the channel belongs to a fader group.
class CFaderGrpView : public CLevelStripPage<CGainMan>
{
    Q_OBJECT

public:
    explicit CFaderGrpView(QWidget* parent = nullptr);
    ~CFaderGrpView() override;


    using Column = Strip;
    const Column& GetColumn(int channel) const { return StripAt(channel); }

protected:
    LevelViews::LevelAccess Level() const override;
    std::pair<QString, QString> DialogTexts() const override;
    void RefreshAll() override;
    void PlaceLabels(int channels) override;
    void OnFaderReleased(int channel) override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    QLabel* m_label;
};

class CFaderGrpTabView : public CTabViewPage<CFaderGrpView>
{
public:
    using CTabViewPage::CTabViewPage;
};
