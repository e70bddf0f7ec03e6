#pragma once
// The string-table texts the block managers print and show. "On" and "Off" read the same in
// both languages; "-Inf." is shown and printed through InfText, in the user's language.
#include <QCoreApplication>

#include <string>

inline constexpr const char* kTextOn = "On";            // 64449
inline constexpr const char* kTextOff = "Off";          // 64450
inline constexpr const char* kTextInverse = "Inverse";  // 64447
inline constexpr const char* kTextNormal = "Normal";    // 64448
inline constexpr const char* kTextRatioInf = "Inf.:1";  // 64465
inline constexpr const char* kTextRatio = "%d:1";       // 64466
inline constexpr const char* kTextComp = "Comp";        // 64711
inline constexpr const char* kTextLeveler = "Leveler";  // 64712
inline constexpr const char* kTextNoValue = "-----";

// String 64451 in the user's language: "-Inf.", in Japanese a minus and the infinity sign.
inline std::string InfText()
{
    return QCoreApplication::translate("BlockTexts", "-Inf.").toStdString();
}
