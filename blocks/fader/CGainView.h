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
class QMenu;
class QPushButton;

// The fader editor: one strip per channel with the fader-group button, the group trim (value
// button and spin), the fader with its value button and spin, and the on/off switch. Every
// edit goes to the fader manager; the strips follow the manager's messages.
class CGainView : public CBlockView
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;
    static constexpr int kPitch = 55;

    explicit CGainView(QWidget* parent = nullptr);
    ~CGainView() override;

    void OnInitialUpdate() override;

    struct Column
    {
        QGroupBox* box = nullptr;
        QPushButton* group = nullptr;
        QPushButton* trimValue = nullptr;
        CNotifySpinButton* trimSpin = nullptr;
        CFaderCtrl* fader = nullptr;
        QPushButton* value = nullptr;
        CNotifySpinButton* spin = nullptr;
        QPushButton* onOff = nullptr;
    };
    const Column& GetColumn(int channel) const { return m_columns[static_cast<std::size_t>(channel)]; }
    CGainMan* Manager() const;

    // The grouping menu of a channel's group button (not shown); its actions run the commands.
    QMenu* BuildGroupMenu(int channel);
    // A group command: 34500 + k joins channel k - 1's group, 32927 leaves the group.
    void OnGroupCommand(int command);

    static constexpr int kJoinBase = 34500;
    static constexpr int kReleaseGrouping = 32927;

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void Build();
    void Layout();
    void RefreshColumn(int channel);
    void RefreshAll();
    void RefreshGroupControls();
    void RefreshNames(int channel);
    void RefreshResponse(int channel);

    LevelViews::LevelAccess Access(bool trim);
    void OnFaderChanging(int channel, int position);
    void OnReleased(int channel);
    void OnLevelSpin(int channel, int delta);
    void OnTrimSpin(int channel, int delta);
    void OnValueButton(int channel, bool trim);
    void OnOnOff(int channel, bool on);
    void OnGroupButton(int channel);

    QWidget* m_form = nullptr;
    std::array<Column, kColumns> m_columns;
    QLabel* m_labels[4] = {};
    bool m_built = false;
};

class CGainTabView : public CTabViewPage<CGainView>
{
public:
    using CTabViewPage::CTabViewPage;
};
