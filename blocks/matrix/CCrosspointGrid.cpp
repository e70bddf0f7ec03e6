/*
 * Paints the matrix's crosspoints as a table with a heading row and heading column. The last grid
 * row and column stand for the MIC bus and are mapped to the manager's own indices before every
 * query. Clicks move the selection held in m_column and m_row and emit cellClicked. Double clicks
 * switch the routing through the CMatrixMan and emit cellDoubleClicked, which the owning view
 * answers. Every reading of routes, levels and names comes from the manager at paint time, so a
 * repaint is all it takes to follow changes.
 */
#include "CCrosspointGrid.h"
#include "CDeviceMan.h"
#include "CLevelIcons.h"
#include "CMatrixMan.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "SharedUIFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

CCrosspointGrid::CCrosspointGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("CrosspointGrid"));
    setAccessibleName(tr("Crosspoints"));
    // Cells and headings are written and cut in the interface font of the program's pictures.
    setFont(GetSharedUIFont());
}

CCrosspointGrid::~CCrosspointGrid() = default;

void CCrosspointGrid::SetManager(CMatrixMan* manager)
{
    m_manager = manager;
    if (manager)
        SetDimensions(manager->GetInputCount(), manager->GetOutputCount());
}

// One extra row and column hold the MIC bus, and one more of each holds the headings. For 12
// inputs and 8 outputs, m_rows is 13 and m_columns is 9, giving (9 + 1) × 64 = 640 by (13 + 1) ×
// 16 = 224 pixels.
void CCrosspointGrid::SetDimensions(int inputs, int outputs)
{
    m_rows = inputs + 1;
    m_columns = outputs + 1;
    setFixedSize((m_columns + 1) * kCellWidth, (m_rows + 1) * kCellHeight);
    update();
}

void CCrosspointGrid::SetNumeric(bool numeric)
{
    m_numeric = numeric;
    update();
}

// Only the last grid row maps to kMicBusRow; with 13 rows, row 12 becomes kMicBusRow, and rows 0
// to 11 pass through.
int CCrosspointGrid::ManagerRow(int row) const
{
    return row >= m_rows - 1 ? CMatrixMan::kMicBusRow : row;
}

int CCrosspointGrid::ManagerColumn(int column) const
{
    return column >= m_columns - 1 ? CMatrixMan::kMicBusColumn : column;
}

// Cells start one cell in, past the headings: column 2, row 3 gives x = 64 + 128 = 192, y = 16 +
// 48 = 64. The whole area runs from (64, 16) to the widget's last pixel.
QRect CCrosspointGrid::GetCellRect(int column, int row) const
{
    if (column < 0 || row < 0)
        return QRect(QPoint(kCellWidth, kCellHeight), QPoint(width() - 1, height() - 1));
    return QRect(kCellWidth + kCellWidth * column, kCellHeight + kCellHeight * row, kCellWidth, kCellHeight);
}

bool CCrosspointGrid::CellAt(const QPoint& point, int* column, int* row) const
{
    // Division truncates toward zero, so x = 30 still gives c = 0. The explicit x < kCellWidth
    // test below rejects the heading band.
    const int c = (point.x() - kCellWidth) / kCellWidth;
    const int r = (point.y() - kCellHeight) / kCellHeight;
    if (point.x() < kCellWidth || point.y() < kCellHeight || c >= m_columns || r >= m_rows)
        return false;
    if (r == m_rows - 1 && c == m_columns - 1)
        return false; // the MIC bus does not feed itself
    *column = c;
    *row = r;
    return true;
}

// A crossing crosspoint of a linked stereo block: edited through its straight neighbours.
bool CCrosspointGrid::IsHiddenCell(int column, int row) const
{
    // The linked-block test works in the manager's indices, so the MIC bus row and column are
    // checked as the manager numbers them.
    const int r = ManagerRow(row), c = ManagerColumn(column);
    return m_manager && m_manager->IsLinkedBlock(r, c) && !CMatrixMan::IsStraightCrosspoint(r, c);
}

bool CCrosspointGrid::IsSelectedRouted() const
{
    return m_manager && m_manager->IsRouted(ManagerColumn(m_column), ManagerRow(m_row), -1) != 0;
}

int CCrosspointGrid::GetSelectedLevel() const
{
    return m_manager ? m_manager->GetLevel(ManagerColumn(m_column), ManagerRow(m_row), -1) : 0;
}

// An unchanged level returns 1 without writing to the manager or repainting.
int CCrosspointGrid::SetSelectedLevel(int dB)
{
    if (!m_manager || !m_manager->CanEditMatrix())
        return 0;
    if (GetSelectedLevel() == dB)
        return 1;
    m_manager->SetLevel(ManagerColumn(m_column), ManagerRow(m_row), dB, FALSE);
    update();
    return 1;
}

// Each band covers three dB below full level. For example, −4 dB fails the −2 test and passes the
// −5 test, giving index 4, while −15 dB falls through to kLowestLevel.
int CCrosspointGrid::IconForLevel(int dB)
{
    if (dB >= 0)
        return CLevelIcons::kFullLevel;
    if (dB >= -2)
        return 3;
    if (dB >= -5)
        return 4;
    if (dB >= -8)
        return 5;
    if (dB >= -11)
        return 6;
    if (dB >= -14)
        return 7;
    return CLevelIcons::kLowestLevel;
}

QString CCrosspointGrid::ColumnHeading(int column) const
{
    CDeviceMan* unit = m_manager ? m_manager->GetUnit() : nullptr;
    // The last column, or any column while no unit is reachable, is headed with the MIC bus text.
    if (column >= m_columns - 1 || !unit)
        return QString::fromLatin1(CMatrixMan::kMicBusHeading);
    // Names are kept as the unit holds them, in Shift-JIS.
    return CShiftJisText::ToUnicode(unit->GetOutputName(column));
}

QString CCrosspointGrid::RowHeading(int row) const
{
    CDeviceMan* unit = m_manager ? m_manager->GetUnit() : nullptr;
    if (row >= m_rows - 1 || !unit)
        return QString::fromLatin1(CMatrixMan::kMicBusHeading);
    return CShiftJisText::ToUnicode(unit->GetInputName(row));
}

QString CCrosspointGrid::ColumnCaption(int column) const
{
    // Cut to the 64-pixel cell width in the widget's current font.
    return FitTextToWidth(QFontMetrics(font()), kCellWidth, ColumnHeading(column));
}

QString CCrosspointGrid::RowCaption(int row) const
{
    return FitTextToWidth(QFontMetrics(font()), kCellWidth, RowHeading(row));
}

QString CCrosspointGrid::CellText(int dB)
{
    return QString::fromStdString(CMatrixMan::FormatCrosspointLevel(dB, FALSE, TRUE));
}

void CCrosspointGrid::RepaintSelection()
{
    // One pixel more on each side takes in the grid lines and the selection frame at the cell's
    // edges.
    update(GetCellRect(m_column, m_row).adjusted(-1, -1, 1, 1));
}

void CCrosspointGrid::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken before any test, so even a click on a heading focuses the grid.
    setFocus(Qt::MouseFocusReason);
    int column = 0, row = 0;
    // A press that is not a left click, or that misses every cell, goes to QWidget unchanged.
    if (!m_manager || event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), &column, &row)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A hidden cell swallows the click, and the selection stays where it was.
    if (IsHiddenCell(column, row))
        return;
    // The old cell is repainted before the indices change and the new one after, so both frames
    // are redrawn.
    RepaintSelection();
    m_column = column;
    m_row = row;
    RepaintSelection();
    emit cellClicked();
}

void CCrosspointGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    int column = 0, row = 0;
    // Toggling needs edit rights; without them a double click neither toggles nor moves the
    // selection.
    if (!m_manager || event->button() != Qt::LeftButton || !m_manager->CanEditMatrix() ||
        !CellAt(event->position().toPoint(), &column, &row))
        return;
    if (IsHiddenCell(column, row))
        return;
    m_column = column;
    m_row = row;
    const int c = ManagerColumn(column), r = ManagerRow(row);
    m_manager->SetRouting(c, r, m_manager->IsRouted(c, r, -1) ? 0 : 1, FALSE);
    // The whole grid is repainted, since a linked block can change more than this cell.
    update();
    emit cellDoubleClicked();
}

void CCrosspointGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus rectangle is drawn only while focused, so the selected cell is repainted on each
    // focus change.
    RepaintSelection();
}

void CCrosspointGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    RepaintSelection();
}

void CCrosspointGrid::paintEvent(QPaintEvent*)
{
    // Without a manager nothing is painted, not even the background.
    if (!m_manager)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect area = GetCellRect(-1, -1);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 224));
    // A stroked rectangle reaches one pixel past its last column and row: the frame's right and
    // bottom edges stand on the grid's last ones.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // Grid lines, left out inside a linked 2 x 2 block.
    for (int column = 0; column < m_columns; ++column)
        for (int row = 0; row < m_rows; ++row) {
            const QRect cell = GetCellRect(column, row);
            const int r = ManagerRow(row), c = ManagerColumn(column);
            // Only an even row whose next row is in the same linked block drops its bottom line.
            // With rows 4 and 5 linked, the line under 4 goes and the line under 5 stays.
            const bool insideBlockRow = (r & 1) == 0 && m_manager->IsLinkedBlock(r, c) && m_manager->IsLinkedBlock(r + 1, c);
            const bool insideBlockColumn = (c & 1) == 0 && m_manager->IsLinkedBlock(r, c) && m_manager->IsLinkedBlock(r, c + 1);
            if (!insideBlockRow)
                painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
            if (!insideBlockColumn)
                painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
        }
    painter.setFont(font());
    for (int column = 0; column < m_columns; ++column)
        for (int row = 0; row < m_rows; ++row) {
            // The MIC-bus-to-MIC-bus corner never holds a crosspoint.
            if (row == m_rows - 1 && column == m_columns - 1)
                continue;
            if (IsHiddenCell(column, row))
                continue;
            const QRect cell = GetCellRect(column, row);
            const int r = ManagerRow(row), c = ManagerColumn(column);
            const bool routed = m_manager->IsRouted(c, r, -1) != 0;
            const int level = m_manager->GetLevel(c, r, -1);
            if (m_numeric) {
                // Unrouted crosspoints still show their level in numeric mode, in grey; icon mode
                // shows routed ones only.
                painter.setPen(routed ? Qt::black : QColor(192, 192, 192));
                painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, CellText(level));
            } else if (routed) {
                // Centred, one pixel below the middle.
                CLevelIcons::Draw(painter, QPoint(cell.center().x() - 7, cell.center().y() - 6), IconForLevel(level));
            }
        }
    // The selected cell.
    const QRect selected = GetCellRect(m_column, m_row).adjusted(1, 1, 0, 0);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The frame sits one pixel inside the cell's top and left grid lines.
    painter.drawRect(selected.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus rectangle is inset one pixel further, inside the black frame.
        focus.rect = selected.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    // Headings.
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 0; column < m_columns; ++column)
        painter.drawText(QRect(kCellWidth + kCellWidth * column, 0, kCellWidth, kCellHeight), Qt::AlignCenter | Qt::TextSingleLine,
                         ColumnCaption(column));
    for (int row = 0; row < m_rows; ++row)
        painter.drawText(QRect(0, kCellHeight + kCellHeight * row, kCellWidth, kCellHeight), Qt::AlignCenter | Qt::TextSingleLine,
                         RowCaption(row));
    // Blanks the corner cell, shifted by one pixel so that its top and left grid lines stay while
    // its right and bottom ones are covered.
    painter.fillRect(GetCellRect(m_columns - 1, m_rows - 1).translated(1, 1), palette().color(QPalette::Window));
}
