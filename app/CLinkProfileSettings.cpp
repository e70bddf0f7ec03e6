/*
 * Answers the link's profile reads from the section "Settings". A socket set for the run takes
 * precedence, but only for integer keys: GetProfileString never looks at the session map.
 */
#include "CLinkProfileSettings.h"

#include "CProfile.h"
#include "LinkSettings.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

int CLinkProfileSettings::GetProfileInt(const std::string& key, int defaultValue) const
{
    // A key in the session map wins over the stored value, even when that value is zero.
    if (const auto session = m_session.find(key); session != m_session.end())
        return session->second;
    return m_profile.GetProfileInt(kSettings, QString::fromStdString(key), defaultValue);
}

std::string CLinkProfileSettings::GetProfileString(const std::string& key, const std::string& defaultValue) const
{
    return m_profile.GetProfileString(kSettings, QString::fromStdString(key), QString::fromStdString(defaultValue))
        .toStdString();
}

void CLinkProfileSettings::SetSessionSocket(DWORD address, int port)
{
    // Assigning the map replaces any earlier session entries instead of merging with them.
    m_session = {{UseStreamSocketKey, 1}, {SocketIpAddressKey, static_cast<int>(address)}, {SocketPortNumberKey, port}};
}
