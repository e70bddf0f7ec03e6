/*
 * Builds the fader editor page on the shared level-strip page, adding a group button, group-trim
 * value button and spin, and an on/off switch to each channel's strip. Fader and group-trim edits
 * both pass through a LevelAccess bundle, so the base page's stepping and typing helpers serve
 * both values. Each edit goes to the CGainMan. Refreshes read the manager back into the widgets.
 * Group commands and on/off changes are sent to the document's views as messages, and OnMessage
 * answers them by refreshing the group controls or the whole page.
 */
#include "CGainView.h"
#include "EditorForm.h"
#include "CFaderCtrl.h"
#include "CGainMan.h"
#include "CNotifySpinButton.h"
#include "LevelViewSupport.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

using namespace LevelViews;

// The base page builds the fader strips. The loop adds each channel's extras on the same form and
// wires them by the captured column index c, so every handler knows its channel.
CGainView::CGainView(QWidget* parent)
    : CLevelStripPage(parent, QStringLiteral("GainForm"), CGainMan::kMinLevel, CGainMan::kMaxLevel, Placement{52, 222})
{
    for (int c = 0; c < kColumns; ++c) {
        const Strip& strip = StripAt(c);
        Extras& extras = m_extras[static_cast<std::size_t>(c)];
        extras.group = new QPushButton(Form());
        extras.trimValue = new QPushButton(Form());
        extras.trimSpin = new CNotifySpinButton(Form());
        extras.onOff = new QPushButton(Form());
        extras.onOff->setCheckable(true);
        const QString channel = QString::number(c + 1);
        extras.group->setAccessibleName(tr("Grouping %1").arg(channel));
        extras.trimValue->setAccessibleName(tr("Group trim %1").arg(channel));
        extras.trimSpin->setAccessibleName(tr("Group trim %1").arg(channel));
        strip.fader->setAccessibleName(tr("Fader %1").arg(channel));
        strip.value->setAccessibleName(tr("Fader level %1").arg(channel));
        strip.spin->setAccessibleName(tr("Fader level %1").arg(channel));
        extras.onOff->setAccessibleName(tr("On/Off %1").arg(channel));
        // The spin steps the group trim, not the fader, because Access(true) is passed. It does
        // nothing while the page has no manager.
        connect(extras.trimSpin, &CNotifySpinButton::deltaPos, this, [this, c](int d) {
            if (Manager())
                StepLevel(Access(true), c, d);
        });
        connect(extras.trimSpin, &CNotifySpinButton::released, this, [this, c] { OnReleased(c); });
        // The value button types a new group trim through the same helper the fader uses, with the
        // trim's own caption and label.
        connect(extras.trimValue, &QPushButton::clicked, this, [this, c] {
            if (Manager())
                TypeLevel(this, Access(true), c, tr("GrTrim Setting"), tr("GrTrim (dB)"));
        });
        // clicked(bool) carries the state Qt has already toggled on the checkable button; OnOnOff
        // may have to undo it.
        connect(extras.onOff, &QPushButton::clicked, this, [this, c](bool on) { OnOnOff(c, on); });
        connect(extras.group, &QPushButton::clicked, this, [this, c] { OnGroupButton(c); });
    }
    // The four row captions, in the same order as the y positions in PlaceLabels.
    const QString texts[4] = {tr("Grouping"), tr("GrTrim"), tr("Fader (dB)"), tr("On/Off")};
    for (int i = 0; i < 4; ++i)
        m_labels[i] = new QLabel(texts[i], Form());
}

CGainView::~CGainView() = default;

// Channel 0's limits stand for the whole page. Without a manager it returns false and leaves min
// and max untouched.
bool CGainView::GetLimits(int* min, int* max) const
{
    CGainMan* manager = Manager();
    if (!manager)
        return false;
    *min = manager->GetMinLevel(0);
    *max = manager->GetMaxLevel(0);
    return true;
}

// Visibility and geometry are set even for hidden strips. The y positions are fixed rows inside
// the 224-pixel-high form, and x is the strip's left edge.
void CGainView::PlaceExtras(int channel, int x, bool shown)
{
    const Extras& extras = m_extras[static_cast<std::size_t>(channel)];
    for (QWidget* widget : {static_cast<QWidget*>(extras.group), static_cast<QWidget*>(extras.trimValue),
                            static_cast<QWidget*>(extras.trimSpin), static_cast<QWidget*>(extras.onOff)})
        widget->setVisible(shown);
    extras.group->setGeometry(x, 14, 44, 18);
    extras.trimValue->setGeometry(x, 33, 32, 18);
    // Runs after the button has its width for this layout.
    FitFontToText(extras.trimValue);
    extras.trimSpin->setGeometry(x + 32, 33, 12, 18);
    extras.onOff->setGeometry(x, 199, 44, 18);
}

void CGainView::PlaceLabels(int channels)
{
    // Each caption lines up with its row of extras: 17 beside the group button at 14, 35 beside
    // the trim at 33, and 202 beside the on/off switch at 199.
    const int ys[4] = {17, 35, 183, 202};
    for (int i = 0; i < 4; ++i)
        m_labels[i]->setGeometry(kPitch * channels, ys[i], 72, 14);
    // The captions take 72 pixels right of the last shown strip, so the form ends exactly there.
    Form()->setFixedSize(kPitch * channels + 72, 224);
}

void CGainView::RefreshColumn(int c)
{
    CGainMan* manager = Manager();
    // Absent channels keep whatever their widgets show.
    if (!manager || !manager->IsChannelPresent(c))
        return;
    const Column column = GetColumn(c);
    column.fader->SetPos(manager->GetLevel(c, -1), FALSE);
    SetValueText(column.value, QString::fromStdString(manager->FormatLevel(c, -1)));
    SetValueText(column.trimValue, QString::fromStdString(manager->FormatGroupTrim(c, -1)));
    // The text follows the checked state, so a refused click that RefreshColumn reverts also gets
    // its caption back.
    const bool on = manager->GetOnOff(c, -1) != 0;
    column.onOff->setChecked(on);
    column.onOff->setText(on ? tr("On") : tr("Off"));
}

void CGainView::RefreshGroupControls()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    // The group tables are rebuilt before any member count or group number is read.
    manager->RefreshGroupTables();
    for (int c = 0; c < manager->GetChannelCount(); ++c) {
        if (!manager->IsChannelPresent(c))
            continue;
        const Extras& extras = m_extras[static_cast<std::size_t>(c)];
        // A channel with no other member is ungrouped. It shows "Off", and its trim controls are
        // disabled.
        const bool grouped = manager->GetOtherMemberCount(c) > 0;
        extras.group->setText(grouped ? tr("Ch %1").arg(manager->GetGroupNumber(c)) : tr("Off"));
        extras.trimValue->setEnabled(grouped);
        extras.trimSpin->setEnabled(grouped);
    }
}

void CGainView::RefreshAll()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    // Group controls come first, then every channel's column.
    RefreshGroupControls();
    for (int c = 0; c < manager->GetChannelCount(); ++c)
        RefreshColumn(c);
}

// Built afresh at each call, the lambdas hold the manager pointer as it was then. canEdit checks
// that pointer for null. Trim selects the group-trim getter and setter, otherwise the fader
// level's.
LevelAccess CGainView::Access(bool trim) const
{
    CGainMan* manager = Manager();
    LevelAccess level;
    level.manager = manager;
    level.canEdit = [manager](int c) { return manager && manager->CanEditChannel(c); };
    if (trim) {
        level.get = [manager](int c) { return manager->GetGroupTrim(c, -1); };
        level.set = [manager](int c, int value) { manager->SetGroupTrim(c, value); };
    } else {
        level.get = [manager](int c) { return manager->GetLevel(c, -1); };
        level.set = [manager](int c, int value) { manager->SetLevel(c, value); };
    }
    // The nodes of the channel, its group and its partner all read the records: all follow.
    level.refresh = [manager](int) { manager->RefreshNodes(); };
    return level;
}

// Called when the trim spin is let go.
void CGainView::OnReleased(int)
{
    if (CGainMan* manager = Manager())
        manager->RefreshNodes();
    OpenUndoGate();
}

void CGainView::OnOnOff(int c, bool on)
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    // The checkable button has already flipped; refreshing from the manager flips it back when the
    // edit is refused.
    if (!manager->CanEditChannel(c)) {
        RefreshColumn(c);
        return;
    }
    // The current channel is set before the change is written.
    manager->SetCurrentChannel(c);
    manager->SetOnOff(c, on ? 1 : 0);
    RefreshColumn(c);
    // Only the output side broadcasts the change; each gain view answers UM_ONOFFCHANGED with
    // RefreshAll.
    if (!manager->IsInputSide())
        manager->SendToDocViews(UM_ONOFFCHANGED, static_cast<std::uintptr_t>(c), 0);
}

// Returns null without a manager. Otherwise the menu is parented to the view, and the caller runs
// and disposes of it.
QMenu* CGainView::BuildGroupMenu(int c)
{
    CGainMan* manager = Manager();
    if (!manager)
        return nullptr;
    manager->RefreshGroupTables();
    // The popup "Set &Grouping": a target channel a line, then "&Release Grouping".
    auto* menu = new QMenu(tr("Set &Grouping"), this);
    const bool grouped = manager->GetOtherMemberCount(c) > 0;
    for (int k : manager->GetGroupTargets()) {
        QAction* action = menu->addAction(tr("Ch %1").arg(k));
        // The data holds the command: for target k = 3 it is 34503, and OnGroupCommand subtracts
        // kJoinBase to get 3 back.
        action->setData(kJoinBase + k);
        // k counts from 1, so channel c = 2 disables "Ch 3", its own entry. A grouped channel or a
        // protected target cannot be joined.
        action->setEnabled(!grouped && k - 1 != c && manager->IsProtected(k - 1) == 0);
        connect(action, &QAction::triggered, this, [this, k] { OnGroupCommand(kJoinBase + k); });
    }
    QAction* release = menu->addAction(tr("&Release Grouping"));
    release->setData(kReleaseGrouping);
    // Release needs a group, and is refused while the channel is pair-linked.
    release->setEnabled(grouped && !manager->IsPairLinked(c));
    connect(release, &QAction::triggered, this, [this] { OnGroupCommand(kReleaseGrouping); });
    return menu;
}

void CGainView::OnGroupButton(int c)
{
    CGainMan* manager = Manager();
    // Grouping needs edit rights on the channel and on the groups as a whole.
    if (!manager || !manager->CanEditChannel(c) || !manager->CanChangeGroups())
        return;
    // OnGroupCommand reads the current channel, so it must be set before the menu runs.
    manager->SetCurrentChannel(c);
    // The unit's own memory recall, taken over while the menu is open, closes the editor and
    // the menu with it.
    QPointer<QMenu> menu = BuildGroupMenu(c);
    const QPushButton* button = m_extras[static_cast<std::size_t>(c)].group;
    // The menu opens one pixel below the button's bottom edge.
    menu->exec(button->mapToGlobal(QPoint(0, button->height() + 1)));
    // The QPointer is null if the menu was destroyed while exec ran, so only a surviving menu is
    // released.
    if (menu)
        menu->deleteLater();
}

void CGainView::OnGroupCommand(int command)
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    const int current = manager->GetCurrentChannel();
    // Releasing toggles the current channel against its own group number, while joining passes the
    // chosen k.
    if (command == kReleaseGrouping)
        manager->ToggleGroupWithCurrent(manager->GetGroupNumber(current));
    else if (command > kJoinBase)
        manager->ToggleGroupWithCurrent(command - kJoinBase);
    // Sent for every command, so every gain view rereads its group controls.
    manager->SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(current), 0);
}

std::intptr_t CGainView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Messages before the page is built are ignored.
    if (!IsBuilt())
        return 0;
    switch (message) {
    case UM_ONOFFCHANGED:
        RefreshAll();
        return 0;
    case UM_LINKCHANGED:
        RefreshGroupControls();
        return 0;
    default:
        return CLevelStripView::OnMessage(message, wParam, lParam);
    }
}
