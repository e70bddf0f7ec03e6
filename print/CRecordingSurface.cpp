/*
 * Implements the recording surface's members: drawing calls append to its public vectors and
 * selection calls only store their values. The row queries regroup the recorded cells into table
 * rows by the y of their tops: RowTops gives the distinct tops, RowAt the cells on one, and
 * TextRows combines both into rows of texts.
 */
#include "CRecordingSurface.h"
#include "CPageWriter.h"

#include <algorithm>
#include <set>

int CRecordingSurface::Cell::Columns() const
{
    // Reverses the sizing done by CPageWriter::PrintCell; a rect that is not a whole number of
    // cells is rounded toward zero.
    return (rect.right - rect.left) / CPageWriter::kCellWidth;
}

int CRecordingSurface::Cell::Lines() const
{
    return (rect.top - rect.bottom) / CPageWriter::kLineHeight;
}

void CRecordingSurface::SelectFont(int height, int weight)
{
    fontHeight = height;
    fontWeight = weight;
}

void CRecordingSurface::SelectPen(int width)
{
    penWidth = width;
}

PrintColor CRecordingSurface::SetTextColor(PrintColor newColor)
{
    const PrintColor previous = color;
    color = newColor;
    return previous;
}

void CRecordingSurface::DrawText(const std::string& text, const PrintRect& rect, unsigned format)
{
    texts.push_back({text, rect, format, color});
}

void CRecordingSurface::CellDrawn(const PrintRect& rect, int borders, int align, const std::string* text)
{
    // Keeps the surface's current text colour with the cell; a null text records hasText false and
    // an empty string.
    cells.push_back({rect, borders, align, text != nullptr, text ? *text : std::string(), color});
}

std::vector<CRecordingSurface::Cell> CRecordingSurface::RowAt(int y) const
{
    std::vector<Cell> row;
    for (const Cell& cell : cells)
        if (cell.rect.top == y)
            row.push_back(cell);
    // Stable, so cells with the same left edge stay in the order they were drawn.
    std::stable_sort(row.begin(), row.end(), [](const Cell& a, const Cell& b) { return a.rect.left < b.rect.left; });
    return row;
}

std::vector<int> CRecordingSurface::RowTops() const
{
    // Descending, since y falls down the page: the largest top is the top row.
    std::set<int, std::greater<int>> tops;
    for (const Cell& cell : cells)
        tops.insert(cell.rect.top);
    return {tops.begin(), tops.end()};
}

std::vector<std::vector<std::string>> CRecordingSurface::TextRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int top : RowTops()) {
        std::vector<std::string> row;
        for (const Cell& cell : RowAt(top))
            row.push_back(cell.text);
        rows.push_back(row);
    }
    return rows;
}

void CRecordingSurface::Clear()
{
    // Only the recorded drawings are emptied; font, pen, colour and the restores count keep their
    // values.
    lines.clear();
    texts.clear();
    cells.clear();
    rectangles.clear();
    ellipses.clear();
}
