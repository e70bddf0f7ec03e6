#pragma once
#include <QComboBox>

// A drop-down list of restriction levels in two columns, the level's name and what it means:
// "Off", "Low", "Mid", "High" and, for storing memories, "Memory" (the levels are set memory by
// memory).
class CLevelCombo : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kMemoryRow = 4;

    // firstColumn: width of the names' column.
    CLevelCombo(bool withMemoryRow, int firstColumn, QWidget* parent = nullptr);

    void SetLevel(int level);
    int Level() const;
    // What an operator may do: with a level below "Mid" only the rows "Off" and "Low" stay;
    // at "Mid" or "High" the list is disabled.
    void LimitForOperator();
    // Whether the list offers the row.
    bool HasRow(int level) const;

    static QString LevelName(int level);
};
