#include "CCommStatusDlg.h"

#include "CDataMan.h"
#include "CPercentBar.h"
#include "CProfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kColUnit = 0, kColStatus = 1, kColDirection = 2, kColDatePc = 3, kColDateUnit = 4;
constexpr int kItems = 19;
constexpr int kUnitRowItem = 0xFFFF;
constexpr int kDirFixed = 3;
// The bar steps once per item brought up to date (the names, each memory); it is full when the
// unit is complete, however many items there were.
constexpr int kProgressSteps = 17;
const QString kNone = QStringLiteral("---------");
const QString kSettings = QStringLiteral("Settings");
const QString kPinKey = QStringLiteral("ConnectDialog is pined");
} // namespace

QString CCommStatusDlg::StatusText(int state)
{
    static const char* const texts[] = {"Checking...", "Identical", "Different", "No Unit", "Error-UnitType",
                                        "Error-Version", "Error-Module", "Update...", "Complete!"};
    if (state < 0 || state > 8)
        return kNone;
    return QCoreApplication::translate("CCommStatusDlg", texts[state]);
}

QString CCommStatusDlg::DirectionText(int direction)
{
    switch (direction) {
    case 1: return QCoreApplication::translate("CCommStatusDlg", "PC >> Unit");
    case 2: return QCoreApplication::translate("CCommStatusDlg", "Unit >> PC");
    default: return kNone;
    }
}

QString CCommStatusDlg::ItemText(int item)
{
    if (item == 0)
        return QCoreApplication::translate("CCommStatusDlg", "Names&Options ");
    if (item == 17)
        return QCoreApplication::translate("CCommStatusDlg", "Edit Data");
    if (item == 18)
        return QCoreApplication::translate("CCommStatusDlg", "Current Memory No.");
    return QCoreApplication::translate("CCommStatusDlg", "Memory %1 ").arg(item);
}

QString CCommStatusDlg::StampText(long long stamp, bool pcSide)
{
    if (stamp == 0)
        return QCoreApplication::translate("CCommStatusDlg", "Factory Initial Settings");
    if (stamp == -1 || (!pcSide && stamp == -2))
        return kNone;
    return QDateTime::fromSecsSinceEpoch(static_cast<DWORD>(stamp)).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

CCommStatusDlg::CCommStatusDlg(std::function<CDataMan*()> store, QString unitText, CProfile* profile, QWidget* parent)
    : QDialog(parent), m_store(std::move(store)), m_unitText(std::move(unitText)), m_profile(profile)
{
    setWindowTitle(tr("Communication Status"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderLabels({tr("Unit"), tr("Status"), tr("Direction"), tr("Date-PC"), tr("Date-Unit")});
    const int widths[] = {140, 80, 80, 120, 120};
    for (int c = 0; c < 5; ++c)
        m_tree->setColumnWidth(c, widths[c]);
    m_tree->setMinimumWidth(560);
    layout->addWidget(m_tree);

    m_group = new QGroupBox(this);
    auto* radios = new QHBoxLayout(m_group);
    m_toUnit = new QRadioButton(tr("&PC >> Unit"), m_group);
    m_toPc = new QRadioButton(tr("&Unit >> PC"), m_group);
    radios->addWidget(m_toUnit);
    radios->addWidget(m_toPc);
    m_group->hide();
    layout->addWidget(m_group);

    m_bar = new CPercentBar(this);
    m_bar->SetRange(kProgressSteps);
    m_bar->SetPos(0);
    m_bar->hide();
    layout->addWidget(m_bar);
    m_message = new QLabel(this);
    m_message->hide();
    layout->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    m_pin = new QPushButton(tr("Pin"), this);
    m_pin->setCheckable(true);
    m_pin->setChecked(!m_profile || m_profile->GetProfileInt(kSettings, kPinKey, 1) == 1);
    m_ok = new QPushButton(tr("&Update"), this);
    m_ok->hide();
    m_cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(m_pin);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_pin, &QPushButton::toggled, this, [this](bool on) {
        if (m_profile)
            m_profile->WriteProfileInt(kSettings, kPinKey, on ? 1 : 0);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { m_ok->setEnabled(false); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancel->setEnabled(false); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CCommStatusDlg::OnSelectionChanged);
    connect(m_toUnit, &QRadioButton::clicked, this, [this] {
        if (auto* row = m_tree->currentItem()) {
            const int item = row->data(0, Qt::UserRole).toInt() & 0xFFFF;
            ChooseDirection(item == kUnitRowItem ? -1 : item, 1);
        }
    });
    connect(m_toPc, &QRadioButton::clicked, this, [this] {
        if (auto* row = m_tree->currentItem()) {
            const int item = row->data(0, Qt::UserRole).toInt() & 0xFFFF;
            ChooseDirection(item == kUnitRowItem ? -1 : item, 2);
        }
    });
}

void CCommStatusDlg::reject() { m_cancel->setEnabled(false); }

BOOL CCommStatusDlg::Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_cancel->isEnabled() ? TRUE : FALSE;
}

BOOL CCommStatusDlg::IsOkEnabled()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_ok->isEnabled() ? TRUE : FALSE;
}

void CCommStatusDlg::ShowOk() { m_ok->show(); }

BOOL CCommStatusDlg::IsPinned() { return m_pin->isChecked() ? TRUE : FALSE; }

void CCommStatusDlg::ShowComplete()
{
    m_cancel->hide();
    m_message->hide();
    m_group->hide();
    m_ok->setText(tr("&Complete"));
    m_ok->setEnabled(true);
    m_ok->show();
}

void CCommStatusDlg::ShowMessage(BOOL keepList, const std::string& text)
{
    if (!keepList)
        m_tree->setEnabled(false);
    m_message->setText(QString::fromStdString(text));
    m_message->show();
}

QTreeWidgetItem* CCommStatusDlg::UnitRow() const
{
    return m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr;
}

QTreeWidgetItem* CCommStatusDlg::Row(int item) const
{
    QTreeWidgetItem* unit = UnitRow();
    if (!unit)
        return nullptr;
    for (int i = 0; i < unit->childCount(); ++i)
        if ((unit->child(i)->data(0, Qt::UserRole).toInt() & 0xFFFF) == item)
            return unit->child(i);
    return nullptr;
}

QString CCommStatusDlg::RowText(int item, int column) const
{
    QTreeWidgetItem* row = item < 0 ? UnitRow() : Row(item);
    return row ? row->text(column) : QString();
}

void CCommStatusDlg::AddUnit(int unit)
{
    if (UnitRow())
        return;
    auto* row = new QTreeWidgetItem(m_tree);
    row->setText(kColUnit, m_unitText);
    row->setText(kColStatus, StatusText(kStateChecking));
    row->setText(kColDirection, kNone);
    row->setText(kColDatePc, kNone);
    row->setText(kColDateUnit, kNone);
    row->setData(0, Qt::UserRole, (unit << 16) | kUnitRowItem);
}

void CCommStatusDlg::AddDataRow(int unit, int item)
{
    QTreeWidgetItem* parentRow = UnitRow();
    if (!parentRow || Row(item))
        return;
    auto* row = new QTreeWidgetItem(parentRow);
    row->setText(kColUnit, ItemText(item));
    row->setText(kColStatus, StatusText(kStateChecking));
    for (int c : {kColDirection, kColDatePc, kColDateUnit})
        row->setText(c, kNone);
    row->setData(0, Qt::UserRole, (unit << 16) | item);
}

void CCommStatusDlg::SetUnitState(int, int state)
{
    if (QTreeWidgetItem* row = UnitRow())
        row->setText(kColStatus, StatusText(state));
    if (state == kStateUpdate) {
        m_group->setTitle(QStringLiteral(" %1 - %2 ").arg(m_unitText, StatusText(kStateUpdate)));
        m_toUnit->hide();
        m_toPc->hide();
        m_group->show();
        // The document reports the unit as updating before every item it transfers: the bar
        // starts again only where an update begins.
        if (m_unitState != kStateUpdate)
            m_bar->SetPos(0);
        m_bar->show();
    } else if (state == kStateComplete) {
        m_bar->SetPos(kProgressSteps);
    }
    m_unitState = state;
}

void CCommStatusDlg::SetUnitDirection(int, int direction)
{
    QTreeWidgetItem* unit = UnitRow();
    if (!unit)
        return;
    unit->setText(kColDirection, DirectionText(direction));
    CDataMan* store = m_store ? m_store() : nullptr;
    for (int i = 0; i < unit->childCount(); ++i) {
        const int item = unit->child(i)->data(0, Qt::UserRole).toInt() & 0xFFFF;
        if (store && store->GetItemDecision(item) < kDirFixed)
            unit->child(i)->setText(kColDirection, DirectionText(direction));
    }
    if (unit->childCount() == 0)
        m_tree->setCurrentItem(unit);
}

void CCommStatusDlg::ExpandUnit(int)
{
    if (QTreeWidgetItem* unit = UnitRow())
        unit->setExpanded(true);
}

void CCommStatusDlg::SetRowDates(int, int item, long long pcStamp, long long unitStamp)
{
    QTreeWidgetItem* row = Row(item);
    if (!row)
        return;
    if (item == 18) {
        row->setText(kColDatePc, tr("Memory %1").arg(pcStamp));
        row->setText(kColDateUnit, tr("Memory %1").arg(unitStamp));
        return;
    }
    row->setText(kColDatePc, StampText(pcStamp, true));
    row->setText(kColDateUnit, StampText(unitStamp, false));
}

void CCommStatusDlg::CompareRow(int unit, int item, long long pcStamp, long long unitStamp, int)
{
    QTreeWidgetItem* row = Row(item);
    if (!row)
        return;
    const bool same = pcStamp == unitStamp;
    row->setText(kColStatus, StatusText(same ? kStateIdentical : kStateDifferent));
    // The document has put its proposal into the store already.
    CDataMan* store = m_store ? m_store() : nullptr;
    const int direction = store ? store->GetItemDecision(item) : 0;
    row->setText(kColDirection, same ? kNone : DirectionText(direction));
    SetRowDates(unit, item, pcStamp, unitStamp);
}

void CCommStatusDlg::SetRowState(int, int item, int state)
{
    QTreeWidgetItem* row = Row(item);
    if (row)
        row->setText(kColStatus, StatusText(state));
    if (state == kStateUpdate)
        m_group->setTitle(QStringLiteral(" %1 - %2 %3").arg(m_unitText, ItemText(item).trimmed(), StatusText(kStateUpdate)));
    if (state == kStateComplete)
        m_bar->SetPos(m_bar->GetPos() + 1);
}

void CCommStatusDlg::ChooseDirection(int item, int direction)
{
    CDataMan* store = m_store ? m_store() : nullptr;
    if (!store)
        return;
    if (item < 0) {
        for (int i = 0; i < kItems; ++i)
            store->SetItemState(i, direction);
        SetUnitDirection(0, direction);
    } else {
        store->SetItemState(item, direction);
        if (QTreeWidgetItem* row = Row(item))
            row->setText(kColDirection, DirectionText(store->GetItemDecision(item)));
        if (QTreeWidgetItem* unit = UnitRow())
            unit->setText(kColDirection, kNone);
    }
    UpdateOkVisibility();
}

void CCommStatusDlg::UpdateOkVisibility()
{
    CDataMan* store = m_store ? m_store() : nullptr;
    if (!store)
        return;
    for (int i = 0; i < kItems; ++i)
        if (store->GetItemDecision(i) == 0)
            return;
    m_ok->show();
}

void CCommStatusDlg::OnSelectionChanged()
{
    QTreeWidgetItem* row = m_tree->currentItem();
    CDataMan* store = m_store ? m_store() : nullptr;
    if (!row || !store || !m_ok->isEnabled()) {
        m_group->hide();
        return;
    }
    const int item = row->data(0, Qt::UserRole).toInt() & 0xFFFF;
    const bool unitRow = item == kUnitRowItem;
    const QString status = row->text(kColStatus);
    if (status == StatusText(kStateIdentical) || status == StatusText(kStateComplete) ||
        (!unitRow && (store->ItemCompare(item) == kStateIdentical || store->ItemCompare(item) == kStateComplete))) {
        m_group->hide();
        return;
    }
    m_group->setTitle(unitRow ? QStringLiteral(" %1 - All Memories ").arg(m_unitText)
                              : QStringLiteral(" %1 - %2 ").arg(m_unitText, ItemText(item).trimmed()));
    const int direction = unitRow ? 0 : store->GetItemDecision(item);
    m_toUnit->setAutoExclusive(false);
    m_toPc->setAutoExclusive(false);
    m_toUnit->setChecked(direction == 1);
    m_toPc->setChecked(direction == 2);
    m_toUnit->setAutoExclusive(true);
    m_toPc->setAutoExclusive(true);
    m_toUnit->show();
    m_toPc->show();
    m_group->show();
}
