#pragma once
#include "CHeldKey.h"
#include "COwningObArray.h"
#include "ICommandTarget.h"
#include "ILayoutDocument.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QTimer>

class CFlowWnd;
class CUndoHistory;

// The view of the signal-flow diagram in the panes of the sub-frame's splitter: one element per
// unit slot, drawn from the model on every paint. It hands the element the mouse, the keys and
// the commands of the Edit and Unit menus and of the diagram's context menus; only the pane
// activated last shows the selection and runs commands. Without a unit it invites a click that
// creates one.
class CFlowView : public QAbstractScrollArea, public ILayoutView, public ICommandTarget
{
    Q_OBJECT

public:
    static constexpr int kRenameDelayMs = 700;

    explicit CFlowView(ILayoutDocument* document, QWidget* parent = nullptr);
    ~CFlowView() override;

    ILayoutDocument* GetLayoutDocument() const { return m_document; }
    // Rebuilds the elements from the document's units.
    void OnInitialUpdate();
    // Clears the active-pane flag and repaints.
    void InvalidateAll();
    BOOL IsActivePane() const { return m_active; }
    // Activates this pane: a click on it, or the splitter choosing it. The keyboard coming to
    // the pane activates nothing.
    void SetActivePane();

    // The whole diagram with the view's frame.
    QSize sizeHint() const override;

    CFlowWnd* GetElement(int slot) const;
    // The element whose selected flag is set, or null.
    CFlowWnd* GetSelectedElement() const;
    // The element under a view-logical point, or null.
    CFlowWnd* ElementAt(const QPoint& logical) const;
    BOOL IsRenameArmed() const { return m_renameArmed ? TRUE : FALSE; }
    const QTimer& RenameTimer() const { return m_renameTimer; }
    // The rename timer's work: starts the armed rename (nothing when none is armed).
    void FireRenameTimer();

    // ILayoutView
    void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) override;
    std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // ICommandTarget: only the active pane answers.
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint ToLogical(const QPoint& client) const;
    void CreateElement(int slot);
    void RebuildLayout();
    void UpdateScrollRanges();
    // Scrolls to the diagram's top left corner, as every new set of elements starts.
    void ShowFromTheTop();
    void AnnounceUnit(int slot);
    void SelectUnitElement(int slot);
    void SelectElementOnly(CFlowWnd* element);
    int SlotOf(const CFlowWnd* element) const;
    // Selects the block under a press or a drop and opens its editors; the view takes the
    // keyboard (a drop's is no click: it activates nothing).
    void ClickRoad(CFlowWnd* element, const QPoint& logical, Qt::FocusReason reason);
    // The history holds a step, and the unit may be edited.
    bool CanReplay(CUndoHistory* history) const;
    // Paints at once what waits to be painted in the main window: a press shows its selection
    // and the editors it opened before its handling ends.
    void RepaintMainWindow();
    bool HasUnit() const;
    // The keys that walk the selection or act on the selected block.
    static bool IsWalkKey(int key);
    void KillRenameTimer();
    void EndRename();

    ILayoutDocument* m_document;
    COwningObArray m_elements;
    BOOL m_active = TRUE;
    QTimer m_renameTimer;
    bool m_renameArmed = false;
    CFlowWnd* m_renamingElement = nullptr;
    // The release that ends a double click arms no rename: the double click was a new press.
    bool m_releaseEndsDoubleClick = false;
    // A press on a block that becomes a drag once the pointer leaves the block (client pixels).
    bool m_dragArmed = false;
    QRect m_dragStart;
    int m_contentHeight = 350;
    // The key whose press the diagram got, until its release (0 none): only its repeats walk.
    int m_pressedKey = 0;
    CHeldKey m_heldKey;
};
