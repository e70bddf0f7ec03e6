#pragma once
#include "CUnitWndArray.h"
#include "ICommandTarget.h"
#include "ILayoutDocument.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

// The "Unit List" page of the unit bar: one cell per unit slot, the unit's picture in an
// occupied cell and a framed "Unit %d" box in an empty one. The user selects the unit here,
// drags it out as a copy, creates a unit by double-clicking an empty cell, drops or pastes a
// copied unit into an empty cell and opens the unit's context menu.
class CUnitView : public QAbstractScrollArea, public ILayoutView, public ICommandTarget
{
    Q_OBJECT

public:
    static constexpr int kCellWidth = 170;
    static constexpr int kCellHeight = 150;
    static constexpr int kPitchX = 175;
    static constexpr int kPitchY = 155;

    explicit CUnitView(ILayoutDocument* document, QWidget* parent = nullptr);
    ~CUnitView() override;

    ILayoutDocument* GetLayoutDocument() const { return m_document; }
    void OnInitialUpdate();
    void AddElement(CDeviceMan* unit);
    int RemoveElement(CDeviceMan* unit);
    // Announces the slot's unit to every view when its element is not selected yet.
    void SelectSlot(int index);
    // Marks the slot's element selected (and no other) and scrolls its cell into view.
    void ShowSelection(int index);
    int GetCurrentSlot() const { return m_currentSlot; }
    CUnitWnd* GetElement(int slot) const;
    QRect GetCell(int slot) const;

    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // "Paste from the Clipboard" into the current slot (the main window asks the unit views
    // first); without a current slot the command is left to the others.
    bool OnCmdMsg(int id) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int SlotAt(const QPoint& logical) const;
    QPoint ToLogical(const QPoint& client) const;
    bool MayChangeUnits() const;
    void TrackEmptySlotMenu(const QPoint& global);
    // The empty slot under a dragged unit that the document would take, or -1.
    int DropSlot(const QDropEvent& event) const;
    void UpdateScrollRanges();
    // Scrolls to the list's top left corner.
    void ShowFromTheTop();

    ILayoutDocument* m_document;
    CUnitWndArray m_elements;
    std::vector<QRect> m_cells;
    int m_currentSlot = -1;
    bool m_dragArmed = false;
    QRect m_dragStart; // the pressed cell, in viewport coordinates
};
