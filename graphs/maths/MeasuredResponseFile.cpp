#include "MeasuredResponseFile.h"

#include "ResponseGrid.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string_view>

namespace MeasuredResponseFile {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's lines without their line ends (files come from Windows tools as often as not) and
// without the byte-order mark some of those tools put first.
std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (lines.empty() && line.starts_with(kUtf8Mark))
            line.erase(0, kUtf8Mark.size());
        lines.push_back(std::move(line));
    }
    return lines;
}

// What a field starts with: a finite number, no number at all (a heading, a note), or a number
// that is not finite ("nan", "inf", beyond the range of a double), which no measurement holds.
enum class Parsed { Number, Text, NotFinite };

// The number a field starts with: blanks and tabs skipped, a sign, the longest decimal number
// (exponent included); whatever follows is ignored. The same on every locale.
Parsed LeadingNumber(std::string_view field, double* value)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    if (i < field.size() && field[i] == '+' && i + 1 < field.size() && field[i + 1] != '-')
        ++i;
    const char* first = field.data() + i;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(first, field.data() + field.size(), parsed);
    if (end == first)
        return Parsed::Text;
    if (error == std::errc::result_out_of_range) {
        // Too small for a double is as good as 0; too large is no measurement.
        const std::string_view number(first, static_cast<std::size_t>(end - first));
        if (number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos)
            return Parsed::NotFinite;
        parsed = 0.0;
    } else if (error != std::errc() || !std::isfinite(parsed)) {
        return Parsed::NotFinite;
    }
    *value = parsed;
    return Parsed::Number;
}

// The worst of the fields of one line: a field that is not finite spoils the line, text in a
// field leaves it to be skipped.
Parsed Worst(std::initializer_list<Parsed> fields)
{
    Parsed worst = Parsed::Number;
    for (const Parsed field : fields) {
        if (field == Parsed::NotFinite)
            return field;
        if (field == Parsed::Text)
            worst = field;
    }
    return worst;
}

// The bounds of a sane measurement. The loudest sound air carries is about 194 dB SPL and a
// 24-bit converter resolves about -144 dBFS, so no export, whatever its reference, comes near
// +-300 dB; within them the magnitudes and their squares stay far inside a double (levels above
// some 3080 dB overflow it). Phases may come unwrapped: 20 kHz behind a second of travel turn
// 7.2 million degrees, so a hundred million degrees leave room for any distance measured.
constexpr double kMaxLevelDb = 300.0;
constexpr double kMaxPhaseDegrees = 1e8;
constexpr double kMaxMagnitude = 1e15; // 10^(kMaxLevelDb / 20)

bool IsSaneLevel(double dB, double degrees)
{
    return std::fabs(dB) <= kMaxLevelDb && std::fabs(degrees) <= kMaxPhaseDegrees;
}

bool IsSaneValue(double re, double im)
{
    return std::isfinite(re) && std::isfinite(im) && std::hypot(re, im) <= kMaxMagnitude;
}

std::string_view Field(std::string_view line, std::size_t from, std::size_t to)
{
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
        if (result.skippedLines++ == 0)
            result.firstSkippedLine = line;
    }
    // One data line: text in a field skips the line; a number that is not finite, or a level,
    // phase or value no measurement has, refuses the file (false).
    bool Take(Parsed parsed, int line, const Point& point)
    {
        if (parsed == Parsed::Text) {
            Skip(line);
            return true;
        }
        const bool sane = point.raw ? IsSaneValue(point.a, point.b) : IsSaneLevel(point.a, point.b);
        if (parsed == Parsed::NotFinite || !sane) {
            Fail(Status::BadValue, line);
            return false;
        }
        if (!point.raw)
            result.maxLevel = std::max(result.maxLevel, point.a);
        if (IsOnGrid(point.hz))
            result.points.push_back(point);
        return true;
    }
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

// A header line: a key in quotes, written "Key"= or "Key=", and a quote after the "=". A value
// with no further quote is a number (blanks before it skipped); with one it is text and sets
// nothing. False when a key that sets a field has a value that is not a finite number.
bool ReadTdsHeader(std::string_view line, int number, TdsHeader& header)
{
    const std::size_t equals = line.find('=', 1);
    if (equals == std::string_view::npos)
        return true;
    std::string_view key = line.substr(1, equals - 1);
    if (key.ends_with('"'))
        key.remove_suffix(1);
    const std::size_t quote = line.find('"', equals + 1);
    if (quote == std::string_view::npos || quote + 1 >= line.size())
        return true;
    if (line.find('"', quote + 1) != std::string_view::npos)
        return true;
    double* field = key == "Start Frequency"            ? &header.start
                    : key == "Stop Frequency"           ? &header.stop
                    : key == "Volts Per Reference Unit" ? &header.volts
                    : key == "Zero dB Reference Value"  ? &header.zeroDb
                                                        : nullptr;
    const bool samples = key == "Number of Samples";
    if (!field && !samples)
        return true;
    const std::string_view text = Field(line, quote + 1, std::string_view::npos);
    double value = 0.0;
    if (LeadingNumber(text, &value) != Parsed::Number)
        return false;
    if (text.find('.') == std::string_view::npos)
        value = std::trunc(value);
    if (field) {
        *field = value;
        return true;
    }
    header.samples = value >= 0.0 && value <= kMaxCount ? static_cast<int>(value) : -1;
    header.samplesLine = number;
    header.counter = 0;
    return true;
}

Result ReadTds(const std::vector<std::string>& lines)
{
    Reader reader;
    reader.result.fillGaps = true;
    reader.result.levelFromResponse = true;
    if (lines.empty() || lines[0] != "\"TDS\"")
        return reader.Fail(Status::NotTds, 1);
    TdsHeader header;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.empty())
            continue;
        if (line.front() == '"') {
            if (!ReadTdsHeader(line, number, header))
                return reader.Fail(Status::BadHeaderValue, number);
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
        const Parsed parsed = tab == std::string_view::npos
                                  ? Parsed::Text
                                  : Worst({LeadingNumber(line.substr(0, tab), &re), LeadingNumber(line.substr(tab + 1), &im)});
        if (index >= header.samples && parsed != Parsed::NotFinite) {
            reader.Skip(number);
            continue;
        }
        const double hz = header.start + (header.stop - header.start) * index / (header.samples - 1);
        if (!reader.Take(parsed, number, {hz, true, re / header.volts / header.zeroDb, im / header.volts / header.zeroDb}))
            return reader.result;
    }
    return reader.Finish();
}

// --- TD1 ---------------------------------------------------------------------------------

constexpr std::size_t kTd1HeaderLines = 15;
constexpr std::size_t kTd1CountLine = 9;
constexpr std::size_t kTd1SeparatorLines = 2;

Result ReadTd1(const std::vector<std::string>& lines)
{
    Reader reader;
    const int countLineNumber = static_cast<int>(kTd1CountLine);
    double count = 0.0;
    if (lines.size() < kTd1CountLine)
        return reader.Fail(Status::BadFrequencyCount, countLineNumber);
    const std::string& countLine = lines[kTd1CountLine - 1];
    const std::size_t comma = countLine.rfind(',');
    if (comma == std::string::npos ||
        LeadingNumber(std::string_view(countLine).substr(comma + 1), &count) != Parsed::Number || count < 1.0 ||
        count > kMaxCount)
        return reader.Fail(Status::BadFrequencyCount, countLineNumber);
    const std::size_t n = static_cast<std::size_t>(count);
    // The frequencies and the data are found by counting lines: a file shorter than its count
    // says would put separator and data lines in the frequency list.
    const std::size_t firstData = kTd1HeaderLines + n + kTd1SeparatorLines;
    if (lines.size() < firstData + n)
        return reader.Fail(Status::Truncated, countLineNumber);

    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = firstData + k;
        const std::string_view line = lines[at];
        const int number = static_cast<int>(at) + 1;
        const std::size_t split = line.find(',');
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        const Parsed parsed = split == std::string_view::npos
                                  ? Worst({LeadingNumber(lines[kTd1HeaderLines + k], &hz), Parsed::Text})
                                  : Worst({LeadingNumber(lines[kTd1HeaderLines + k], &hz),
                                           LeadingNumber(line.substr(0, split), &dB),
                                           LeadingNumber(line.substr(split + 1), &degrees)});
        if (!reader.Take(parsed, number, {hz, false, dB, degrees}))
            return reader.result;
    }
    return reader.Finish();
}

// --- CSV ---------------------------------------------------------------------------------

Result ReadCsv(const std::vector<std::string>& lines)
{
    Reader reader;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        // Frequency, level, and the phase only between a second and a third comma.
        const std::size_t first = line.find(',');
        const std::size_t second = first != std::string_view::npos ? line.find(',', first + 1) : std::string_view::npos;
        const std::size_t third = second != std::string_view::npos ? line.find(',', second + 1) : std::string_view::npos;
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        const Parsed parsed =
            first == std::string_view::npos
                ? Parsed::Text
                : Worst({LeadingNumber(line.substr(0, first), &hz), LeadingNumber(line.substr(first + 1), &dB),
                         third != std::string_view::npos ? LeadingNumber(Field(line, second + 1, third), &degrees)
                                                         : Parsed::Number});
        if (!reader.Take(parsed, number, {hz, false, dB, degrees}))
            return reader.result;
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
        const Parsed parsed = second == std::string_view::npos
                                  ? Parsed::Text
                                  : Worst({LeadingNumber(line.substr(0, first), &hz),
                                           LeadingNumber(Field(line, first + 1, second), &dB),
                                           LeadingNumber(line.substr(second + 1), &degrees)});
        if (!reader.Take(parsed, number, {hz, false, dB, degrees}))
            return reader.result;
    }
    return reader.Finish();
}

} // namespace

Format FormatOfPath(const std::string& path)
{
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
    return hz >= 20.0 && ResponseGrid::IsRow(ResponseGrid::RowOf(hz));
}

Result Read(std::istream& in, Format format)
{
    const std::vector<std::string> lines = ReadLines(in);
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
    in.seekg(0);
    return Read(in, format);
}

} // namespace MeasuredResponseFile
