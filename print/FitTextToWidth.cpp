#include "FitTextToWidth.h"

#include <QFontMetrics>
#include <QList>
#include <QTextBoundaryFinder>

namespace {

const QString kEllipsis = QStringLiteral("...");

// Positions at which the text may be cut: the ends of its grapheme clusters, shortest first.
QList<qsizetype> CutPositions(const QString& text)
{
    QList<qsizetype> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype pos = finder.toNextBoundary(); pos > 0; pos = finder.toNextBoundary())
        positions.append(pos);
    return positions;
}

} // namespace

QString FitTextToWidth(const QFontMetrics& metrics, int width, const QString& text, int margin)
{
    return FitTextToWidth([&metrics](const QString& t) { return metrics.horizontalAdvance(t); }, width, text, margin);
}

QString FitTextToWidth(const std::function<int(const QString&)>& measure, int width, const QString& text, int margin)
{
    const int room = width - margin;
    if (text.isEmpty() || measure(text) <= room)
        return text;
    const QList<qsizetype> cuts = CutPositions(text);
    // The last cut position is the whole text, which did not fit; try shorter ones.
    for (qsizetype i = cuts.size() - 2; i >= 0; --i) {
        const QString candidate = text.left(cuts[i]) + kEllipsis;
        if (measure(candidate) <= room)
            return candidate;
    }
    return kEllipsis;
}
