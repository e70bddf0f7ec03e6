/*
 * Checks the updater's texts against the Japanese translation both ways: every text found under
 * "updater" must have a line in qflash_ja, and every line in res/qflash_ja.ts must still match a
 * text. An error from either check fails the test before its list is judged.
 */
#include "TranslationCoverage.h"

TEST(TranslationCoverage, EveryTextOfTheUpdaterHasItsJapaneseLine)
{
    QString error;
    const QStringList missing = TranslationCoverage::Untranslated({QStringLiteral("updater")}, QStringLiteral("qflash_ja"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Japanese:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(TranslationCoverage, EveryJapaneseLineOfTheUpdaterHasItsText)
{
    QString error;
    const QStringList unused = TranslationCoverage::Unused(
        {QStringLiteral("updater")},
        QStringLiteral("res/qflash_ja.ts"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(unused.isEmpty()) << unused.size() << " Japanese lines whose text is gone:\n"
                                  << unused.join(QLatin1Char('\n')).toStdString();
}
