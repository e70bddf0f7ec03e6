// Measured responses in the crossover response traces: each format lands on the grid rows, a
// file that cannot be used leaves the trace as it was, and the calibration follows the rules of
// the first measured output.
#include "CCombinedTrace.h"
#include "CCurveSet.h"
#include "CDev0853.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "GraphUnitFixture.h"
#include "ResponseGrid.h"
#include "UserMessages.h"

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>

namespace {

// Turns a level in dB and a phase in degrees into a complex gain with magnitude 10^(dB/20) and the
// phase in radians. For example, Polar(-6.0, 0.0) is about 0.501 and Polar(0.0, 0.0) is exactly 1.
std::complex<double> Polar(double dB, double degrees)
{
    return std::polar(std::pow(10.0, dB / 20.0), degrees * 3.14159265358979 / 180.0);
}

// The phase advance of 12 samples at 48 kHz, in degrees, on the grid row of hz.
double Advance12(double hz)
{
    // Twelve samples at 48 kHz last 0.25 ms, so the advance is 360 × f × 0.25e-3 degrees, which is
    // 90 degrees at 1000 Hz. It uses the frequency the grid stores for the row, not hz itself, so
    // it matches the phase the engine computes on that row.
    return 360.0 * ResponseGrid::Get().frequency[ResponseGrid::RowOf(hz)] * 12.0 / 48000.0;
}

} // namespace

// Each test gets a temporary folder, a two-way crossover group starting at output 0 (high-pass and
// low-pass flags 1) and a response manager. The manager has traces for outputs 0 and 1 and then
// the combined trace, which therefore takes the next row.
class ResponseImportTest : public GraphUnitTest
{
protected:
    void SetUp() override
    {
        GraphUnitTest::SetUp();
        // The process id in the folder name gives test processes that run at the same time
        // separate folders.
        folder = std::filesystem::temp_directory_path() / ("q5-import-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        MakeXoverGroup(0, 2, 1, 1);
        response = std::make_unique<CResponseMan>(&Store(), -1);
        // InitBlock comes before AddTrace, so the traces are added to an initialised block.
        response->InitBlock(0);
        response->AddTrace(0, nullptr);
        response->AddTrace(1, nullptr);
        response->AddCombinedTrace();
    }
    void TearDown() override
    {
        // The manager is destroyed before the folder is removed and before the base fixture tears
        // down the store the manager was built on.
        response.reset();
        std::filesystem::remove_all(folder);
        GraphUnitTest::TearDown();
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder / name;
        // Binary mode writes the text byte for byte, with no newline translation. The returned
        // path is what ImportRow reads and what the device later reports as the file name.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    CDev0853& Dev() { return *unit; }
    // Reads a trace's engine response on the grid row that RowOf gives for hz, so expectations and
    // imports meet on the same row.
    std::complex<double> At(int row, double hz) { return response->GetTrace(row)->GetEngine()->GetResponse(ResponseGrid::RowOf(hz)); }
    static void ExpectNear(std::complex<double> actual, std::complex<double> expected, double tolerance = 1e-6)
    {
        // The tolerance scales with 1 + |expected|. A tolerance of 1e-6 against a magnitude of 2
        // allows 3e-6, and against 0 it is an absolute 1e-6.
        EXPECT_NEAR(std::abs(actual - expected), 0.0, tolerance * (1.0 + std::abs(expected)))
            << actual << " against " << expected;
    }

    std::filesystem::path folder;
    std::unique_ptr<CResponseMan> response;
};

TEST_F(ResponseImportTest, EachFormatLandsOnTheGridAndIsLevelledToItsPeak)
{
    struct Case
    {
        const char* name;
        std::string text;
        double calibration;
    };
    // The same two points, 1000 Hz at -3 dB/45° and 2000 Hz at 6.5 dB/10°, are given as CSV (with
    // an optional fourth column), as a TD1 file with a header and a Points count, and as Smaart
    // text. The peak is 6.5 dB in each, so the calibration is -6.5 dB.
    const Case cases[] = {
        {"a.csv", "1000, -3.0, 45, 0.98\n2000,6.5,10,\n", -6.5},
        {"a.TD1", "h\nh\nh\nh\nh\nh\nh\nh\nPoints,2\nh\nh\nh\nh\nh\nh\n1000\n2000\ns\ns\n-3.0,45\n6.5,10\n", -6.5},
        {"a.txt", "Smaart\n; Frequency (Hz)\tMag\tPhase\n1000\t-3.0\t45\n2000\t6.5\t10\n", -6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calibration is set back to 0 and earlier imports are released, so each case levels
        // on its own peak. A stored non-zero calibration would be kept instead.
        Dev().SetResponseAmplitude(0, 0.0);
        response->ReleaseImports();
        const auto result = response->ImportRow(0, Write(c.name, c.text));
        ASSERT_TRUE(result.Ok());
        EXPECT_TRUE(response->GetTrace(0)->HasMeasuredData());
        // At 1000 Hz the expected level is -3 + -6.5 = -9.5 dB, and at 2000 Hz it is 0 dB.
        EXPECT_DOUBLE_EQ(Dev().GetResponseAmplitude(0), c.calibration);
        EXPECT_EQ(Dev().GetResponseFileName(0), (folder / c.name).string());
        ExpectNear(At(0, 1000.0), Polar(-3.0 + c.calibration, 45.0));
        ExpectNear(At(0, 2000.0), Polar(6.5 + c.calibration, 10.0));
        // Below the first measured point nothing was measured.
        ExpectNear(At(0, 500.0), 0.0);
    }

    // TDS: raw volts over both divisors, spread from start to stop, gaps filled and levelled on
    // the peak of the response.
    Dev().SetResponseAmplitude(0, 0.0);
    response->ReleaseImports();
    // The samples are 8 V and 4 V, divided by 2.0 V per reference unit and by the 1.0 zero-dB
    // reference, giving 4 and 2. The peak is 20·log10(4) ≈ 12.04 dB, so levelling maps them to 1
    // at 20 Hz and 0.5 at 20000 Hz.
    const std::string tds = "\"TDS\"\n\"Start Frequency\"=\" 20\n\"Stop Frequency\"=\" 20000\n"
                            "\"Volts Per Reference Unit\"=\" 2.0\n\"Zero dB Reference Value\"=\" 1.0\n"
                            "\"Number of Samples\"=\" 2\n8\t0\n4\t0\n";
    ASSERT_TRUE(response->ImportRow(0, Write("a.tds", tds)).Ok());
    // The peak is taken from the magnitudes as the graph shows them (to 0.01 dB).
    EXPECT_NEAR(Dev().GetResponseAmplitude(0), -20.0 * std::log10(4.0), 0.01);
    ExpectNear(At(0, 20.0), 1.0, 1e-3);
    ExpectNear(At(0, 20000.0), 0.5, 1e-3);
    // Row 120 lies between the two samples. The expected value is the straight line in frequency
    // from 1 at 20 Hz to 0.5 at 20000 Hz: 1 - 0.5·(f - 20)/19980.
    const double mid = ResponseGrid::Get().frequency[120];
    ExpectNear(response->GetTrace(0)->GetEngine()->GetResponse(120), 1.0 - 0.5 * (mid - 20.0) / (19980.0), 1e-3);
}

TEST_F(ResponseImportTest, AFileThatCannotBeUsedLeavesTheTraceAndItsPath)
{
    // A good import comes first, so each failing case can be checked against real measured data
    // that must survive it.
    const std::string good = Write("good.csv", "1000,0,0\n");
    ASSERT_TRUE(response->ImportRow(0, good).Ok());
    const std::complex<double> before = At(0, 1000.0);
    struct Case
    {
        const char* name;
        std::string text;
        MeasuredResponseFile::Status status;
    };
    // An empty file or a lone point at 21000 Hz gives NoPoint, and 1e999 overflows a double. A
    // one-sample TDS is refused for its count, and a zero volts-per-unit for its divisor. A TD1
    // that declares 99999999 points with none following is Truncated, text without the Smaart line
    // is NotSmaart, an unwritten file cannot open, and the .dat extension is refused even though
    // its content is valid CSV.
    const Case cases[] = {
        {"empty.csv", "", MeasuredResponseFile::Status::NoPoint},
        {"overflow.csv", "1000,1e999,0\n", MeasuredResponseFile::Status::BadValue},
        {"high.csv", "21000,0,0\n", MeasuredResponseFile::Status::NoPoint},
        {"one.tds", "\"TDS\"\n\"Volts Per Reference Unit\"=\" 1.0\n\"Zero dB Reference Value\"=\" 1.0\n"
                    "\"Number of Samples\"=\" 1\n1\t0\n", MeasuredResponseFile::Status::BadSampleCount},
        {"zero.tds", "\"TDS\"\n\"Volts Per Reference Unit\"=\" 0\n\"Zero dB Reference Value\"=\" 1.0\n"
                     "\"Number of Samples\"=\" 2\n1\t0\n1\t0\n", MeasuredResponseFile::Status::BadDivisor},
        {"short.td1", "h\nh\nh\nh\nh\nh\nh\nh\nPoints,99999999\n", MeasuredResponseFile::Status::Truncated},
        {"plain.txt", "1000\t0\t0\n", MeasuredResponseFile::Status::NotSmaart},
        {"missing.csv", "", MeasuredResponseFile::Status::CannotOpen},
        {"a.dat", "1000,0,0\n", MeasuredResponseFile::Status::UnknownFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For CannotOpen the path is built but the file is never written.
        const std::string path = c.status == MeasuredResponseFile::Status::CannotOpen ? (folder / c.name).string()
                                                                                      : Write(c.name, c.text);
        // Beyond the status, each failure must leave the measured data, the stored path and the
        // response at 1000 Hz unchanged.
        EXPECT_EQ(response->ImportRow(0, path).status, c.status);
        EXPECT_TRUE(response->GetTrace(0)->HasMeasuredData());
        EXPECT_EQ(Dev().GetResponseFileName(0), good);
        ExpectNear(At(0, 1000.0), before);
    }
    // A field without a number reads as 0.
    const auto partial = response->ImportRow(0, Write("partial.csv", "1000,x,0\n2000,-6,0\n"));
    // The expectations carry no calibration offset: the unreadable field counts as 0 dB, which
    // makes the peak 0 dB.
    ASSERT_TRUE(partial.Ok());
    ExpectNear(At(0, 1000.0), Polar(0.0, 0.0));
    ExpectNear(At(0, 2000.0), Polar(-6.0, 0.0));
}

TEST_F(ResponseImportTest, CalibrationFollowsTheFirstMeasuredOutputAndCancelRestoresIt)
{
    // A stored calibration is kept; a quiet measurement keeps 0.
    Dev().SetResponseAmplitude(0, -3.0);
    ASSERT_TRUE(response->ImportRow(0, Write("a.csv", "1000,6.5,0\n")).Ok());
    EXPECT_DOUBLE_EQ(Dev().GetResponseAmplitude(0), -3.0);
    // The kept -3 dB applies to the 6.5 dB point, so it reads 3.5 dB.
    ExpectNear(At(0, 1000.0), Polar(3.5, 0.0));
    // Releasing the imports drops the measured data and the stored path, and the trace falls back
    // to unity at 1000 Hz.
    response->ReleaseImports();
    EXPECT_FALSE(response->AnyMeasured());
    EXPECT_EQ(Dev().GetResponseFileName(0), "");
    ExpectNear(At(0, 1000.0), 1.0);
    Dev().SetResponseAmplitude(0, 0.0);
    ASSERT_TRUE(response->ImportRow(0, Write("quiet.csv", "1000,-4,0\n")).Ok());
    EXPECT_DOUBLE_EQ(Dev().GetResponseAmplitude(0), 0.0);

    // The second output takes the first one's calibration (12 samples advance 1 kHz by 90 degrees).
    response->SetAmplitude(-2.0);
    // The manager-level amplitude and delay set here are adopted by output 1 when it is imported.
    response->SetDelay(12.0);
    ASSERT_TRUE(response->ImportRow(1, Write("b.csv", "1000,10,0\n")).Ok());
    EXPECT_DOUBLE_EQ(Dev().GetResponseAmplitude(1), -2.0);
    EXPECT_DOUBLE_EQ(Dev().GetResponseDelay(1), 12.0);

    // The cache is taken before the edits, so RestoreCalibration returns both outputs to -2 dB and
    // 12 samples. The refused negative delay leaves 100 as the last accepted value.
    response->CacheCalibration();
    response->SetAmplitude(-5.0);
    response->SetDelay(-1.0); // refused
    response->SetDelay(100.0);
    EXPECT_DOUBLE_EQ(response->GetDelay(), 100.0);
    response->RestoreCalibration();
    for (int output : {0, 1}) {
        EXPECT_DOUBLE_EQ(Dev().GetResponseAmplitude(output), -2.0);
        EXPECT_DOUBLE_EQ(Dev().GetResponseDelay(output), 12.0);
    }
    // Output 1's 10 dB point less the 2 dB calibration is 8 dB, advanced by the 12-sample delay
    // (90 degrees at 1000 Hz).
    ExpectNear(At(1, 1000.0), Polar(8.0, Advance12(1000.0)), 5e-3);

    // The stored files come back when the traces are built again.
    response.reset();
    // This rebuild repeats SetUp's order. ReloadImports then reads the stored file names back, so
    // output 1's measured response and calibration return without a new import.
    response = std::make_unique<CResponseMan>(&Store(), -1);
    response->InitBlock(0);
    response->AddTrace(0, nullptr);
    response->AddTrace(1, nullptr);
    response->AddCombinedTrace();
    response->ReloadImports();
    ExpectNear(At(1, 1000.0), Polar(8.0, Advance12(1000.0)), 5e-3);
}

TEST_F(ResponseImportTest, TheCombinedRowKeepsOneColourIndex)
{
    std::string stored;
    CCurveSet::SetColourProfile([&] { return stored; }, [&](const std::string& bytes) { stored = bytes; });
    doc.messages.clear();
    // The first set succeeds and announces the change on the combined trace's channel. Setting the
    // same colour again returns false.
    ASSERT_TRUE(response->SetRowColour(CResponseMan::kCombinedRow, 0x123456));
    EXPECT_EQ(response->GetRowColour(CResponseMan::kCombinedRow), 0x123456u);
    EXPECT_TRUE(doc.Sent(UM_CURVECOLORCHANGED, CCombinedTrace::kChannel, 0));
    EXPECT_EQ(response->RowOfChannel(CCombinedTrace::kChannel), CResponseMan::kCombinedRow);
    // Channels map to rows: the combined channel maps to kCombinedRow and channel 1 to row 1,
    // while channel 2 has no trace and gives -1.
    EXPECT_EQ(response->RowOfChannel(1), 1);
    EXPECT_EQ(response->RowOfChannel(2), -1);
    EXPECT_FALSE(response->SetRowColour(CResponseMan::kCombinedRow, 0x123456));
    CCurveSet::SetColourProfile(nullptr, nullptr);
    CCurveSet::ResetColours();
}
