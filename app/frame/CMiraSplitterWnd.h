#pragma once
#include <QSplitter>

#include <functional>

// The splitter of the sub-frame: up to two panes of the flow view, one above the other. The
// user splits it to see two parts of a large diagram at once: the split box above the top
// pane's vertical scroll bar is dragged down to where the split goes (a double click splits in
// the middle); the bar between the panes dragged onto an edge, or double-clicked, joins them
// again.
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
    // Adds the second pane below the first, the two sharing the height equally; FALSE when
    // there are two already.
    bool SplitRow();
    // The same with the top pane y pixels high; FALSE also when a pane would be smaller than
    // the least pane size.
    bool SplitRowAt(int y);
    // Deletes the pane of row; the last pane stays. The pane that stays shows what the row
    // below showed when the top row goes.
    bool DeleteRow(int row);

    // Activates the pane of row (or window, when given) and gives it the focus.
    void SetActivePane(int row, QWidget* window = nullptr);
    // The pane that holds the focus of this window, or nullptr; row receives its row.
    QWidget* GetActivePane(int* row = nullptr) const;

    // The box the user drags to split (null while the panes are split or the top pane has no
    // vertical scroll bar).
    QWidget* GetSplitBox() const;
    // The pane repaints itself completely, as a pane that is no longer the active one.
    static void RepaintPane(QWidget* pane);

protected:
    QSplitterHandle* createHandle() override;

private:
    class SplitBox;
    class Handle;

    QWidget* CreatePane();
    void UpdateSplitBox();
    void OnSplitterMoved();
    // The bar between the panes was double-clicked: the row that is not active goes.
    void JoinPanes();
    // The pane of row is the flow view's active pane, or (none being one) has the focus.
    bool IsActiveRow(int row) const;

    PaneFactory m_createPane;
    SplitBox* m_splitBox = nullptr;
};
