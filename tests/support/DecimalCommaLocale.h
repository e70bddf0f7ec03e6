#pragma once
// A desktop whose number settings write a decimal comma ("2,5"), as LC_NUMERIC=de_DE.UTF-8
// gives: the C runtime's numbers and the toolkit's default locale follow it until the object
// goes. A machine without that locale gets one made for the test run (localedef, from the
// Debian package "locales") in a folder of its own.
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

class DecimalCommaLocale
{
public:
    DecimalCommaLocale() : m_numbers(std::setlocale(LC_NUMERIC, nullptr)), m_locale()
    {
        m_active = Use() && std::localeconv()->decimal_point == std::string(",");
        if (m_active)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_numbers.c_str());
        QLocale::setDefault(m_locale);
    }

    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when no decimal-comma locale could be had: the test cannot show anything then.
    bool Active() const { return m_active; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";

    static bool Use()
    {
        if (std::setlocale(LC_NUMERIC, kName) != nullptr)
            return true;
        const QString folder = MadeLocaleFolder();
        if (folder.isEmpty())
            return false;
        // The locale's data is read when it is set; other locales are looked for where they
        // always are.
        const char* before = std::getenv("LOCPATH");
        const std::string previous = before ? before : "";
        setenv("LOCPATH", QDir::toNativeSeparators(folder).toLocal8Bit().constData(), 1);
        const bool set = std::setlocale(LC_NUMERIC, kName) != nullptr;
        if (before)
            setenv("LOCPATH", previous.c_str(), 1);
        else
            unsetenv("LOCPATH");
        return set;
    }

    // Made once per test program; the folder goes when the program ends.
    static QString MadeLocaleFolder()
    {
        static const std::unique_ptr<QTemporaryDir> folder = [] {
            auto dir = std::make_unique<QTemporaryDir>();
            const std::string command = "localedef -i de_DE -f UTF-8 '" + dir->path().toStdString() + "/" + kName
                + "' >/dev/null 2>&1";
            if (!dir->isValid() || std::system(command.c_str()) != 0)
                dir.reset();
            return dir;
        }();
        return folder ? folder->path() : QString();
    }

    std::string m_numbers;
    QLocale m_locale;
    bool m_active = false;
};
