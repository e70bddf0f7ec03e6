#pragma once
#include "CBlockView.h"
#include "CTabViewPage.h"
#include "LevelViewSupport.h"

#include <array>

class CFaderCtrl;
class CNotifySpinButton;
class CTrimMan;
class QGroupBox;
class QLabel;
class QPushButton;

// The input trim editor: per input a fader (-15.0 .. +15.0 dB), its value button and spin, and
// the polarity switch. The trim shown is the one of the line the input card has selected.
class CTrimView : public CBlockView
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;

    explicit CTrimView(QWidget* parent = nullptr);
    ~CTrimView() override;

    void OnInitialUpdate() override;
    CTrimMan* Manager() const;

    struct Column
    {
        QGroupBox* box = nullptr;
        CFaderCtrl* fader = nullptr;
        QPushButton* value = nullptr;
        CNotifySpinButton* spin = nullptr;
        QPushButton* polarity = nullptr;
    };
    const Column& GetColumn(int channel) const { return m_columns[static_cast<std::size_t>(channel)]; }

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Layout();
    void RefreshAll();
    void RefreshNames(int channel);
    LevelViews::LevelAccess Level() const;
    void OnFaderChanging(int channel, int position);
    void OnSpin(int channel, int delta);
    void OnValueButton(int channel);
    void OnPolarity(int channel, bool inverse);

    QWidget* m_form;
    std::array<Column, kColumns> m_columns;
    QLabel* m_gainLabel;
    QLabel* m_polarityLabel;
    bool m_built = false;
};

class CTrimTabView : public CTabViewPage<CTrimView>
{
public:
    using CTabViewPage::CTabViewPage;
};
