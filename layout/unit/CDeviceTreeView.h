#pragma once
#include "ILayoutDocument.h"

#include <QPalette>
#include <QTreeWidget>

// The "Unit Tree" page of the unit bar: a bold root item with the document's title and one
// item per unit ("name(ID=n)"). Choosing a unit item selects that unit in every view; the tree
// follows selections, additions, deletions, renames and saves made elsewhere, and empties when
// the document is emptied.
class CDeviceTreeView : public QTreeWidget, public ILayoutView
{
    Q_OBJECT

public:
    explicit CDeviceTreeView(ILayoutDocument* document, QWidget* parent = nullptr);
    ~CDeviceTreeView() override;

    // Rebuilds the items from the document.
    void OnInitialUpdate();
    void AddUnitItem(CDeviceMan* unit, const QString& name);
    void RemoveUnitItem(CDeviceMan* unit);
    void SelectUnitItem(CDeviceMan* unit);
    void SetRootText(const QString& text);
    QTreeWidgetItem* GetRootItem() const { return m_root; }
    QTreeWidgetItem* FindUnitItem(const CDeviceMan* unit) const;
    // "Hall(ID=1)", or "No Name" for a unit without a name.
    static QString UnitItemText(const CDeviceMan* unit);
    // What every window calls a unit without a name.
    static QString NoNameText();

    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

protected:
    // The tree's lines and its plus and minus buttons, also beside the root.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSelectionChanged();
    // The selected item is marked only while the tree has the keyboard.
    void ShowSelection(bool shown);

    ILayoutDocument* m_document;
    QTreeWidgetItem* m_root = nullptr;
    QPalette m_selectionColours;
};
