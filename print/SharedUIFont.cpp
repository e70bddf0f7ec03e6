#include "SharedUIFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace {

// The interface font the program's pictures were laid out for is a 9-point face at 96 dpi whose
// small letters average about half its pixel size in width. A desktop face that runs wider is
// narrowed to that width, at the desktop's own height: names and labels then take the room they
// were given, and what that face shows whole shows whole here.
constexpr double kLetterWidthPerPixel = 0.5;

QFont NarrowedToInterfaceWidth(QFont font)
{
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const double wanted = letters.size() * kLetterWidthPerPixel * QFontInfo(font).pixelSize();
    const double measured = QFontMetricsF(font).horizontalAdvance(letters);
    if (measured > wanted)
        font.setStretch(static_cast<int>(std::floor(100.0 * wanted / measured)));
    return font;
}

} // namespace

const QFont& GetSharedUIFont()
{
    static const QFont font = NarrowedToInterfaceWidth(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    return font;
}
