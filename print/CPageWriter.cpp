/*
 * Turns print calls into drawing on an IPrintSurface by moving a cursor (m_x, m_y) right along a
 * row and down by whole lines, with y growing more negative down the page. The constructor derives
 * the body rectangle from the margins and the surface's printable area. Each drawing call first
 * runs ApplyGate, which turns output off once the cursor passes the body's bottom, and cells above
 * the body's top are skipped. GetLinesLeft counts from m_origin modulo the page height, so page
 * breaks land in the same places whichever page is printed. BeginColumns, NextColumn and
 * EndColumns lay out side-by-side columns that share a starting y.
 */
#include "CPageWriter.h"
#include "NumberFormatting.h"
#include "IPrintSurface.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Numbered(const char* format, int n)
{
    char text[32];
    FormatNumberInto(text, sizeof text, format, n);
    return text;
}

unsigned TextFormat(int align)
{
    unsigned format = PDT_SINGLELINE | PDT_VCENTER | PDT_NOPREFIX;
    if (align == PCA_CENTER)
        format |= PDT_CENTER;
    else if (align == PCA_RIGHT)
        format |= PDT_RIGHT;
    return format;
}

} // namespace

CPageWriter::CPageWriter(CPrintJob* job, IPrintSurface* surface, const CPrintInfo* info, const PrintRect* margins,
                         BOOL skipDefaults)
    : m_job(job), m_surface(surface), m_info(info), m_skipDefaults(skipDefaults)
{
    // Top and bottom margins are negative, so negating them gives distances down from the paper's
    // top; e.g. a top margin of -150 with an offset of 50 puts the body's top at -100.
    const PrintRect m = margins ? *margins : PrintRect{};
    const int offsetX = surface->GetPhysicalOffsetX();
    const int offsetY = surface->GetPhysicalOffsetY();
    // Margins are measured from the paper's edges; the surface's origin is the printable area.
    const int left = m.left - offsetX;
    const int right = m.right - offsetX;
    const int top = -m.top - offsetY;
    const int bottom = -m.bottom - offsetY;
    m_body.left = left;
    m_body.top = -top;
    m_body.right = surface->GetPrintableWidth() - right;
    m_body.bottom = -surface->GetPrintableHeight() + bottom;
    // Whole lines only: the bottom moves up to the last full line.
    m_body.bottom = m_body.top + ((m_body.bottom - m_body.top) / kLineHeight) * kLineHeight;
    m_origin = m_body;
    m_x = m_body.left;
    m_y = m_body.top;
    m_surface->SelectFont(kFontHeight, kFontWeight);
    m_surface->SelectPen(kPenWidth);
}

CPageWriter::~CPageWriter()
{
    m_surface->RestoreSelections();
}

void CPageWriter::ApplyGate()
{
    // Once off, output stays off; only NextColumn turns it on again. A cursor exactly on the
    // bottom already counts as past it.
    if (m_outputOn && m_y <= m_body.bottom)
        m_outputOn = FALSE;
}

void CPageWriter::DrawCell(const std::string* text, const PrintRect& cell, int borders, int align)
{
    ApplyGate();
    // Cells above the body's top belong to earlier pages and are skipped without drawing.
    if (!m_outputOn || cell.top > m_body.top)
        return;
    if (borders & PCB_LEFT)
        m_surface->DrawLine(cell.left, cell.top, cell.left, cell.bottom);
    if (borders & PCB_TOP)
        m_surface->DrawLine(cell.left, cell.top, cell.right, cell.top);
    if (borders & PCB_RIGHT)
        m_surface->DrawLine(cell.right, cell.top, cell.right, cell.bottom);
    if (borders & PCB_BOTTOM)
        m_surface->DrawLine(cell.left, cell.bottom, cell.right, cell.bottom);
    if (text) {
        PrintRect textRect = cell;
        if (align == PCA_LEFT_INDENT)
            textRect.left += kTextIndent;
        m_surface->DrawText(*text, textRect, TextFormat(align));
    }
    m_surface->CellDrawn(cell, borders, align, text);
}

int CPageWriter::PrintCell(const std::string* text, int columns, int lines, int borders, int align)
{
    ApplyGate();
    if (!m_outputOn)
        return 0;
    // Only a cell of several lines forces a page break first when it would not fit in the lines
    // left.
    if (lines > 1 && GetLinesLeft() < lines)
        NewPage();
    const PrintRect cell{m_x, m_y, m_x + kCellWidth * columns, m_y - kLineHeight * lines};
    DrawCell(text, cell, borders, align);
    m_x += kCellWidth * columns;
    return m_x;
}

void CPageWriter::DrawLine(int x1, int y1, int x2, int y2)
{
    ApplyGate();
    // Tests the cursor's y, not the figure's own coordinates, against the body's top.
    if (m_outputOn && m_y <= m_body.top)
        m_surface->DrawLine(x1, y1, x2, y2);
}

void CPageWriter::DrawRect(const PrintRect& rect)
{
    ApplyGate();
    if (m_outputOn && m_y <= m_body.top)
        m_surface->DrawRectangle(rect);
}

void CPageWriter::FillRect(const PrintRect& rect, PrintColor color)
{
    ApplyGate();
    if (m_outputOn && m_y <= m_body.top)
        m_surface->FillRectangle(rect, color);
}

void CPageWriter::DrawEllipse(int left, int top, int right, int bottom)
{
    ApplyGate();
    if (m_outputOn && m_y <= m_body.top)
        m_surface->DrawEllipse(PrintRect{left, top, right, bottom});
}

PrintColor CPageWriter::SetTextColor(PrintColor color)
{
    return m_surface->SetTextColor(color);
}

void CPageWriter::PrintPageNumber()
{
    if (!m_info)
        return;
    // The footer runs from the body's bottom down to the bottom of the print info's drawing
    // rectangle, across that rectangle's full width.
    const PrintRect footer{m_info->m_rectDraw.left, m_body.bottom, m_info->m_rectDraw.right,
                           m_info->m_rectDraw.bottom};
    m_surface->DrawText(Numbered("- %d- ", static_cast<int>(m_info->m_nCurPage)), footer,
                        PDT_CENTER | PDT_VCENTER | PDT_SINGLELINE);
}

void CPageWriter::SetPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

int CPageWriter::GetLinesPerPage() const
{
    return (m_body.top - m_body.bottom) / kLineHeight;
}

int CPageWriter::GetLinesLeft() const
{
    const int height = m_body.top - m_body.bottom;
    const int lines = GetLinesPerPage();
    if (height <= 0)
        return 0;
    // E.g. with 72 lines per page and the cursor one line above the origin, below is -36, intoPage
    // becomes 2556, and 1 line is left.
    const int below = m_origin.top - m_y; // negative above the origin (later pages start there)
    const int intoPage = ((below % height) + height) % height;
    return lines - intoPage / kLineHeight;
}

int CPageWriter::LeftEdge() const
{
    if (!m_columnMode)
        return m_body.left;
    // Column width and gap are in cells, so each column index moves the edge right by width + gap
    // cells.
    return m_body.left + (m_columnWidth + m_columnGap) * m_columnIndex * kCellWidth;
}

void CPageWriter::NewLines(int n)
{
    m_x = LeftEdge();
    m_y -= kLineHeight * n;
    ApplyGate();
}

void CPageWriter::NewPage()
{
    const int left = GetLinesLeft();
    // At the very top of a page nothing moves, so a break there adds no blank page; otherwise the
    // cursor goes down to the next page's first line.
    if (left < GetLinesPerPage())
        NewLines(left);
}

void CPageWriter::BeginColumns(int width, int count, int gap)
{
    m_columnMode = TRUE;
    m_columnWidth = width;
    m_columnIndex = 0;
    // At least one column; only column 0's start is known here, and the others are filled in as
    // NextColumn reaches them.
    m_columnStarts.assign(static_cast<std::size_t>(std::max(count, 1)), 0);
    m_columnStarts[0] = m_y;
    m_columnGap = gap;
}

void CPageWriter::NextColumn()
{
    if (!m_columnMode) {
        NewLines(1);
        return;
    }
    const int count = static_cast<int>(m_columnStarts.size());
    const int start = m_columnStarts[static_cast<std::size_t>(m_columnIndex)];
    // Each column's entry changes from its starting y to its used height, zero or negative, once
    // the column is left.
    m_columnStarts[static_cast<std::size_t>(m_columnIndex)] = m_y - start;
    m_y = start;
    if (m_columnIndex < count - 1) {
        ++m_columnIndex;
        m_x = LeftEdge();
        // A column that ran off the page must not silence its right-hand neighbour.
        m_outputOn = TRUE;
        m_columnStarts[static_cast<std::size_t>(m_columnIndex)] = start;
        return;
    }
    m_columnIndex = 0;
    int deepest = 0;
    for (int height : m_columnStarts)
        deepest = std::min(deepest, height);
    m_x = m_body.left;
    // E.g. two columns starting at -100 that use 3 and 5 lines leave heights -108 and -180, so the
    // next row starts at -100 - 180 - 36 = -316, one line below the deeper column.
    m_y = start + deepest - kLineHeight;
    m_columnStarts[0] = m_y;
}

void CPageWriter::EndColumns()
{
    m_columnMode = FALSE;
}

std::string CPageWriter::InputLabel(int input)
{
    // Indexes are zero-based, so InputLabel(0) gives "Input 1".
    return Numbered("Input %d", input + 1);
}

std::string CPageWriter::OutputLabel(int output)
{
    return Numbered("Output %d", output + 1);
}

std::string CPageWriter::MemoryLabel(int memory)
{
    return Numbered("Memory %d", memory + 1);
}
