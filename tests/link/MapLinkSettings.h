/*
 * Backs ILinkSettings with two public maps that tests fill directly. A key missing from its map
 * yields the caller's default, so an empty object reads as all defaults.
 */
#pragma once
#include "ILinkSettings.h"

#include <map>
#include <string>

// Profile values held in memory, for tests.
class MapLinkSettings : public ILinkSettings
{
public:
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;

    int GetProfileInt(const std::string& key, int defaultValue) const override
    {
        const auto found = ints.find(key);
        return found == ints.end() ? defaultValue : found->second;
    }
    std::string GetProfileString(const std::string& key, const std::string& defaultValue) const override
    {
        const auto found = strings.find(key);
        return found == strings.end() ? defaultValue : found->second;
    }
};
