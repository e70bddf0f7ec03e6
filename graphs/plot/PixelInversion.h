#pragma once
// Feedback drawn in white with the XOR raster operation inverts the colour of every pixel it
// covers, so drawing it twice leaves the picture as it was. The raster engine hands such an
// operation to its thread pool, which costs far more than the few pixels are worth; this
// inverts the pixels in the painter's picture directly, with the same result.
//
// It returns false, having changed nothing, when the painter does not draw straight into a
// 32-bit picture in memory at one pixel per unit (a printer, a scaled device, antialiasing):
// the caller then draws with the raster operation itself.
#include <QRect>

class QPainter;

// Whether InvertPixels can work on this painter as it stands.
bool CanInvertPixels(QPainter* painter);
// Inverts the pixels of rect (in the painter's coordinates) inside the painter's clip.
bool InvertPixels(QPainter* painter, const QRect& rect);
