#pragma once
#include "IBlockProfile.h"

class CProfile;

// The block editors' profile values (delay units, temperature) kept in the program's own
// settings, so that they outlive the session.
class CBlockProfileSettings final : public IBlockProfile
{
public:
    explicit CBlockProfileSettings(CProfile& profile) : m_profile(profile) {}

    int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

private:
    CProfile& m_profile;
};
