#include "CCommStatusDlg.h"

#include "CDataMan.h"
#include "CFormTabOrder.h"
#include "CPercentBar.h"
#include "CProfile.h"
#include "CWaitLoopScope.h"
#include "KeepPlace.h"
#include "OnlineRecords.h"
#include "UiHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace {
constexpr int kColUnit = 0, kColStatus = 1, kColDirection = 2, kColDatePc = 3, kColDateUnit = 4;
using OnlineRecords::kDirFixed;
using OnlineRecords::kItemCurrentMemory;
using OnlineRecords::kItemEditData;
using OnlineRecords::kItems;
constexpr int kMemories = Layout0853::kMemories;
constexpr int kUnitRowItem = 0xFFFF;
// The bar steps once per item brought up to date (the names, each memory); it is full when the
// unit is complete, however many items there were.
constexpr int kProgressSteps = 1 + kMemories;
const QString kNone = QStringLiteral("---------");
const QString kSettings = QStringLiteral("Settings");
const QString kPinKey = QStringLiteral("ConnectDialog is pined");
// The widths the columns have at least; a text in the user's language widens its column.
constexpr int kMinimumWidths[] = {140, 80, 80, 120, 120};
// The status column while it lists the slots, and the room the group box gives the unit's text
// while updating and while a row's direction is chosen.
constexpr int kSlotStatusWidth = 100;
constexpr int kUpdatingUnitTextWidth = 90;
constexpr int kChoosingUnitTextWidth = 120;
constexpr int kSlots = 9;
// The rows of the slots carry this item number (and the slot) so the item rows never match them.
constexpr int kSlotRowItem = 0x8000;
constexpr int kColumns = 5;
// Set on a row's direction cell while the user may choose its direction there.
constexpr int kChoiceRole = Qt::UserRole + 1;
const char* const kStatusTexts[] = {
    QT_TRANSLATE_NOOP("CCommStatusDlg", "Checking..."),    QT_TRANSLATE_NOOP("CCommStatusDlg", "Identical"),
    QT_TRANSLATE_NOOP("CCommStatusDlg", "Different"),      QT_TRANSLATE_NOOP("CCommStatusDlg", "No Unit"),
    QT_TRANSLATE_NOOP("CCommStatusDlg", "Error-UnitType"), QT_TRANSLATE_NOOP("CCommStatusDlg", "Error-Version"),
    QT_TRANSLATE_NOOP("CCommStatusDlg", "Error-Module"),   QT_TRANSLATE_NOOP("CCommStatusDlg", "Update..."),
    QT_TRANSLATE_NOOP("CCommStatusDlg", "Complete!"),
};
constexpr int kStatusCount = static_cast<int>(std::size(kStatusTexts));
// The direction cells: a drop-down of the two directions where the row offers a choice, nothing
// to edit elsewhere. Choosing hands the direction to the window, which shows it.
class DirectionCellDelegate : public QStyledItemDelegate
{
public:
    DirectionCellDelegate(std::function<void(const QModelIndex&, int)> choose, QObject* parent)
        : QStyledItemDelegate(parent), m_choose(std::move(choose))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() != kColDirection || !index.data(kChoiceRole).toBool())
            return nullptr;
        auto* box = new QComboBox(parent);
        box->addItems({CCommStatusDlg::DirectionText(1), CCommStatusDlg::DirectionText(2)});
        auto* delegate = const_cast<DirectionCellDelegate*>(this);
        connect(box, &QComboBox::activated, delegate, [delegate, box] {
            emit delegate->commitData(box);
            emit delegate->closeEditor(box);
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findText(index.data().toString()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Left without a choice, the cell keeps what it showed.
        const int chosen = static_cast<QComboBox*>(editor)->currentIndex();
        if (chosen >= 0)
            m_choose(index, chosen + 1);
    }

private:
    std::function<void(const QModelIndex&, int)> m_choose;
};

// Whether the user may choose the row's direction in its cell.
void SetChoice(QTreeWidgetItem* row, bool choice)
{
    row->setData(kColDirection, kChoiceRole, choice);
    if (choice)
        row->setFlags(row->flags() | Qt::ItemIsEditable);
}

} // namespace

QString CCommStatusDlg::StatusText(int state)
{
    if (state < 0 || state >= kStatusCount)
        return kNone;
    return QCoreApplication::translate("CCommStatusDlg", kStatusTexts[state]);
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
    if (item == kItemEditData)
        return QCoreApplication::translate("CCommStatusDlg", "Edit Data");
    if (item == kItemCurrentMemory)
        return QCoreApplication::translate("CCommStatusDlg", "Current Memory No.");
    return QCoreApplication::translate("CCommStatusDlg", "Memory %1 ").arg(item);
}

QString CCommStatusDlg::StampText(long long stamp, bool pcSide)
{
    // A stamp record's word: all ones (-1) is a memory without a stamp, whoever passes it.
    const auto word = static_cast<std::int32_t>(static_cast<DWORD>(stamp));
    if (word == 0)
        return QCoreApplication::translate("CCommStatusDlg", "Factory Initial Settings");
    if (word == -1 || (!pcSide && word == -2))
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
    m_tree->setItemDelegate(new DirectionCellDelegate(
        [this](const QModelIndex& index, int direction) {
            const int item = index.siblingAtColumn(0).data(Qt::UserRole).toInt() & 0xFFFF;
            ChooseDirection(item == kUnitRowItem ? -1 : item, direction);
        },
        m_tree));
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed);
    FitColumns();
    layout->addWidget(m_tree);

    // Its caption names the row or the update later; the caption's line is part of its place.
    m_group = new QGroupBox(QStringLiteral(" "), this);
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
    // A toggling picture button: a pin standing in the board while the window stays open after
    // a transfer, lying beside it while not.
    m_pin = new QPushButton(this);
    QIcon pin;
    pin.addFile(QStringLiteral(":/artwork/pin-in.png"), QSize(), QIcon::Normal, QIcon::On);
    pin.addFile(QStringLiteral(":/artwork/pin-out.png"), QSize(), QIcon::Normal, QIcon::Off);
    m_pin->setIcon(pin);
    m_pin->setCheckable(true);
    m_pin->setChecked(!m_profile || m_profile->GetProfileInt(kSettings, kPinKey, 1) == 1);
    // Enter is Update's once it is offered, and never the pin's: the pin only toggles.
    m_pin->setAutoDefault(false);
    // The English texts give Alt+U to both Update and "Unit >> PC"; the Japanese one gives
    // Update Alt+A.
    m_ok = new QPushButton(tr("&Update"), this);
    m_ok->setDefault(true);
    m_ok->hide();
    m_cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(m_pin);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    // Each control the window shows or hides by the run's state has its own place, kept while
    // it is hidden: the list keeps its size, and "&Complete" stands where "&Update" stood.
    for (QWidget* control : std::initializer_list<QWidget*>{m_group, m_toUnit, m_toPc, m_bar, m_message, m_ok, m_cancel})
        KeepPlaceWhenHidden(control);
    CFormTabOrder::Set(this, {{1, m_ok},
                              {2, m_cancel},
                              {2191, m_tree},
                              {2192, m_group},
                              {2193, m_toUnit},
                              {2194, m_toPc},
                              {1262, m_bar},
                              {2197, m_message},
                              {2210, m_pin}});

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

QStringList CCommStatusDlg::ColumnTexts(int column) const
{
    QStringList texts{m_tree->headerItem()->text(column), kNone};
    switch (column) {
    case kColStatus:
        for (int state = 0; state < kStatusCount; ++state)
            texts << StatusText(state);
        break;
    case kColDirection:
        texts << DirectionText(1) << DirectionText(2);
        break;
    case kColDatePc:
    case kColDateUnit: {
        // Stamps are digits in a fixed pattern: the widest digit stands for all of them.
        texts << StampText(0, true) << tr("Memory %1").arg(kMemories)
              << WidestStampText(QFontMetrics(m_tree->font()), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        break;
    }
    default:
        break;
    }
    return texts;
}

void CCommStatusDlg::FitColumns()
{
    const QFontMetrics metrics(m_tree->font());
    const int margins = ItemTextMargins(m_tree);
    const QFontMetrics headerMetrics(m_tree->header()->font());
    const int headerMargins = 2 * m_tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_tree->header()) + 6;
    int total = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int minimum = c == kColStatus && m_slotsListed ? kSlotStatusWidth : kMinimumWidths[c];
        int width = std::max(minimum, headerMetrics.horizontalAdvance(m_tree->headerItem()->text(c)) + headerMargins);
        for (const QString& text : ColumnTexts(c))
            width = std::max(width, metrics.horizontalAdvance(text) + margins);
        if (c == kColDirection)
            width = std::max(width, DirectionBoxWidth());
        if (c == kColUnit) {
            // The unit row stands one step in (its expander) and carries the unit's picture before
            // its text, with the view's margin either side; the item rows stand two steps in.
            const int pictureMargin = m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
            const int picture = m_tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_tree) + 2 * pictureMargin;
            width = std::max(width, metrics.horizontalAdvance(m_unitText) + margins + m_tree->indentation() + picture);
            for (int item = 0; item < kItems; ++item)
                width = std::max(width, metrics.horizontalAdvance(ItemText(item)) + margins + 2 * m_tree->indentation());
        }
        // The slots' rows: their names and modules.
        if (QTreeWidgetItem* unit = UnitRow(); unit && m_slotsListed) {
            const int indent = c == kColUnit ? 2 * m_tree->indentation() : 0;
            for (int i = 0; i < unit->childCount(); ++i)
                width = std::max(width, metrics.horizontalAdvance(unit->child(i)->text(c)) + margins + indent);
        }
        m_tree->setColumnWidth(c, width);
        total += width;
    }
    const int frame = 2 * m_tree->frameWidth();
    const int scrollBar = m_tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_tree);
    m_tree->setMinimumWidth(total + frame + scrollBar);
}

int CCommStatusDlg::DirectionBoxWidth() const
{
    // The drop-down a cell opens takes the cell's width; closed, it shows the chosen direction
    // beside its arrow, so the column is as wide as the drop-down needs for either text.
    QComboBox box;
    box.setFont(m_tree->font());
    box.addItems({DirectionText(1), DirectionText(2)});
    return box.sizeHint().width();
}

void CCommStatusDlg::reject() { m_cancel->setEnabled(false); }

BOOL CCommStatusDlg::Pump()
{
    CWaitLoopScope::PumpMessages();
    return m_cancel->isEnabled() ? TRUE : FALSE;
}

BOOL CCommStatusDlg::IsOkEnabled() { return m_ok->isEnabled() ? TRUE : FALSE; }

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
    row->setIcon(kColUnit, QIcon(QStringLiteral(":/artwork/unit.png")));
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

void CCommStatusDlg::SetUnitState(int, int state, const SlotModules& modules)
{
    QTreeWidgetItem* unitRow = UnitRow();
    if (unitRow)
        unitRow->setText(kColStatus, StatusText(state));
    if (state == kStateDifferent && unitRow) {
        unitRow->setText(kColDirection, kNone);
        SetChoice(unitRow, true);
    } else if (state == kStateErrorModule) {
        ListSlotModules(modules);
    } else if (state == kStateUpdate) {
        if (unitRow) {
            SetChoice(unitRow, false);
            for (int i = 0; i < unitRow->childCount(); ++i)
                SetChoice(unitRow->child(i), false);
        }
        m_group->setTitle(QStringLiteral(" %1 - %2 ").arg(UnitTextCutTo(kUpdatingUnitTextWidth), StatusText(kStateUpdate)));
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

void CCommStatusDlg::ListSlotModules(const SlotModules& modules)
{
    QTreeWidgetItem* unit = UnitRow();
    if (!unit || m_slotsListed)
        return;
    m_slotsListed = true;
    m_tree->headerItem()->setText(kColDatePc, tr("Slot - PC"));
    m_tree->headerItem()->setText(kColDateUnit, tr("Slot - Unit"));
    const auto name = [](const std::vector<std::string>& names, int slot) {
        return slot < static_cast<int>(names.size()) ? QString::fromStdString(names[static_cast<size_t>(slot)]) : kNone;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* row = new QTreeWidgetItem(unit);
        row->setText(kColUnit, tr("Slot %1").arg(slot + 1));
        row->setText(kColStatus, kNone);
        row->setText(kColDirection, kNone);
        row->setText(kColDatePc, name(modules.pc, slot));
        row->setText(kColDateUnit, name(modules.unit, slot));
        row->setData(0, Qt::UserRole, kSlotRowItem + slot);
    }
    FitColumns();
}

QString CCommStatusDlg::UnitTextCutTo(int pixels) const
{
    return FitTextToWidth(m_group, pixels, m_unitText, nullptr, 0);
}

void CCommStatusDlg::SetUnitDirection(int, int direction)
{
    QTreeWidgetItem* unit = UnitRow();
    if (!unit)
        return;
    unit->setText(kColDirection, DirectionText(direction));
    // The unit row alone in sight (its rows folded away): it is the row the user decides on.
    if (unit->childCount() == 0 || !unit->isExpanded()) {
        m_tree->setCurrentItem(unit);
        OnSelectionChanged();
    }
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
    if (item == kItemCurrentMemory) {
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
    SetChoice(row, !same);
    SetRowDates(unit, item, pcStamp, unitStamp);
}

void CCommStatusDlg::SetRowState(int, int item, int state)
{
    QTreeWidgetItem* row = Row(item);
    if (row)
        row->setText(kColStatus, StatusText(state));
    if (state == kStateUpdate)
        m_group->setTitle(QStringLiteral(" %1 - %2 %3").arg(m_unitText, ItemText(item), StatusText(kStateUpdate)));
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
        if (QTreeWidgetItem* unit = UnitRow()) {
            unit->setText(kColDirection, DirectionText(direction));
            for (int i = 0; i < unit->childCount(); ++i) {
                const int child = unit->child(i)->data(0, Qt::UserRole).toInt() & 0xFFFF;
                if (child < kItems && store->GetItemDecision(child) < kDirFixed)
                    unit->child(i)->setText(kColDirection, DirectionText(direction));
            }
        }
    } else {
        store->SetItemState(item, direction);
        if (QTreeWidgetItem* row = Row(item))
            row->setText(kColDirection, DirectionText(store->GetItemDecision(item)));
        if (QTreeWidgetItem* unit = UnitRow())
            unit->setText(kColDirection, kNone);
    }
    UpdateOkVisibility();
    // Chosen in a row's cell or with the radios: the radios show the selected row's direction.
    OnSelectionChanged();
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
    // Only while the user may still press Update: once it is pressed the group box shows the
    // unit being updated, whatever row is selected.
    if (!m_ok->isEnabled())
        return;
    QTreeWidgetItem* row = m_tree->currentItem();
    CDataMan* store = m_store ? m_store() : nullptr;
    if (!row || !store) {
        m_group->hide();
        return;
    }
    const int item = row->data(0, Qt::UserRole).toInt() & 0xFFFF;
    const bool unitRow = item == kUnitRowItem;
    if (!unitRow && item >= kItems) { // a slot's row: nothing to choose
        m_group->hide();
        return;
    }
    const QString status = row->text(kColStatus);
    if (status == StatusText(kStateIdentical) || status == StatusText(kStateComplete) ||
        (!unitRow && (store->ItemCompare(item) == kStateIdentical || store->ItemCompare(item) == kStateComplete))) {
        m_group->hide();
        return;
    }
    const QString unitText = UnitTextCutTo(kChoosingUnitTextWidth);
    // The edit data and the current memory number go without the others' spaces either side.
    const bool bare = item == kItemEditData || item == kItemCurrentMemory;
    m_group->setTitle(unitRow ? tr(" %1 - All Memories ").arg(unitText)
                              : QString(bare ? QStringLiteral("%1 - %2") : QStringLiteral(" %1 - %2 "))
                                    .arg(unitText, ItemText(item).trimmed()));
    const QString shown = row->text(kColDirection);
    const int direction = !unitRow                        ? store->GetItemDecision(item)
                          : shown == DirectionText(1) ? 1
                          : shown == DirectionText(2) ? 2
                                                       : 0;
    m_toUnit->setAutoExclusive(false);
    m_toPc->setAutoExclusive(false);
    m_toUnit->setChecked(direction == OnlineRecords::kDirToUnit);
    m_toPc->setChecked(direction == OnlineRecords::kDirToPc);
    m_toUnit->setAutoExclusive(true);
    m_toPc->setAutoExclusive(true);
    m_toUnit->show();
    m_toPc->show();
    m_group->show();
}
