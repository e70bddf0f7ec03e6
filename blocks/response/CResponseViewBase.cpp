/*
 * Lays out the page shared by the response views: a band of buttons and rows above two stacked
 * graph windows, the second visible only for the dual display. The buttons sit in one line above
 * the rows, or two by two beside them when the page is docked in a left or right column and is
 * wide enough; ArrangeBand decides this on every resize and when the graphs are shown. Derived
 * pages add their own buttons and rows, and supply row colours through the pure virtuals, which
 * the swatches display and edit. Menus go through PopUpBelow, one at a time.
 */
#include "CResponseViewBase.h"

#include "EditorForm.h"
#include "CColorSwatchButton.h"
#include "CEQMan.h"
#include "CFormLetters.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CScaleDlg.h"
#include "ResponseViewSupport.h"
#include "UserMessages.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QShowEvent>

#include <algorithm>

CResponseViewBase::CResponseViewBase(QWidget* parent)
    : CBlockView(parent), m_form(new QWidget(this)), m_column(new QVBoxLayout(m_form)), m_band(new QGridLayout),
      m_buttons(new QGridLayout), m_rows(new QVBoxLayout), m_type(new QPushButton(m_form)),
      m_scale(new QPushButton(tr("&Scale..."), m_form))
{
    ApplyEditorColours(this, m_form);
    m_type->setObjectName("1257");
    // The button reads the display kind; it keeps one width whatever it reads, so that neither
    // the buttons beside it nor the rows move (nor the buttons leave their place beside the rows)
    // when the kind changes.
    KeepWidthForTexts(m_type, DisplayKindTexts());
    m_scale->setObjectName("1256");
    CFormLetters::Give(m_scale, this);
    AddButton(m_type);
    AddButton(m_scale);
    // This is the starting arrangement, buttons above rows, which matches m_buttonsBeside being
    // false.
    m_band->addLayout(m_buttons, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    m_band->addLayout(m_rows, 1, 0);
    m_column->addLayout(m_band);
    // The graphs take the page from under the band to its bottom, the dual display's in halves
    // that meet: each plot keeps its own margins round its labels.
    const QMargins margins = m_column->contentsMargins();
    // No bottom margin and no spacing between graphs, so the graphs reach the page bottom and the
    // two halves meet.
    m_column->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    auto* graphs = new QVBoxLayout;
    graphs->setSpacing(0);
    m_column->addLayout(graphs, 1);
    for (int i = 0; i < 2; ++i) {
        m_graphs[i] = new CResponseGraphWnd(Curves(), i, m_form);
        m_graphs[i]->setObjectName(QString::number(1235 + i));
        graphs->addWidget(m_graphs[i], 1);
    }
    setWidget(m_form);
    connect(m_type, &QPushButton::clicked, this, [this] { OpenTypeMenu(); });
    connect(m_scale, &QPushButton::clicked, this, [this] {
        CEQMan* manager = Curves();
        if (!manager)
            return;
        // The scale dialog is told whether the display is dual.
        CScaleDlg::Open(manager, this, manager->IsDualDisplay());
    });
}

void CResponseViewBase::AddButton(QPushButton* button)
{
    const int index = static_cast<int>(m_buttonList.size());
    m_buttonList.push_back(button);
    // Beside the rows, the buttons fill two columns: the fourth button, index 3, goes to row 1,
    // column 1. In a line, every button goes in row 0, column index.
    m_buttons->addWidget(button, m_buttonsBeside ? index / 2 : 0, m_buttonsBeside ? index % 2 : index);
}

int CResponseViewBase::WidthBesideRows() const
{
    int columns[2] = {};
    // Even and odd indices form the two columns; each column is as wide as its widest button,
    // never below that button's minimum size.
    for (std::size_t i = 0; i < m_buttonList.size(); ++i)
        columns[i % 2] = std::max(columns[i % 2], m_buttonList[i]->sizeHint().expandedTo(m_buttonList[i]->minimumSize()).width());
    const QMargins margins = m_column->contentsMargins();
    return margins.left() + columns[0] + m_buttons->horizontalSpacing() + columns[1] + m_band->horizontalSpacing()
           + m_rows->minimumSize().width() + margins.right();
}

bool CResponseViewBase::InSideColumn() const
{
    // The walk up stops at the first dock widget held by a main window; a page not inside such a
    // bar counts as not being in a side column.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* bar = qobject_cast<QDockWidget*>(up);
        auto* window = bar ? qobject_cast<QMainWindow*>(bar->parentWidget()) : nullptr;
        if (window)
            return !bar->isFloating() && (window->dockWidgetArea(bar) & (Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea));
    }
    return false;
}

QSize CResponseViewBase::sizeHint() const
{
    // The frame is counted on both sides.
    const int frame = 2 * frameWidth();
    return QSize(WidthBesideRows() + frame, m_form->minimumSizeHint().height() + frame);
}

void CResponseViewBase::ArrangeBand()
{
    // The rows and buttons the pages added since: the sizes the band keeps are out of date.
    m_band->invalidate();
    m_column->invalidate();
    // Moving beside the rows needs both a side-column dock and a viewport at least as wide as the
    // buttons and rows together.
    const bool beside = InSideColumn() && viewport()->width() >= WidthBesideRows();
    if (beside == m_buttonsBeside)
        return;
    m_buttonsBeside = beside;
    for (QPushButton* button : m_buttonList)
        m_buttons->removeWidget(button);
    for (std::size_t i = 0; i < m_buttonList.size(); ++i) {
        const int index = static_cast<int>(i);
        m_buttons->addWidget(m_buttonList[i], beside ? index / 2 : 0, beside ? index % 2 : index);
    }
    // The rows layout is taken out and given no parent before being added again, because a layout
    // that still has a parent cannot be added to a grid.
    m_band->removeItem(m_rows);
    m_rows->setParent(nullptr);
    m_band->addLayout(m_rows, beside ? 0 : 1, beside ? 1 : 0);
    // Beside the buttons, the rows column takes all the width left over.
    m_band->setColumnStretch(1, beside ? 1 : 0);
    m_column->invalidate();
}

void CResponseViewBase::resizeEvent(QResizeEvent* event)
{
    CBlockView::resizeEvent(event);
    ArrangeBand();
}

CEQMan* CResponseViewBase::Curves() const
{
    return GetManagerAs<CEQMan>();
}

void CResponseViewBase::OnManagerDestroyed()
{
    // The graphs drop their reference before the base lets go of the manager.
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Forget();
    CBlockView::OnManagerDestroyed();
}

CColorSwatchButton* CResponseViewBase::AddSwatch(int row, QWidget* parent)
{
    auto* swatch = new CColorSwatchButton(parent);
    swatch->setObjectName(QString::number(2610 + row));
    swatch->setMinimumSize(40, 20);
    connect(swatch, &QPushButton::clicked, this, [this, row] { PickColour(row); });
    // The list grows to row + 1 and any gaps stay null; adding row 4 first gives five entries,
    // four of them null.
    if (static_cast<int>(m_swatches.size()) <= row)
        m_swatches.resize(static_cast<std::size_t>(row) + 1, nullptr);
    m_swatches[static_cast<std::size_t>(row)] = swatch;
    return swatch;
}

void CResponseViewBase::ShowSwatch(int row)
{
    if (Curves())
        Swatch(row)->SetColor(ColourOf(RowColour(row)));
}

void CResponseViewBase::PickColour(int row)
{
    if (!Curves())
        return;
    PickRowColour(this, RowColour(row), [this, row](COLORREF colour) {
        // The manager is checked again when the picker answers, since it may have gone while the
        // picker was open.
        if (Curves() && SetRowColour(row, colour))
            ShowSwatch(row);
    });
}

void CResponseViewBase::ShowGraphs()
{
    ShowTypeText();
    // The band is arranged after the type text is set, then the second graph is shown or hidden,
    // then both graphs redraw.
    ArrangeBand();
    LayoutGraphs();
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->Refresh();
}

void CResponseViewBase::RepaintGraphs()
{
    for (CResponseGraphWnd* graph : m_graphs)
        graph->update();
}

void CResponseViewBase::LayoutGraphs()
{
    CEQMan* manager = Curves();
    m_graphs[1]->setVisible(manager && manager->IsDualDisplay());
}

QString CResponseViewBase::GetTypeText() const
{
    return m_type->text();
}

void CResponseViewBase::ShowTypeText()
{
    CEQMan* manager = Curves();
    m_type->setText(manager ? DisplayKindText(manager) : QString());
}

QMenu* CResponseViewBase::PopUpBelow(QPushButton* button, QMenu* menu)
{
    // The new menu is deleted here, so callers must not use it after a null return.
    if (m_openMenu) {
        delete menu;
        return nullptr;
    }
    m_openMenu = menu;
    menu->setAttribute(Qt::WA_NoMouseReplay);
    button->setDown(true);
    connect(menu, &QMenu::aboutToHide, button, [this, button] {
        button->setDown(false);
        // m_openMenu is a QPointer, so it also clears by itself if the menu is deleted without
        // hiding.
        m_openMenu = nullptr;
    });
    // At the button's lower left corner: the first row of pixels below it.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    return menu;
}

QMenu* CResponseViewBase::OpenTypeMenu()
{
    return PopUpBelow(m_type, BuildDisplayKindMenu(Curves(), this, [this](int id) { OnDisplayCommand(id); }));
}

void CResponseViewBase::showEvent(QShowEvent* event)
{
    CBlockView::showEvent(event);
    if (!Curves())
        return;
    ShowGraphs();
    // The scale is loaded after the graphs are shown, from what other pages may have set.
    for (CResponseGraphWnd* graph : m_graphs)
        graph->GetGraph()->LoadScale();
}

void CResponseViewBase::OnDisplayCommand(int id)
{
    CEQMan* manager = Curves();
    if (!manager)
        return;
    ApplyDisplayCommand(manager, id);
    LayoutGraphs();
    ShowTypeText();
    // The type text has already changed by the time the band is rearranged for the new layout.
    ArrangeBand();
}

std::intptr_t CResponseViewBase::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message != UM_CURVECOLORCHANGED || !Curves())
        return CBlockView::OnMessage(message, wParam, lParam);
    // A curve that belongs to no row still repaints the graphs; only the swatch update is skipped.
    if (const int row = RowOfCurve(static_cast<int>(wParam)); row >= 0)
        ShowSwatch(row);
    RepaintGraphs();
    return 0;
}
