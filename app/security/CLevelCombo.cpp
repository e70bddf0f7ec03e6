/*
 * Fills a combo box with one row per restriction level and shows the rows in a two-column tree
 * view. Each row holds the level number in Qt::UserRole, beside a name and a description. Rows are
 * looked up by that stored level rather than by position, so SetLevel, Level and HasRow keep
 * working after LimitForOperator removes rows.
 */
#include "CLevelCombo.h"

#include "CMiraDoc.h"
#include "UiHelpers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>

namespace {

QString Description(int level)
{
    switch (level) {
    case 0: return CLevelCombo::tr("All changes are permitted.");
    case 1: return CLevelCombo::tr("The operator is restricted from changing. The change in the security setting is possible.");
    case 2: return CLevelCombo::tr("The operator is restricted from changing all.");
    case 3: return CLevelCombo::tr("Changes other than the security setting by the administrator are restricted.");
    // Level 4, the memory row, falls here.
    default: return CLevelCombo::tr("The security setting is done according to the memory.");
    }
}

} // namespace

QString CLevelCombo::LevelName(int level)
{
    // The level names are the ones the print-out and the plug-ins read.
    return level == kMemoryRow ? tr("Memory") : CMiraDoc::GetLevelName(level);
}

CLevelCombo::CLevelCombo(bool withMemoryRow, int firstColumn, QWidget* parent) : QComboBox(parent)
{
    auto* model = new QStandardItemModel(0, 2, this);
    // Levels 0 to 3, plus kMemoryRow (4) when the memory row is asked for.
    const int rows = withMemoryRow ? 5 : 4;
    for (int level = 0; level < rows; ++level) {
        auto* name = new QStandardItem(LevelName(level));
        name->setData(level, Qt::UserRole);
        model->appendRow({name, new QStandardItem(Description(level))});
    }
    setModel(model);
    auto* view = new QTreeView(this);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    setView(view);
    const int secondColumn = IsJapaneseUI() ? 280 : 430;
    // The level names show whole: the first column is as wide as the widest name in the face
    // the list draws with, never narrower than asked.
    const int nameColumn = std::max(firstColumn, static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0));
    view->setColumnWidth(0, nameColumn);
    view->setColumnWidth(1, secondColumn);
    view->setMinimumWidth(nameColumn + secondColumn);
    // The closed box shows only the name column.
    setModelColumn(0);
}

void CLevelCombo::SetLevel(int level)
{
    const int row = findData(level, Qt::UserRole);
    // A level with no row, for example one removed for an operator, leaves the current row as it
    // was.
    if (row >= 0)
        setCurrentIndex(row);
}

int CLevelCombo::Level() const
{
    // With no current row the level reads as 0.
    return currentIndex() < 0 ? 0 : currentData(Qt::UserRole).toInt();
}

bool CLevelCombo::HasRow(int level) const
{
    return findData(level, Qt::UserRole) >= 0;
}

void CLevelCombo::LimitForOperator()
{
    // At level 2 or above an operator may not change the setting at all, so the rows stay and the
    // box is disabled.
    if (Level() >= 2) {
        setEnabled(false);
        return;
    }
    // Otherwise rows 3 and 2 and the memory row are removed wherever they exist, leaving only
    // levels 0 and 1.
    for (int level : {3, 2, kMemoryRow}) {
        const int row = findData(level, Qt::UserRole);
        if (row >= 0)
            removeItem(row);
    }
}
