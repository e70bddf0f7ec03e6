#pragma once
#include "ILinkSettings.h"

class CProfile;

// The link's profile values (section "Settings") read from the application profile.
class CProfileLinkSettings final : public ILinkSettings
{
public:
    explicit CProfileLinkSettings(const CProfile& profile) : m_profile(profile) {}

    int GetProfileInt(const std::string& key, int defaultValue) const override;
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override;

private:
    const CProfile& m_profile;
};
