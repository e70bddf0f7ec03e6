#pragma once
#include "CMiraSplitterWnd.h"
#include "CTabViewBar.h"
#include "IEditorFrame.h"

#include <QMainWindow>
#include <QSet>

#include <cstdint>
#include <functional>

class CCmdUI;

// The main frame's client area: the flow view in a splitter, and docked along its bottom the
// "Contents View" bar (the editors of the opened block) and the "Response View" bar (the
// response views that belong to it). The unit and its block managers reach the two bars
// through this frame (IEditorFrame), which the main frame installs.
class CMiraSubFrame : public QMainWindow, public IEditorFrame
{
    Q_OBJECT

public:
    explicit CMiraSubFrame(CMiraSplitterWnd::PaneFactory createPane, QWidget* parent = nullptr);
    ~CMiraSubFrame() override;

    CTabViewBar* GetContentsBar() override { return m_contentsBar; }
    CTabViewBar* GetResponseBar() override { return m_responseBar; }
    bool IsResponseBarWanted() const override { return !m_responseBarWish || m_responseBarWish(); }
    // Where the user's wish for the "Response View" bar is kept (the application's flag).
    void SetResponseBarWish(std::function<bool()> wish) { m_responseBarWish = std::move(wish); }
    CMiraSplitterWnd* GetSplitter() const { return m_splitter; }

    // Offers a command to every pane, top first; FALSE when none handles it (the sub-frame
    // handles no command itself).
    bool OnCmdMsg(int id);
    // Lets the panes set a command's state, top first; FALSE when none does.
    bool OnUpdateCmdUI(CCmdUI& state);
    // Every pane repaints completely.
    void InvalidatePanes();

    // UM_GETCONTENTSBAR / UM_GETRESPONSEBAR answer the bar as a CTabViewBar* (not an ITabBar*);
    // UM_INVALIDATEPANES repaints the panes.
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // The editor bars dock 512 x 280 pixels at first, or taller where their title, their tabs
    // and the face leave the tallest editor page less than it needs (CMiraSubFrameBars.cpp);
    // after that they keep the size the user gives them.
    static constexpr int kBarWidth = 512;
    static constexpr int kBarHeight = 280;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTabViewBar* CreateTabBar(const QString& objectName, const QString& title);
    int FirstBarHeight() const;
    // The bar's own size, the first time it shows docked.
    void GiveBarItsSize(CTabViewBar* bar);
    // The response views beside the diagram as wide as the room it leaves them; put beside the
    // editors, there or beside the diagram where the row is too narrow for both; once the bars'
    // pages are in.
    void ScheduleRowFit();
    void FitBottomRow();
    bool IsDocked(CTabViewBar* bar) const;
    bool IsBesideDiagram() const;
    bool IsResponseAbove() const;
    void PlaceResponseBesideDiagram();
    int WidthBesideDiagram() const;
    void FitBesideDiagram();
    // Above the editors, the response views are as high as their pages need.
    int ResponseHeight() const;
    // The response views come or go: the editors keep their height, and the response views
    // above them take their room from the diagram or give it back.
    void KeepEditorsHeight(bool responseShown);

    CMiraSplitterWnd* m_splitter;
    CTabViewBar* m_contentsBar = nullptr;
    CTabViewBar* m_responseBar = nullptr;
    std::function<bool()> m_responseBarWish;
    QSet<CTabViewBar*> m_barsSized;
    bool m_rowFitPending = false;
    int m_editorsHeight = 0;
    // The row's width and the editors' part of it as this frame last shared it out.
    int m_rowWidthGiven = 0;
    int m_editorsWidthGiven = 0;
    // The response views' width beside the diagram as this frame last gave it (0: not yet), and
    // the frame's width then.
    int m_responseWidthGiven = 0;
    int m_sideRowWidth = 0;
    bool m_keepingEditorsHeight = false;
};
