#include "CShiftJisText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// "入力" (input) in Shift-JIS, then ASCII.
const std::string kJapanese = "\x93\xfc\x97\xcd";

TEST(ShiftJisText, ConvertsNamesBothWays)
{
    EXPECT_EQ(CShiftJisText::ToUnicode(kJapanese + "1"), QString::fromUtf8("入力1"));
    EXPECT_EQ(CShiftJisText::FromUnicode(QString::fromUtf8("入力1")), kJapanese + "1");
    EXPECT_EQ(CShiftJisText::ToUnicode(std::string("Mic L\0garbage", 13)), QStringLiteral("Mic L"));
    // Half-width katakana is single-byte.
    EXPECT_EQ(CShiftJisText::FromUnicode(QString::fromUtf8("ｱ")), std::string("\xb1"));
}

TEST(ShiftJisText, NeverCutsADoubleByteCharacter)
{
    // 7 bytes of room: "A" + three double-byte characters; the fourth no longer fits whole.
    const std::string bytes = CShiftJisText::FromUnicode(QString::fromUtf8("A入力入力"), 7);
    EXPECT_EQ(bytes, "A" + kJapanese + "\x93\xfc");
    EXPECT_EQ(CShiftJisText::FromUnicode(QString::fromUtf8("A入力入力"), 6), "A" + kJapanese);
}

TEST(ShiftJisText, BadBytesAndUnknownCharactersStayVisible)
{
    // A lead byte at the end and a byte that is no Shift-JIS show as replacement characters.
    const QString text = CShiftJisText::ToUnicode(std::string("AB\x93"));
    EXPECT_EQ(text.left(2), QStringLiteral("AB"));
    EXPECT_EQ(text.size(), 3);
    EXPECT_EQ(CShiftJisText::FromUnicode(QString::fromUtf8("A\U0001F3A4B")), "A?B");
}

// What fits into a number of bytes, counted in the text's own units: a double-byte character
// and a surrogate pair (stored as one '?') stay whole.
TEST(ShiftJisText, CountsWhatFitsIntoTheBytes)
{
    const struct
    {
        const char* text;
        size_t bytes;
        qsizetype fits;
    } cases[] = {
        {"A入力入力", 7, 4}, {"A入力入力", 6, 3}, {"A入力入力", 100, 5}, {"", 5, 0},
        {"入力", 1, 0},     {"A\U0001F3A4B", 2, 3}, {"ｱｲｳ", 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShiftJisText::FittingLength(QString::fromUtf8(c.text), c.bytes), c.fits) << c.text << " in " << c.bytes;
    EXPECT_EQ(CShiftJisText::ByteLength(QString::fromUtf8("A入力ｱ")), 6u);
}

} // namespace
