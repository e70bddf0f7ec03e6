#include "CInPlaceEditTable.h"
#include "RunAfterTheWait.h"

#include <QHeaderView>
#include <QLineEdit>

#include <algorithm>

CInPlaceEditTable::CInPlaceEditTable(int columnCount, std::initializer_list<int> typedColumns, QWidget* parent)
    : QTableWidget(parent), m_typedColumns(typedColumns)
{
    setColumnCount(columnCount);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    // Headings line up as their columns do: from the left unless a column says otherwise.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSortingEnabled(false);
    // Tab leaves the table for the form's next control, as it leaves any other; the arrow keys
    // move between the rows.
    setTabKeyNavigation(false);
}

bool CInPlaceEditTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
        return QTableWidget::edit(index, trigger, event);
    const int column = index.column();
    if (std::find(m_typedColumns.begin(), m_typedColumns.end(), column) == m_typedColumns.end())
        return false;
    // An open editor is not opened twice.
    if ((canEdit && !canEdit()) || m_editColumn != -1)
        return false;
    QString text;
    if (!beginEdit || !beginEdit(index.row(), column, &text))
        return false;
    m_editColumn = column;
    m_editRow = index.row();
    if (QTableWidgetItem* cell = item(index.row(), column))
        cell->setText(text);
    if (!QTableWidget::edit(index, trigger, event)) {
        m_editColumn = -1;
        return false;
    }
    return true;
}

void CInPlaceEditTable::commitData(QWidget* editor)
{
    const int column = m_editColumn;
    const int row = m_editRow;
    m_editColumn = -1;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (column == -1 || !line || !endEdit)
        return;
    // Ended by the link's window taking the keyboard while it waits, the text goes once the wait
    // has ended.
    RunAfterTheWait(this, [this, row, column, text = line->text()] {
        if (endEdit)
            endEdit(row, column, text);
    });
}

void CInPlaceEditTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool cancelled = m_editColumn != -1;
    m_editColumn = -1;
    QTableWidget::closeEditor(editor, hint);
    // An edit left with Escape shows the point's own text again.
    if (cancelled && endEdit)
        endEdit(m_editRow, -1, QString());
}
