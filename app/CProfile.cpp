/*
 * Reads and writes the application's values through one QSettings, either native per-user storage
 * or an INI file, with each value stored under the key section/entry. Numbers are clamped to their
 * setting's range on read, and each write reports the store's status.
 */
#include "CProfile.h"

#include "SettingRanges.h"

#include <QSettings>

namespace {
// Settings and Width give the key Settings/Width.
QString Key(const QString& section, const QString& entry) { return section + QLatin1Char('/') + entry; }
} // namespace

CProfile::CProfile()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication)))
{
}

CProfile::CProfile(const QString& organisation, const QString& application)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, application))
{
}

CProfile::CProfile(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

CProfile::~CProfile() = default;

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue) const
{
    bool ok = false;
    // A missing or non-numeric value fails toInt and returns the default as given; only a stored
    // number goes through the clamp.
    const int value = m_settings->value(Key(section, entry)).toInt(&ok);
    return ok ? SettingRanges::Clamp(section.toStdString(), entry.toStdString(), value) : defaultValue;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    m_settings->setValue(Key(section, entry), value);
    // QSettings writes to storage later, at Sync or on its own; the result is the status it
    // reports now.
    return m_settings->status() == QSettings::NoError;
}

QString CProfile::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue) const
{
    // The default applies only when the key is missing; a stored empty text comes back empty.
    return m_settings->value(Key(section, entry), defaultValue).toString();
}

bool CProfile::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    m_settings->setValue(Key(section, entry), value);
    return m_settings->status() == QSettings::NoError;
}

QByteArray CProfile::GetProfileBinary(const QString& section, const QString& entry) const
{
    return m_settings->value(Key(section, entry)).toByteArray();
}

bool CProfile::WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& value)
{
    m_settings->setValue(Key(section, entry), value);
    return m_settings->status() == QSettings::NoError;
}

bool CProfile::Contains(const QString& section, const QString& entry) const
{
    return m_settings->contains(Key(section, entry));
}

void CProfile::Sync()
{
    m_settings->sync();
}

QString CProfile::FileName() const
{
    return m_settings->fileName();
}
