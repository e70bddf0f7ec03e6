/*
 * Tests the reader of measured response exports in four text formats, with the format chosen from
 * the file ending in any letter case. Read parses a stream into a Result holding a status, the
 * line a failure is named at, the points (frequency, a raw flag and two values a and b) and some
 * flags; ReadFile adds the format lookup, opening and a size limit. ReadText lets each case parse
 * a string with no file, and Tds and Td1 build well-formed headers so that cases vary only the
 * fields under test. Cases are tables run in loops, each one traced by name.
 */
#include "MeasuredResponseFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace MeasuredResponseFile;

namespace {

Result ReadText(const std::string& text, Format format)
{
    // Parsing a string stream means each case exercises Read alone, with no file, ending or size
    // check involved.
    std::istringstream in(text);
    return Read(in, format);
}

// A TDS file with the given header values and data lines.
std::string Tds(const std::string& samples, const std::string& volts, const std::string& data)
{
    return "\"TDS\"\r\n"
           "\"Start Frequency\"=\" 20\r\n"
           "\"Stop Frequency\"=\" 20000\r\n"
           "\"Volts Per Reference Unit\"=\" 2.0\r\n"
           "\"Zero dB Reference Value\"=\" " + volts + "\r\n"
           "\"Receive Delay\"=\"none\"\r\n"
           "\"Number of Samples\"=\" " + samples + "\r\n" + data;
}

// A TD1 file of n frequencies from 100 Hz in 100 Hz steps, and the given data lines.
std::string Td1(const std::string& count, int frequencies, const std::string& data)
{
    std::string text;
    for (int line = 1; line <= 15; ++line)
        text += line == 9 ? "Points," + count + "\n" : "header\n";
    for (int k = 0; k < frequencies; ++k)
        text += std::to_string(100 * (k + 1)) + "\n";
    return text + "skip\nskip\n" + data;
}

} // namespace

// The ending alone decides: .txt means a Smaart export and anything else is Unknown.
TEST(MeasuredResponseFile, FormatFollowsTheEndingInAnyCase)
{
    EXPECT_EQ(FormatOfPath("/m/a.TD1"), Format::Td1);
    EXPECT_EQ(FormatOfPath("a.td1"), Format::Td1);
    EXPECT_EQ(FormatOfPath("a.Tds"), Format::Tds);
    EXPECT_EQ(FormatOfPath("a.csv"), Format::Csv);
    EXPECT_EQ(FormatOfPath("a.txt"), Format::Smaart);
    EXPECT_EQ(FormatOfPath("a.dat"), Format::Unknown);
    EXPECT_EQ(FormatOfPath("tx"), Format::Unknown);
    // An unknown ending is refused before any attempt to open, so a missing .dat reports
    // UnknownFormat while a missing .csv reports CannotOpen.
    EXPECT_EQ(ReadFile("/nonexistent/a.dat").status, Status::UnknownFormat);
    EXPECT_EQ(ReadFile("/nonexistent/a.csv").status, Status::CannotOpen);
}

TEST(MeasuredResponseFile, EachFormatGivesItsPoints)
{
    // CSV fields are frequency, level and phase; a fourth field is ignored, a missing phase reads
    // 0, and maxLevel is the largest level read, 6.5.
    const Result csv = ReadText("1000, -3.0, 45, 0.98\n2000,6.5,10\n", Format::Csv);
    ASSERT_TRUE(csv.Ok());
    ASSERT_EQ(csv.points.size(), 2u);
    EXPECT_DOUBLE_EQ(csv.points[0].hz, 1000.0);
    EXPECT_DOUBLE_EQ(csv.points[0].a, -3.0);
    EXPECT_DOUBLE_EQ(csv.points[0].b, 45.0);
    EXPECT_DOUBLE_EQ(csv.points[1].b, 0.0) << "no third comma: no phase";
    EXPECT_DOUBLE_EQ(csv.maxLevel, 6.5);
    EXPECT_FALSE(csv.fillGaps);

    // TD1 takes each frequency from the list and its level and phase from the data line in the
    // same position.
    const Result td1 = ReadText(Td1("2", 2, "-1.5,30\n2.0,-60\n"), Format::Td1);
    ASSERT_TRUE(td1.Ok());
    ASSERT_EQ(td1.points.size(), 2u);
    EXPECT_DOUBLE_EQ(td1.points[1].hz, 200.0);
    EXPECT_DOUBLE_EQ(td1.points[1].a, 2.0);
    EXPECT_DOUBLE_EQ(td1.points[1].b, -60.0);

    // Lines starting with ";" are comments; 25 kHz is dropped as lying above the grid, and the
    // text after 20 on the last line does not stop the number from being read.
    const Result smaart = ReadText("; Smaart export\n; Frequency (Hz)\tMagnitude\tPhase\n"
                                   "100\t-2\t10\n25000\t1\t0\n1000\t-4\t20 deg\n",
                                   Format::Smaart);
    ASSERT_TRUE(smaart.Ok());
    ASSERT_EQ(smaart.points.size(), 2u) << "25 kHz lies above the grid";
    EXPECT_DOUBLE_EQ(smaart.points[1].b, 20.0);
    EXPECT_DOUBLE_EQ(smaart.maxLevel, 1.0);
    EXPECT_TRUE(smaart.fillGaps);

    // 512 samples from 20 Hz to 20 kHz: line 511 lands on 20 kHz; values divided twice.
    std::string data;
    for (int i = 0; i < 512; ++i)
        data += "4.0\t-2.0\n";
    // Both header divisors apply: 4.0 / 2.0 / 1.0 = 2.0 and -2.0 / 2.0 / 1.0 = -1.0; the points
    // are marked raw and the level comes from the response.
    const Result tds = ReadText(Tds("512", "1.0", data), Format::Tds);
    ASSERT_TRUE(tds.Ok());
    ASSERT_EQ(tds.points.size(), 512u);
    EXPECT_DOUBLE_EQ(tds.points.back().hz, 20000.0);
    EXPECT_TRUE(tds.points[0].raw);
    EXPECT_DOUBLE_EQ(tds.points[0].a, 2.0);
    EXPECT_DOUBLE_EQ(tds.points[0].b, -1.0);
    EXPECT_TRUE(tds.levelFromResponse);
}

TEST(MeasuredResponseFile, DamagedFilesAreRefusedNamingTheLineOrLoadWhatIsValid)
{
    struct Case
    {
        const char* name;
        std::string text;
        Format format;
        Status status;
        int line;
        std::size_t points;
    };
    const std::string tdsData = "1\t0\n1\t0\n";
    // Per case: expected status, the line named on failure and the number of points kept. A file
    // with fewer or more data lines than its sample count still loads as many points as the count
    // allows; levels beyond ±300 dB and values that overflow a double are refused, while an
    // underflow, a nan or a huge but finite phase loads.
    const Case cases[] = {
        {"empty csv", "", Format::Csv, Status::NoPoint, 0, 0},
        {"empty tds", "", Format::Tds, Status::NotTds, 1, 0},
        {"wrong tds magic", "\"tds\"\n1\t2\n", Format::Tds, Status::NotTds, 1, 0},
        {"one tds sample", Tds("1", "1.0", tdsData), Format::Tds, Status::BadSampleCount, 7, 0},
        {"no tds count", "\"TDS\"\n\"Volts Per Reference Unit\"=\" 1\n\"Zero dB Reference Value\"=\" 1\n1\t2\n",
         Format::Tds, Status::BadSampleCount, 4, 0},
        {"tds count beyond an int", Tds("99999999999", "1.0", tdsData), Format::Tds, Status::BadSampleCount, 7, 0},
        {"zero divisor", Tds("2", "0", tdsData), Format::Tds, Status::BadDivisor, 8, 0},
        {"tds text in numbers reads 0", Tds("3", "1.0", "x\t1\n1\t1\n"), Format::Tds, Status::Ok, 0, 2},
        {"tds overflow", Tds("3", "1.0", "x\t1\n1\t1\n1\t1e999\n"), Format::Tds, Status::BadValue, 10, 0},
        {"tds start beyond a double", "\"TDS\"\n\"Start Frequency\"=\" 1.0e999\n", Format::Tds, Status::BadHeaderValue, 2, 0},
        {"tds more lines than samples", Tds("2", "1.0", "1\t1\n1\t1\n1\t1\n"), Format::Tds, Status::Ok, 0, 2},
        {"td1 count 0", Td1("0", 0, ""), Format::Td1, Status::BadFrequencyCount, 9, 0},
        {"td1 count text", Td1("many", 0, ""), Format::Td1, Status::BadFrequencyCount, 9, 0},
        {"td1 huge count", Td1("2000000000", 1, "0,0\n"), Format::Td1, Status::Truncated, 9, 0},
        {"td1 count beyond an int", Td1("99999999999", 1, "0,0\n"), Format::Td1, Status::BadFrequencyCount, 9, 0},
        {"td1 too short", "header\nheader\n", Format::Td1, Status::BadFrequencyCount, 9, 0},
        {"td1 truncated data", Td1("3", 3, "0,0\n"), Format::Td1, Status::Truncated, 9, 0},
        {"td1 truncated list", Td1("3", 1, ""), Format::Td1, Status::Truncated, 9, 0},
        {"csv header", "Hz,dB,deg\n500,1,2,\n", Format::Csv, Status::Ok, 0, 1},
        {"csv overflow", "Hz,dB,deg\n1000,1e999,0\n", Format::Csv, Status::BadValue, 2, 0},
        {"csv nan is no number", "1000,nan,0\n", Format::Csv, Status::Ok, 0, 1},
        {"csv phase overflow", "1000,1,1e400,\n", Format::Csv, Status::BadValue, 1, 0},
        {"csv at the sane bounds", "1000,300,1e8,\n2000,-300,-1e8,\n", Format::Csv, Status::Ok, 0, 2},
        {"csv beyond the sane bounds", "1000,300.5,0\n", Format::Csv, Status::BadValue, 1, 0},
        {"csv phase of any size", "1000,0,-1.5e12,\n", Format::Csv, Status::Ok, 0, 1},
        {"csv underflow is 0", "1000,1e-400,0\n", Format::Csv, Status::Ok, 0, 1},
        {"csv beyond the grid", "21000,0\n10,0\n", Format::Csv, Status::NoPoint, 0, 0},
        {"csv only text", "a,b\nc,d\n", Format::Csv, Status::NoPoint, 0, 0},
        {"no smaart marker", "100\t1\t2\n", Format::Smaart, Status::NotSmaart, 0, 0},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = ReadText(c.text, c.format);
        EXPECT_EQ(r.status, c.status);
        // The line is only checked for failures, since a successful read leaves it unspecified
        // here.
        if (!r.Ok()) {
            EXPECT_EQ(r.line, c.line);
        }
        // Failures must keep no points, so a partial read is never handed on.
        EXPECT_EQ(r.points.size(), c.points);
    }
}

TEST(MeasuredResponseFile, AFieldWithoutANumberOrAMissingFieldReadsAs0)
{
    struct Case
    {
        const char* name;
        std::string text;
        Format format;
        Point expected;
    };
    // Expected points are written as frequency, raw, a, b; any field that is absent or holds no
    // number reads 0 while its neighbours still load.
    const Case cases[] = {
        {"csv frequency only", "1000\n", Format::Csv, {1000.0, false, 0.0, 0.0}},
        {"csv level text", "1000,x,-3,\n", Format::Csv, {1000.0, false, 0.0, -3.0}},
        {"td1 level only", Td1("1", 1, "-3.5\n"), Format::Td1, {100.0, false, -3.5, 0.0}},
        {"smaart without phase", "; Frequency (Hz)\n1000\t-2\n", Format::Smaart, {1000.0, false, -2.0, 0.0}},
        {"smaart phase after the second tab", "; Frequency (Hz)\n1000\t-2\t30\tx\n", Format::Smaart,
         {1000.0, false, -2.0, 30.0}},
        {"tds real part only", Tds("2", "1.0", "4\n"), Format::Tds, {20.0, true, 2.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = ReadText(c.text, c.format);
        ASSERT_TRUE(r.Ok());
        ASSERT_EQ(r.points.size(), 1u);
        EXPECT_DOUBLE_EQ(r.points[0].hz, c.expected.hz);
        EXPECT_DOUBLE_EQ(r.points[0].a, c.expected.a);
        EXPECT_DOUBLE_EQ(r.points[0].b, c.expected.b);
    }
}

// The character between =" and the number is skipped whatever it is, so x2000 reads 2000; the
// frequencies keep their decimals, but a count of 2.9 still gives two points.
TEST(MeasuredResponseFile, TdsHeaderKeysAreQuotedAndTheirValuesBeginTwoCharactersAfterTheQuote)
{
    // "Key"= with the number two characters after the further quote; whole numbers unless a
    // point is written.
    const Result r = ReadText("\"TDS\"\n\"Start Frequency\"=\" 1000.5\n\"Stop Frequency\"=\"x2000\n"
                              "\"Volts Per Reference Unit\"=\" 1\n\"Zero dB Reference Value\"=\" 1\n"
                              "\"Number of Samples\"=\" 2.9\n1\t0\n1\t0\n",
                              Format::Tds);
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_DOUBLE_EQ(r.points[0].hz, 1000.5);
    EXPECT_DOUBLE_EQ(r.points[1].hz, 2000.0);

    // A key written without its closing quote before the "=" sets nothing; the first line is
    // the five characters "TDS" in quotes, nothing before them.
    EXPECT_EQ(ReadText("\"TDS\"\n\"Volts Per Reference Unit\"=\" 1\n\"Zero dB Reference Value=\" 1\n"
                       "\"Number of Samples\"=\" 2\n1\t0\n",
                       Format::Tds)
                  .status,
              Status::BadDivisor);
    // Three bytes before the quoted magic are enough for the file to be refused.
    EXPECT_EQ(ReadText("\xEF\xBB\xBF" + Tds("2", "1.0", "1\t0\n"), Format::Tds).status, Status::NotTds);
}

TEST(MeasuredResponseFile, AFileLargerThanAnyExportIsRefusedUnread)
{
    // A fixed name in the system temp directory, removed at the end.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "q5-measured-large.csv";
    {
        // Seeking past kMaxFileBytes and writing one byte makes the file one byte larger than the
        // limit without writing the rest of its content.
        std::ofstream out(path, std::ios::binary);
        out.seekp(kMaxFileBytes);
        out.put('\n');
    }
    // TooLarge must come from the file's size alone, since there is nothing useful to read in it.
    EXPECT_EQ(ReadFile(path.string()).status, Status::TooLarge);
    // EXPECT does not abort, so the file is removed even when the check fails.
    std::filesystem::remove(path);
}
