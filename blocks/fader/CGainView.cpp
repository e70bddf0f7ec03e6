#include "CGainView.h"
#include "BlockViews.h"
#include "CFaderCtrl.h"
#include "CFaderSettingDlg.h"
#include "CGainMan.h"
#include "CNotifySpinButton.h"
#include "LevelViewSupport.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>

using namespace LevelViews;

CGainView::CGainView(QWidget* parent) : CBlockView(parent)
{
    setWidgetResizable(false);
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("GainForm"));
    PaintFace(m_form);
    setWidget(m_form);
    Build();
}

CGainView::~CGainView() = default;

CGainMan* CGainView::Manager() const
{
    return dynamic_cast<CGainMan*>(GetManager());
}

void CGainView::Build()
{
    for (int c = 0; c < kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c)];
        column.box = new QGroupBox(m_form);
        column.group = new QPushButton(m_form);
        column.trimValue = new QPushButton(m_form);
        column.trimSpin = new CNotifySpinButton(m_form);
        column.fader = new CFaderCtrl(m_form);
        column.value = new QPushButton(m_form);
        column.spin = new CNotifySpinButton(m_form);
        column.onOff = new QPushButton(m_form);
        column.onOff->setCheckable(true);
        const QString channel = QString::number(c + 1);
        column.group->setAccessibleName(tr("Grouping %1").arg(channel));
        column.trimValue->setAccessibleName(tr("Group trim %1").arg(channel));
        column.trimSpin->setAccessibleName(tr("Group trim %1").arg(channel));
        column.fader->setAccessibleName(tr("Fader %1").arg(channel));
        column.value->setAccessibleName(tr("Fader level %1").arg(channel));
        column.spin->setAccessibleName(tr("Fader level %1").arg(channel));
        column.onOff->setAccessibleName(tr("On/Off %1").arg(channel));
        column.fader->SetRange(CGainMan::kMinLevel, CGainMan::kMaxLevel, 60);
        connect(column.fader, &CFaderCtrl::positionChanging, this, [this, c](int p) { OnFaderChanging(c, p); });
        connect(column.fader, &CFaderCtrl::released, this, [this, c] { OnReleased(c); });
        connect(column.spin, &CNotifySpinButton::deltaPos, this, [this, c](int d) { OnLevelSpin(c, d); });
        connect(column.spin, &CNotifySpinButton::released, this, [this, c] { OnReleased(c); });
        connect(column.trimSpin, &CNotifySpinButton::deltaPos, this, [this, c](int d) { OnTrimSpin(c, d); });
        connect(column.trimSpin, &CNotifySpinButton::released, this, [] { OpenUndoGate(); });
        connect(column.value, &QPushButton::clicked, this, [this, c] { OnValueButton(c, false); });
        connect(column.trimValue, &QPushButton::clicked, this, [this, c] { OnValueButton(c, true); });
        connect(column.onOff, &QPushButton::clicked, this, [this, c](bool on) { OnOnOff(c, on); });
        connect(column.group, &QPushButton::clicked, this, [this, c] { OnGroupButton(c); });
    }
    const QString texts[4] = {tr("Grouping"), tr("GrTrim"), tr("Fader (dB)"), tr("On/Off")};
    for (int i = 0; i < 4; ++i)
        m_labels[i] = new QLabel(texts[i], m_form);
}

void CGainView::OnInitialUpdate()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    for (Column& column : m_columns)
        column.fader->SetLimits(manager->GetMinLevel(0), manager->GetMaxLevel(0));
    Layout();
    RefreshAll();
    m_built = true;
}

void CGainView::Layout()
{
    CGainMan* manager = Manager();
    const int n = manager ? manager->GetChannelCount() : 0;
    for (int a = 0; a < kColumns; ++a) {
        Column& column = m_columns[static_cast<std::size_t>(a)];
        const bool shown = a < n && manager->IsChannelPresent(a);
        for (QWidget* widget : {static_cast<QWidget*>(column.box), static_cast<QWidget*>(column.group),
                                static_cast<QWidget*>(column.trimValue), static_cast<QWidget*>(column.trimSpin),
                                static_cast<QWidget*>(column.fader), static_cast<QWidget*>(column.value),
                                static_cast<QWidget*>(column.spin), static_cast<QWidget*>(column.onOff)})
            widget->setVisible(shown);
        if (!shown)
            continue;
        const int x = 5 + kPitch * a;
        column.box->setGeometry(x - 5, 1, 53, 222);
        column.group->setGeometry(x, 14, 44, 18);
        column.trimValue->setGeometry(x, 33, 32, 18);
        FitFontToWidest(column.trimValue, QStringLiteral("-79.9"));
        column.trimSpin->setGeometry(x + 32, 33, 12, 18);
        column.fader->setGeometry(x, 52, 44, 126);
        column.value->setGeometry(x, 180, 32, 18);
        FitFontToWidest(column.value, QStringLiteral("-69.9"));
        column.spin->setGeometry(x + 32, 180, 12, 18);
        column.onOff->setGeometry(x, 199, 44, 18);
        RefreshNames(a);
    }
    const int ys[4] = {17, 35, 183, 202};
    for (int i = 0; i < 4; ++i)
        m_labels[i]->setGeometry(kPitch * n, ys[i], 72, 14);
    m_form->setFixedSize(kPitch * n + 72, 224);
    FitFormToTexts(m_form);
}

void CGainView::RefreshNames(int channel)
{
    CGainMan* manager = Manager();
    if (!manager || channel < 0 || channel >= kColumns)
        return;
    Column& column = m_columns[static_cast<std::size_t>(channel)];
    column.box->setTitle(ChannelName(manager, manager->IsInputSide(), channel, 53, column.box->font()));
}

void CGainView::RefreshColumn(int c)
{
    CGainMan* manager = Manager();
    if (!manager || !manager->IsChannelPresent(c))
        return;
    Column& column = m_columns[static_cast<std::size_t>(c)];
    column.fader->SetPos(manager->GetLevel(c, -1), FALSE);
    column.value->setText(QString::fromStdString(manager->FormatLevel(c, -1)));
    column.trimValue->setText(QString::fromStdString(manager->FormatGroupTrim(c, -1)));
    const bool on = manager->GetOnOff(c, -1) != 0;
    column.onOff->setChecked(on);
    column.onOff->setText(on ? tr("On") : tr("Off"));
}

void CGainView::RefreshGroupControls()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    manager->RefreshGroupTables();
    for (int c = 0; c < manager->GetChannelCount(); ++c) {
        if (!manager->IsChannelPresent(c))
            continue;
        Column& column = m_columns[static_cast<std::size_t>(c)];
        const bool grouped = manager->GetOtherMemberCount(c) > 0;
        column.group->setText(grouped ? tr("Ch %1").arg(manager->GetGroupNumber(c)) : tr("Off"));
        column.trimValue->setEnabled(grouped);
        column.trimSpin->setEnabled(grouped);
    }
}

void CGainView::RefreshAll()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    RefreshGroupControls();
    for (int c = 0; c < manager->GetChannelCount(); ++c)
        RefreshColumn(c);
}

void CGainView::RefreshResponse(int)
{
    // The nodes of the channel, its group and its partner all read the records: all follow.
    if (CGainMan* manager = Manager())
        manager->RefreshNodes();
}

LevelAccess CGainView::Access(bool trim)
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
    level.refresh = [this](int c) { RefreshResponse(c); };
    return level;
}

void CGainView::OnFaderChanging(int c, int position)
{
    if (Manager())
        MoveLevel(Access(false), m_columns[static_cast<std::size_t>(c)].fader, c, position);
}

void CGainView::OnReleased(int c)
{
    RefreshResponse(c);
    OpenUndoGate();
}

void CGainView::OnLevelSpin(int c, int delta)
{
    if (Manager())
        StepLevel(Access(false), c, delta);
}

void CGainView::OnTrimSpin(int c, int delta)
{
    if (Manager())
        StepLevel(Access(true), c, delta);
}

void CGainView::OnValueButton(int c, bool trim)
{
    if (!Manager())
        return;
    if (trim)
        TypeLevel(this, Access(true), c, tr("GrTrim Setting"), tr("GrTrim (dB)"));
    else
        TypeLevel(this, Access(false), c);
}

void CGainView::OnOnOff(int c, bool on)
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    if (!manager->CanEditChannel(c)) {
        RefreshColumn(c);
        return;
    }
    manager->SetCurrentChannel(c);
    manager->SetOnOff(c, on ? 1 : 0);
    RefreshColumn(c);
    if (!manager->IsInputSide())
        manager->SendToDocViews(UM_ONOFFCHANGED, static_cast<std::uintptr_t>(c), 0);
}

QMenu* CGainView::BuildGroupMenu(int c)
{
    CGainMan* manager = Manager();
    if (!manager)
        return nullptr;
    manager->RefreshGroupTables();
    auto* menu = new QMenu(this);
    QMenu* targets = menu->addMenu(tr("Set &Grouping"));
    const bool grouped = manager->GetOtherMemberCount(c) > 0;
    for (int k : manager->GetGroupTargets()) {
        QAction* action = targets->addAction(tr("Ch %1").arg(k));
        action->setData(kJoinBase + k);
        action->setEnabled(!grouped && k - 1 != c && manager->IsProtected(k - 1) == 0);
        connect(action, &QAction::triggered, this, [this, k] { OnGroupCommand(kJoinBase + k); });
    }
    QAction* release = menu->addAction(tr("&Release Grouping"));
    release->setData(kReleaseGrouping);
    release->setEnabled(grouped && !manager->IsPairLinked(c));
    connect(release, &QAction::triggered, this, [this] { OnGroupCommand(kReleaseGrouping); });
    return menu;
}

void CGainView::OnGroupButton(int c)
{
    CGainMan* manager = Manager();
    if (!manager || !manager->CanEditChannel(c) || !manager->CanChangeGroups())
        return;
    manager->SetCurrentChannel(c);
    QMenu* menu = BuildGroupMenu(c);
    const QPushButton* button = m_columns[static_cast<std::size_t>(c)].group;
    menu->exec(button->mapToGlobal(QPoint(0, button->height() + 1)));
    menu->deleteLater();
}

void CGainView::OnGroupCommand(int command)
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    const int current = manager->GetCurrentChannel();
    if (command == kReleaseGrouping)
        manager->ToggleGroupWithCurrent(manager->GetGroupNumber(current));
    else if (command > kJoinBase)
        manager->ToggleGroupWithCurrent(command - kJoinBase);
    manager->SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(current), 0);
}

std::intptr_t CGainView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (!m_built)
        return 0;
    switch (message) {
    case UM_LEVELCHANGED:
    case UM_ONOFFCHANGED:
        RefreshAll();
        return 0;
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
        if (CGainMan* manager = Manager())
            for (Column& column : m_columns)
                column.fader->SetLimits(manager->GetMinLevel(0), manager->GetMaxLevel(0));
        RefreshAll();
        return 0;
    case UM_LINKCHANGED:
        RefreshGroupControls();
        return 0;
    case UM_NAMECHANGED: {
        const auto which = static_cast<std::intptr_t>(wParam);
        for (int c = 0; c < kColumns; ++c)
            if (which < 0 || which == c)
                RefreshNames(c);
        return 0;
    }
    default:
        return 0;
    }
}
