#pragma once
#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractItemView;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

// A list whose items carry records it owns: their texts and icons come from the records, a
// click on a column header sorts by that column (again: reversed). Shown as large icons, a
// list or details with columns.
class COwningListCtrl : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        virtual ~Item() = default;
    };

    explicit COwningListCtrl(QWidget* parent = nullptr);
    ~COwningListCtrl() override;

    // Each column is at least as wide as given, and wider where a text of it needs more.
    void SetColumns(const QStringList& titles, const QList<int>& widths);
    // 0 large icons, 1 list, 2 details.
    void SetViewMode(int mode);
    int ViewMode() const { return m_viewMode; }

    void InsertItem(std::unique_ptr<Item> item);
    void DeleteAllItems();
    int Count() const { return static_cast<int>(m_items.size()); }
    Item* ItemAt(int row) const;
    // The row that is selected and has the focus; -1 when none is.
    int CurrentRow() const;
    void SelectRow(int row);
    // Gives the row the focus without selecting it.
    void FocusRow(int row);
    // The texts as shown, for the given row and column.
    QString Text(int row, int column) const;
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }
    bool Descending() const { return m_descending; }
    QTreeView* DetailsView() const { return m_details; }
    // The view the list shows now (icons or list, or details).
    QAbstractItemView* ShownView() const;

signals:
    // Any change of the selection or of the focused row: row is CurrentRow().
    void selectionChanged(int row);
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual int CompareItems(const Item& a, const Item& b, int column) const = 0;
    virtual QString GetItemText(const Item& item, int column) const = 0;
    virtual QIcon GetItemImage(const Item&, int) const { return {}; }

private:
    void Rebuild();
    void FitColumns();
    void ShowView(QAbstractItemView* view);

    std::vector<std::unique_ptr<Item>> m_items;
    QStandardItemModel* m_model;
    QStackedWidget* m_stack;
    QListView* m_icons;
    QTreeView* m_details;
    int m_viewMode = 0;
    int m_sortColumn = -1;
    bool m_descending = false;
    int m_columnCount = 1;
    QList<int> m_columnWidths;
    bool m_leftDoubleClick = false; // the double click the views tell of now was the left button's
};
