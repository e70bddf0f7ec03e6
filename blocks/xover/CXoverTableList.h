#pragma once
// The table of a crossover editor: one row per band edge and gain of every way. Frequency and
// gain are typed in place; the type, Q, Q2 and polarity cells ask the view for a menu.
#include <QTableWidget>

#include <functional>

class CXoverTableList : public QTableWidget {
    Q_OBJECT
public:
    enum Column { COL_CHANNEL = 0, COL_TYPE, COL_FREQUENCY, COL_Q, COL_Q2, COL_GAIN, COL_POLARITY, COL_COUNT };

    explicit CXoverTableList(QWidget* parent = nullptr);

    // Whether the block may be edited at all.
    std::function<bool()> canEdit;
    // Before an edit of row, column: the text to edit, or false to refuse it.
    std::function<bool(int row, int column, QString* text)> beginEdit;
    // After an edit: the typed text (column -1 when it was left with Escape).
    std::function<void(int row, int column, const QString& text)> endEdit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    int m_editColumn = -1;
    int m_editRow = -1;
};
