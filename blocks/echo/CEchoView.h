#pragma once
#include "CBlockView.h"
#include "CGraphValueDlg.h"
#include "CTabViewPage.h"

#include <QMenu>
#include <QPointer>

#include <array>

class CEchoMan;
class CNotifySpinButton;
class QLabel;
class QPushButton;

// The echo editor: a value button and a spin per parameter, a menu of the filter's Q values and
// the on/off switch. Holding a spin makes one undo step.
class CEchoView : public CBlockView
{
    Q_OBJECT

public:
    enum Field { Gain, Ratio, FeedbackDelay, PreDelay, Frequency, Q, kFields };

    explicit CEchoView(QWidget* parent = nullptr);
    void OnInitialUpdate() override;

    QPushButton* ValueButton(Field field) const { return m_values[field]; }
    CNotifySpinButton* Spin(Field field) const { return m_spins[field]; }
    QPushButton* OnOffButton() const { return m_onOff; }
    QMenu* OpenMenu() const { return m_menu; }
    CGraphValueDlg* OpenDialog() const { return m_dialog; }

    void RefreshAll();
    void Refresh(Field field);
    void RefreshOnOff();

    // The frequency the dialog starts with: three significant digits, 0.1 Hz below 100 Hz.
    static double DialogFrequency(float hz);
    // The grid entry a spin step leads to from a stored frequency: up, the first entry at least
    // 0.1 Hz above it; down, the last entry below it; 20 Hz and 20000 Hz stay where they are.
    static double SpinFrequency(float hz, bool up);

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CEchoMan* Manager() const;
    QString Text(Field field) const;
    void OnValueButton(Field field);
    void OnQMenu();
    void OnSpin(Field field, int delta);
    void OnOnOff();

    QWidget* m_form;
    std::array<QPushButton*, kFields> m_values{};
    std::array<CNotifySpinButton*, kFields> m_spins{};
    std::array<QLabel*, kFields + 1> m_labels{};
    QPushButton* m_onOff;
    QPointer<QMenu> m_menu;
    QPointer<CGraphValueDlg> m_dialog;
};

class CEchoTabView : public CTabViewPage<CEchoView>
{
public:
    using CTabViewPage::CTabViewPage;
};
