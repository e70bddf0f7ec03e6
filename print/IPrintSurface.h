#pragma once
#include "PrintTypes.h"

#include <string>

// What the page writer draws on: a printer page, a preview image or a recorder in tests. All
// coordinates are logical units of 0.1 mm with the y axis pointing up; (0, 0) is the top-left
// corner of the printable area.
class IPrintSurface
{
public:
    virtual ~IPrintSurface() = default;

    // Size of the printable area and its offset from the paper's edges, in 0.1 mm.
    virtual int GetPrintableWidth() const = 0;
    virtual int GetPrintableHeight() const = 0;
    virtual int GetPhysicalOffsetX() const { return 0; }
    virtual int GetPhysicalOffsetY() const { return 0; }

    // The writer selects one font and one pen for the whole page and puts the previous ones
    // back when it is done. A font's height is in 0.1 mm: a positive one the character cell's
    // (ascent plus descent), a negative one the character's.
    virtual void SelectFont(int height, int weight) = 0;
    virtual void SelectPen(int width) = 0;
    virtual void RestoreSelections() = 0;
    // Returns the previous text colour.
    virtual PrintColor SetTextColor(PrintColor color) = 0;

    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawText(const std::string& text, const PrintRect& rect, unsigned format) = 0;
    // Outlined with the pen and filled white, as a fresh printer page fills closed figures.
    virtual void DrawRectangle(const PrintRect& rect) = 0;
    virtual void DrawEllipse(const PrintRect& rect) = 0;
    // A rectangle filled with color and outlined with the pen.
    virtual void FillRectangle(const PrintRect& rect, PrintColor /*color*/) { DrawRectangle(rect); }
    // Limits drawing to rect (null: no limit).
    virtual void SetClip(const PrintRect* /*rect*/) {}

    // Told after a cell has been drawn, so that a surface which keeps the structure of the
    // page (a text export, a test recorder) need not rebuild it from lines. text is null for
    // an empty cell.
    virtual void CellDrawn(const PrintRect&, int /*borders*/, int /*align*/, const std::string* /*text*/) {}
};
