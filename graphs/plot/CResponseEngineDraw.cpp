// The drawing half of CResponseEngine, kept apart so the response maths builds without the toolkit.
#include "CGraphFrame.h"
#include "CResponseEngine.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPoint>

void CResponseEngine::DrawMagnitude(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour,
                                    int penStyle, int penWidth)
{
    // Magnitudes, Phases and GroupDelays each supply one value per response-grid row.
    DrawCurve(painter, frame, xorMode, colour, penStyle, penWidth, Magnitudes());
}

void CResponseEngine::DrawPhase(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour,
                                int penStyle, int penWidth)
{
    DrawCurve(painter, frame, xorMode, colour, penStyle, penWidth, Phases());
}

void CResponseEngine::DrawGroupDelay(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour,
                                     int penStyle, int penWidth)
{
    DrawCurve(painter, frame, xorMode, colour, penStyle, penWidth, GroupDelays());
}

void CResponseEngine::DrawCurve(QPainter* painter, CGraphFrame* frame, BOOL xorMode, const QColor& colour,
                                int penStyle, int penWidth, const double* values)
{
    painter->save();
    QColor penColour = colour;
    if (xorMode) {
        // Feedback drawn twice restores the picture, whatever the curve's own colour.
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // A white pen under XOR inverts what lies beneath, so a second identical draw erases the
        // curve.
        penColour = QColor(255, 255, 255);
    }
    // Printer pixels are much smaller than screen pixels, so the pen is made three times wider
    // there.
    if (painter->device() && painter->device()->devType() == QInternal::Printer) penWidth *= 3;
    painter->setPen(QPen(penColour, penWidth, static_cast<Qt::PenStyle>(penStyle)));

    const ResponseGrid& grid = ResponseGrid::Get();
    // One point per grid row; values must hold at least kRows entries.
    QPoint points[kRows];
    for (int i = 0; i < kRows; ++i) {
        // Points mapped outside the plot are not clamped; the caller's clip decides what shows.
        const PlotPoint p = frame->ValueToPixel(grid.frequency[i], values[i]);
        points[i] = QPoint(p.x, p.y);
    }
    painter->drawPolyline(points, kRows);
    painter->restore();
}
