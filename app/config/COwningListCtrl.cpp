/*
 * A list widget that owns its item records in a vector and rebuilds a QStandardItemModel from them
 * whenever they change. An icon/list QListView and a details QTreeView sit in a stacked widget
 * over that one model and share one selection model, so the selection stays when the view mode
 * changes. Subclasses give each item's texts, icon and order; a header click sorts the vector and
 * rebuilds, keeping the selected record selected. Both viewports are filtered so that rowActivated
 * follows only a left double click.
 */
#include "COwningListCtrl.h"

#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Large icons stand in cells of one width, as the desktop's icon view spaces them; a name wraps
// under its icon within the cell and is cut with "..." at the end of its second line.
constexpr int kIconCellWidth = 75;
// The label wraps over at most two lines, so the cell height has room for two line spacings.
constexpr int kIconLabelLines = 2;
constexpr int kIconSize = 32;

// Example: a focus-frame margin of 1 gives margin 2, a width of max(75, 40) = 75 and a height of
// 32 + 8 plus two line spacings.
QSize IconCellSize(const QListView& view)
{
    const QFontMetrics metrics(view.font());
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &view) + 1;
    const int width = std::max(kIconCellWidth, kIconSize + 4 * margin);
    return {width, kIconSize + 4 * margin + kIconLabelLines * metrics.lineSpacing()};
}

} // namespace

COwningListCtrl::COwningListCtrl(QWidget* parent)
    : QWidget(parent), m_model(new QStandardItemModel(this)), m_stack(new QStackedWidget), m_icons(new QListView),
      m_details(new QTreeView)
{
    // One stop of its form's keyboard path, whichever view it shows: the keyboard goes on to
    // that view (ShowView).
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Both views get the same setup: no editing, one row at a time, a page of the stack, and the
    // double-click filter.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_details)}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        m_stack->addWidget(view);
        view->viewport()->installEventFilter(this);
        // The viewport filter sees the double click before the view emits doubleClicked, so the
        // flag already tells which button it was.
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (m_leftDoubleClick)
                emit rowActivated(index.row());
        });
    }
    m_icons->setModel(m_model);
    m_details->setModel(m_model);
    m_details->setRootIsDecorated(false);
    // The details view shares the icon view's selection model, so every selection query below goes
    // through m_icons.
    m_details->setSelectionModel(m_icons->selectionModel());
    m_details->header()->setSectionsClickable(true);
    connect(m_details->header(), &QHeaderView::sectionClicked, this, &COwningListCtrl::SortByColumn);
    // A file taken out of the selection (Ctrl+click, a click beside the files) is news too.
    const auto changed = [this] { emit selectionChanged(CurrentRow()); };
    connect(m_icons->selectionModel(), &QItemSelectionModel::currentChanged, this, changed);
    connect(m_icons->selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
    // The list starts as large icons.
    SetViewMode(0);
}

COwningListCtrl::~COwningListCtrl() = default;

bool COwningListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The views tell of every button's double click; only the left button's takes a row.
    if (event->type() == QEvent::MouseButtonDblClick)
        m_leftDoubleClick = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    // The event is never consumed: the view still handles every double click.
    return QWidget::eventFilter(watched, event);
}

QAbstractItemView* COwningListCtrl::ShownView() const
{
    // Modes 0 and 1 both use the QListView; only mode 2 shows the tree.
    return m_viewMode == 2 ? static_cast<QAbstractItemView*>(m_details) : m_icons;
}

void COwningListCtrl::SetColumns(const QStringList& titles, const QList<int>& widths)
{
    // The model's column count follows the titles; widths beyond that count are kept but unused.
    m_columnCount = static_cast<int>(titles.size());
    m_model->setColumnCount(m_columnCount);
    m_model->setHorizontalHeaderLabels(titles);
    m_columnWidths = widths;
    FitColumns();
}

void COwningListCtrl::FitColumns()
{
    // A column without a given width is not set here.
    for (int c = 0; c < m_columnWidths.size() && c < m_columnCount; ++c) {
        int width = m_columnWidths[c];
        for (int row = 0; row < m_model->rowCount(); ++row)
            width = std::max(width, m_details->sizeHintForIndex(m_model->index(row, c)).width());
        m_details->setColumnWidth(c, width);
    }
}

void COwningListCtrl::SetViewMode(int mode)
{
    // Any mode outside 0 to 2 is ignored, and the mode stays.
    if (mode < 0 || mode > 2)
        return;
    m_viewMode = mode;
    if (mode == 2) {
        ShowView(m_details);
        return;
    }
    // Mode 0 shows 32-pixel icons wrapped in fixed grid cells; mode 1 shows 16-pixel icons with no
    // grid, the empty size clearing any grid set before.
    m_icons->setViewMode(mode == 0 ? QListView::IconMode : QListView::ListMode);
    m_icons->setIconSize(mode == 0 ? QSize(kIconSize, kIconSize) : QSize(16, 16));
    m_icons->setWordWrap(mode == 0);
    m_icons->setTextElideMode(Qt::ElideRight);
    m_icons->setGridSize(mode == 0 ? IconCellSize(*m_icons) : QSize());
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setMovement(QListView::Static);
    ShowView(m_icons);
}

void COwningListCtrl::ShowView(QAbstractItemView* view)
{
    // The focus passes on only if the list had it before the switch.
    const bool hadFocus = hasFocus();
    m_stack->setCurrentWidget(view);
    // The keyboard goes to the view the list shows.
    setFocusProxy(view);
    if (hadFocus)
        view->setFocus();
}

void COwningListCtrl::InsertItem(std::unique_ptr<Item> item)
{
    // A new item makes the list unsorted again; every insertion rebuilds the whole model.
    m_items.push_back(std::move(item));
    m_sortColumn = -1;
    m_descending = false;
    Rebuild();
}

void COwningListCtrl::DeleteAllItems()
{
    m_sortColumn = -1;
    m_descending = false;
    m_items.clear();
    Rebuild();
}

COwningListCtrl::Item* COwningListCtrl::ItemAt(int row) const
{
    // Any row outside 0 to Count()-1, -1 included, gives null.
    return row >= 0 && row < Count() ? m_items[static_cast<std::size_t>(row)].get() : nullptr;
}

int COwningListCtrl::CurrentRow() const
{
    const QModelIndex current = m_icons->selectionModel()->currentIndex();
    // A current row that is not selected, as after FocusRow, gives -1.
    return current.isValid() && m_icons->selectionModel()->isSelected(current) ? current.row() : -1;
}

void COwningListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= Count()) {
        // Out of range clears the selection; the current index stays where it was.
        m_icons->selectionModel()->clearSelection();
        return;
    }
    // Becomes current and is the only row selected.
    m_icons->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void COwningListCtrl::FocusRow(int row)
{
    // An out-of-range row is ignored; NoUpdate leaves the selection as it was.
    if (row >= 0 && row < Count())
        m_icons->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

QString COwningListCtrl::Text(int row, int column) const
{
    const Item* item = ItemAt(row);
    return item ? GetItemText(*item, column) : QString();
}

void COwningListCtrl::SortByColumn(int column)
{
    // The same column again reverses the order; another column starts ascending. Clicking column 1
    // twice gives ascending, then descending.
    if (column == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_descending = false;
        m_sortColumn = column;
    }
    const bool descending = m_descending;
    // The selected record is kept by pointer, since its row changes with the sort.
    const Item* selected = ItemAt(CurrentRow());
    // A stable sort keeps items that compare equal in their previous order.
    std::stable_sort(m_items.begin(), m_items.end(), [this, column, descending](const auto& a, const auto& b) {
        const int order = CompareItems(*a, *b, column);
        return descending ? order > 0 : order < 0;
    });
    Rebuild();
    // The selection moves with its item, so that what the user chose is what is taken.
    const auto moved = std::find_if(m_items.begin(), m_items.end(), [selected](const auto& item) { return item.get() == selected; });
    // With nothing selected before, nothing is selected after the rebuild.
    if (selected && moved != m_items.end())
        SelectRow(static_cast<int>(moved - m_items.begin()));
}

void COwningListCtrl::Rebuild()
{
    // The selection model's signals are blocked for the whole rebuild, so clearing the rows sends
    // no selectionChanged to listeners.
    const QSignalBlocker block(m_icons->selectionModel());
    // Removing every row also drops the selection, which callers restore with SelectRow.
    m_model->removeRows(0, m_model->rowCount());
    for (const auto& item : m_items) {
        QList<QStandardItem*> row;
        for (int c = 0; c < m_columnCount; ++c) {
            // Each column's text comes from the subclass; only column 0 gets an icon.
            auto* cell = new QStandardItem(GetItemText(*item, c));
            if (c == 0)
                cell->setIcon(GetItemImage(*item, c));
            row.append(cell);
        }
        m_model->appendRow(row);
    }
    // The columns widen again to the new texts.
    FitColumns();
}
