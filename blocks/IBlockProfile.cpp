/*
 * Keeps the installed profile pointer and an in-memory profile that answers while none is
 * installed; the in-memory one files each value under a single string built from section and key.
 */
#include "IBlockProfile.h"

#include "SettingRanges.h"

namespace {

std::string Key(const std::string& section, const std::string& key)
{
    // A newline joins section and key into one map key.
    return section + '\n' + key;
}

CMemoryProfile& FallbackProfile()
{
    static CMemoryProfile profile;
    return profile;
}

IBlockProfile* g_profile = nullptr;

} // namespace

int CMemoryProfile::GetInt(const std::string& section, const std::string& key, int defaultValue)
{
    const auto it = m_ints.find(Key(section, key));
    // Only stored numbers pass through SettingRanges::Clamp; the default comes back as given.
    return it == m_ints.end() ? defaultValue : SettingRanges::Clamp(section, key, it->second);
}

std::string CMemoryProfile::GetString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue)
{
    const auto it = m_strings.find(Key(section, key));
    return it == m_strings.end() ? defaultValue : it->second;
}

void CMemoryProfile::WriteInt(const std::string& section, const std::string& key, int value)
{
    // Written as given; the limit applies only when the value is read.
    m_ints[Key(section, key)] = value;
}

void CMemoryProfile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    m_strings[Key(section, key)] = value;
}

IBlockProfile* GetBlockProfile()
{
    return g_profile ? g_profile : &FallbackProfile();
}

IBlockProfile* SetBlockProfile(IBlockProfile* profile)
{
    IBlockProfile* previous = g_profile;
    g_profile = profile;
    // Returning the previous profile lets the caller put it back.
    return previous;
}
