#include "FontOfHeight.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

qreal CellHeight(const QFont& font, int pixelSize, const QPaintDevice* device)
{
    QFont sized(font);
    sized.setPixelSize(pixelSize);
    const QFontMetricsF metrics = device ? QFontMetricsF(sized, device) : QFontMetricsF(sized);
    return metrics.ascent() + metrics.descent();
}

// The largest character size whose cell is no taller than cell.
int CharacterSizeForCell(const QFont& font, int cell, const QPaintDevice* device)
{
    // The cell grows in proportion to the size, give or take the rounding of a step.
    const qreal cellAtCellSize = CellHeight(font, cell, device);
    int size = cellAtCellSize > 0 ? std::max(1, static_cast<int>(cell * cell / cellAtCellSize)) : cell;
    while (size > 1 && CellHeight(font, size, device) > cell)
        --size;
    // Bounded, should a face report no cell at all.
    while (size < 2 * cell && CellHeight(font, size + 1, device) <= cell)
        ++size;
    return size;
}

} // namespace

QFont FontOfHeight(QFont font, int height, const QPaintDevice* device)
{
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPixelSize(CharacterSizeForCell(font, height, device));
    return font;
}
