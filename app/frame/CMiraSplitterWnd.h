#pragma once
#include <QSet>
#include <QSplitter>

#include <array>
#include <functional>

class QScrollBar;

// The splitter of the sub-frame: up to two panes of the flow view, one above the other. The
// user splits it to see two parts of a large diagram at once: the split box above the top
// pane's vertical scroll bar is dragged down to where the split goes (a double click splits in
// the middle); the bar between the panes dragged onto an edge, or double-clicked, joins them
// again.
//
// The scroll bars are the splitter's, not the panes': one horizontal bar under the panes, which
// moves them all sideways together, and a vertical bar beside each pane for that pane alone.
// They always show, greyed while there is nothing to scroll. A pane keeps its place in the
// diagram in bars of its own that nobody sees; the splitter's bars show and move those.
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

    // The box the user drags to split (null while the panes are split).
    QWidget* GetSplitBox() const;
    // The bar under the panes, and the bar beside the pane of row (null for a row without one).
    QScrollBar* GetHorizontalBar() const { return m_horizontalBar; }
    QScrollBar* GetVerticalBar(int row) const;
    // How wide the column of vertical bars beside the panes is.
    int VerticalBarWidth() const;
    // The pane repaints itself completely, as a pane that is no longer the active one.
    static void RepaintPane(QWidget* pane);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QSplitterHandle* createHandle() override;
    void childEvent(QChildEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class SplitBox;
    class Handle;

    QWidget* CreatePane();
    void UpdateSplitBox();
    // A child of the splitter that is no pane (a bar, the split box).
    void AddPart(QWidget* part);
    // The bars' room beside and below the panes, and the bars put there.
    void UpdateMargins();
    void PlaceBars();
    // The pane's own bars drive the splitter's; the splitter's move the pane's.
    void FollowPane(QWidget* pane);
    QScrollBar* PaneBar(int row, Qt::Orientation orientation) const;
    // The splitter's bars take the panes' ranges and places; every pane takes the one
    // horizontal place.
    void SyncBars();
    void OnPaneScrolled(QWidget* pane, Qt::Orientation orientation, int value);
    void OnBarMoved(QScrollBar* bar, int value);
    void OnBarAction(QScrollBar* bar, int action);
    void OnSplitterMoved();
    // The bar between the panes was double-clicked: the row that is not active goes.
    void JoinPanes();
    // The pane of row is the flow view's active pane, or (none being one) has the focus.
    bool IsActiveRow(int row) const;

    PaneFactory m_createPane;
    SplitBox* m_splitBox = nullptr;
    QScrollBar* m_horizontalBar = nullptr;
    std::array<QScrollBar*, kMaxRows> m_verticalBars{};
    QSet<const QObject*> m_parts;
    // Set while the bars are brought into line, so that what they do then goes nowhere.
    bool m_syncing = false;
};
