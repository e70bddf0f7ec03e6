#pragma once
#include <QString>

#include <string>

// Names of the unit, its channels and its memories travel and are stored as Shift-JIS bytes,
// as the unit holds them. They are converted only where the user sees or types them.
class CShiftJisText
{
public:
    // The bytes up to the first NUL (or all of them), as text. Bytes that are no valid
    // Shift-JIS show as the replacement character instead of being dropped.
    static QString ToUnicode(const std::string& bytes);
    static QString ToUnicode(const char* bytes, size_t length);

    // The text as Shift-JIS, at most maxBytes long. Stops before a character that would not fit
    // whole, so a double-byte character is never cut in two; characters that Shift-JIS cannot
    // hold become '?'.
    static std::string FromUnicode(const QString& text, size_t maxBytes = std::string::npos);

    // How many bytes the text takes as Shift-JIS.
    static size_t ByteLength(const QString& text);
    // The length (in UTF-16 units) of the longest leading part of the text that takes at most
    // maxBytes as Shift-JIS, never ending inside a character.
    static qsizetype FittingLength(const QString& text, size_t maxBytes);
};
