#pragma once
#include "CMatrixMan.h"

#include <QWidget>

// The crosspoint grid of the matrix editor: the outputs and the MIC bus across, the inputs and
// the MIC bus down, one cell a crosspoint. A click selects a cell, a double click switches its
// routing; the crossing crosspoints of a linked stereo block stay empty and take no clicks.
class CCrosspointGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCellWidth = 64;
    static constexpr int kCellHeight = 16;

    explicit CCrosspointGrid(QWidget* parent = nullptr);
    ~CCrosspointGrid() override;

    void SetManager(CMatrixMan* manager);
    void SetDimensions(int inputs, int outputs);
    void SetNumeric(bool numeric);
    bool IsNumeric() const { return m_numeric; }
    // The cell's rectangle; a negative column or row gives the whole grid area.
    QRect GetCellRect(int column, int row) const;
    // The cell under a point: false outside every cell.
    bool CellAt(const QPoint& point, int* column, int* row) const;
    int SelectedColumn() const { return m_column; }
    int SelectedRow() const { return m_row; }
    bool IsSelectedRouted() const;
    int GetSelectedLevel() const;
    // 0 without the right to edit; 1 when the level is set (or was already).
    int SetSelectedLevel(int dB);
    // The image index of a routed crosspoint's level in icon mode.
    static int IconForLevel(int dB);
    // The headings: an output's or input's name, "MIC Bus" last.
    QString ColumnHeading(int column) const;
    QString RowHeading(int row) const;
    // The headings as drawn: cut with "..." to the width of a cell.
    QString ColumnCaption(int column) const;
    QString RowCaption(int row) const;
    // A crosspoint's level in numeric mode, with its unit.
    static QString CellText(int dB);

signals:
    void cellClicked();
    void cellDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Row and column as the manager counts them: the MIC bus is row 12 and column 8.
    int ManagerRow(int row) const;
    int ManagerColumn(int column) const;
    bool IsHiddenCell(int column, int row) const;
    void RepaintSelection();

    CWndManRef<CMatrixMan> m_manager;
    int m_columns = 9;
    int m_rows = 13;
    int m_column = 0;
    int m_row = 0;
    bool m_numeric = false;
};
