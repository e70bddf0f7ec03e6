/*
 * Reads measured frequency responses in four text formats, chosen by the file's last three
 * letters: TDS and TD1 files with fixed headers, comma-separated text, and Smaart tab-separated
 * text. Each reader splits the file into lines, takes numbers with a locale-free scan and passes
 * each point to a Reader. The Reader keeps only frequencies on the response grid, and it counts
 * the lines it could not use and remembers the first of them. A file that gives no grid point
 * fails with that first line. A structural error fails at once and drops any points. TDS points
 * are raw real and imaginary parts; the other formats give level and phase.
 */
#include "MeasuredResponseFile.h"

#include "ResponseGrid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>

namespace MeasuredResponseFile {

namespace {

// The file's lines without their line ends (files come from Windows tools as often as not).
std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Only one trailing carriage return is removed, so a CRLF line keeps exactly its text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The number a field starts with: blanks and tabs skipped, a sign, the longest decimal number
// (exponent included); whatever follows is ignored. The same on every locale. False when the
// field starts with no finite number.
bool LeadingNumber(std::string_view field, double* value)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    // The plus sign is skipped because from_chars takes only a minus. In "+-5" the plus stays, so
    // the field fails.
    if (i < field.size() && field[i] == '+' && i + 1 < field.size() && field[i + 1] != '-')
        ++i;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(field.data() + i, field.data() + field.size(), parsed);
    // An empty match, an out-of-range number, or an infinity or NaN spelled in the text all fail:
    // "inf" parses but is not finite.
    if (error != std::errc() || end == field.data() + i || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

std::string_view Field(std::string_view line, std::size_t from, std::size_t to)
{
    // A start past the end gives an empty field. The to argument is an end position, not a length,
    // so "a,b,c" from 2 to 3 gives "b".
    if (from >= line.size())
        return {};
    return line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
}

class Reader
{
public:
    Result result;

    void Skip(int line)
    {
        // Only the first skipped line's number is kept; later skips only add to the count.
        if (result.skippedLines++ == 0)
            result.firstSkippedLine = line;
    }
    void AddLevelPoint(double hz, double dB, double degrees)
    {
        // The highest level takes in every level point, even one off the grid.
        result.maxLevel = std::max(result.maxLevel, dB);
        if (IsOnGrid(hz))
            result.points.push_back({hz, false, dB, degrees});
    }
    void AddRawPoint(double hz, double re, double im)
    {
        if (IsOnGrid(hz))
            result.points.push_back({hz, true, re, im});
    }
    // A failure drops the points read so far but keeps the skip count and the other fields.
    Result Fail(Status status, int line)
    {
        result.status = status;
        result.line = line;
        result.points.clear();
        return result;
    }
    // A file that gave not one usable point is refused, naming the first line it could not use.
    Result Finish()
    {
        if (result.points.empty())
            return Fail(Status::NoPoint, result.firstSkippedLine);
        return result;
    }
};

// --- TDS ---------------------------------------------------------------------------------

struct TdsHeader
{
    int samples = 0;
    int samplesLine = 0;
    double start = 0.0;
    double stop = 0.0;
    double volts = 0.0;
    double zeroDb = 0.0;
    int counter = 0;
};

// A header line: "Key"= followed by a quote; the value begins two characters after that quote
// unless another quote follows (then it is text and sets nothing).
void ReadTdsHeader(std::string_view line, int number, TdsHeader& header)
{
    // The key is the text from after the opening quote to the character before the closing quote.
    // For "Start Frequency"=..., '=' is found past position 1 and the key is Start Frequency.
    const std::size_t equals = line.find('=', 1);
    if (equals == std::string_view::npos || equals < 2)
        return;
    const std::string_view key = line.substr(1, equals - 2);
    const std::size_t quote = line.find('"', equals + 1);
    if (quote == std::string_view::npos || quote + 1 >= line.size())
        return;
    if (line.find('"', quote + 1) != std::string_view::npos)
        return;
    const std::string_view text = Field(line, quote + 2, std::string_view::npos);
    double value = 0.0;
    // An unreadable number sets the key to 0; it does not leave the earlier value in place.
    if (!LeadingNumber(text, &value))
        value = 0.0;
    // A value written without a point is truncated: "25" stays 25, but "1e-1" becomes 0.
    if (text.find('.') == std::string_view::npos)
        value = std::trunc(value);
    if (key == "Start Frequency")
        header.start = value;
    else if (key == "Stop Frequency")
        header.stop = value;
    else if (key == "Volts Per Reference Unit")
        header.volts = value;
    else if (key == "Zero dB Reference Value")
        header.zeroDb = value;
    else if (key == "Number of Samples") {
        // A count outside 0..kMaxCount becomes -1, which the data check refuses. Each count resets
        // the sample counter and records its line for the error.
        header.samples = value >= 0.0 && value <= kMaxCount ? static_cast<int>(value) : -1;
        header.samplesLine = number;
        header.counter = 0;
    }
}

Result ReadTds(const std::vector<std::string>& lines)
{
    Reader reader;
    reader.result.fillGaps = true;
    reader.result.levelFromResponse = true;
    // The first line must be exactly "TDS" in quotes, once any carriage return has been removed.
    if (lines.empty() || lines[0] != "\"TDS\"")
        return reader.Fail(Status::NotTds, 1);
    TdsHeader header;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.empty())
            continue;
        if (line.front() == '"') {
            ReadTdsHeader(line, number, header);
            continue;
        }
        // Data need a sample count that spreads them over the range, and divisors.
        if (header.samples < 2)
            return reader.Fail(Status::BadSampleCount, header.samplesLine ? header.samplesLine : number);
        if (header.volts == 0.0 || header.zeroDb == 0.0)
            return reader.Fail(Status::BadDivisor, number);
        // Every data line takes its sample's place, whether or not its numbers can be used.
        const int index = header.counter++;
        const std::size_t tab = line.find('\t');
        double re = 0.0, im = 0.0;
        if (tab == std::string_view::npos || !LeadingNumber(line.substr(0, tab), &re) ||
            !LeadingNumber(line.substr(tab + 1), &im) || index >= header.samples) {
            reader.Skip(number);
            continue;
        }
        // Samples are spread linearly from start to stop: 5 samples over 20..100 Hz put index 2 at
        // 20 + 80 * 2 / 4 = 60 Hz.
        const double hz = header.start + (header.stop - header.start) * index / (header.samples - 1);
        // Both parts are divided by the volts and by the zero-dB reference. A very small divisor
        // can overflow, and the finite check catches that.
        re = re / header.volts / header.zeroDb;
        im = im / header.volts / header.zeroDb;
        if (!std::isfinite(re) || !std::isfinite(im) || !std::isfinite(hz)) {
            reader.Skip(number);
            continue;
        }
        reader.AddRawPoint(hz, re, im);
    }
    return reader.Finish();
}

// --- TD1 ---------------------------------------------------------------------------------

constexpr std::size_t kTd1HeaderLines = 15;
constexpr std::size_t kTd1CountLine = 9;

Result ReadTd1(const std::vector<std::string>& lines)
{
    Reader reader;
    double count = 0.0;
    if (lines.size() < kTd1CountLine)
        return reader.Fail(Status::BadFrequencyCount, static_cast<int>(kTd1CountLine));
    const std::string& countLine = lines[kTd1CountLine - 1];
    const std::size_t comma = countLine.rfind(',');
    if (comma == std::string::npos || !LeadingNumber(std::string_view(countLine).substr(comma + 1), &count) ||
        count < 1.0 || count > kMaxCount)
        return reader.Fail(Status::BadFrequencyCount, static_cast<int>(kTd1CountLine));
    const std::size_t n = static_cast<std::size_t>(count);

    // Frequencies, one a line; a line without one leaves its data line unused.
    std::vector<double> frequencies;
    // The frequencies begin after the 15 header lines, one per line, and stop when the count is
    // reached or the file ends.
    std::size_t at = kTd1HeaderLines;
    for (; at < lines.size() && frequencies.size() < n; ++at) {
        double hz = 0.0;
        if (!LeadingNumber(lines[at], &hz)) {
            reader.Skip(static_cast<int>(at) + 1);
            // An unreadable frequency keeps its place as NaN, so its data line is still paired
            // with it and is then skipped.
            hz = NAN;
        }
        frequencies.push_back(hz);
    }
    at += 2;
    for (std::size_t k = 0; k < frequencies.size() && at < lines.size(); ++k, ++at) {
        const std::string_view line = lines[at];
        const std::size_t split = line.find(',');
        double dB = 0.0, degrees = 0.0;
        // The phase field is everything after the first comma, and its leading number is taken.
        if (std::isnan(frequencies[k]) || split == std::string_view::npos || !LeadingNumber(line.substr(0, split), &dB) ||
            !LeadingNumber(line.substr(split + 1), &degrees)) {
            reader.Skip(static_cast<int>(at) + 1);
            continue;
        }
        reader.AddLevelPoint(frequencies[k], dB, degrees);
    }
    return reader.Finish();
}

// --- CSV ---------------------------------------------------------------------------------

Result ReadCsv(const std::vector<std::string>& lines)
{
    Reader reader;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Lines holding only blanks and tabs are passed over and do not count as skipped.
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        // Frequency, level, and the phase only between a second and a third comma.
        const std::size_t first = line.find(',');
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        bool ok = first != std::string_view::npos && LeadingNumber(line.substr(0, first), &hz) &&
                  LeadingNumber(line.substr(first + 1), &dB);
        const std::size_t second = ok ? line.find(',', first + 1) : std::string_view::npos;
        const std::size_t third = second != std::string_view::npos ? line.find(',', second + 1) : std::string_view::npos;
        // Without a third comma the phase stays 0: "100,-3,45" gives phase 0, while "100,-3,45,x"
        // gives 45.
        if (ok && third != std::string_view::npos)
            ok = LeadingNumber(Field(line, second + 1, third), &degrees);
        if (!ok) {
            reader.Skip(static_cast<int>(i) + 1);
            continue;
        }
        reader.AddLevelPoint(hz, dB, degrees);
    }
    return reader.Finish();
}

// --- Smaart text ---------------------------------------------------------------------------

constexpr std::string_view kSmaartMarker = "; Frequency (";

Result ReadSmaart(const std::vector<std::string>& lines)
{
    Reader reader;
    reader.result.fillGaps = true;
    const auto marker = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.starts_with(kSmaartMarker); });
    if (marker == lines.end())
        return reader.Fail(Status::NotSmaart, 0);
    for (auto it = marker + 1; it != lines.end(); ++it) {
        const std::string_view line = *it;
        const int number = static_cast<int>(it - lines.begin()) + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const std::size_t first = line.find('\t');
        const std::size_t second = first != std::string_view::npos ? line.find('\t', first + 1) : std::string_view::npos;
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        // Each line needs a frequency, a level and a phase separated by tabs, and the phase field
        // runs to the end of the line.
        if (second == std::string_view::npos || !LeadingNumber(line.substr(0, first), &hz) ||
            !LeadingNumber(Field(line, first + 1, second), &dB) || !LeadingNumber(line.substr(second + 1), &degrees)) {
            reader.Skip(number);
            continue;
        }
        reader.AddLevelPoint(hz, dB, degrees);
    }
    return reader.Finish();
}

} // namespace

Format FormatOfPath(const std::string& path)
{
    // Only the last three characters count, in any letter case: "x.TDS" is TDS, "notes.txt" is
    // Smaart, and "data.text" is unknown.
    if (path.size() < 3)
        return Format::Unknown;
    std::string ending = path.substr(path.size() - 3);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == "td1")
        return Format::Td1;
    if (ending == "tds")
        return Format::Tds;
    if (ending == "csv")
        return Format::Csv;
    if (ending == "txt")
        return Format::Smaart;
    return Format::Unknown;
}

bool IsOnGrid(double hz)
{
    // A point is kept only from 20 Hz upward, and only when ResponseGrid maps its frequency to a
    // row.
    return hz >= 20.0 && ResponseGrid::IsRow(ResponseGrid::RowOf(hz));
}

Result Read(std::istream& in, Format format)
{
    const std::vector<std::string> lines = ReadLines(in);
    // Only a read error (badbit) fails here. Reaching the end of the file sets other bits and is
    // normal.
    if (in.bad()) {
        Result failed;
        failed.status = Status::CannotOpen;
        return failed;
    }
    switch (format) {
    case Format::Tds: return ReadTds(lines);
    case Format::Td1: return ReadTd1(lines);
    case Format::Csv: return ReadCsv(lines);
    case Format::Smaart: return ReadSmaart(lines);
    default: break;
    }
    Result unknown;
    unknown.status = Status::UnknownFormat;
    return unknown;
}

Result ReadFile(const std::string& path)
{
    const Format format = FormatOfPath(path);
    if (format == Format::Unknown) {
        Result unknown;
        unknown.status = Status::UnknownFormat;
        return unknown;
    }
    // The file is opened at its end, so tellg gives its size before any line is read. A size over
    // kMaxFileBytes is refused.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    Result failed;
    if (!in) {
        failed.status = Status::CannotOpen;
        return failed;
    }
    if (static_cast<long long>(in.tellg()) > kMaxFileBytes) {
        failed.status = Status::TooLarge;
        return failed;
    }
    // Rewinds to the start before the lines are read.
    in.seekg(0);
    return Read(in, format);
}

} // namespace MeasuredResponseFile
