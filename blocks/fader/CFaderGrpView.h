#pragma once
#include "CBlockView.h"
#include "CTabViewPage.h"
#include "LevelViewSupport.h"

#include <array>

class CFaderCtrl;
class CGainMan;
class CNotifySpinButton;
class QGroupBox;
class QLabel;
class QPushButton;

// The group-trim page of the fader editor: one trim fader per channel (-80.0 .. +10.0 dB),
// usable only while the channel belongs to a fader group.
class CFaderGrpView : public CBlockView
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;

    explicit CFaderGrpView(QWidget* parent = nullptr);
    ~CFaderGrpView() override;

    void OnInitialUpdate() override;
    CGainMan* Manager() const;

    struct Column
    {
        QGroupBox* box = nullptr;
        CFaderCtrl* fader = nullptr;
        QPushButton* value = nullptr;
        CNotifySpinButton* spin = nullptr;
    };
    const Column& GetColumn(int channel) const { return m_columns[static_cast<std::size_t>(channel)]; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Layout();
    void RefreshAll();
    LevelViews::LevelAccess GroupTrim() const;
    void OnFaderChanging(int channel, int position);
    void OnSpin(int channel, int delta);
    void OnValueButton(int channel);

    QWidget* m_form;
    std::array<Column, kColumns> m_columns;
    QLabel* m_label;
    bool m_built = false;
};

class CFaderGrpTabView : public CTabViewPage<CFaderGrpView>
{
public:
    using CTabViewPage::CTabViewPage;
};
