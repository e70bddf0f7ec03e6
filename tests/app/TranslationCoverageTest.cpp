#include "TranslationCoverage.h"

TEST(TranslationCoverage, EveryTextOfTheControlProgramHasItsJapaneseLine)
{
    QString error;
    const QStringList missing = TranslationCoverage::Untranslated(
        {QStringLiteral("app"), QStringLiteral("blocks"), QStringLiteral("layout"), QStringLiteral("graphs"),
         QStringLiteral("print"), QStringLiteral("link"), QStringLiteral("model"), QStringLiteral("platform")},
        QStringLiteral("q530_ja"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Japanese:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
