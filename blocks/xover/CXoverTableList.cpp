/*
 * Typed editing of the frequency and gain cells through three callbacks. canEdit decides whether
 * any edit may start. beginEdit gives the text the editor opens with. endEdit receives the typed
 * text, or a column of -1 when the edit is given up. m_editColumn is not -1 while an edit is open.
 * commitData clears it before closeEditor runs, so closeEditor can tell a commit from a cancel.
 */
#include "CXoverTableList.h"

#include <QHeaderView>
#include <QLineEdit>

CXoverTableList::CXoverTableList(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(COL_COUNT);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    setSortingEnabled(false);
}

bool CXoverTableList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Edits Qt starts for these triggers go straight to the base class.
    if (trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
        return QTableWidget::edit(index, trigger, event);
    const int column = index.column();
    if (column != COL_FREQUENCY && column != COL_GAIN)
        return false;
    // Only one cell is edited at a time.
    if ((canEdit && !canEdit()) || m_editColumn != -1)
        return false;
    QString text;
    if (!beginEdit || !beginEdit(index.row(), column, &text))
        return false;
    m_editColumn = column;
    m_editRow = index.row();
    // The cell shows the editable text before the editor opens over it.
    if (QTableWidgetItem* cell = item(index.row(), column))
        cell->setText(text);
    // If Qt opens no editor, the edit mark is cleared again.
    if (!QTableWidget::edit(index, trigger, event)) {
        m_editColumn = -1;
        return false;
    }
    return true;
}

void CXoverTableList::commitData(QWidget* editor)
{
    const int column = m_editColumn;
    const int row = m_editRow;
    // Clearing the mark here tells closeEditor that this edit was committed.
    m_editColumn = -1;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (column != -1 && line && endEdit)
        endEdit(row, column, line->text());
}

void CXoverTableList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A mark still set means commitData never ran, so the editor closed without a commit.
    const bool cancelled = m_editColumn != -1;
    m_editColumn = -1;
    QTableWidget::closeEditor(editor, hint);
    if (cancelled && endEdit)
        endEdit(m_editRow, -1, QString());
}
