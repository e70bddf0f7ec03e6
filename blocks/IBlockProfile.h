#pragma once
#include <map>
#include <string>

// The user profile values the block editors keep (section "Settings": the delay units and
// the temperature). The application installs its settings store; until then, and in tests,
// the values live in memory only.
class IBlockProfile
{
public:
    virtual ~IBlockProfile() = default;
    // A stored number comes back limited to the range its dialog allows (SettingRanges).
    virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

// A profile kept in memory.
class CMemoryProfile : public IBlockProfile
{
public:
    int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void Clear() { m_ints.clear(); m_strings.clear(); }

private:
    std::map<std::string, int> m_ints;
    std::map<std::string, std::string> m_strings;
};

// The installed profile (never null: an in-memory one until the application installs its own).
IBlockProfile* GetBlockProfile();
// Installs a profile (null puts the in-memory one back) and returns the previous one.
IBlockProfile* SetBlockProfile(IBlockProfile* profile);
