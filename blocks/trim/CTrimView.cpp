/*
 * The input trim page, built on CLevelStripPage<CTrimMan>. The base builds and places the strips,
 * each with a fader, a value and a spin, over the range -150 to 150. This page adds a polarity
 * button to each column, two row labels and the fixed placement. Level changes reach the manager
 * through the lambdas of Level(), and polarity changes through OnPolarity. RefreshAll then reads
 * every present channel back into its controls.
 */
#include "CTrimView.h"
#include "EditorForm.h"
#include "CFaderCtrl.h"
#include "CNotifySpinButton.h"
#include "CTrimMan.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace LevelViews;

CTrimView::CTrimView(QWidget* parent)
    : CLevelStripPage(parent, QStringLiteral("TrimForm"), -150, 150, Placement{14, 184}),
      m_gainLabel(new QLabel(tr("Gain (dB)"), Form())), m_polarityLabel(new QLabel(tr("Polarity"), Form()))
{
    for (int c = 0; c < kColumns; ++c) {
        const Strip& strip = StripAt(c);
        // A reference into the array, so the new button is stored in place.
        QPushButton*& polarity = m_polarity[static_cast<std::size_t>(c)];
        polarity = new QPushButton(Form());
        polarity->setCheckable(true);
        const QString channel = QString::number(c + 1);
        strip.fader->setAccessibleName(tr("Trim %1").arg(channel));
        strip.value->setAccessibleName(tr("Trim %1").arg(channel));
        strip.spin->setAccessibleName(tr("Trim %1").arg(channel));
        polarity->setAccessibleName(tr("Polarity %1").arg(channel));
        // clicked carries the button's new checked state.
        connect(polarity, &QPushButton::clicked, this, [this, c](bool on) { OnPolarity(c, on); });
    }
}

CTrimView::~CTrimView() = default;

// The limits of channel 0 serve every column. Without a manager, false is returned and min and max
// are left unchanged.
bool CTrimView::GetLimits(int* min, int* max) const
{
    CTrimMan* manager = Manager();
    if (!manager)
        return false;
    *min = manager->GetMinLevel(0);
    *max = manager->GetMaxLevel(0);
    return true;
}

void CTrimView::PlaceExtras(int channel, int x, bool shown)
{
    QPushButton* polarity = m_polarity[static_cast<std::size_t>(channel)];
    polarity->setVisible(shown);
    // The button has a fixed place and size in pixels, under its strip at x.
    polarity->setGeometry(x, 161, 44, 18);
    FitFontToText(polarity);
}

// The channel count is not used: the labels and the form size are fixed.
void CTrimView::PlaceLabels(int)
{
    m_gainLabel->setGeometry(660, 144, 72, 14);
    m_polarityLabel->setGeometry(660, 163, 72, 14);
    Form()->setFixedSize(732, 222);
}

void CTrimView::RefreshAll()
{
    CTrimMan* manager = Manager();
    if (!manager)
        return;
    for (int c = 0; c < kColumns; ++c) {
        // Absent channels are skipped and keep whatever they last showed.
        if (!manager->IsChannelPresent(c))
            continue;
        const Strip& strip = StripAt(c);
        strip.fader->SetPos(manager->GetLevel(c, -1), FALSE);
        SetValueText(strip.value, QString::fromStdString(manager->FormatTrim(c, -1)));
        const bool inverse = manager->GetPolarity(c, -1) != 0;
        QPushButton* polarity = m_polarity[static_cast<std::size_t>(c)];
        polarity->setChecked(inverse);
        // The text follows the checked state read from the manager.
        SetValueText(polarity, inverse ? tr("Inverse") : tr("Normal"));
    }
}

// Each lambda holds the manager pointer from the moment Level() is called.
LevelAccess CTrimView::Level() const
{
    CTrimMan* manager = Manager();
    LevelAccess level;
    level.manager = manager;
    level.canEdit = [manager](int c) { return manager && manager->CanEditChannel(c); };
    level.get = [manager](int c) { return manager->GetLevel(c, -1); };
    level.set = [manager](int c, int value) { manager->SetLevel(c, value); };
    level.refresh = [manager](int) { manager->RefreshNodes(); };
    return level;
}

std::pair<QString, QString> CTrimView::DialogTexts() const
{
    return {tr("Gain Setting"), tr("Gain (dB)")};
}

void CTrimView::OnPolarity(int c, bool inverse)
{
    CTrimMan* manager = Manager();
    if (!manager)
        return;
    // Only an editable channel changes. It becomes the current channel before its polarity is set,
    // and then the nodes are refreshed.
    if (manager->CanEditChannel(c)) {
        manager->SetCurrentChannel(c);
        manager->SetPolarity(c, inverse ? 1 : 0);
        manager->RefreshNodes();
    }
    // RefreshAll runs in every case, so a refused click puts the button back to the stored state.
    RefreshAll();
}
