#include "TranslationCoverage.h"

TEST(TranslationCoverage, EveryTextOfTheUpdaterHasItsJapaneseLine)
{
    QString error;
    const QStringList missing = TranslationCoverage::Untranslated({QStringLiteral("updater")}, QStringLiteral("qflash_ja"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Japanese:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
