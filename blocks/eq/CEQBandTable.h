#pragma once
// The band table of an equaliser editor: one row per band with its type, frequency, gain, Q and
// on/off. Frequency and gain are typed in place; the other cells ask the view for a menu.
#include <QTableWidget>

#include <functional>

class CEQMan;

class CEQBandTable : public QTableWidget {
    Q_OBJECT
public:
    enum Column { COL_TYPE = 0, COL_FREQUENCY, COL_GAIN, COL_Q, COL_ONOFF, COL_COUNT };

    explicit CEQBandTable(QWidget* parent = nullptr);

    void SetManager(CEQMan* manager) { m_manager = manager; }
    // Before an edit of row, column: the text to edit, or false to refuse it.
    std::function<bool(int row, int column, QString* text)> beginEdit;
    // After an edit: the typed text.
    std::function<void(int row, int column, const QString& text)> endEdit;
    int GetEditColumn() const { return m_editColumn; }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;

private:
    CEQMan* m_manager = nullptr;
    int m_editColumn = -1;
    int m_editRow = -1;
};
