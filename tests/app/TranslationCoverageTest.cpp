// Every text of the program that goes through tr() has its Japanese line: the sources are read
// with Qt's own extraction tool and each text is looked up in the built-in translation.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Text
{
    QString context;
    QString source;
    QString comment;
};

std::vector<Text> TextsOfTheSources(const QStringList& folders, QString* error)
{
    QTemporaryDir work;
    const QString output = work.filePath(QStringLiteral("all.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(Q5_SOURCE_DIR));
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none")};
    arguments << folders << QStringLiteral("-ts") << output;
    lupdate.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate"), arguments);
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return {};
    }
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("lupdate wrote nothing");
        return {};
    }
    std::vector<Text> texts;
    QXmlStreamReader xml(&file);
    QString context;
    Text text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            text = Text{context, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            text.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            text.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(TranslationCoverage, EveryTextOfTheControlProgramHasItsJapaneseLine)
{
    QString error;
    const std::vector<Text> texts = TextsOfTheSources(
        {QStringLiteral("app"), QStringLiteral("blocks"), QStringLiteral("layout"), QStringLiteral("graphs"),
         QStringLiteral("print"), QStringLiteral("link"), QStringLiteral("model"), QStringLiteral("platform")},
        &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(texts.size(), 100u);
    QTranslator japanese;
    ASSERT_TRUE(japanese.load(QStringLiteral("q530_ja"), QStringLiteral(":/i18n")));
    QStringList missing;
    for (const Text& text : texts) {
        const QString translated = japanese.translate(text.context.toUtf8().constData(), text.source.toUtf8().constData(),
                                                      text.comment.isEmpty() ? nullptr : text.comment.toUtf8().constData());
        if (translated.isEmpty())
            missing << text.context + QStringLiteral(": ") + text.source;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without Japanese:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}
