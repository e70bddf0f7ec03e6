#pragma once
#include "IPrintSurface.h"

#include <QFont>
#include <QPen>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

class QPainter;
class QRectF;

// Draws a page on a QPainter (a printer, a preview image). The painter's device is taken as
// the printable area; logical 0.1 mm units are mapped to its pixels by its resolution.
class CPainterSurface : public IPrintSurface
{
public:
    // physicalOffset*: the printable area's distance from the paper's edges, in 0.1 mm.
    explicit CPainterSurface(QPainter* painter, int physicalOffsetX = 0, int physicalOffsetY = 0);
    ~CPainterSurface() override;

    int GetPrintableWidth() const override;
    int GetPrintableHeight() const override;
    int GetPhysicalOffsetX() const override { return m_offsetX; }
    int GetPhysicalOffsetY() const override { return m_offsetY; }
    void SelectFont(int height, int weight) override;
    void SelectPen(int width) override;
    void RestoreSelections() override;
    PrintColor SetTextColor(PrintColor color) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawText(const std::string& text, const PrintRect& rect, unsigned format) override;
    void DrawRectangle(const PrintRect& rect) override;
    void DrawEllipse(const PrintRect& rect) override;
    void FillRectangle(const PrintRect& rect, PrintColor color) override;
    void SetClip(const PrintRect* rect) override;

private:
    // Lines already on the page since the last figure that may have covered them; a line
    // that two cells share (the right edge of one, the left edge of the next) goes out once.
    bool IsDrawnAlready(int x1, int y1, int x2, int y2);
    void ForgetDrawnLines() { m_drawnLines.clear(); }
    void SetPenColor(const QColor& color);
    // A text laid out once in the current font and kept: a print-out repeats a few hundred
    // texts thousands of times, and laying a text out costs more than drawing it.
    struct LaidOutText;
    const LaidOutText* LaidOut(const QString& text);
    // Draws a laid-out text where and as QPainter::drawText(box, flags, text) puts it.
    void DrawLaidOut(const LaidOutText& text, const QRectF& box, int flags);
    void DrawFilled(const PrintRect& rect, PrintColor color, bool ellipse);
    double ToDeviceX(int x) const;
    double ToDeviceY(int y) const;

    QPainter* m_painter;
    int m_offsetX;
    int m_offsetY;
    double m_scaleX;
    double m_scaleY;
    PrintColor m_textColor = kPrintBlack;
    // The font last selected, kept for the next writer on this device.
    QFont m_font;
    int m_fontHeight = 0;
    int m_fontWeight = -1; // none made yet
    QFont m_savedFont;
    QPen m_savedPen;
    bool m_saved = false;
    std::set<std::array<int, 4>> m_drawnLines;
    // Laid-out texts by font (pixel size and weight), then by text.
    std::map<std::pair<int, int>, std::unordered_map<QString, std::unique_ptr<LaidOutText>>> m_laidOut;
};
