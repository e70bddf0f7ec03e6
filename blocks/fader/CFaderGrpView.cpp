/*
 * Builds the group-trim strip page: a fader, value box and spin per channel over the trim range,
 * with a "GrTrim" label after the last column. RefreshAll reads each present channel's trim from
 * the gain manager and enables its strip only while the channel has other group members. Level
 * hands the base class the edit-check, read, write and node-refresh functions it edits through. A
 * link change redraws the strips once the page is built.
 */
#include "CFaderGrpView.h"
#include "EditorForm.h"
#include "CFaderCtrl.h"
#include "CGainMan.h"
#include "CNotifySpinButton.h"
#include "UserMessages.h"

#include <QLabel>
#include <QPushButton>

using namespace LevelViews;

CFaderGrpView::CFaderGrpView(QWidget* parent)
    : CLevelStripPage(parent, QStringLiteral("GroupTrimForm"), CGainMan::kMinTrim, CGainMan::kMaxTrim, Placement{14, 165}),
      m_label(new QLabel(tr("GrTrim"), Form()))
{
    for (int c = 0; c < kColumns; ++c) {
        const Strip& strip = StripAt(c);
        const QString channel = QString::number(c + 1);
        strip.fader->setAccessibleName(tr("Group trim %1").arg(channel));
        strip.value->setAccessibleName(tr("Group trim %1").arg(channel));
        strip.spin->setAccessibleName(tr("Group trim %1").arg(channel));
    }
}

CFaderGrpView::~CFaderGrpView() = default;

// The label sits just past the last channel column, and the form is that many columns wide plus
// the label's 72 pixels.
void CFaderGrpView::PlaceLabels(int channels)
{
    m_label->setGeometry(kPitch * channels, 144, 72, 14);
    Form()->setFixedSize(kPitch * channels + 72, 222);
}

void CFaderGrpView::RefreshAll()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    // The group tables are refreshed first, since the member counts read below come from them.
    manager->RefreshGroupTables();
    for (int c = 0; c < manager->GetChannelCount(); ++c) {
        if (!manager->IsChannelPresent(c))
            continue;
        const Strip& strip = StripAt(c);
        strip.fader->SetPos(manager->GetGroupTrim(c, -1), FALSE);
        SetValueText(strip.value, QString::fromStdString(manager->FormatGroupTrim(c, -1)));
        // A trim means something only inside a group.
        const bool grouped = manager->GetOtherMemberCount(c) > 0;
        for (QWidget* control : {static_cast<QWidget*>(strip.fader), static_cast<QWidget*>(strip.value),
                                 static_cast<QWidget*>(strip.spin)})
            control->setEnabled(grouped);
    }
}

LevelAccess CFaderGrpView::Level() const
{
    CGainMan* manager = Manager();
    LevelAccess level;
    level.manager = manager;
    // Only canEdit checks for a null manager; get, set and refresh call it directly.
    level.canEdit = [manager](int c) { return manager && manager->CanEditChannel(c); };
    level.get = [manager](int c) { return manager->GetGroupTrim(c, -1); };
    level.set = [manager](int c, int value) { manager->SetGroupTrim(c, value); };
    level.refresh = [manager](int) { manager->RefreshNodes(); };
    return level;
}

void CFaderGrpView::OnFaderReleased(int channel)
{
    // The drag's last position reaches the response nodes before the gate opens; a spin's
    // release only opens the gate.
    if (Manager())
        Level().refresh(channel);
    OnReleased(channel);
}

std::pair<QString, QString> CFaderGrpView::DialogTexts() const
{
    return {tr("GrTrim Setting"), tr("GrTrim (dB)")};
}

std::intptr_t CFaderGrpView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // A group joined or left enables or disables its trims.
    if (message == UM_LINKCHANGED && IsBuilt()) {
        RefreshAll();
        return 0;
    }
    return CLevelStripView::OnMessage(message, wParam, lParam);
}
