#include "CFrequencyScale.h"
#include "NumberFormatting.h"

#include "SharedUIFont.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

BOOL CFrequencyScale::SetRange(double minHz, double maxHz)
{
    if (!(minHz > 0.0) || !std::isfinite(minHz) || !std::isfinite(maxHz)) return FALSE;
    m_minHz = minHz;
    m_maxHz = maxHz;
    m_ticks = BuildFrequencyTicks(m_minHz, m_maxHz, m_rect);
    return TRUE;
}

void CFrequencyScale::SetRect(const PlotRect& rect)
{
    m_rect = rect;
    m_ticks = BuildFrequencyTicks(m_minHz, m_maxHz, m_rect);
}

QString CFrequencyScale::LabelText(double hz)
{
    char text[64];
    if (hz >= 1000.0)
        FormatNumberInto(text, sizeof text, "%1.0fk", hz / 1000.0);
    else
        FormatNumberInto(text, sizeof text, "%2.0f", hz);
    return QString::fromLatin1(text);
}

std::vector<ScaleLabel> CFrequencyScale::Labels() const
{
    // The label of the scale's last frequency ends at the scale's end rather than past it,
    // where the graph's window would cut it. The label of a frequency at the scale's start
    // begins a blank right of the value labels, which end where the scale starts and whose
    // lowest one reaches down beside it.
    const QFontMetrics metrics(GetSharedUIFont());
    const int first = m_rect.left - 1 + metrics.horizontalAdvance(QLatin1Char(' '));
    std::vector<ScaleLabel> labels;
    for (const FrequencyTick& tick : m_ticks) {
        if (!tick.labelled)
            continue;
        const QString text = LabelText(tick.frequency);
        const int x = std::max(tick.x - 1, first);
        labels.push_back({text, std::min(x, m_rect.right - metrics.horizontalAdvance(text)), m_rect.top + 1});
    }
    return labels;
}

void CFrequencyScale::Draw(QPainter* painter) const
{
    painter->save();
    painter->setFont(GetSharedUIFont());
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QColor(255, 255, 255));
    const int height = painter->fontMetrics().height();
    for (const ScaleLabel& label : LabelsApart(Labels(), painter->fontMetrics(), Qt::Horizontal)) {
        const QRect box(label.x, label.y, 200, height);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
    }
    painter->restore();
}
