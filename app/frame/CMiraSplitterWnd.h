#pragma once
#include <QSplitter>

#include <functional>

// The splitter of the sub-frame: up to two panes of the flow view, one above the other. The
// user splits it to see two parts of a large diagram at once.
class CMiraSplitterWnd : public QSplitter
{
    Q_OBJECT

public:
    using PaneFactory = std::function<QWidget*(QWidget* parent)>;
    static constexpr int kMaxRows = 2;
    static constexpr int kMinPaneSize = 10;

    // Creates the first pane at once.
    explicit CMiraSplitterWnd(PaneFactory createPane, QWidget* parent = nullptr);
    ~CMiraSplitterWnd() override;

    int GetRowCount() const { return count(); }
    QWidget* GetPane(int row) const { return widget(row); }
    // Adds the second pane below the first; FALSE when there are two already.
    bool SplitRow();
    // Deletes the pane of row; the last pane stays.
    bool DeleteRow(int row);

    // Makes the pane of row (or window, when given) the one that has the focus.
    void SetActivePane(int row, QWidget* window = nullptr);
    // The pane that holds the focus of this window, or nullptr; row receives its row.
    QWidget* GetActivePane(int* row = nullptr) const;

private:
    QWidget* CreatePane();

    PaneFactory m_createPane;
};
