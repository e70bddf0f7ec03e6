#pragma once
// Reading the measured frequency responses that measurement systems export (TDS, TD1, CSV and
// Smaart text files). The reader only reads: it turns a file into measured points, and says
// why a file cannot be used, naming the line where there is one. Nothing here touches a trace; the trace replaces
// its measurement only with a file that was read in full.
#include <istream>
#include <string>
#include <vector>

namespace MeasuredResponseFile {

enum class Format { Unknown, Td1, Tds, Csv, Smaart };

// By the path's last three characters, in any case: "td1", "tds", "csv", "txt".
Format FormatOfPath(const std::string& path);

enum class Status {
    Ok,
    UnknownFormat,      // the path's ending names no format
    CannotOpen,         // the file cannot be opened or read
    TooLarge,           // larger than any measurement export (kMaxFileBytes)
    NotTds,             // the first line is not "TDS" in quotes
    NotSmaart,          // no "; Frequency (" line
    BadSampleCount,     // TDS "Number of Samples" missing, below 2 or beyond the limit
    BadDivisor,         // TDS "Volts Per Reference Unit" or "Zero dB Reference Value" missing or 0
    BadHeaderValue,     // a TDS header number beyond the range of a double
    BadFrequencyCount,  // TD1 count on line 9 missing, below 1 or beyond the limit
    Truncated,          // TD1 file shorter than its count of frequencies and data lines
    BadValue,           // a number beyond the range of a double, or a level no measurement has
    NoPoint,            // no point between 20 Hz and the top of the grid
};

// The largest count a file may announce (it has to fit an int).
constexpr int kMaxCount = 0x7FFFFFFF;
constexpr long long kMaxFileBytes = 64ll << 20;

struct Point
{
    double hz = 0.0;
    // raw: a and b are the real and imaginary parts; otherwise the level in dB and the phase in
    // degrees.
    bool raw = false;
    double a = 0.0;
    double b = 0.0;
};

struct Result
{
    Status status = Status::Ok;
    // The line the status refers to (1-based; 0 for the whole file).
    int line = 0;
    std::vector<Point> points;
    // TDS and Smaart data fill the grid rows between measured points.
    bool fillGaps = false;
    // TDS files calibrate on the response of the trace; the others on their loudest level.
    bool levelFromResponse = false;
    double maxLevel = 0.0;

    bool Ok() const { return status == Status::Ok; }
};

// The grid the points land on: from 20 Hz to its last row (about 20.6 kHz).
bool IsOnGrid(double hz);

Result Read(std::istream& in, Format format);
Result ReadFile(const std::string& path);

} // namespace MeasuredResponseFile
