/*
 * Loading happens in the constructor and removal in the destructor, so the texts change only
 * between the two; a failed load fails the test but construction continues.
 */
#pragma once
// The control program's Japanese texts, installed for the life of the object.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

class JapaneseTexts
{
public:
    JapaneseTexts()
    {
        // The translation is looked up in the ":/i18n" resources under "q530", "_" and the
        // Japanese locale's name.
        EXPECT_TRUE(m_translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"),
                                      QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~JapaneseTexts() { QCoreApplication::removeTranslator(&m_translator); }
    JapaneseTexts(const JapaneseTexts&) = delete;
    JapaneseTexts& operator=(const JapaneseTexts&) = delete;

private:
    // It stays installed while it lives, so the destructor removes it first.
    QTranslator m_translator;
};
