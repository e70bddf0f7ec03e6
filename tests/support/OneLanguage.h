#pragma once
// Whether a window speaks one language: on a Japanese desktop a window reads either in Japanese
// or, where its own texts read the same in both languages, in English throughout, never a mix.
// A text with Japanese characters reads in Japanese; one with an English word reads in English;
// numbers, signs and the words both languages write alike (units, abbreviations, the unit's own
// legends) read in either.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace OneLanguage {

enum class Reads
{
    Either,
    English,
    Japanese,
};

inline bool IsJapaneseCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F) || u == 0x3005;
}

// Words written alike in both languages: units, file types, "GrTrim" and a new unit's channel
// names. Words in capitals are abbreviations and the unit's own legends, as its front panel and
// its buses have them ("OK", "NOM", "DSP", "MIC", "UTILITY"): they read alike too.
inline const QSet<QString>& SharedWords()
{
    static const QSet<QString> words{
        QStringLiteral("dB"),  QStringLiteral("Hz"),  QStringLiteral("kHz"), QStringLiteral("k"),   QStringLiteral("ms"),
        QStringLiteral("deg"), QStringLiteral("GrTrim"), QStringLiteral("Smaart"), QStringLiteral("txt"), QStringLiteral("tds"),
        QStringLiteral("td"),  QStringLiteral("csv"), QStringLiteral("In"),  QStringLiteral("Out"),
    };
    return words;
}

inline bool ReadsAlike(const QString& word)
{
    return SharedWords().contains(word) || word == word.toUpper();
}

inline Reads ReadsIn(const QString& text)
{
    for (QChar c : text)
        if (IsJapaneseCharacter(c))
            return Reads::Japanese;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (!ReadsAlike(found))
            return Reads::English;
    }
    return Reads::Either;
}

// The texts of a window a user reads: its title, labels, buttons and group titles, as shown
// ("&" marks removed). Names and values the user typed are not the window's own and are left
// out by the caller's choice of window.
inline QStringList Texts(QWidget* window)
{
    const auto shown = [](QString text) { return text.remove(QLatin1Char('&')); };
    QStringList texts{window->windowTitle()};
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            texts << shown(label->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window))
            texts << shown(button->text());
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (box->isVisibleTo(window))
            texts << shown(box->title());
    return texts;
}

// The window's texts of each language when it reads in two; empty when it reads in one.
inline QStringList Problems(QWidget* window)
{
    QStringList english, japanese;
    for (const QString& text : Texts(window)) {
        const Reads reads = ReadsIn(text);
        if (reads == Reads::English)
            english << text;
        else if (reads == Reads::Japanese)
            japanese << text;
    }
    if (english.isEmpty() || japanese.isEmpty())
        return {};
    return {QStringLiteral("English: ") + english.join(QStringLiteral(" | ")),
            QStringLiteral("Japanese: ") + japanese.join(QStringLiteral(" | "))};
}

} // namespace OneLanguage
