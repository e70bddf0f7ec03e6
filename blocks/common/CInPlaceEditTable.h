#pragma once
// A table of an editor's points, one row each, whose numeric cells are typed in place; the other
// cells ask the view for a menu. The view decides what may be edited and what a typed text does.
#include <QTableWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class CInPlaceEditTable : public QTableWidget {
    Q_OBJECT
public:
    CInPlaceEditTable(int columnCount, std::initializer_list<int> typedColumns, QWidget* parent);

    // Whether the block may be edited at all (unset: always).
    std::function<bool()> canEdit;
    // Before an edit of row, column: the text to edit, or false to refuse it.
    std::function<bool(int row, int column, QString* text)> beginEdit;
    // After an edit: the typed text (column -1 when it was left with Escape).
    std::function<void(int row, int column, const QString& text)> endEdit;
    int GetEditColumn() const { return m_editColumn; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    std::vector<int> m_typedColumns;
    int m_editColumn = -1;
    int m_editRow = -1;
};
