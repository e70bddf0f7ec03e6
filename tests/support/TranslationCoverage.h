#pragma once
// Every text of a program that goes through tr() has its Japanese line, and every Japanese line
// still has its text: the program's sources are read with Qt's own extraction tool and compared
// with its built-in translation and with the translation file.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace TranslationCoverage {

struct Text
{
    QString context;
    QString source;
    QString comment;
};

// The messages of a translation file, in its order.
inline std::vector<Text> ReadTexts(QIODevice& file)
{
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

inline std::vector<Text> TextsOfTheSources(const QStringList& folders, QString* error)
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
    return ReadTexts(file);
}

// The texts of the sources without a line in the named translation, as "context: text".
inline QStringList Untranslated(const QStringList& folders, const QString& translation, QString* error)
{
    const std::vector<Text> texts = TextsOfTheSources(folders, error);
    if (!error->isEmpty())
        return {};
    if (texts.size() < 20) {
        *error = QStringLiteral("the sources gave too few texts");
        return {};
    }
    QTranslator japanese;
    if (!japanese.load(translation, QStringLiteral(":/i18n"))) {
        *error = QStringLiteral("no built-in translation ") + translation;
        return {};
    }
    QStringList missing;
    for (const Text& text : texts) {
        const QByteArray context = text.context.toUtf8();
        const QByteArray source = text.source.toUtf8();
        const QByteArray comment = text.comment.toUtf8();
        if (japanese.translate(context.constData(), source.constData(), text.comment.isEmpty() ? nullptr : comment.constData())
                .isEmpty())
            missing << text.context + QStringLiteral(": ") + text.source;
    }
    return missing;
}

// The lines of a translation file (a path below the sources) that no text of the sources uses any
// more, as "context: text". A text translated at run time from a table is marked where the table
// is written (QT_TRANSLATE_NOOP), so that it is found here and by Untranslated.
inline QStringList Unused(const QStringList& folders, const QString& translationFile, QString* error)
{
    const std::vector<Text> texts = TextsOfTheSources(folders, error);
    if (!error->isEmpty())
        return {};
    QFile file(QDir(QStringLiteral(Q5_SOURCE_DIR)).filePath(translationFile));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + translationFile;
        return {};
    }
    const auto key = [](const Text& text) { return text.context + QChar(0) + text.source + QChar(0) + text.comment; };
    QSet<QString> used;
    for (const Text& text : texts)
        used.insert(key(text));
    QStringList unused;
    for (const Text& line : ReadTexts(file))
        if (!used.contains(key(line)))
            unused << line.context + QStringLiteral(": ") + line.source;
    return unused;
}

} // namespace TranslationCoverage

