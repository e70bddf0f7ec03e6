#pragma once
#include <string>

// Where the link reads its profile values (section "Settings"). The application backs it with
// its settings store; the link itself stays free of any toolkit.
class ILinkSettings
{
public:
    virtual ~ILinkSettings() = default;
    virtual int GetProfileInt(const std::string& key, int defaultValue) const = 0;
    virtual std::string GetProfileString(const std::string& key,
                                         const std::string& defaultValue) const = 0;
};
