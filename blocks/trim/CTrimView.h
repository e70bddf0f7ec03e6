#pragma once
#include "CTrimMan.h"
#include "CLevelStripView.h"
#include "CTabViewPage.h"

#include <array>

class QLabel;
class QPushButton;

// The input trim editor: per input a fader (-15.0 .. +15.0 dB), its value button and spin, and
// the polarity switch. The trim shown is the one of the line the input card has selected.
class CTrimView : public CLevelStripPage<CTrimMan>
{
    Q_OBJECT

public:
    explicit CTrimView(QWidget* parent = nullptr);
    ~CTrimView() override;


    struct Column : Strip
    {
        QPushButton* polarity = nullptr;
    };
    Column GetColumn(int channel) const { return {StripAt(channel), m_polarity[static_cast<std::size_t>(channel)]}; }

protected:
    bool GetLimits(int* min, int* max) const override;
    LevelViews::LevelAccess Level() const override;
    std::pair<QString, QString> DialogTexts() const override;
    void RefreshAll() override;
    void PlaceExtras(int channel, int x, bool shown) override;
    void PlaceLabels(int channels) override;

private:
    void OnPolarity(int channel, bool inverse);

    std::array<QPushButton*, kColumns> m_polarity{};
    QLabel* m_gainLabel;
    QLabel* m_polarityLabel;
};

class CTrimTabView : public CTabViewPage<CTrimView>
{
public:
    using CTabViewPage::CTabViewPage;
};
