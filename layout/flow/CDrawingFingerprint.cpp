/*
 * Records drawing as a byte string. The private Engine receives every QPainter call made on a
 * CDrawingFingerprint and appends a command tag, counts and the raw bytes of the geometry to the
 * owner's record, while state changes append only the fields the painter marks dirty. Fonts go in
 * as an index into a per-fingerprint list, and texts drawn through the static DrawText helpers are
 * recorded without being laid out. Two records are equal only when the same calls arrived with the
 * same values in the same order.
 */
#include "CDrawingFingerprint.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

// One-byte tags, starting at 1, written before each entry so that entries of different kinds whose
// data bytes match still leave different records.
enum Command : char
{
    kState = 1,
    kRects,
    kLines,
    kEllipse,
    kPath,
    kPoints,
    kPolygon,
    kPixmap,
    kImage,
    kText,
    kTextItem,
};

} // namespace

class CDrawingFingerprint::Engine : public QPaintEngine
{
public:
    // AllFeatures lets QPainter pass each call to this engine instead of emulating features
    // through other primitives.
    explicit Engine(CDrawingFingerprint* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // User is the type Recording looks for to tell a recording painter from any other.
    Type type() const override { return User; }

    // The dirty flags go in first, so the record also shows which fields follow; a field whose
    // flag is clear adds nothing.
    void updateState(const QPaintEngineState& state) override
    {
        // Only what changed: the painter reports the same changes for the same drawing.
        const DirtyFlags dirty = state.state();
        m_owner->AddValue(kState);
        m_owner->AddValue(static_cast<int>(dirty));
        if (dirty & DirtyPen) {
            const QPen pen = state.pen();
            m_owner->AddValue(pen.color().rgba64());
            m_owner->AddValue(pen.widthF());
            m_owner->AddValue(static_cast<int>(pen.style()));
            m_owner->AddValue(static_cast<int>(pen.capStyle()));
            m_owner->AddValue(static_cast<int>(pen.joinStyle()));
            m_owner->AddValue(pen.isCosmetic());
            m_owner->AddValue(static_cast<int>(pen.brush().style()));
        }
        if (dirty & DirtyBrush) {
            const QBrush brush = state.brush();
            m_owner->AddValue(brush.color().rgba64());
            m_owner->AddValue(static_cast<int>(brush.style()));
        }
        if (dirty & DirtyBrushOrigin)
            m_owner->AddValue(state.brushOrigin());
        if (dirty & DirtyBackground)
            m_owner->AddValue(state.backgroundBrush().color().rgba64());
        if (dirty & DirtyBackgroundMode)
            m_owner->AddValue(static_cast<int>(state.backgroundMode()));
        if (dirty & DirtyCompositionMode)
            m_owner->AddValue(static_cast<int>(state.compositionMode()));
        if (dirty & DirtyHints)
            m_owner->AddValue(static_cast<int>(state.renderHints()));
        if (dirty & DirtyOpacity)
            m_owner->AddValue(state.opacity());
        if (dirty & DirtyTransform) {
            const QTransform t = state.transform();
            const qreal matrix[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
            m_owner->AddValue(matrix);
        }
        // Any of the three clip flags records the whole clip: the operation, the enabled flag, the
        // region's rectangle count and each rectangle, then the clip path.
        if (dirty & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            m_owner->AddValue(static_cast<int>(state.clipOperation()));
            m_owner->AddValue(state.isClipEnabled());
            const QRegion region = state.clipRegion();
            m_owner->AddValue(static_cast<int>(region.rectCount()));
            for (const QRect& r : region)
                m_owner->AddValue(r);
            AddPath(state.clipPath());
        }
        if (dirty & DirtyFont)
            m_owner->AddFont(state.font());
    }

    // Integer and floating geometry share a tag, but their items differ in byte size, so their
    // records still differ.
    void drawRects(const QRect* rects, int count) override { Add(kRects, rects, count); }
    void drawRects(const QRectF* rects, int count) override { Add(kRects, rects, count); }
    void drawLines(const QLine* lines, int count) override { Add(kLines, lines, count); }
    void drawLines(const QLineF* lines, int count) override { Add(kLines, lines, count); }
    void drawEllipse(const QRectF& rect) override { Add(kEllipse, &rect, 1); }
    void drawEllipse(const QRect& rect) override { Add(kEllipse, &rect, 1); }
    void drawPoints(const QPointF* points, int count) override { Add(kPoints, points, count); }
    void drawPoints(const QPoint* points, int count) override { Add(kPoints, points, count); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        m_owner->AddValue(static_cast<int>(mode));
        Add(kPolygon, points, count);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        m_owner->AddValue(static_cast<int>(mode));
        Add(kPolygon, points, count);
    }
    void drawPath(const QPainterPath& path) override
    {
        m_owner->AddValue(kPath);
        AddPath(path);
    }
    // The pixmap goes in by its eight-byte cacheKey rather than its pixels; a changed pixmap gets
    // a new key.
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        m_owner->AddValue(kPixmap);
        m_owner->AddValue(target);
        m_owner->AddValue(source);
        m_owner->AddValue(pixmap.cacheKey());
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags flags) override
    {
        m_owner->AddValue(kImage);
        m_owner->AddValue(target);
        m_owner->AddValue(source);
        m_owner->AddValue(image.cacheKey());
        m_owner->AddValue(static_cast<int>(flags));
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        m_owner->AddValue(kTextItem);
        m_owner->AddValue(point);
        const QString text = item.text();
        m_owner->Add(text.constData(), static_cast<int>(text.size() * sizeof(QChar)));
        m_owner->AddFont(item.font());
    }

private:
    // Records the fill rule, the element count and each element's type and coordinates; curve
    // control points are elements too, so the exact shape is kept.
    void AddPath(const QPainterPath& path)
    {
        m_owner->AddValue(static_cast<int>(path.fillRule()));
        m_owner->AddValue(static_cast<int>(path.elementCount()));
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            m_owner->AddValue(static_cast<int>(e.type));
            m_owner->AddValue(e.x);
            m_owner->AddValue(e.y);
        }
    }

    // Writes the tag, the item count, then count * sizeof(T) bytes: three QLineF of four qreals
    // each, where qreal is double, add 3 * 32 = 96 bytes.
    template <typename T>
    void Add(Command command, const T* items, int count)
    {
        m_owner->AddValue(command);
        m_owner->AddValue(count);
        m_owner->Add(items, static_cast<int>(count * sizeof(T)));
    }

    CDrawingFingerprint* m_owner;
};

// The engine keeps a raw pointer back to this device, which owns it, so neither outlives the
// other; 64 KiB is reserved so the record rarely regrows.
CDrawingFingerprint::CDrawingFingerprint() : m_engine(std::make_unique<Engine>(this))
{
    m_record.reserve(64 * 1024);
}

CDrawingFingerprint::~CDrawingFingerprint() = default;

QPaintEngine* CDrawingFingerprint::paintEngine() const { return m_engine.get(); }

int CDrawingFingerprint::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
    case PdmHeight: return 1 << 20;
    case PdmWidthMM:
    case PdmHeightMM: return (1 << 20) * 254 / 960;
    case PdmNumColors: return 0;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

void CDrawingFingerprint::AddFont(const QFont& font)
{
    // Fonts go in as the index of the first equal font seen: exact, and cheaper than a key.
    int index = 0;
    while (index < static_cast<int>(m_fonts.size()) && !(m_fonts[index] == font))
        ++index;
    // A font seen for the first time gets the old list size as its index, so indexes depend on the
    // order fonts first appear; records match only when fonts came in the same order.
    if (index == static_cast<int>(m_fonts.size()))
        m_fonts.push_back(font);
    AddValue(index);
}

// Only a painter whose engine reports User and whose device really is a CDrawingFingerprint
// records here; dynamic_cast gives null for any other device with a User engine.
CDrawingFingerprint* CDrawingFingerprint::Recording(QPainter& painter)
{
    return painter.device() && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::User
               ? dynamic_cast<CDrawingFingerprint*>(painter.device())
               : nullptr;
}

// Recording a text stores only its inputs, with no layout, which is why drawing code routes text
// through here.
void CDrawingFingerprint::DrawText(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    if (CDrawingFingerprint* fingerprint = Recording(painter))
        fingerprint->AddText(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
}

void CDrawingFingerprint::DrawText(QPainter& painter, const QPoint& baseline, const QString& text)
{
    // A text on a baseline is told from a text in a box by its flags, which no box uses.
    if (CDrawingFingerprint* fingerprint = Recording(painter))
        fingerprint->AddText(painter, QRect(baseline, baseline), -1, text);
    else
        painter.drawText(baseline, text);
}

void CDrawingFingerprint::AddText(const QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    AddValue(kText);
    AddValue(rect);
    AddValue(flags);
    AddValue(painter.pen().color().rgba64());
    AddFont(painter.font());
    const QTransform t = painter.transform();
    const qreal matrix[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    AddValue(matrix);
    // The length before the characters keeps consecutive texts apart: "ab" then "c" and "a" then
    // "bc" leave different bytes.
    AddValue(static_cast<int>(text.size()));
    Add(text.constData(), static_cast<int>(text.size() * sizeof(QChar)));
}
