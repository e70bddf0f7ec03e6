#pragma once
// A paint device that draws nothing: it writes down every drawing command it is given, with the
// pen, brush and font in force, so that two drawings of a picture can be compared exactly at a
// fraction of the cost of rasterising them. A view draws its picture here first and redraws its
// cached pixels only when the record differs from the last one.
//
// Texts cost the most to lay out, so a drawing records them through Text() (or DrawText(), which
// draws them on any other painter) rather than QPainter::drawText.
#include <QByteArray>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <memory>
#include <vector>

class CDrawingFingerprint : public QPaintDevice
{
public:
    CDrawingFingerprint();
    ~CDrawingFingerprint() override;

    QPaintEngine* paintEngine() const override;
    const QByteArray& Record() const { return m_record; }

    // Draws the text on the painter, or only records it when the painter draws here.
    static void DrawText(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // The same for a text whose baseline starts at the point.
    static void DrawText(QPainter& painter, const QPoint& baseline, const QString& text);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    void Add(const void* data, int size) { m_record.append(static_cast<const char*>(data), size); }
    template <typename T>
    void AddValue(const T& value) { Add(&value, sizeof value); }
    void AddFont(const QFont& font);
    void AddText(const QPainter& painter, const QRect& rect, int flags, const QString& text);
    // The record a painter draws into, if any.
    static CDrawingFingerprint* Recording(QPainter& painter);

    QByteArray m_record;
    std::vector<QFont> m_fonts;
    std::unique_ptr<Engine> m_engine;
};
