#include "FontOfHeight.h"
#include "SharedUIFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include "GuiAppFixture.h"

#include <gtest/gtest.h>

namespace {

struct FontOfHeightTest : GuiAppTest
{
    // The desktop's face and a Japanese one, whose lines stand taller than its characters.
    static std::vector<QFont> Faces()
    {
        std::vector<QFont> faces{GetSharedUIFont()};
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        if (!japanese.isEmpty()) {
            QFont font = GetSharedUIFont();
            font.setFamilies({japanese.contains(QStringLiteral("Noto Sans CJK JP")) ? QStringLiteral("Noto Sans CJK JP")
                                                                                    : japanese.front()});
            faces.push_back(font);
        }
        return faces;
    }
};

} // namespace

// A positive height is the character cell's, ascent and descent together, on the screen and on
// a printer's page; a negative one the character's own height.
TEST_F(FontOfHeightTest, PositiveHeightsAreTheCellsAndNegativeOnesTheCharacters)
{
    QImage printerPage(10, 10, QImage::Format_RGB32);
    printerPage.setDotsPerMeterX(47244); // 1200 dpi
    printerPage.setDotsPerMeterY(47244);
    struct Case
    {
        int height;
        const QPaintDevice* device;
    };
    const Case cases[] = {{12, nullptr}, {21, nullptr}, {99, &printerPage}, {-12, nullptr}, {-99, &printerPage}};
    for (const QFont& face : Faces()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(face.family().toStdString() + " at " + std::to_string(c.height));
            const QFont font = FontOfHeight(face, c.height, c.device);
            if (c.height < 0) {
                EXPECT_EQ(font.pixelSize(), -c.height);
                continue;
            }
            const QFontMetricsF metrics = c.device ? QFontMetricsF(font, c.device) : QFontMetricsF(font);
            const qreal cell = metrics.ascent() + metrics.descent();
            // The nearest the whole pixel sizes come without going over.
            EXPECT_LE(cell, c.height);
            EXPECT_GT(cell, c.height - 1.5);
            EXPECT_LT(font.pixelSize(), c.height);
        }
    }
}
