#pragma once
#include "ILinkSettings.h"
#include "WinTypes.h"

#include <map>
#include <string>

class CProfile;

// The link's profile values, read from the application profile's section "Settings". A socket
// given for the run (the command line's unit address) stands before the profile's TCP/IP
// values until it is ended; it is never written to the profile.
class CLinkProfileSettings final : public ILinkSettings
{
public:
    explicit CLinkProfileSettings(const CProfile& profile) : m_profile(profile) {}

    int GetProfileInt(const std::string& key, int defaultValue) const override;
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override;

    void SetSessionSocket(DWORD address, int port);
    void EndSessionSocket() { m_session.clear(); }
    bool HasSessionSocket() const { return !m_session.empty(); }

private:
    const CProfile& m_profile;
    std::map<std::string, int> m_session;
};
