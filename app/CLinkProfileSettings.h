#pragma once
#include "ILinkSettings.h"

class CProfile;

// The link's profile values, read from the application profile's section "Settings".
class CLinkProfileSettings final : public ILinkSettings
{
public:
    explicit CLinkProfileSettings(const CProfile& profile) : m_profile(profile) {}

    int GetProfileInt(const std::string& key, int defaultValue) const override;
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override;

private:
    const CProfile& m_profile;
};
