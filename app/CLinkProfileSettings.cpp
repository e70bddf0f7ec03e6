#include "CLinkProfileSettings.h"

#include "CProfile.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

int CLinkProfileSettings::GetProfileInt(const std::string& key, int defaultValue) const
{
    return m_profile.GetProfileInt(kSettings, QString::fromStdString(key), defaultValue);
}

std::string CLinkProfileSettings::GetProfileString(const std::string& key, const std::string& defaultValue) const
{
    return m_profile.GetProfileString(kSettings, QString::fromStdString(key), QString::fromStdString(defaultValue))
        .toStdString();
}
