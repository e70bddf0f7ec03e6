/*
 * Draws one unit in its cell of the unit view and opens that unit's context menu. SetRect places
 * the cell and the matrix rectangle inside it. InputY, OutputY and ColumnX space the channels over
 * that rectangle, so the cell must be placed before Draw runs. Draw reads the channel counts,
 * crosspoints, crossover groups and channel kinds from the device given to SetDevice, and draws
 * only the empty frame when there is none.
 */
#include "CUnit0853.h"

#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CShiftJisText.h"
#include "CUnitView.h"
#include "Layout0853.h"
#include "RectToQt.h"
#include "SharedUIFont.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CUnit0853, CUnitWnd)

void CUnit0853::SetRect(int left, int top, int right, int bottom)
{
    CUnitWnd::SetRect(left, top, right, bottom);
    // The matrix is 50 pixels wide, starting 50 pixels in from the cell's left, and runs from 20
    // below the cell's top to 15 above its bottom.
    m_matrix = RECT{left + 50, top + 20, left + 100, bottom - 15};
}

// The spacing divides by the count minus 1: a single channel is drawn as if there were two.
int CUnit0853::InputY(int k, int inputs) const
{
    // Inputs run from 10 below the matrix top to 10 above its bottom, with half the division's
    // remainder added to centre them. A matrix 100 high with 5 inputs gives span 80 and step 20,
    // so y = top+10, top+30 … top+90.
    const int span = m_matrix.bottom - m_matrix.top - 20;
    const int gaps = std::max(1, inputs - 1);
    return m_matrix.top + 10 + (span % gaps) / 2 + k * (span / gaps);
}

int CUnit0853::OutputY(int j, int outputs) const
{
    const int span = m_matrix.bottom - m_matrix.top - 10;
    const int gaps = std::max(1, outputs - 1);
    return m_matrix.top + 5 + (span % gaps) / 2 + j * (span / gaps);
}

int CUnit0853::ColumnX(int i, int inputs) const
{
    // A matrix 50 wide with 4 inputs gives span 38, step 12 and remainder 2, so x = left+7, 19, 31
    // and 43.
    const int span = m_matrix.right - m_matrix.left - 12;
    const int gaps = std::max(1, inputs - 1);
    return m_matrix.left + 6 + (span % gaps) / 2 + i * (span / gaps);
}

BOOL CUnit0853::IsShowingStoredMemory() const
{
    // && binds before ?:, so this is TRUE only when a device is set and its shown-memory record is
    // above zero.
    return m_unit && m_unit->GetDataMan().SystemRecord(CDataMan::kSysShownMemory).value > 0 ? TRUE : FALSE;
}

void CUnit0853::Draw(QPainter* painter)
{
    if (!painter)
        return;
    QPainter& p = *painter;
    p.save();
    RECT cell;
    GetRect(&cell);
    const QRect area = ToQRect(cell);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    if (IsSelected()) {
        // The selected cell: white with a black frame three pixels thick, all of it inside the
        // cell. The stroke stands one pixel either side of the outline it is given.
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(Qt::white);
        p.drawRect(ToOutlineRect(RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}));
    }
    if (!m_unit) {
        p.restore();
        return;
    }
    int n = 0;
    int m = 0;
    m_unit->GetChannelCounts(&n, &m);
    // A device reporting no channels still gets one row and one column.
    n = std::clamp(n, 1, static_cast<int>(Layout0853::kMaxInputs));
    m = std::clamp(m, 1, static_cast<int>(Layout0853::kMaxOutputs));
    const int L = cell.left;
    const int R = cell.right;
    const int ML = m_matrix.left;
    const int MT = m_matrix.top;
    const int MR = m_matrix.right;
    const int MB = m_matrix.bottom;

    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < n; ++k) {
        const int y = InputY(k, n);
        p.drawEllipse(QRect(L + 25, y - 2, 4, 4));
        p.drawLine(L + 29, y, ML, y);
    }
    for (int j = 0; j < m; ++j) {
        const int y = OutputY(j, m);
        p.drawLine(MR, y, R - 25, y);
        p.drawEllipse(QRect(R - 29, y - 2, 4, 4));
    }

    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(ToOutlineRect(m_matrix));
    const QColor dot(221, 221, 0);
    p.setBrush(dot);
    for (int i = 0; i < n; ++i) {
        const int x = ColumnX(i, n);
        DrawLineUpTo(p, x, MT, x, MB);
        for (int j = 0; j < m; ++j) {
            const int y = OutputY(j, m);
            // Only routed crosspoints get a dot, filled with the yellow brush.
            if (m_unit->GetMatrixPoint(i, j, -1))
                p.drawEllipse(ToOutlineRect(RECT{x - 3, y - 3, x + 3, y + 3}));
        }
    }
    // Rows are drawn after the dots, so their lines run across them.
    for (int j = 0; j < m; ++j)
        DrawLineUpTo(p, ML + 1, OutputY(j, m), MR, OutputY(j, m));

    for (int j = 0; j < m; ++j) {
        // A group of g outputs from j is boxed 10 to 40 pixels right of the matrix. A size of zero
        // or less, or one running past the last output, draws nothing.
        const int g = m_unit->GetXoverGroupSize(j);
        if (g > 0 && j + g - 1 < m)
            p.drawRect(ToOutlineRect(RECT{MR + 10, OutputY(j, m) - 5, MR + 40, OutputY(j + g - 1, m) + 5}));
    }

    QFont font = GetSharedUIFont();
    font.setBold(IsSelected() != FALSE);
    p.setFont(font);
    p.setPen(Qt::black);
    const int ascent = p.fontMetrics().ascent();
    p.drawText(L + 2, cell.top + 2 + ascent, CShiftJisText::ToUnicode(m_unit->GetUnitName()));
    // Texts are placed by their top left corner.
    for (int k = 2; k < n; ++k) {
        // Inputs 0 and 1 never get a "D", and neither do outputs 0 to 5.
        if (!m_unit->IsInputAnalog(k))
            p.drawText(L + 15, InputY(k, n) - 5 + ascent, QStringLiteral("D"));
    }
    for (int j = 6; j < m; ++j) {
        if (!m_unit->IsOutputAnalog(j))
            p.drawText(R - 20, OutputY(j, m) - 5 + ascent, QStringLiteral("D"));
    }
    p.restore();
}

void CUnit0853::OnContextMenu(int x, int y, QWidget* view)
{
    if (IsShowingStoredMemory() || !view)
        return;
    auto* unitView = qobject_cast<CUnitView*>(view);
    ILayoutDocument* document = unitView ? unitView->GetLayoutDocument() : nullptr;
    if (!document)
        return;
    // x and y are logical list coordinates. The scroll offsets are taken off to reach viewport
    // coordinates.
    QPoint client(x, y + 1);
    QWidget* origin = view;
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(view)) {
        client -= QPoint(scrolled->horizontalScrollBar()->value(), scrolled->verticalScrollBar()->value());
        origin = scrolled->viewport();
    }
    // The items' states are the main window's routing's, as for the Unit menu.
    std::unique_ptr<QMenu> menu(CFlow0853::MakeMenu(136, document, false));
    QAction* chosen = menu->exec(origin->mapToGlobal(client));
    const int id = chosen ? chosen->data().toInt() : 0;
    // The menu is destroyed before the command runs. A dismissed menu gives id 0 and routes
    // nothing.
    menu.reset();
    if (id)
        document->RouteCommand(id);
}
