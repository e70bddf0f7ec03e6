#pragma once
// The desktops a test of the program's window runs on: English and Japanese, on a laptop's
// screen and on a desk's.
#include <QSize>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct ScreenSetting
{
    bool japanese;
    QSize window;
};

inline void PrintTo(const ScreenSetting& setting, std::ostream* out)
{
    *out << (setting.japanese ? "Japanese " : "English ") << setting.window.width();
}

inline const ScreenSetting kEveryScreen[] = {
    {false, QSize(1366, 768)},
    {true, QSize(1366, 768)},
    {false, QSize(1920, 1080)},
    {true, QSize(1920, 1080)},
};

// The two desktops most tests of a window try in turn: English on a laptop's screen, Japanese on
// a desk's.
inline const ScreenSetting kEnglishLaptopJapaneseDesk[] = {
    {false, QSize(1366, 768)},
    {true, QSize(1920, 1080)},
};

// A test's name for the setting: "Japanese_1366".
inline std::string ScreenSettingName(const ::testing::TestParamInfo<ScreenSetting>& info)
{
    return std::string(info.param.japanese ? "Japanese" : "English") + "_" + std::to_string(info.param.window.width());
}
