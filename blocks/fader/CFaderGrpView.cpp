#include "CFaderGrpView.h"
#include "BlockViews.h"
#include "CFaderCtrl.h"
#include "CFaderSettingDlg.h"
#include "CGainMan.h"
#include "CNotifySpinButton.h"
#include "LevelViewSupport.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace LevelViews;

CFaderGrpView::CFaderGrpView(QWidget* parent)
    : CBlockView(parent), m_form(new QWidget), m_label(new QLabel(tr("GrTrim"), m_form))
{
    setWidgetResizable(false);
    m_form->setObjectName(QStringLiteral("GroupTrimForm"));
    PaintFace(m_form);
    setWidget(m_form);
    for (int c = 0; c < kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c)];
        column.box = new QGroupBox(m_form);
        column.fader = new CFaderCtrl(m_form);
        column.value = new QPushButton(m_form);
        column.spin = new CNotifySpinButton(m_form);
        const QString channel = QString::number(c + 1);
        column.fader->setAccessibleName(tr("Group trim %1").arg(channel));
        column.value->setAccessibleName(tr("Group trim %1").arg(channel));
        column.spin->setAccessibleName(tr("Group trim %1").arg(channel));
        column.fader->SetRange(CGainMan::kMinTrim, CGainMan::kMaxTrim, 60);
        connect(column.fader, &CFaderCtrl::positionChanging, this, [this, c](int p) { OnFaderChanging(c, p); });
        connect(column.fader, &CFaderCtrl::released, this, [] { OpenUndoGate(); });
        connect(column.spin, &CNotifySpinButton::deltaPos, this, [this, c](int d) { OnSpin(c, d); });
        connect(column.spin, &CNotifySpinButton::released, this, [] { OpenUndoGate(); });
        connect(column.value, &QPushButton::clicked, this, [this, c] { OnValueButton(c); });
    }
}

CFaderGrpView::~CFaderGrpView() = default;

CGainMan* CFaderGrpView::Manager() const
{
    return dynamic_cast<CGainMan*>(GetManager());
}

void CFaderGrpView::OnInitialUpdate()
{
    if (!Manager())
        return;
    Layout();
    RefreshAll();
    m_built = true;
}

void CFaderGrpView::Layout()
{
    CGainMan* manager = Manager();
    const int n = manager ? manager->GetChannelCount() : 0;
    for (int a = 0; a < kColumns; ++a) {
        Column& column = m_columns[static_cast<std::size_t>(a)];
        const bool shown = a < n && manager->IsChannelPresent(a);
        for (QWidget* widget : {static_cast<QWidget*>(column.box), static_cast<QWidget*>(column.fader),
                                static_cast<QWidget*>(column.value), static_cast<QWidget*>(column.spin)})
            widget->setVisible(shown);
        if (!shown)
            continue;
        const int x = 5 + 55 * a;
        column.box->setGeometry(x - 5, 1, 53, 165);
        column.fader->setGeometry(x, 14, 44, 126);
        column.value->setGeometry(x, 142, 32, 18);
        FitFontToWidest(column.value, QStringLiteral("-79.9"));
        column.spin->setGeometry(x + 32, 142, 12, 18);
        column.box->setTitle(ChannelName(manager, manager->IsInputSide(), a, 53, column.box->font()));
    }
    m_label->setGeometry(55 * n, 144, 72, 14);
    m_form->setFixedSize(55 * n + 72, 222);
    FitFormToTexts(m_form);
}

void CFaderGrpView::RefreshAll()
{
    CGainMan* manager = Manager();
    if (!manager)
        return;
    manager->RefreshGroupTables();
    for (int c = 0; c < manager->GetChannelCount(); ++c) {
        if (!manager->IsChannelPresent(c))
            continue;
        Column& column = m_columns[static_cast<std::size_t>(c)];
        column.fader->SetPos(manager->GetGroupTrim(c, -1), FALSE);
        column.value->setText(QString::fromStdString(manager->FormatGroupTrim(c, -1)));
        // A trim means something only inside a group.
        const bool grouped = manager->GetOtherMemberCount(c) > 0;
        for (QWidget* control : {static_cast<QWidget*>(column.fader), static_cast<QWidget*>(column.value),
                                 static_cast<QWidget*>(column.spin)})
            control->setEnabled(grouped);
    }
}

LevelAccess CFaderGrpView::GroupTrim() const
{
    CGainMan* manager = Manager();
    LevelAccess level;
    level.manager = manager;
    level.canEdit = [manager](int c) { return manager && manager->CanEditChannel(c); };
    level.get = [manager](int c) { return manager->GetGroupTrim(c, -1); };
    level.set = [manager](int c, int value) { manager->SetGroupTrim(c, value); };
    level.refresh = [manager](int) { manager->RefreshNodes(); };
    return level;
}

void CFaderGrpView::OnFaderChanging(int c, int position)
{
    if (Manager())
        MoveLevel(GroupTrim(), m_columns[static_cast<std::size_t>(c)].fader, c, position);
}

void CFaderGrpView::OnSpin(int c, int delta)
{
    if (Manager())
        StepLevel(GroupTrim(), c, delta);
}

void CFaderGrpView::OnValueButton(int c)
{
    if (Manager())
        TypeLevel(this, GroupTrim(), c, tr("GrTrim Setting"), tr("GrTrim (dB)"));
}

std::intptr_t CFaderGrpView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (!m_built)
        return 0;
    switch (message) {
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
    case UM_LEVELCHANGED:
    case UM_LINKCHANGED:
        RefreshAll();
        return 0;
    case UM_NAMECHANGED:
        Q_UNUSED(wParam);
        Layout();
        return 0;
    default:
        return 0;
    }
}
