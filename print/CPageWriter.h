#pragma once
#include "PrintTypes.h"

#include <string>
#include <vector>

class CPrintJob;
class IPrintSurface;

// A cursor over one printed page. Print-outs are laid out in lines 36 units (3.6 mm) high and
// cell columns 32 units wide. To print page p the print job lays out the whole print-out on a
// fresh writer whose start lies p - 1 page heights above the page: what falls above the body
// is skipped, what falls on it is drawn, and drawing stops once the position has passed the
// bottom. So print routines never think about pages except to ask for a page break.
class CPageWriter
{
public:
    static constexpr int kLineHeight = 36;
    static constexpr int kCellWidth = 32;
    static constexpr int kTextIndent = 8;
    static constexpr int kFontHeight = 21;
    static constexpr int kFontWeight = 700;
    static constexpr int kPenWidth = 1;

    // info may be null when the writer only measures (page count). margins: 0.1 mm from the
    // paper's edges, top and bottom negative.
    CPageWriter(CPrintJob* job, IPrintSurface* surface, const CPrintInfo* info, const PrintRect* margins,
                BOOL skipDefaults);
    virtual ~CPageWriter();
    CPageWriter(const CPageWriter&) = delete;
    CPageWriter& operator=(const CPageWriter&) = delete;

    CPrintJob* GetPrintJob() const { return m_job; }
    IPrintSurface* GetSurface() const { return m_surface; }

    // --- output ---------------------------------------------------------------------------
    // Draws the chosen borders and, when text is not null, the text; does not move.
    void DrawCell(const std::string* text, const PrintRect& cell, int borders, int align);
    // A cell columns x lines at the position; moves right by its width. Returns the new x,
    // or 0 without moving while output is off.
    int PrintCell(const std::string* text, int columns, int lines, int borders, int align);
    int PrintCell(const std::string& text, int columns, int lines, int borders, int align)
    {
        return PrintCell(&text, columns, lines, borders, align);
    }
    // An empty cell: only its borders (a spacer with borders 0).
    int PrintEmptyCell(int columns, int lines, int borders) { return PrintCell(nullptr, columns, lines, borders, 0); }
    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(const PrintRect& rect);
    void FillRect(const PrintRect& rect, PrintColor color);
    void DrawEllipse(int left, int top, int right, int bottom);
    PrintColor SetTextColor(PrintColor color);
    // The footer "- n- " below the body.
    void PrintPageNumber();

    // --- position and pages -----------------------------------------------------------------
    void SetPos(int x, int y);
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    const PrintRect& GetBody() const { return m_body; }
    BOOL IsOutputOn() const { return m_outputOn; }
    int GetLinesPerPage() const;
    int GetLinesLeft() const;
    void NewLines(int n);
    void NewPage();

    // --- columns ----------------------------------------------------------------------------
    void BeginColumns(int width, int count, int gap);
    void NextColumn();
    void EndColumns();
    BOOL IsColumnMode() const { return m_columnMode; }

    // --- texts and flags --------------------------------------------------------------------
    static std::string InputLabel(int input);
    static std::string OutputLabel(int output);
    static std::string MemoryLabel(int memory);
    BOOL IsSkipDefaults() const { return m_skipDefaults; }

    // Which of its tables a block manager prints (0, 1 or 2); set by the caller before it
    // calls a manager's print operations, never read by the writer.
    int m_printVariant = 0;

private:
    void ApplyGate();
    int LeftEdge() const;

    CPrintJob* m_job;
    IPrintSurface* m_surface;
    const CPrintInfo* m_info;
    BOOL m_skipDefaults;
    BOOL m_outputOn = TRUE;
    PrintRect m_body;
    PrintRect m_origin;
    int m_x = 0;
    int m_y = 0;
    BOOL m_columnMode = FALSE;
    int m_columnWidth = 0;
    int m_columnIndex = 0;
    std::vector<int> m_columnStarts;
    int m_columnGap = 0;
};
