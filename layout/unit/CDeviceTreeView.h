#pragma once
#include "ILayoutDocument.h"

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

    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void OnSelectionChanged();

    ILayoutDocument* m_document;
    QTreeWidgetItem* m_root = nullptr;
};
