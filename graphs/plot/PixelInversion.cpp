/*
 * Inverts pixel colours in place by XOR on the low 24 bits of each pixel, only inside the
 * painter's clip. FindTarget accepts only an active, non-antialiased raster painter that draws
 * into a 32-bit QImage at a pixel ratio of 1 with a whole-pixel, translation-only transform.
 * CanInvertPixels asks just that question, and InvertPixels then does the work.
 */
#include "PixelInversion.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace {

// The picture the painter draws into and the offset of its coordinates there, when the pixels
// can be reached directly.
struct Target
{
    QImage* image = nullptr;
    QPoint offset;
    QRegion clip;  // in the picture's pixels
};

bool IsInvertible(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

bool FindTarget(QPainter* painter, Target* target)
{
    if (!painter || !painter->isActive() || painter->testRenderHint(QPainter::Antialiasing)) return false;
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* image = static_cast<QImage*>(device);
    if (!IsInvertible(image->format()) || image->devicePixelRatio() != 1.0) return false;
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate) return false;
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    // A fractional shift would not line up with the pixel grid: a dx of 2.5 rounds to a whole
    // number that differs from it, so the call is refused.
    if (offset.x() != transform.dx() || offset.y() != transform.dy()) return false;

    // The clip is the picture's rectangle, cut down by the system clip when there is one and by
    // the painter's clip moved into picture pixels.
    QRegion clip(image->rect());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) clip &= system;
    if (painter->hasClipping()) clip &= painter->clipRegion().translated(offset);
    *target = {image, offset, clip};
    return true;
}

// Qt's XOR with white leaves the alpha byte alone and flips the colour bits.
constexpr QRgb kColourBits = 0x00ffffff;

void InvertSpan(QImage* image, int y, int left, int right)
{
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    // The alpha byte stays the same, so inverting twice restores each pixel exactly.
    for (int x = left; x <= right; ++x) line[x] ^= kColourBits;
}

}  // namespace

bool CanInvertPixels(QPainter* painter)
{
    Target target;
    return FindTarget(painter, &target);
}

bool InvertPixels(QPainter* painter, const QRect& rect)
{
    Target target;
    if (!FindTarget(painter, &target)) return false;
    // The rectangle is moved into picture pixels and cut to the clip, so no write lands outside
    // the image.
    const QRegion area = target.clip & rect.translated(target.offset);
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y) InvertSpan(target.image, y, r.left(), r.right());
    return true;
}
