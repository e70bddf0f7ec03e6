/*
 * Checks the fixed frequency grid, held in tenths of a hertz, and the snapping, stepping and
 * four-place formatting built on it, then the mapping between a log-frequency, linear-value plot
 * and its pixels, whole-step value stepping and delay unit conversion. Every test calls free
 * functions with literal inputs and compares the results. The only shared state is the process
 * locale: the formatting test runs its expectations once as it is, then again while a
 * DecimalCommaLocale object is alive.
 */
#include "DecimalCommaLocale.h"
#include "GraphDelayUnits.h"
#include "FrequencyGrid.h"
#include "PlotMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Entries are tenths of a hertz: entry 0 is 200 (20 Hz) and entry 240 is 200000 (20 kHz), which
// match the bounds that SnapFrequency clamps to below.
TEST(FrequencyGrid, HoldsTheNominalFrequencies)
{
    EXPECT_EQ(FrequencyGridEntry(0), 200);
    EXPECT_EQ(FrequencyGridEntry(24), 400);
    EXPECT_EQ(FrequencyGridEntry(80), 2000);
    EXPECT_EQ(FrequencyGridEntry(100), 3550);
    EXPECT_EQ(FrequencyGridEntry(160), 20000);
    EXPECT_EQ(FrequencyGridEntry(200), 63000);
    EXPECT_EQ(FrequencyGridEntry(239), 195000);
    EXPECT_EQ(FrequencyGridEntry(240), 200000);
    // Strictly ascending with no duplicates, which the snap test relies on when it takes the last
    // entry not above a value as the coarse result.
    for (int k = 1; k < kFrequencyGridSize; ++k) EXPECT_LT(FrequencyGridEntry(k - 1), FrequencyGridEntry(k));
}

// One labelled expectation; got is computed when the array is built, so what names the case in the
// failure message.
struct FrequencyCase {
    const char* what;
    double got;
    double want;
};

TEST(FrequencyGrid, SnapsAndStepsAsTheEditorsExpect)
{
    // Coarse (FALSE) snapping takes the grid entry at or below the value, clamped to 20..20000 Hz.
    // Fine (TRUE) snapping keeps three significant figures with half rounded up, for example 234.5
    // to 235 and 5555 to 5560, while 99.99 gives 99.9. Stepping moves to the neighbouring grid
    // entry, or from between entries to the next one (1010 up to 1030, down to 1000), and holds at
    // either end. A fine step is one unit of the last kept digit, so 100 down gives 99.9 and ten
    // 100 Hz steps make 10000 into 20000.
    const FrequencyCase cases[] = {
        {"snap 1000.4", SnapFrequency(1000.4, FALSE), 1000},
        {"snap 1010 takes the grid value below", SnapFrequency(1010, FALSE), 1000},
        {"snap exact grid value", SnapFrequency(1030, FALSE), 1030},
        {"snap below the grid", SnapFrequency(5, FALSE), 20},
        {"snap above the grid", SnapFrequency(25000, FALSE), 20000},
        {"snap 355.9", SnapFrequency(355.9, FALSE), 355},
        {"fine 12345", SnapFrequency(12345, TRUE), 12300},
        {"fine 99.99", SnapFrequency(99.99, TRUE), 99.9},
        {"fine 234.5 rounds half up", SnapFrequency(234.5, TRUE), 235},
        {"fine 1234.5", SnapFrequency(1234.5, TRUE), 1230},
        {"fine 5555", SnapFrequency(5555, TRUE), 5560},
        {"up 20", StepFrequencyUp(20, FALSE, 1), 20.6},
        {"up 19500", StepFrequencyUp(19500, FALSE, 1), 20000},
        {"up 20000 stays", StepFrequencyUp(20000, FALSE, 1), 20000},
        {"up below the grid", StepFrequencyUp(10, FALSE, 1), 20},
        {"up between grid values", StepFrequencyUp(1010, FALSE, 1), 1030},
        {"down 20000", StepFrequencyDown(20000, FALSE, 1), 19500},
        {"down 20.6", StepFrequencyDown(20.6, FALSE, 1), 20},
        {"down 20 stays", StepFrequencyDown(20, FALSE, 1), 20},
        {"down above the grid", StepFrequencyDown(30000, FALSE, 1), 20000},
        {"down between grid values", StepFrequencyDown(1010, FALSE, 1), 1000},
        {"fine down 100", StepFrequencyDown(100, TRUE, 1), 99.9},
        {"fine down 1000", StepFrequencyDown(1000, TRUE, 1), 999},
        {"fine down 10000", StepFrequencyDown(10000, TRUE, 1), 9990},
        {"fine down 12000", StepFrequencyDown(12000, TRUE, 1), 11900},
        {"fine up 99.9", StepFrequencyUp(99.9, TRUE, 1), 100},
        {"fine up 100", StepFrequencyUp(100, TRUE, 1), 101},
        {"fine up 1000", StepFrequencyUp(1000, TRUE, 1), 1010},
        {"fine up 10000 by 100 steps", StepFrequencyUp(10000, TRUE, 100), 20000},
    };
    // A tolerance, not equality, because results come from tenths of a hertz scaled back by 0.1.
    for (const FrequencyCase& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;
}

TEST(FrequencyGrid, EveryTypedTenthOfAHertzSnapsFromItsOwnValue)
{
    // Every value from 20.0 to 199.9 Hz as it would be typed with one decimal.
    for (int tenths = 200; tenths <= 1999; ++tenths) {
        // Built as text and parsed, so typed carries the same binary rounding as an entered value;
        // 35.3, for instance, is not exactly 353 tenths.
        const double typed = std::stod(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        // The conversion must give the exact count of tenths whichever side of the decimal value
        // the double lies.
        ASSERT_EQ(FrequencyToSnapUnits(typed), tenths) << typed;
        // Below 100 Hz fine snapping keeps the tenth; from 100 Hz it rounds to whole hertz half
        // up, e.g. 123.5 Hz is 1235 tenths, (1235 + 5) / 10 = 124.
        if (tenths < 1000)
            EXPECT_NEAR(SnapFrequency(typed, TRUE), tenths * 0.1, 1e-9) << typed;
        else
            EXPECT_NEAR(SnapFrequency(typed, TRUE), (tenths + 5) / 10 * 1.0, 1e-9) << typed;
        // The coarse expectation is found by scanning the ascending grid for the last entry not
        // above the typed tenths.
        int below = 0;
        for (int k = 0; k < kFrequencyGridSize && FrequencyGridEntry(k) <= tenths; ++k)
            below = FrequencyGridEntry(k);
        EXPECT_NEAR(SnapFrequency(typed, FALSE), below * 0.1, 1e-9) << typed;
    }
    // Two further values whose doubles are not the written decimals.
    EXPECT_NEAR(SnapFrequency(35.3, TRUE), 35.3, 1e-9);
    EXPECT_NEAR(SnapFrequency(20.4, TRUE), 20.4, 1e-9);
}

// Widths are four characters: below 100 Hz one decimal, hundreds as a whole number with a leading
// space, thousands with three digits and k; TRUE appends " Hz".
void ExpectFrequenciesInFourPlaces()
{
    EXPECT_EQ(FormatFrequency(63, FALSE), "63.0");
    EXPECT_EQ(FormatFrequency(630, TRUE), " 630 Hz");
    EXPECT_EQ(FormatFrequency(1000, FALSE), "1.00k");
    EXPECT_EQ(FormatFrequency(12500, FALSE), "12.5k");
    EXPECT_EQ(FormatFrequency(20, TRUE), "20.0 Hz");
}

// The second run proves that formatting writes a point whatever decimal separator the locale uses.
TEST(FrequencyGrid, FormatsFrequenciesInFourPlaces)
{
    ExpectFrequenciesInFourPlaces();
    // The same with a point on a desktop whose numbers take a decimal comma.
    const DecimalCommaLocale comma;
    // The run fails outright when the locale cannot be made, instead of passing without having
    // checked anything.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    ExpectFrequenciesInFourPlaces();
}

TEST(PlotMapping, MapsLogFrequencyAndLinearValueBothWays)
{
    // Left, top, right and bottom in pixels; the top edge holds the highest value, so y grows as
    // the value falls.
    const PlotRect plot{100, 50, 1100, 450};
    // The low frequency and high value land on the top-left corner, the high frequency and low
    // value on the bottom-right.
    EXPECT_EQ(ValueToPoint(20, 18, 20, 20000, -18, 18, plot), (PlotPoint{100, 50}));
    EXPECT_EQ(ValueToPoint(20000, -18, 20, 20000, -18, 18, plot), (PlotPoint{1100, 450}));
    // 200 Hz is a third of the way along three decades; 0 dB is the middle.
    EXPECT_EQ(ValueToPoint(200, 0, 20, 20000, -18, 18, plot), (PlotPoint{433, 250}));
    // A value near the lowest double lands exactly on the bottom edge.
    EXPECT_EQ(ValueToPoint(1000, -1.7e308, 20, 20000, -18, 18, plot).y, 450);

    double hz = 0, value = 0;
    // The inverse of the mapping: x 433 is 333/1000 of the width, so 333/1000 of three decades
    // above 20 Hz; y 250 is the middle, 0 dB.
    PointToValue(433, 250, 20, 20000, -18, 18, plot, &hz, &value);
    // Not exactly 200 Hz, because the forward mapping rounded the pixel to 433 before the inverse.
    EXPECT_NEAR(hz, 20 * std::pow(10.0, 3 * 333.0 / 1000), 1e-9);
    EXPECT_NEAR(value, 0.0, 1e-12);
    PointToValue(1100, 50, 20, 20000, -18, 18, plot, &hz, &value);
    EXPECT_NEAR(hz, 20000, 1e-9);
    EXPECT_NEAR(value, 18, 1e-12);
}

TEST(PlotMapping, FarOffValuesStayFarOffWithoutOverflow)
{
    const PlotRect plot{0, 0, 1000, 500};
    // 1e300 dB and 0 Hz, whose logarithm is unbounded, must give coordinates far outside the plot
    // rather than wrap around or overflow.
    EXPECT_LT(ValueToPoint(1000, 1e300, 20, 20000, -18, 18, plot).y, -1000000);
    EXPECT_LT(ValueToPoint(0.0, 0, 20, 20000, -18, 18, plot).x, -1000000);
    // A degenerate range maps to the plot's edge instead of dividing by zero.
    EXPECT_EQ(ValueToPoint(1000, 3, 1000, 1000, 5, 5, plot), (PlotPoint{0, 0}));
}

TEST(PlotMapping, StepsValuesByWholeSteps)
{
    // Each start is a multiple of its step, so the result is one step further: -15 by 3 gives -12
    // or -18, and 30 down by 30 gives 0.
    EXPECT_DOUBLE_EQ(StepValueUp(-15, 3), -12);
    EXPECT_DOUBLE_EQ(StepValueDown(-15, 3), -18);
    EXPECT_DOUBLE_EQ(StepValueUp(0.5, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(StepValueDown(30, 30), 0);
}

TEST(DelayUnits, ConvertsSamplesBothWays)
{
    // Milliseconds convert at 48 samples each; metres and feet convert through their own factors,
    // so 1000 samples read 7.083 m and 1 ft becomes 43 samples.
    EXPECT_EQ(UnitsToSamples(1.0, DELAY_MS, 65535), 48);
    EXPECT_DOUBLE_EQ(SamplesToUnits(48, DELAY_MS), 1.000);
    EXPECT_DOUBLE_EQ(SamplesToUnits(1000, DELAY_METRES), 7.083);
    // An unknown unit code reads samples as they are, but converts any value to 0 samples.
    EXPECT_DOUBLE_EQ(SamplesToUnits(48, 9), 48.0);
    EXPECT_EQ(UnitsToSamples(1.0, DELAY_FEET, 65535), 43);
    EXPECT_EQ(UnitsToSamples(0.0, DELAY_MS, 65535), 0);
    // Negative values clamp to 0 and values past the given limit clamp to that limit, 32767 here.
    EXPECT_EQ(UnitsToSamples(-3.0, DELAY_MS, 65535), 0);
    EXPECT_EQ(UnitsToSamples(5000.0, DELAY_MS, 32767), 32767);
    EXPECT_EQ(UnitsToSamples(1.0, 9, 65535), 0);
}

}  // namespace
