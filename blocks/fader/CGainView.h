#pragma once
#include "CGainMan.h"
#include "CLevelStripView.h"
#include "CTabViewPage.h"

#include <array>

class CNotifySpinButton;
class QLabel;
class QMenu;
class QPushButton;

// The fader editor: one strip per channel with the fader-group button, the group trim (value
// button and spin), the fader with its value button and spin, and the on/off switch. Every
// edit goes to the fader manager; the strips follow the manager's messages.
class CGainView : public CLevelStripPage<CGainMan>
{
    Q_OBJECT

public:
    explicit CGainView(QWidget* parent = nullptr);
    ~CGainView() override;

    // A strip of the page: the fader level's strip with the grouping button, the group trim and
    // the on/off switch.
    struct Extras
    {
        QPushButton* group = nullptr;
        QPushButton* trimValue = nullptr;
        CNotifySpinButton* trimSpin = nullptr;
        QPushButton* onOff = nullptr;
    };
    struct Column : Strip, Extras
    {
    };
    Column GetColumn(int channel) const { return {StripAt(channel), m_extras[static_cast<std::size_t>(channel)]}; }

    // The grouping menu of a channel's group button (not shown); its actions run the commands.
    QMenu* BuildGroupMenu(int channel);
    // A group command: 34500 + k joins channel k - 1's group, 32927 leaves the group.
    void OnGroupCommand(int command);

    static constexpr int kJoinBase = 34500;
    static constexpr int kReleaseGrouping = 32927;

protected:
    bool GetLimits(int* min, int* max) const override;
    LevelViews::LevelAccess Level() const override { return Access(false); }
    void RefreshAll() override;
    void PlaceExtras(int channel, int x, bool shown) override;
    void PlaceLabels(int channels) override;
    void OnReleased(int channel) override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void RefreshColumn(int channel);
    void RefreshGroupControls();

    // The fader level, or the group trim.
    LevelViews::LevelAccess Access(bool trim) const;
    void OnOnOff(int channel, bool on);
    void OnGroupButton(int channel);

    std::array<Extras, kColumns> m_extras;
    QLabel* m_labels[4] = {};
};

class CGainTabView : public CTabViewPage<CGainView>
{
public:
    using CTabViewPage::CTabViewPage;
};
