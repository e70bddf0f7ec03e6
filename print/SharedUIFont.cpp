#include "SharedUIFont.h"

#include <QFontDatabase>

const QFont& GetSharedUIFont()
{
    static const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    return font;
}
