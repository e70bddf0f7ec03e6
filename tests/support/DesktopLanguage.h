#pragma once
// The desktop a test runs the program on: English, or Japanese with the font a Japanese desktop
// gives its programs (a CJK face, whose lines are taller than a Latin face's). The language
// holds until the object goes; start the program after making it.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

class DesktopLanguage
{
public:
    explicit DesktopLanguage(bool japanese) : m_locale(), m_font(QApplication::font())
    {
        QLocale::setDefault(japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                     : QLocale(QLocale::English, QLocale::UnitedStates));
        if (japanese)
            QApplication::setFont(JapaneseFont(m_font));
    }

    ~DesktopLanguage()
    {
        QApplication::setFont(m_font);
        QLocale::setDefault(m_locale);
    }

    DesktopLanguage(const DesktopLanguage&) = delete;
    DesktopLanguage& operator=(const DesktopLanguage&) = delete;

private:
    // The desktop's sans-serif face for Japanese, at the size of the Latin one.
    static QFont JapaneseFont(const QFont& latin)
    {
        const QStringList faces = QFontDatabase::families(QFontDatabase::Japanese);
        QString face;
        for (const QString& preferred : {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")})
            if (face.isEmpty() && faces.contains(preferred))
                face = preferred;
        if (face.isEmpty() && !faces.isEmpty())
            face = faces.front();
        QFont font = latin;
        if (!face.isEmpty())
            font.setFamilies({face});
        return font;
    }

    QLocale m_locale;
    QFont m_font;
};
