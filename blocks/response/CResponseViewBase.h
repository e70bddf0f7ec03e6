#pragma once
// What the two pages of the "Response View" bar share: the display-kind button and its menu,
// the scale button, the two graphs (the second one for a dual display), the colour swatch of
// each row, and the handling of their manager: the graphs forget it before it goes.
#include "CBlockView.h"
#include "WinTypes.h"

#include <QMenu>
#include <QPointer>

#include <vector>

class CColorSwatchButton;
class CEQMan;
class CResponseGraphWnd;
class QGridLayout;
class QMenu;
class QPushButton;
class QVBoxLayout;

using COLORREF = DWORD;

class CResponseViewBase : public CBlockView {
    Q_OBJECT
public:
    CResponseGraphWnd* GetGraphWnd(int i) const { return m_graphs[i]; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetScaleButton() const { return m_scale; }
    QString GetTypeText() const;

    // The display-kind menu below its button (popped up, so callers can drive it; null while
    // another menu of the page is open) and its commands.
    QMenu* OpenTypeMenu();
    void OnDisplayCommand(int id);

    void OnManagerDestroyed() override;
    // Wide enough for the buttons beside the rows, as tall as the page needs.
    QSize sizeHint() const override;

protected:
    explicit CResponseViewBase(QWidget* parent);

    CEQMan* Curves() const;
    QWidget* Form() const { return m_form; }
    // The page's buttons and the place of its rows, both above the graphs, which take the rest
    // of the page down to its bottom. The buttons stand in a line above the rows, or, in a bar
    // docked in a side column (beside the diagram, short for its width), two by two beside them
    // where the page is wide enough, which leaves the graphs a line more.
    void AddButton(QPushButton* button);
    QVBoxLayout* Rows() const { return m_rows; }
    // Pops menu up below button, which shows pressed while the menu is open; one menu of the page
    // at a time (another is refused: deleted, null returned). The click that closes the menu
    // does not reach the page.
    QMenu* PopUpBelow(QPushButton* button, QMenu* menu);
    QMenu* GetOpenMenu() const { return m_openMenu; }

    // The colour of a row: the swatch shows it, a click on the swatch picks another.
    virtual COLORREF RowColour(int row) const = 0;
    virtual bool SetRowColour(int row, COLORREF colour) = 0;
    // The row of a curve whose colour changed; -1 when no row shows it.
    virtual int RowOfCurve(int curve) const = 0;
    CColorSwatchButton* AddSwatch(int row, QWidget* parent);
    CColorSwatchButton* Swatch(int row) const { return m_swatches[static_cast<std::size_t>(row)]; }
    void ShowSwatch(int row);

    // Once the page is in its bar: the type text, the graph layout and the curves.
    void ShowGraphs();
    void RepaintGraphs();
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Shown again: the type text, the layout and the display kinds, which the other pages of
    // the equaliser family may have changed meanwhile.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutGraphs();
    // The buttons beside the rows when the page is wide enough for both, else above them.
    void ArrangeBand();
    int WidthBesideRows() const;
    bool InSideColumn() const;
    void ShowTypeText();
    void PickColour(int row);

    QWidget* m_form;
    QVBoxLayout* m_column;
    QGridLayout* m_band;
    QGridLayout* m_buttons;
    QVBoxLayout* m_rows;
    std::vector<QPushButton*> m_buttonList;
    bool m_buttonsBeside = false;
    QPointer<QMenu> m_openMenu;
    QPushButton* m_type;
    QPushButton* m_scale;
    CResponseGraphWnd* m_graphs[2] = {};
    std::vector<CColorSwatchButton*> m_swatches;
};
