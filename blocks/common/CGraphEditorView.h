#pragma once
// What the equaliser and crossover editors share: a response graph or, switched by "Table", a
// table with a row per point in its place; the buttons of the current point and their spins,
// a press-and-hold of a spin being one undo step; one menu of the current point at a time,
// whose command comes back through OnCommand; the "Response Viewer" switch that shows or hides
// the "Response View" bar and follows it; and the manager, held by the page base, that the
// graph forgets before the manager goes.
#include "CBlockView.h"

#include <QMenu>
#include <QPointer>

class CEQCtrl;
class CEQMan;
class CGraphPoint;
class QCheckBox;
class QTableWidget;

class CGraphEditorView : public CBlockView {
    Q_OBJECT
public:
    ~CGraphEditorView() override;

    // Table mode: the point of the current row; else the graph's selected point.
    virtual CGraphPoint* GetCurrentPoint() = 0;
    // A command of a point or options menu, on the current point.
    virtual void OnCommand(int id) = 0;

    void SetTableMode(bool table);
    bool IsTableMode() const { return m_tableMode; }
    // One press of a spin arrow: what 0 frequency or 1 gain, up TRUE for the upper arrow.
    void Spin(int what, bool up);
    void SpinReleased();

    QMenu* GetOpenMenu() const { return m_menu; }
    QCheckBox* GetTableButton() const { return m_tableButton; }
    QCheckBox* GetResponseButton() const { return m_responseButton; }

    void OnManagerDestroyed() override;

protected:
    explicit CGraphEditorView(QWidget* parent);

    CEQMan* GraphManager() const;
    // The graph and the table the page built; the switches the base makes for the page's form.
    void SetGraphAndTable(CEQCtrl* graph, QTableWidget* table);
    QCheckBox* MakeTableButton(QWidget* form);
    QCheckBox* MakeResponseButton(QWidget* form);
    // Opens the menu at a global position unless one is open already (then the menu goes).
    bool PopUp(QMenu* menu, const QPoint& globalPos);
    // Where a button's or a table cell's menu opens: at the area's lower-left corner, its top
    // one pixel lower (area in the coordinates of widget).
    static QPoint MenuPointBelow(const QWidget* widget, const QRect& area);
    // The area's lower-left corner itself: the first row of pixels below it.
    static QPoint MenuPointAtCorner(const QWidget* widget, const QRect& area);

    // --- what the page adds -----------------------------------------------------------------
    virtual bool CanEditPoint(CGraphPoint* point) const;
    // After a spin step changed the point.
    virtual void AfterSpin(CGraphPoint* point) = 0;
    virtual void SelectRow(CGraphPoint* point) = 0;
    // The controls of the current point.
    virtual void ShowPoint(CGraphPoint* point) = 0;
    // Every point read again and shown again (values written back by undo, paste, the unit).
    virtual void Reload() = 0;
    // The graph (and what goes with it) or the table.
    virtual void ShowTable(bool table);
    // The page drops what it built on its manager (the graph's plot is done already).
    virtual void ForgetManager() {}

    // The text a table edit of a point's frequency (what 0) or gain (1) starts with; false
    // when the point has no such value.
    static bool ValueText(const CGraphPoint* point, int what, QString* text);
    // The number typed into a table cell, or fallback when the text is none.
    static double TypedValue(const QString& text, double fallback);

    void FollowResponseBar();
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    CEQCtrl* m_graph = nullptr;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_tableButton = nullptr;
    QCheckBox* m_responseButton = nullptr;
    QPointer<QMenu> m_menu;
    bool m_tableMode = false;
};
