/*
 * Tests of the program's small helpers: reading a number from text, cutting text to a width with
 * an ellipsis, path and byte helpers, the version number, language checks, the shared interface
 * font and the built-in Japanese translation. Parsing and fitting run as parameter tables whose
 * cases gtest prints through the PrintTo overloads, which use Visible. The language test changes
 * the process-wide default locale and puts it back; the font tests rely on GetSharedUIFont
 * returning one static instance.
 */
#include "DecimalCommaLocale.h"
#include "NumberParsing.h"
#include "UiHelpers.h"
#include "QtPrinters.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct ParseCase
{
    // The text handed to ParseNumber as it stands, blanks included.
    const char* text;
    // Whether ParseNumber must accept the text.
    bool ok;
    // The value that must be stored; only checked when ok is true.
    double value;
};

// Test names stay plain ASCII without blanks: blanks, tabs and other characters are escaped.
std::string Visible(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        if (c == QChar(' '))
            out += "_";
        else if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            out += static_cast<char>(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0')).toStdString();
    }
    return out;
}

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '[' << Visible(QString::fromUtf8(c.text)) << ']';
}

class ParseNumberTable : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseNumberTable, AcceptsOnlyPlainDecimalNumbers)
{
    const ParseCase& c = GetParam();
    // Preset to a value no case expects, so an accepted text that stored nothing fails the value
    // check.
    double value = -12345.0;
    // ParseNumber returns a BOOL, so the expectation is TRUE or FALSE rather than a bool; the text
    // is streamed into the failure message.
    EXPECT_EQ(ParseNumber(c.text, &value), c.ok ? TRUE : FALSE) << '"' << c.text << '"';
    if (c.ok) {
        EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
}

// Zero counts only when written with a leading digit: "0" and "0.000" pass, "-0", "+0" and ".0"
// are refused, while ".5" passes. Over- and underflow ("1e999", "1e-400") are refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTable,
    ::testing::Values(
        ParseCase{"12", true, 12}, ParseCase{"  -3.5\t", true, -3.5}, ParseCase{"+7", true, 7},
        ParseCase{" 0 ", true, 0}, ParseCase{"0.000", true, 0}, ParseCase{"00.5", true, 0.5},
        ParseCase{" 1e3 ", true, 1000}, ParseCase{"2.5E-1", true, 0.25}, ParseCase{".5", true, 0.5},
        ParseCase{"5.", true, 5},
        // refused: empty, letters, units, two numbers, zero not written with a leading 0
        ParseCase{"", false, 0}, ParseCase{"   ", false, 0}, ParseCase{"abc", false, 0},
        ParseCase{"-0", false, 0}, ParseCase{"+0", false, 0}, ParseCase{".0", false, 0},
        ParseCase{"3dB", false, 0}, ParseCase{"3 dB", false, 0}, ParseCase{"1 2", false, 0},
        ParseCase{"1e", false, 0}, ParseCase{"-", false, 0}, ParseCase{".", false, 0},
        ParseCase{"1,5", false, 0}, ParseCase{"--1", false, 0},
        // never the C library's extras: hex, infinities, not-a-number, out of range
        ParseCase{"0x10", false, 0}, ParseCase{"0X1A", false, 0}, ParseCase{"inf", false, 0},
        ParseCase{"-infinity", false, 0}, ParseCase{"nan", false, 0}, ParseCase{"NAN(1)", false, 0},
        ParseCase{"1e999", false, 0}, ParseCase{"1e-400", false, 0}));

// A refused text still leaves its converted leading part in value: 12 for "12 dB", 0 for "dB". A
// null pointer is only checked for the refusal.
TEST(ParseNumber, StoresTheConvertedValueEvenWhenRefusingTheText)
{
    double value = 0;
    EXPECT_FALSE(ParseNumber("12 dB", &value));
    EXPECT_DOUBLE_EQ(value, 12.0);
    EXPECT_FALSE(ParseNumber("dB", &value));
    EXPECT_DOUBLE_EQ(value, 0.0);
    EXPECT_FALSE(ParseNumber(static_cast<const char*>(nullptr), &value));
}

TEST(ParseNumber, IgnoresTheLocaleDecimalComma)
{
    const DecimalCommaLocale comma;
    // The assertion stops the test when no decimal-comma locale is active, since the checks below
    // would then prove nothing.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    double value = 0;
    EXPECT_TRUE(ParseNumber(QStringLiteral("1.25"), &value));
    EXPECT_DOUBLE_EQ(value, 1.25);
    EXPECT_FALSE(ParseNumber(QStringLiteral("1,25"), &value));
    // Only ASCII digits count, whatever the locale.
    EXPECT_FALSE(ParseNumber(QStringLiteral("１２"), &value)); // full-width digits are no number
}

struct FitCase
{
    QString text;
    int width;        // pixels, at 10 pixels per UTF-16 unit
    QString expected; // null: the text unchanged
};

// Prints e.g. "[Input_1]_in_70".
void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << '[' << Visible(c.text) << "]_in_" << c.width;
}

class FitTextTable : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitTextTable, CutsWholeCharactersFromTheRight)
{
    const FitCase& c = GetParam();
    // Ignores the font: every UTF-16 unit costs 10 pixels, so a character written as a surrogate
    // pair costs 20.
    const auto measure = [](const QString& text) { return static_cast<int>(text.size()) * 10; };
    // Margin 0. Worked: "Microphone left" is 150 pixels; in 149 the result is "Microphone ..."
    // (140), since one more letter would reach 150. In 20 even "..." (30) is returned. "Mic", one
    // emoji and "..." is 80, so in 70 only "Mic..." (60) fits, the 70 of "Mic" plus half a pair
    // being refused.
    const QString fitted = FitTextToWidth(measure, c.width, c.text, 0);
    EXPECT_EQ(fitted, c.expected.isNull() ? c.text : c.expected);
}

// Widths are chosen so that a cut inside a surrogate pair or between a letter and its accent
// would fit, and must not be taken.
INSTANTIATE_TEST_SUITE_P(Cases, FitTextTable,
    ::testing::Values(
        FitCase{QStringLiteral("Input 1"), 70, QString()},
        FitCase{QString(), 0, QString()},
        FitCase{QStringLiteral("Microphone left"), 80, QStringLiteral("Micro...")},
        FitCase{QStringLiteral("Microphone left"), 149, QStringLiteral("Microphone ...")},
        FitCase{QStringLiteral("Microphone left"), 20, QStringLiteral("...")},
        FitCase{QStringLiteral("Mic\U0001F3A4\U0001F3A4 stage"), 70, QStringLiteral("Mic...")},
        FitCase{QStringLiteral("Mic\U0001F3A4\U0001F3A4 stage"), 80, QStringLiteral("Mic\U0001F3A4...")},
        FitCase{QString::fromUtf8("Cafe\xCC\x81 bar"), 70, QStringLiteral("Caf...")},
        FitCase{QString::fromUtf8("Cafe\xCC\x81 bar"), 80, QString::fromUtf8("Cafe\xCC\x81...")},
        FitCase{QString::fromUtf8("\xE5\x85\xA5\xE5\x8A\x9B\xE3\x83\x81\xE3\x83\xA3\xE3\x83\xB3\xE3\x83\x8D\xE3\x83\xAB"), 50,
                QString::fromUtf8("\xE5\x85\xA5\xE5\x8A\x9B...")}));

TEST(FitTextToWidth, MarginTakesRoomAway)
{
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The text's own advance in a 12-pixel monospace font: with margin 0 it fits exactly, while a
    // margin of 12 leaves less room than the text needs, so it must come back changed.
    const int width = metrics.horizontalAdvance(QStringLiteral("Output 12"));
    EXPECT_EQ(FitTextToWidth(metrics, width, QStringLiteral("Output 12"), 0), QStringLiteral("Output 12"));
    EXPECT_NE(FitTextToWidth(metrics, width, QStringLiteral("Output 12"), 12), QStringLiteral("Output 12"));
}

TEST(PathHelpers, SeparatorsAndFolders)
{
    QString folder = QStringLiteral("/home/a/");
    // AppendSeparator returns the length with a '/' at the end, adding one only when it is
    // missing; an empty path stays empty though 1 is returned.
    EXPECT_EQ(AppendSeparator(folder), 9);
    EXPECT_EQ(folder, QStringLiteral("/home/a/"));
    folder = QStringLiteral("/home/a");
    EXPECT_EQ(AppendSeparator(folder), 8);
    EXPECT_EQ(folder, QStringLiteral("/home/a/"));
    QString empty;
    EXPECT_EQ(AppendSeparator(empty), 1);
    EXPECT_TRUE(empty.isEmpty());
    // The BOOL chooses whether the folder keeps its trailing separator.
    EXPECT_EQ(GetDirectoryOfPath(QStringLiteral("/data/shows/a.q5t"), FALSE), QStringLiteral("/data/shows"));
    EXPECT_EQ(GetDirectoryOfPath(QStringLiteral("/data/shows/a.q5t"), TRUE), QStringLiteral("/data/shows/"));
    // IsAllZero checks exactly the given count of bytes; one non-zero byte makes it false.
    const BYTE zeros[4] = {0, 0, 0, 0};
    const BYTE one[4] = {0, 0, 1, 0};
    EXPECT_TRUE(IsAllZero(zeros, 4));
    EXPECT_FALSE(IsAllZero(one, 4));
}

TEST(FileVersion, OneDigitPerPartOfTheFileVersion)
{
    EXPECT_EQ(QStringLiteral(Q5_VERSION_TEXT), QStringLiteral("3.00"));
    // Each part of the version gives one digit: 3, 0, 0, 0 reads 3000.
    EXPECT_EQ(GetFileVersionNumber(), 3000u) << "3.00 is the file version 3, 0, 0, 0";
}

TEST(LanguageTest, FollowsTheDefaultLocale)
{
    // The default locale is process-wide; it is saved here and put back at the end, and failed
    // EXPECTs do not stop the test before that.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_TRUE(IsJapaneseUI());
    EXPECT_FALSE(IsUSEnglishUI());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(IsJapaneseUI());
    EXPECT_TRUE(IsUSEnglishUI());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Canada));
    EXPECT_TRUE(IsCanadianUI());
    QLocale::setDefault(saved);
}

TEST(SharedUIFont, IsOneFontForTheWholeProgram)
{
    // The same address on both calls shows one static font for the whole program.
    EXPECT_EQ(&GetSharedUIFont(), &GetSharedUIFont());
    EXPECT_GT(QFontMetrics(GetSharedUIFont()).height(), 0);
}

// The desktop's face at the desktop's height, its small letters no wider than those of the 9-point
// face at 96 dpi the program's pictures were laid out for: about half the pixel size each.
TEST(SharedUIFont, IsTheDesktopsFaceAtTheWidthOfTheInterfaceFace)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont& shared = GetSharedUIFont();
    // Narrowing keeps the desktop's family and pixel size; only the stretch changes.
    EXPECT_EQ(QFontInfo(shared).pixelSize(), QFontInfo(desktop).pixelSize());
    EXPECT_EQ(shared.family(), desktop.family());
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const double pixels = QFontInfo(shared).pixelSize();
    const double width = QFontMetricsF(shared).horizontalAdvance(letters);
    // A face picked for a stretch may land a few percent off it.
    EXPECT_LE(width, letters.size() * pixels * 0.5 * 1.03);
    // The floor is the desktop face's own width when it is already narrower, as it is then left
    // unchanged; otherwise 95% of the wanted width, here about 148.2.
    EXPECT_GE(width, std::min(QFontMetricsF(desktop).horizontalAdvance(letters), letters.size() * pixels * 0.5 * 0.95))
        << "narrowed no further than the interface face";
}

} // namespace

#include <QTranslator>

namespace {

TEST(Translations, JapaneseTextsAreBuiltIn)
{
    QTranslator translator;
    // Loads the Japanese catalogue named from the locale, prefix "q530" and separator "_", from
    // the ":/i18n" resources; without it the checks below would all fail, so the test stops here.
    ASSERT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    EXPECT_EQ(translator.translate("CMainMenu", "&File"), QString::fromUtf8("ファイル(&F)"));
    EXPECT_EQ(translator.translate("CMiraApp", "Unexpected file format."), QString::fromUtf8("ファイル形式が正しくありません。"));
    EXPECT_EQ(translator.translate("CMiraStatusBar", "Operator"), QString::fromUtf8("オペレーター"));
    EXPECT_EQ(translator.translate("CCommSettingsDlg", "Further ports"), QString::fromUtf8("追加ポート"));
    EXPECT_EQ(translator.translate("CTcpIpSettingsDlg", "Use TCP/IP"), QString::fromUtf8("TCP/IPで通信する"));
    EXPECT_EQ(translator.translate("CMainMenu", "Pa&ge Settings..."), QString::fromUtf8("ページ設定(&G)..."));
    EXPECT_EQ(translator.translate("CMiraDoc", "Security settings"), QString::fromUtf8("セキュリティ設定"));
    EXPECT_EQ(translator.translate("CUnitPrintOut", "Input %1"), QString::fromUtf8("入力 %1"));
    EXPECT_EQ(translator.translate("CFlowView", "Click to configure unit"), QString::fromUtf8("クリックしてユニットを設定"));
    // The same source text in one context has two translations, told apart by the "block"
    // disambiguation.
    EXPECT_EQ(translator.translate("CFlowMenus", "&Slope...", "block"), QString::fromUtf8("スロープの変更(&S)..."));
    EXPECT_EQ(translator.translate("CFlowMenus", "&Slope..."), QString::fromUtf8("スロープ(&S)..."));
}

} // namespace
