#pragma once
#include "Layout0853.h"

#include <QListWidget>
#include <QString>

#include <array>

// The memory bar's list of the sixteen memories: name (with " (Protected)" where the user may
// not store) and crossfade time of each, the current memory in bold. It only shows what the
// main frame put into it; clicks go to the memory view as signals.
class CMemoryListBox : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = Layout0853::kMemories;
    static constexpr int kCrossfadeWidth = 40; // the right part of a row: the crossfade column
    static constexpr int kTextIndent = 2;      // the name starts this far right of the row's edge

    explicit CMemoryListBox(QWidget* parent = nullptr);

    void SetName(int row, const QString& name);
    void SetProtected(int row, bool isProtected);
    void SetCrossfade(int row, int tenths);
    void SetCurrentRow(int row);
    int CurrentMemoryRow() const { return m_currentRow; }
    QString Name(int row) const { return Valid(row) ? m_names[static_cast<std::size_t>(row)] : QString(); }
    bool IsProtected(int row) const { return Valid(row) && m_protected[static_cast<std::size_t>(row)]; }
    int Crossfade(int row) const { return Valid(row) ? m_crossfades[static_cast<std::size_t>(row)] : 0; }
    // The text a row shows.
    QString RowText(int row) const;
    // The row's text as it is drawn: cut with "..." to the name part of the row.
    QString ShownRowText(int row) const;
    bool ClickedInName() const { return m_clickInName; }
    QRect NameRect(int row) const;
    QRect CrossfadeRect(int row) const;
    QFont BoldFont() const;

    // "%d.%d": whole seconds and tenths.
    static QString CrossfadeText(int tenths);

    // The list draws its rows itself and holds no texts to search: a typed letter chooses nothing.
    void keyboardSearch(const QString&) override {}

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void renameRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    static bool Valid(int row) { return row >= 0 && row < kRows; }
    void Repaint(int row);

    bool m_clickInName = true;
    // A left press was seen here whose release is a click: not the press that ends a double
    // click, nor one a modal window took the release of.
    bool m_clickPressed = false;
    std::array<QString, kRows> m_names;
    std::array<int, kRows> m_crossfades{};
    std::array<bool, kRows> m_protected{};
    int m_currentRow = 0;
};
