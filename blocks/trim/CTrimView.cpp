#include "CTrimView.h"
#include "BlockViews.h"
#include "CFaderCtrl.h"
#include "CFaderSettingDlg.h"
#include "CNotifySpinButton.h"
#include "CTrimMan.h"
#include "LevelViewSupport.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace LevelViews;

CTrimView::CTrimView(QWidget* parent)
    : CBlockView(parent), m_form(new QWidget), m_gainLabel(new QLabel(tr("Gain (dB)"), m_form)),
      m_polarityLabel(new QLabel(tr("Polarity"), m_form))
{
    setWidgetResizable(false);
    m_form->setObjectName(QStringLiteral("TrimForm"));
    PaintFace(m_form);
    setWidget(m_form);
    for (int c = 0; c < kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c)];
        column.box = new QGroupBox(m_form);
        column.fader = new CFaderCtrl(m_form);
        column.value = new QPushButton(m_form);
        column.spin = new CNotifySpinButton(m_form);
        column.polarity = new QPushButton(m_form);
        column.polarity->setCheckable(true);
        const QString channel = QString::number(c + 1);
        column.fader->setAccessibleName(tr("Trim %1").arg(channel));
        column.value->setAccessibleName(tr("Trim %1").arg(channel));
        column.spin->setAccessibleName(tr("Trim %1").arg(channel));
        column.polarity->setAccessibleName(tr("Polarity %1").arg(channel));
        column.fader->SetRange(-150, 150, 60);
        connect(column.fader, &CFaderCtrl::positionChanging, this, [this, c](int p) { OnFaderChanging(c, p); });
        connect(column.fader, &CFaderCtrl::released, this, [] { OpenUndoGate(); });
        connect(column.spin, &CNotifySpinButton::deltaPos, this, [this, c](int d) { OnSpin(c, d); });
        connect(column.spin, &CNotifySpinButton::released, this, [] { OpenUndoGate(); });
        connect(column.value, &QPushButton::clicked, this, [this, c] { OnValueButton(c); });
        connect(column.polarity, &QPushButton::clicked, this, [this, c](bool on) { OnPolarity(c, on); });
    }
}

CTrimView::~CTrimView() = default;

CTrimMan* CTrimView::Manager() const
{
    return dynamic_cast<CTrimMan*>(GetManager());
}

void CTrimView::OnInitialUpdate()
{
    CTrimMan* manager = Manager();
    if (!manager)
        return;
    for (Column& column : m_columns)
        column.fader->SetLimits(manager->GetMinLevel(0), manager->GetMaxLevel(0));
    Layout();
    RefreshAll();
    m_built = true;
}

void CTrimView::Layout()
{
    CTrimMan* manager = Manager();
    for (int i = 0; i < kColumns; ++i) {
        Column& column = m_columns[static_cast<std::size_t>(i)];
        const bool shown = manager && i < manager->GetChannelCount() && manager->IsChannelPresent(i);
        for (QWidget* widget : {static_cast<QWidget*>(column.box), static_cast<QWidget*>(column.fader),
                                static_cast<QWidget*>(column.value), static_cast<QWidget*>(column.spin),
                                static_cast<QWidget*>(column.polarity)})
            widget->setVisible(shown);
        const int x = 5 + 55 * i;
        column.box->setGeometry(x - 5, 1, 53, 184);
        column.fader->setGeometry(x, 14, 44, 126);
        column.value->setGeometry(x, 142, 32, 18);
        FitFontToWidest(column.value, QStringLiteral("-15.0"));
        column.spin->setGeometry(x + 32, 142, 12, 18);
        // The whole width of the column: "Inverse" needs more than the unit's panel gives.
        column.polarity->setGeometry(x - 3, 161, 50, 18);
        RefreshNames(i);
    }
    m_gainLabel->setGeometry(660, 144, 72, 14);
    m_polarityLabel->setGeometry(660, 163, 72, 14);
    m_form->setFixedSize(732, 222);
    FitFormToTexts(m_form);
}

void CTrimView::RefreshNames(int channel)
{
    Column& column = m_columns[static_cast<std::size_t>(channel)];
    column.box->setTitle(ChannelName(Manager(), true, channel, 53, column.box->font()));
}

void CTrimView::RefreshAll()
{
    CTrimMan* manager = Manager();
    if (!manager)
        return;
    for (int c = 0; c < kColumns; ++c) {
        if (!manager->IsChannelPresent(c))
            continue;
        Column& column = m_columns[static_cast<std::size_t>(c)];
        column.fader->SetPos(manager->GetLevel(c, -1), FALSE);
        column.value->setText(QString::fromStdString(manager->FormatTrim(c, -1)));
        const bool inverse = manager->GetPolarity(c, -1) != 0;
        column.polarity->setChecked(inverse);
        column.polarity->setText(inverse ? tr("Inverse") : tr("Normal"));
    }
}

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

void CTrimView::OnFaderChanging(int c, int position)
{
    if (Manager())
        MoveLevel(Level(), m_columns[static_cast<std::size_t>(c)].fader, c, position);
}

void CTrimView::OnSpin(int c, int delta)
{
    if (Manager())
        StepLevel(Level(), c, delta);
}

void CTrimView::OnValueButton(int c)
{
    if (Manager())
        TypeLevel(this, Level(), c, tr("Gain Setting"), tr("Gain (dB)"));
}

void CTrimView::OnPolarity(int c, bool inverse)
{
    CTrimMan* manager = Manager();
    if (!manager)
        return;
    if (manager->CanEditChannel(c)) {
        manager->SetCurrentChannel(c);
        manager->SetPolarity(c, inverse ? 1 : 0);
        manager->RefreshNodes();
    }
    RefreshAll();
}

std::intptr_t CTrimView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (!m_built)
        return 0;
    switch (message) {
    case UM_LEVELCHANGED:
    case UM_VALUESCHANGED:
        RefreshAll();
        return 0;
    case UM_GROUPCHANGED:
        if (CTrimMan* manager = Manager())
            for (Column& column : m_columns)
                column.fader->SetLimits(manager->GetMinLevel(0), manager->GetMaxLevel(0));
        RefreshAll();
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
