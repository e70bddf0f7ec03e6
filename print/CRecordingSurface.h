#pragma once
#include "IPrintSurface.h"

#include <string>
#include <vector>

// A surface that only remembers what was drawn: the primitives in order and the cells with
// their texts. For tests and for measuring a print-out without a device.
class CRecordingSurface : public IPrintSurface
{
public:
    struct Line
    {
        int x1, y1, x2, y2;
        bool operator==(const Line&) const = default;
    };
    struct Text
    {
        std::string text;
        PrintRect rect;
        unsigned format;
        PrintColor color;
    };
    struct Cell
    {
        PrintRect rect;
        int borders;
        int align;
        bool hasText;
        std::string text;
        PrintColor color;
        int Columns() const;
        int Lines() const;
    };

    CRecordingSurface(int width = 1900, int height = 2770, int offsetX = 0, int offsetY = 0)
        : m_width(width), m_height(height), m_offsetX(offsetX), m_offsetY(offsetY)
    {
    }

    int GetPrintableWidth() const override { return m_width; }
    int GetPrintableHeight() const override { return m_height; }
    int GetPhysicalOffsetX() const override { return m_offsetX; }
    int GetPhysicalOffsetY() const override { return m_offsetY; }
    void SelectFont(int height, int weight) override;
    void SelectPen(int width) override;
    void RestoreSelections() override { ++restores; }
    PrintColor SetTextColor(PrintColor color) override;
    void DrawLine(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2}); }
    void DrawText(const std::string& text, const PrintRect& rect, unsigned format) override;
    void DrawRectangle(const PrintRect& rect) override { rectangles.push_back(rect); }
    void DrawEllipse(const PrintRect& rect) override { ellipses.push_back(rect); }
    void CellDrawn(const PrintRect& rect, int borders, int align, const std::string* text) override;

    // The cells whose top edge is at y, left to right: one row of a table.
    std::vector<Cell> RowAt(int y) const;
    // The distinct tops of the cells, top row first.
    std::vector<int> RowTops() const;
    // The texts of the cells of each row, rows top first; empty cells give "".
    std::vector<std::vector<std::string>> TextRows() const;
    void Clear();

    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Cell> cells;
    std::vector<PrintRect> rectangles;
    std::vector<PrintRect> ellipses;
    int fontHeight = 0;
    int fontWeight = 0;
    int penWidth = 0;
    int restores = 0;
    PrintColor color = kPrintBlack;

private:
    int m_width;
    int m_height;
    int m_offsetX;
    int m_offsetY;
};
