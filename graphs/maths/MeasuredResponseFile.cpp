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

// The file's lines without their line ends (files come from Windows tools as often as not).
std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// What a field starts with: a number, or no number at all (a heading, a note), which reads as 0,
// or a number beyond the range of a double, which no measurement holds.
enum class Parsed { Number, NotFinite };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The field from its first character that is no blank or tab.
std::string_view SkipBlanks(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    return field.substr(i);
}

// The length of the unsigned decimal number (digits, point, exponent) at the start of text.
std::size_t DecimalLength(std::string_view text)
{
    std::size_t i = 0, digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e]))
                ++e;
            i = e;
        }
    }
    return i;
}

// The number a field starts with, as the strict number reader takes it: blanks and tabs
// skipped, a sign, the longest decimal number (exponent included); whatever follows is
// ignored, and a field without a number reads as 0. The same on every locale.
Parsed LeadingNumber(std::string_view field, double* value)
{
    *value = 0.0;
    std::string_view text = SkipBlanks(field);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t length = DecimalLength(text);
    if (length == 0)
        return Parsed::Number;
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, parsed, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too small for a double is as good as 0; too large is no measurement.
        const std::string_view number = text.substr(0, length);
        if (number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos)
            return Parsed::NotFinite;
        parsed = 0.0;
    } else if (error != std::errc() || !std::isfinite(parsed)) {
        return Parsed::NotFinite;
    }
    *value = negative ? -parsed : parsed;
    return Parsed::Number;
}

// A whole number at the start of a field (blanks, a sign, digits); none reads as 0.
Parsed LeadingWholeNumber(std::string_view field, double* value)
{
    *value = 0.0;
    std::string_view text = SkipBlanks(field);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc::result_out_of_range)
        return Parsed::NotFinite;
    if (error == std::errc())
        *value = static_cast<double>(parsed);
    return Parsed::Number;
}

// The worst of the fields of one line: a field beyond the range of a double spoils the line.
Parsed Worst(std::initializer_list<Parsed> fields)
{
    for (const Parsed field : fields)
        if (field == Parsed::NotFinite)
            return field;
    return Parsed::Number;
}

// The bounds of a sane level. The loudest sound air carries is about 194 dB SPL and a 24-bit
// converter resolves about -144 dBFS, so no export, whatever its reference, comes near +-300 dB;
// within them the magnitudes, their squares and their products with a chain's response stay
// far inside a double (levels above some 3080 dB overflow it).
constexpr double kMaxLevelDb = 300.0;
constexpr double kMaxMagnitude = 1e15; // 10^(kMaxLevelDb / 20)

bool IsSaneLevel(double dB)
{
    return std::fabs(dB) <= kMaxLevelDb;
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

// The field after the separator at `separator`, up to `to`; none when there is no separator.
std::string_view FieldAfter(std::string_view line, std::size_t separator, std::size_t to = std::string_view::npos)
{
    return separator == std::string_view::npos ? std::string_view() : Field(line, separator + 1, to);
}

class Reader
{
public:
    Result result;

    // One data line: a number beyond a double's range, or a level or value no measurement has,
    // refuses the file (false).
    bool Take(Parsed parsed, int line, const Point& point)
    {
        const bool sane = point.raw ? IsSaneValue(point.a, point.b) : IsSaneLevel(point.a);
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
    // A file that gave not one point on the grid is refused: it would only blank the trace.
    Result Finish()
    {
        if (result.points.empty())
            return Fail(Status::NoPoint, 0);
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

// A header line: "Key"= and a further quote after the "=". With no quote after that one, the
// value begins two characters after it, a whole number unless it holds a "."; with one it is
// text and sets nothing. False when a key that sets a field has a number beyond a double.
bool ReadTdsHeader(std::string_view line, int number, TdsHeader& header)
{
    const std::size_t equals = line.find('=', 1);
    if (equals == std::string_view::npos)
        return true;
    // From the second character to the one before the closing quote ahead of the "=".
    const std::string_view key = equals >= 2 ? line.substr(1, equals - 2) : std::string_view();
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
    const std::string_view text = Field(line, quote + 2, std::string_view::npos);
    double value = 0.0;
    const Parsed parsed = text.find('.') == std::string_view::npos ? LeadingWholeNumber(text, &value)
                                                                   : LeadingNumber(text, &value);
    if (parsed != Parsed::Number)
        return false;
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
        // The real part before the tab, the imaginary part after it.
        const std::size_t tab = line.find('\t');
        double re = 0.0, im = 0.0;
        const Parsed parsed = Worst({LeadingNumber(line.substr(0, tab), &re),
                                     LeadingNumber(FieldAfter(line, tab), &im)});
        const int index = header.counter++;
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
        LeadingWholeNumber(std::string_view(countLine).substr(comma + 1), &count) != Parsed::Number || count < 1.0 ||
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
        // The level before the first comma, the phase after it.
        const std::size_t split = line.find(',');
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        const Parsed parsed = Worst({LeadingNumber(lines[kTd1HeaderLines + k], &hz), LeadingNumber(line.substr(0, split), &dB),
                                     LeadingNumber(FieldAfter(line, split), &degrees)});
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
        // Frequency, level, and the phase only between a second and a third comma.
        const std::size_t first = line.find(',');
        const std::size_t second = first != std::string_view::npos ? line.find(',', first + 1) : std::string_view::npos;
        const std::size_t third = second != std::string_view::npos ? line.find(',', second + 1) : std::string_view::npos;
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        const Parsed parsed =
            Worst({LeadingNumber(line.substr(0, first), &hz),
                   LeadingNumber(FieldAfter(line, first), &dB),
                   third != std::string_view::npos ? LeadingNumber(FieldAfter(line, second, third), &degrees)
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
        // Frequency, level, and the phase after the second tab.
        const std::size_t first = line.find('\t');
        const std::size_t second = first != std::string_view::npos ? line.find('\t', first + 1) : std::string_view::npos;
        double hz = 0.0, dB = 0.0, degrees = 0.0;
        const Parsed parsed =
            Worst({LeadingNumber(line.substr(0, first), &hz),
                   LeadingNumber(FieldAfter(line, first, second), &dB),
                   LeadingNumber(FieldAfter(line, second), &degrees)});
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
