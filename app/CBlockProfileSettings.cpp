/*
 * Adapts the block editors' profile interface to the application profile. Each call converts its
 * std::string section, key and default to QString and forwards them to the matching CProfile read
 * or write. String reads convert the answer back to std::string.
 */
#include "CBlockProfileSettings.h"

#include "CProfile.h"

namespace {
// QString::fromStdString reads the bytes as UTF-8, and toStdString writes UTF-8 back, so non-ASCII
// keys and values survive a write and a later read.
QString Text(const std::string& text) { return QString::fromStdString(text); }
} // namespace

int CBlockProfileSettings::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    return m_profile.GetProfileInt(Text(section), Text(key), defaultValue);
}

std::string CBlockProfileSettings::GetString(const std::string& section, const std::string& key,
                                             const std::string& defaultValue)
{
    return m_profile.GetProfileString(Text(section), Text(key), Text(defaultValue)).toStdString();
}

void CBlockProfileSettings::WriteInt(const std::string& section, const std::string& key, int value)
{
    m_profile.WriteProfileInt(Text(section), Text(key), value);
}

void CBlockProfileSettings::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    m_profile.WriteProfileString(Text(section), Text(key), Text(value));
}
