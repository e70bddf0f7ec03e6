/*
 * Checks the Japanese translation against the program's texts in both directions, across the
 * listed source folders. One test looks for texts without a Japanese line, the other for Japanese
 * lines whose text no longer appears in the source.
 */
#include "TranslationCoverage.h"

namespace {

const QStringList kSourceFolders{QStringLiteral("app"),    QStringLiteral("blocks"), QStringLiteral("layout"),
                                 QStringLiteral("graphs"), QStringLiteral("print"),  QStringLiteral("link"),
                                 QStringLiteral("model"),  QStringLiteral("platform")};

} // namespace

TEST(TranslationCoverage, EveryTextOfTheControlProgramHasItsJapaneseLine)
{
    QString error;
    const QStringList missing = TranslationCoverage::Untranslated(kSourceFolders, QStringLiteral("q530_ja"), &error);
    // A failed read stops the test here, so an empty list caused by an error is never taken as
    // full coverage.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Japanese:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(TranslationCoverage, EveryJapaneseLineOfTheControlProgramHasItsText)
{
    QString error;
    const QStringList unused = TranslationCoverage::Unused(kSourceFolders, QStringLiteral("res/q530_ja.ts"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(unused.isEmpty()) << unused.size() << " Japanese lines whose text is gone:\n"
                                  << unused.join(QLatin1Char('\n')).toStdString();
}
