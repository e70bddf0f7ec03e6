/*
 * Builds and draws the labels of a value axis. Labels walks outward from 0 in steps, mapping each
 * value to a row of the scale's rectangle; LabelsApart then drops labels that would crowd the ones
 * kept before them; DrawLabels paints what remains right-aligned at the anchor. The derived scales
 * pick the format and colour in their Draw.
 */
#include "CGraphScale.h"
#include "NumberFormatting.h"

#include "SharedUIFont.h"
#include "PlotMapping.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Any usable axis has a few dozen labels; this only stops a runaway range from hanging a paint.
constexpr int kMaxLabels = 10000;

QString FormatLabel(const char* format, double v)
{
    char text[64];
    FormatNumberInto(text, sizeof text, format, v);
    return QString::fromLatin1(text);
}
}  // namespace

// Greedy in the given order, so earlier labels win: with labels two pixels apart, every second one
// survives.
std::vector<ScaleLabel> LabelsApart(const std::vector<ScaleLabel>& labels, const QFontMetrics& metrics,
                                    Qt::Orientation along)
{
    // The labels are numbers: their ink is as high as the digits, as wide as their text.
    const int inkHeight = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const auto apart = [&](const ScaleLabel& a, const ScaleLabel& b) {
        if (along == Qt::Vertical)
            return std::abs(a.y - b.y) > inkHeight;
        const ScaleLabel& left = a.x <= b.x ? a : b;
        const ScaleLabel& right = a.x <= b.x ? b : a;
        return right.x - (left.x + metrics.horizontalAdvance(left.text)) >= blank;
    };
    std::vector<ScaleLabel> kept;
    for (const ScaleLabel& label : labels) {
        // An exact repeat, such as the 0 that both walks of Labels produce, is kept; it would
        // otherwise fail the spacing test against itself.
        const bool again = std::any_of(kept.begin(), kept.end(), [&](const ScaleLabel& k) {
            return k.text == label.text && k.x == label.x && k.y == label.y;
        });
        if (again || std::all_of(kept.begin(), kept.end(), [&](const ScaleLabel& k) { return apart(k, label); }))
            kept.push_back(label);
    }
    return kept;
}

CGraphScale::CGraphScale(double minimum, double maximum, double step)
    : m_minimum(minimum), m_maximum(maximum), m_step(step)
{
}

void CGraphScale::Draw(QPainter*) {}

BOOL CGraphScale::SetRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return FALSE;
    m_minimum = minimum;
    m_maximum = maximum;
    return TRUE;
}

BOOL CGraphScale::SetStep(double step)
{
    if (!(step > 0.0) || !std::isfinite(step)) return FALSE;
    m_step = step;
    return TRUE;
}

std::vector<ScaleLabel> CGraphScale::Labels(const char* format) const
{
    std::vector<ScaleLabel> labels;
    auto add = [&](double v) {
        // Frequency plays no part in a label's row, so any in-range frequency serves.
        const PlotPoint p = ValueToPoint(20.0, v, 20.0, 20000.0, m_minimum, m_maximum, m_rect);
        // The anchor is the rectangle's last pixel column; the text starts 5 pixels above the
        // value's row.
        labels.push_back({FormatLabel(format, v), m_rect.right - 1, p.y - 5});
    };
    // 0 is labelled by both walks, as the graphs always have been.
    if (m_minimum <= 0.0) {
        for (int k = 0; k < kMaxLabels; ++k) {
            const double v = -k * m_step;
            if (v < m_minimum) break;
            if (v <= m_maximum) add(v);
        }
    }
    if (m_maximum >= 0.0) {
        for (int k = 0; k < kMaxLabels; ++k) {
            const double v = k * m_step;
            if (v > m_maximum) break;
            if (v >= m_minimum) add(v);
        }
    }
    return labels;
}

void CGraphScale::DrawLabels(QPainter* painter, const char* format, const QColor* colour) const
{
    painter->save();
    painter->setFont(GetSharedUIFont());
    painter->setBackgroundMode(Qt::TransparentMode);
    if (colour) painter->setPen(*colour);
    const int height = painter->fontMetrics().height();
    for (const ScaleLabel& label : LabelsApart(Labels(format), painter->fontMetrics(), Qt::Vertical)) {
        // A 200-pixel box ending at the anchor with right alignment makes the text end there.
        const QRect box(label.x - 200, label.y, 200, height);
        painter->drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, label.text);
    }
    painter->restore();
}
