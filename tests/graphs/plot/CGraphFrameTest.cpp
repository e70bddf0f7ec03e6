/*
 * Tests CGraphFrame and the scales and settings around it. Each fixture test starts from a frame
 * laid out on a 1200×500 host whose palette has a known window colour. The test then asks the
 * frame for ticks, labels and pixel positions, or renders it into an image and checks single
 * pixels against the expected grid, label and background colours. Other tests cover range clamping
 * and stepping, the clip stack and the XOR cursor lines, and drawing a response curve through the
 * frame. The last tests cover CDelayScale and CPhaseScale labels without a frame, and the key
 * packing and defaults of CScaleSettingsList.
 */
#include "CDelayScale.h"
#include "CGainScale.h"
#include "CGraphFrame.h"
#include "CPhaseScale.h"
#include "CResponseEngine.h"
#include "CScaleSettingsList.h"
#include "DecimalCommaLocale.h"
#include "LabelInk.h"
#include "QtTestApp.h"
#include "SharedUIFont.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// Exact colour of grid lines and of the grey edges below and right of the plot, compared pixel for
// pixel.
const QRgb kGrey = qRgb(128, 128, 128);
// Exact fill inside the plot, so a pixel between grid lines reads as this and not as grey.
const QRgb kPlotBackground = qRgb(255, 255, 248);
// Set as the host's window colour; the frame is expected to paint it outside the plot, as checked
// at pixel (5,5).
const QColor kHostBackground(47, 79, 79);

class GraphFrameTest : public ::testing::Test {
protected:
    // The palette is changed before Layout is given the host, so the frame works with this window
    // colour.
    void SetUp() override
    {
        host.resize(1200, 500);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, kHostBackground);
        host.setPalette(palette);
        frame.Layout(&host, plot);
    }

    // The image matches the host's size. It is filled black first, so any pixel the frame leaves
    // unpainted reads as black.
    QImage Render()
    {
        QImage image(1200, 500, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        frame.Draw(&painter);
        return image;
    }

    // Scans the half-open box [left,right)×[top,bottom), clipped to the image. A pixel counts as
    // white when all three channels exceed 200, so antialiased label text is found without needing
    // an exact colour.
    static bool HasWhite(const QImage& image, int left, int top, int right, int bottom)
    {
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) return true;
            }
        return false;
    }

    // Frequency is fixed at 1000 Hz, inside the default range, so only the y of the value is used.
    int Y(double value) const { return frame.ValueToPixel(1000, value).y; }
    // Value 0 lies inside the default value range, so only the x of the frequency is used.
    int X(double hz) const { return frame.ValueToPixel(hz, 0).x; }

    // Members are constructed in declaration order, so this runs before host is built, and a
    // QApplication exists before any QWidget.
    QApplication* app = EnsureQtApp();  // before any widget
    QWidget host;
    CGraphFrame frame;
    // Gives a plot 1120 wide and 460 high (right and bottom exclusive), matching the clip
    // rectangle seen in the clip test.
    const PlotRect plot{60, 10, 1180, 470};
};

// Worked count: the multiples m·d that fall within 20..20000 Hz are 20–90 (8), 100–900 (9),
// 1000–9000 (9), and 10000 and 20000 (2). That makes 28 ticks, each at the x that ValueToPixel
// gives.
TEST_F(GraphFrameTest, TicksFallOnEveryDigitAndLabelsOnOneTwoAndFive)
{
    std::vector<double> want;
    for (double d : {10.0, 100.0, 1000.0, 10000.0})
        for (int m = 1; m <= 9; ++m)
            if (m * d >= 20 && m * d <= 20000) want.push_back(m * d);
    const auto& ticks = frame.GetTicks();
    ASSERT_EQ(ticks.size(), want.size());
    std::vector<QString> labelled;
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].frequency, want[i]);
        EXPECT_EQ(ticks[i].x, X(want[i]));
        if (ticks[i].labelled) labelled.push_back(QString::number(ticks[i].frequency));
    }
    // Only the multiples 1, 2 and 5 of each decade get a label.
    EXPECT_EQ(labelled, (std::vector<QString>{"20", "50", "100", "200", "500", "1000", "2000", "5000", "10000", "20000"}));

    std::vector<QString> texts;
    for (const ScaleLabel& label : frame.GetFrequencyScale().Labels()) {
        texts.push_back(label.text);
        // Every frequency label is anchored one pixel below the plot, at y 471.
        EXPECT_EQ(label.y, plot.bottom + 1);
    }
    // The scale's text uses a k suffix from 1000 up, while the tick frequencies are plain numbers.
    EXPECT_EQ(texts, (std::vector<QString>{"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"}));
    // The frequency scale occupies a 16-pixel strip under the plot, and the value scale a 30-pixel
    // strip to its left.
    EXPECT_EQ(*frame.GetFrequencyScale().GetRect(), (PlotRect{60, 470, 1180, 486}));
    EXPECT_EQ(*frame.GetValueScale()->GetRect(), (PlotRect{30, 10, 60, 470}));
}

TEST_F(GraphFrameTest, RendersTheGridWhereTheTicksAndStepsAre)
{
    const QImage image = Render();
    // Halfway between the 0 and 1.5 values, then 3 pixels up, which lands between the grid lines
    // at 0 and 3 for the default step of 3.
    const int midRow = (Y(1.5) + Y(0)) / 2 - 3;  // between two horizontal grid lines
    const auto& ticks = frame.GetTicks();
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(image.pixel(ticks[i].x, midRow), kGrey) << ticks[i].frequency;
        // The midpoint is only checked where neighbouring ticks are more than 2 pixels apart, so
        // it cannot sit on a grid line itself.
        if (i + 1 < ticks.size() && ticks[i + 1].x - ticks[i].x > 2) {
            EXPECT_EQ(image.pixel((ticks[i].x + ticks[i + 1].x) / 2, midRow), kPlotBackground) << ticks[i].frequency;
        }
    }
    // The column between the 20 and 30 Hz ticks, away from any vertical grid line.
    const int column = (X(20) + X(30)) / 2;
    // With the default −18..18 range and step 3, the lines at −15, −12, …, 15 are grey. That is
    // eleven rows.
    for (int v = -15; v <= 15; v += 3) EXPECT_EQ(image.pixel(column, Y(v)), kGrey) << v;
    // 16.5 lies between the 15 line and the top edge, so the plot fill shows there.
    EXPECT_EQ(image.pixel(column, Y(16.5)), kPlotBackground);
    // The top edge is the outline; the bottom and right edges are grey lines outside it.
    EXPECT_EQ(image.pixel(column, plot.top), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(column, plot.bottom), kGrey);
    EXPECT_EQ(image.pixel(plot.right, 200), kGrey);
    // Outside the plot the host's background shows.
    EXPECT_EQ(image.pixelColor(5, 5), kHostBackground);
}

TEST_F(GraphFrameTest, RendersTheLabelsInWhiteBesideThePlot)
{
    const QImage image = Render();
    // Each frequency label must show white within 30×16 pixels to the right of and below its
    // anchor.
    for (const ScaleLabel& label : frame.GetFrequencyScale().Labels())
        EXPECT_TRUE(HasWhite(image, label.x, label.y, label.x + 30, label.y + 16)) << label.text.toStdString();
    // No label between 600 and 900 Hz.
    EXPECT_FALSE(HasWhite(image, X(650), plot.bottom + 1, X(900), plot.bottom + 16));

    // The gain format is passed in; the labels come back in the order the scale walks them.
    const auto labels = frame.GetValueScale()->Labels(CGainScale::kFormat);
    std::vector<QString> texts;
    for (const ScaleLabel& label : labels) {
        texts.push_back(label.text);
        // Value labels are anchored one pixel left of the plot, and the ink is looked for in the
        // 30 columns before plot.left.
        EXPECT_EQ(label.x, plot.left - 1);
        EXPECT_TRUE(HasWhite(image, plot.left - 30, label.y, plot.left, label.y + 14)) << label.text.toStdString();
    }
    // 0 is labelled by both walks.
    EXPECT_EQ(texts, (std::vector<QString>{" 0", "-3", "-6", "-9", "-12", "-15", "-18", " 0", " 3", " 6", " 9", "12",
                                           "15", "18"}));
    // The band between the 0 and −3 labels, trimmed by a few pixels at each end, must hold no
    // text.
    EXPECT_FALSE(HasWhite(image, plot.left - 30, Y(0) + 12, plot.left, Y(-3) - 6));
}

TEST_F(GraphFrameTest, ASmallGraphLeavesOutTheLabelsThatWouldTouch)
{
    // Limits for the ink runs. Tight digit height bounds one value label vertically, and the
    // widest frequency text bounds one frequency label horizontally.
    const QFontMetrics metrics(GetSharedUIFont());
    const int digits = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
    int widest = 0;
    for (const char* text : {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"})
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(text)));
    const struct
    {
        PlotRect plot;
        // The full-height case expects 13 value runs for 14 labels, because 0 is labelled twice at
        // the same place.
        std::size_t valueLabels; // 0: fewer than the thirteen, but the ends and the middle
        std::size_t frequencyLabels;
    } cases[] = {
        {{60, 10, 1180, 470}, 13, 10}, // room for every label
        {{60, 10, 1180, 150}, 0, 10},
        {{60, 10, 1180, 90}, 0, 10},   // the response views' graphs on a small screen
        {{60, 10, 1180, 50}, 0, 10},
        {{60, 10, 260, 470}, 13, 0},   // a narrow graph
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plot " << c.plot.Width() << " x " << c.plot.Height());
        // Lays the frame out again, replacing the fixture's plot, so each case renders at its own
        // size.
        frame.Layout(&host, c.plot);
        const QImage image = Render();
        // A 29-pixel column left of the plot, reaching 8 pixels above and below it so the end
        // labels are included.
        const auto values = LabelInk::Runs(image, QRect(c.plot.left - 30, c.plot.top - 8, 29, c.plot.Height() + 16), Qt::Vertical);
        for (const auto& [top, bottom] : values)
            EXPECT_LE(bottom - top + 1, digits + 1) << "labels printed over one another at y " << top;
        if (c.valueLabels > 0)
            EXPECT_EQ(values.size(), c.valueLabels);
        else
            EXPECT_GE(values.size(), 3u);
        // A 15-pixel strip below the plot, two pixels wider than it; the advance of a space is
        // passed to Runs as its last argument.
        const auto frequencies = LabelInk::Runs(image, QRect(c.plot.left, c.plot.bottom + 1, c.plot.Width() + 2, 15), Qt::Horizontal,
                                         metrics.horizontalAdvance(QLatin1Char(' ')));
        for (const auto& [left, right] : frequencies)
            EXPECT_LE(right - left + 1, widest) << "labels printed over one another at x " << left;
        if (c.frequencyLabels > 0)
            EXPECT_EQ(frequencies.size(), c.frequencyLabels);
        else
            EXPECT_GE(frequencies.size(), 3u);
    }
}

TEST_F(GraphFrameTest, FrequencyBoundsAreClampedAgainstTheStoredOnesAndTakenAsTheyCome)
{
    // The default range is already 20..20000, so nothing changes and false comes back.
    EXPECT_FALSE(frame.SetFrequencyRange(20, 20000)) << "nothing changes";

    EXPECT_TRUE(frame.SetFrequencyRange(100, 10000));
    EXPECT_EQ(frame.GetTicks().front().frequency, 100);
    // After narrowing the range, the first tick sits on the plot's left edge.
    EXPECT_EQ(frame.GetTicks().front().x, plot.left);
    EXPECT_EQ(frame.GetTicks().back().frequency, 10000);
    EXPECT_EQ(frame.GetFrequencyScale().GetTicks().size(), frame.GetTicks().size());

    // A minimum at or above the maximum steps down from the maximum; a maximum at or below the
    // minimum steps up from the minimum.
    EXPECT_TRUE(frame.SetFrequencyRange(20000, 10000));
    // The minimum 20000 is at or above the maximum 10000, so it becomes a step below the maximum,
    // here 9750.
    EXPECT_EQ(frame.GetMinFrequency(), 9750);
    EXPECT_TRUE(frame.SetFrequencyRange(1, 9000));  // 9000 is below the old minimum 9750
    // 1 is below the lowest allowed frequency and is clamped up to 20.
    EXPECT_EQ(frame.GetMinFrequency(), 20);
    EXPECT_EQ(frame.GetMaxFrequency(), 10000);

    // 5000 is below the stored maximum and 1000 above the stored minimum: both are kept, in the
    // order given; the callers keep the order.
    ASSERT_TRUE(frame.SetFrequencyRange(20, 20000));
    // Reversed bounds are stored as given. No tick then fits the range, and Draw must still work
    // without ticks.
    EXPECT_TRUE(frame.SetFrequencyRange(5000, 1000));
    EXPECT_EQ(frame.GetMinFrequency(), 5000);
    EXPECT_EQ(frame.GetMaxFrequency(), 1000);
    EXPECT_TRUE(frame.GetTicks().empty());
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    frame.Draw(&painter);  // draws without ticks
}

TEST_F(GraphFrameTest, FrequencyRangeStepsOnTheGrid)
{
    // Direction 0 raises the minimum, 1 lowers it, 3 lowers the maximum and 2 raises it. Each call
    // returns false once the limit (20 or 20000) is reached.
    EXPECT_TRUE(frame.StepFrequencyRange(0));
    EXPECT_EQ(frame.GetMinFrequency(), 20.6);
    EXPECT_TRUE(frame.StepFrequencyRange(1));
    EXPECT_EQ(frame.GetMinFrequency(), 20);
    EXPECT_FALSE(frame.StepFrequencyRange(1));
    EXPECT_TRUE(frame.StepFrequencyRange(3));
    EXPECT_EQ(frame.GetMaxFrequency(), 19500);
    EXPECT_TRUE(frame.StepFrequencyRange(2));
    EXPECT_EQ(frame.GetMaxFrequency(), 20000);
    EXPECT_FALSE(frame.StepFrequencyRange(2));
    // A direction outside 0..3 returns false.
    EXPECT_FALSE(frame.StepFrequencyRange(7));
}

TEST_F(GraphFrameTest, ValueAxisTakesItsBoundsAsTheyComeAndRefusesNoStep)
{
    // These equal the defaults, so false comes back. The following step calls show that 0 and
    // negative steps are refused, as is a step equal to the current one.
    EXPECT_FALSE(frame.SetValueRange(-18, 18, 3));
    EXPECT_FALSE(frame.SetValueStep(0));
    EXPECT_FALSE(frame.SetValueStep(-3));
    EXPECT_FALSE(frame.SetValueStep(3));
    EXPECT_EQ(frame.GetValueStep(), 3);
    EXPECT_FALSE(frame.GetValueScale()->SetStep(0));

    // Reversed value bounds are kept as given and passed through to the value scale.
    EXPECT_TRUE(frame.SetValueRange(10, -10, 3));
    EXPECT_EQ(frame.GetValueBottom(), 10);
    EXPECT_EQ(frame.GetValueTop(), -10);
    EXPECT_EQ(frame.GetValueScale()->GetMinimum(), 10);
    EXPECT_TRUE(frame.SetValueRange(5, 5, 3));
    EXPECT_EQ(frame.GetValueTop(), 5);

    // The call succeeds with step 99. The later check shows SetValueStep(6) is what the scale's
    // step then reads.
    EXPECT_TRUE(frame.SetValueRange(-30, 12, 99));
    EXPECT_EQ(frame.GetValueScale()->GetMinimum(), -30);
    EXPECT_EQ(frame.GetValueScale()->GetMaximum(), 12);
    EXPECT_TRUE(frame.SetValueStep(6));
    EXPECT_EQ(frame.GetValueScale()->GetStep(), 6);
}

TEST_F(GraphFrameTest, ValueStepsStopAtTheirLimits)
{
    // Here the top is exactly bottom + step, so lowering the top (1) or raising the bottom (2)
    // would close the gap and is refused.
    ASSERT_TRUE(frame.SetValueRange(-18, -15, 3));
    EXPECT_FALSE(frame.StepValueRange(1, DISPLAY_AMPLITUDE));  // top cannot pass bottom + step
    EXPECT_EQ(frame.GetValueTop(), -15);
    EXPECT_FALSE(frame.StepValueRange(2, DISPLAY_AMPLITUDE));  // nor bottom top - step
    EXPECT_TRUE(frame.StepValueRange(0, DISPLAY_AMPLITUDE));
    EXPECT_EQ(frame.GetValueTop(), -12);

    // Raising the top from 117 stops at 120, and lowering the bottom from −117 stops at −120, for
    // the amplitude kind.
    ASSERT_TRUE(frame.SetValueRange(-117, 117, 3));
    EXPECT_TRUE(frame.StepValueRange(0, DISPLAY_AMPLITUDE));
    EXPECT_EQ(frame.GetValueTop(), 120);
    EXPECT_FALSE(frame.StepValueRange(0, DISPLAY_AMPLITUDE));
    EXPECT_TRUE(frame.StepValueRange(3, DISPLAY_AMPLITUDE));
    EXPECT_EQ(frame.GetValueBottom(), -120);
    EXPECT_FALSE(frame.StepValueRange(3, DISPLAY_AMPLITUDE));

    ASSERT_TRUE(frame.SetValueRange(-180, 180, 0));
    ASSERT_TRUE(frame.SetValueStep(11));
    // Stepping a phase step of 11 down lands on 10, the smallest phase step that ScaleLimits
    // reports at the end of this file, and stops there.
    EXPECT_TRUE(frame.StepValueStep(1, DISPLAY_PHASE));
    EXPECT_EQ(frame.GetValueStep(), 10);
    EXPECT_FALSE(frame.StepValueStep(1, DISPLAY_PHASE));
    ASSERT_TRUE(frame.SetValueRange(0, 4, 0));
    ASSERT_TRUE(frame.SetValueStep(3));
    // For group delay on a 0..4 range, stepping the step up from 3 stops at 4, the width of the
    // range.
    EXPECT_TRUE(frame.StepValueStep(0, DISPLAY_GROUP_DELAY));
    EXPECT_EQ(frame.GetValueStep(), 4);
    EXPECT_FALSE(frame.StepValueStep(0, DISPLAY_GROUP_DELAY));
}

TEST_F(GraphFrameTest, ClipStackRestoresThePreviousClip)
{
    QImage image(1200, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The first push clips to the plot rectangle; a non-null rect pushes that rectangle instead.
    frame.SelectClip(&painter, TRUE, nullptr);
    EXPECT_EQ(frame.GetClipDepth(), 1);
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(60, 10, 1120, 460));
    const PlotRect inner{100, 100, 200, 200};
    frame.SelectClip(&painter, TRUE, &inner);
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(100, 100, 100, 100));
    frame.SelectClip(&painter, FALSE, nullptr);
    // Popping the inner rectangle restores the plot clip, so the red fill below only lands inside
    // 60..1179.
    EXPECT_EQ(painter.clipBoundingRect().toRect(), QRect(60, 10, 1120, 460));
    painter.fillRect(image.rect(), Qt::red);
    frame.SelectClip(&painter, FALSE, nullptr);
    EXPECT_EQ(frame.GetClipDepth(), 0);
    // With the stack empty the clip is the whole host rectangle.
    EXPECT_EQ(painter.clipBoundingRect().toRect(), host.rect());
    frame.SelectClip(&painter, FALSE, nullptr);  // an extra pop is harmless
    EXPECT_EQ(frame.GetClipDepth(), 0);
    painter.end();
    // Columns 59 and 1180 stay black: the plot clip includes the left edge and excludes the right
    // edge.
    EXPECT_EQ(image.pixel(59, 200), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(60, 200), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1180, 200), qRgb(0, 0, 0));
}

TEST_F(GraphFrameTest, CursorLinesDrawnTwiceLeaveNoTrace)
{
    QImage image = Render();
    const QImage before = image;
    QPainter painter(&image);
    frame.DrawCursorLines(&painter, 1000, 6, CGraphFrame::CURSOR_VERTICAL | CGraphFrame::CURSOR_HORIZONTAL);
    painter.end();
    EXPECT_NE(image, before);
    // XOR with white flips every RGB bit and leaves alpha alone, at the cursor column and the
    // cursor row.
    EXPECT_EQ(image.pixel(X(1000), 300), before.pixel(X(1000), 300) ^ 0x00FFFFFF);
    EXPECT_EQ(image.pixel(300, Y(6)), before.pixel(300, Y(6)) ^ 0x00FFFFFF);
    painter.begin(&image);
    frame.DrawCursorLines(&painter, 1000, 6, CGraphFrame::CURSOR_VERTICAL | CGraphFrame::CURSOR_HORIZONTAL);
    painter.end();
    // A second identical draw flips the same pixels back, so the image returns to the state before
    // the first draw.
    EXPECT_EQ(image, before);
}

// The cursor lines as the raster engine's XOR operation draws them: the look to keep.
void XorCursorLines(QPainter& painter, const QPoint& at, const PlotRect& plot, int lines)
{
    // save/restore keeps the raster operation and pen from leaking into the caller's painter.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    // Both lines stop one pixel short of the plot's bottom and right edges, matching the exclusive
    // edges.
    if (lines & CGraphFrame::CURSOR_VERTICAL) painter.drawLine(at.x(), plot.top, at.x(), plot.bottom - 1);
    if (lines & CGraphFrame::CURSOR_HORIZONTAL) painter.drawLine(plot.left, at.y(), plot.right - 1, at.y());
    painter.restore();
}

TEST_F(GraphFrameTest, CursorLinesGiveThePixelsOfTheXorRasterOperation)
{
    struct Case {
        const char* name;
        QImage::Format format;
        QPoint offset;  // painter translation
        QRect clip;     // empty: none
        bool antialiased;
        double hz;
        double value;
        int lines;
    };
    const int both = CGraphFrame::CURSOR_VERTICAL | CGraphFrame::CURSOR_HORIZONTAL;
    const Case cases[] = {
        {"both lines", QImage::Format_RGB32, {}, {}, false, 1000, 6, both},
        {"vertical only, translucent picture", QImage::Format_ARGB32_Premultiplied, {}, {}, false, 50, -3, CGraphFrame::CURSOR_VERTICAL},
        {"horizontal only, straight alpha", QImage::Format_ARGB32, {}, {}, false, 5000, 17.5, CGraphFrame::CURSOR_HORIZONTAL},
        {"beyond the ranges", QImage::Format_RGB32, {}, {}, false, 5, 40, both},
        {"translated and clipped", QImage::Format_RGB32, {-35, 12}, QRect(300, 100, 500, 200), false, 1000, 0, both},
        {"clip beside the lines", QImage::Format_RGB32, {}, QRect(0, 0, 50, 50), false, 1000, 0, both},
        {"antialiased painter", QImage::Format_RGB32, {}, {}, true, 2000, 9, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Something of every colour and alpha under the lines.
        QImage picture = Render().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 3)
                picture.setPixel(x, y, qRgba(x % 256, y % 256, (x + y) % 256, 128 + x % 128));
        picture = picture.convertToFormat(c.format);
        // Both images get the same translation, clip and antialias setting, so only the line
        // drawing differs.
        auto prepare = [&](QPainter& painter) {
            painter.translate(c.offset);
            if (!c.clip.isEmpty()) painter.setClipRect(c.clip);
            painter.setRenderHint(QPainter::Antialiasing, c.antialiased);
        };
        QImage expected = picture;
        {
            QPainter painter(&expected);
            prepare(painter);
            // The reference clamps frequency and value into the frame's ranges. The "beyond the
            // ranges" case (5 Hz, 40) therefore expects lines on the plot edges.
            const double hz = std::clamp(c.hz, frame.GetMinFrequency(), frame.GetMaxFrequency());
            const double value = std::clamp(c.value, frame.GetValueBottom(), frame.GetValueTop());
            const PlotPoint p = frame.ValueToPixel(hz, value);
            XorCursorLines(painter, QPoint(p.x, p.y), plot, c.lines);
        }
        QImage drawn = picture;
        {
            QPainter painter(&drawn);
            prepare(painter);
            frame.DrawCursorLines(&painter, c.hz, c.value, c.lines);
        }
        // Images compare equal only if format and every pixel match, including alpha.
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(GraphFrameTest, ResponseCurvesDrawThroughTheFrame)
{
    CResponseEngine engine;
    // A flat gain of 2 is 20·log10(2) ≈ 6.02 dB at every frequency, so the curve is one horizontal
    // row.
    engine.MultiplyGain(2.0);  // 6.02 dB
    QImage image = Render();
    const QImage before = image;
    QPainter painter(&image);
    // The curve is drawn inside the plot clip pushed here and popped afterwards.
    frame.SelectClip(&painter, TRUE, nullptr);
    engine.DrawMagnitude(&painter, &frame, FALSE, QColor(255, 0, 0), Qt::SolidLine, 1);
    frame.SelectClip(&painter, FALSE, nullptr);
    painter.end();
    const int y = Y(engine.GetMagnitude(100));
    // The same row is red at 100 Hz, 1 kHz and 10 kHz because the response is flat.
    for (int x : {X(100), X(1000), X(10000)}) EXPECT_EQ(image.pixel(x, y), qRgb(255, 0, 0)) << x;

    image = before;
    painter.begin(&image);
    // Drawn twice in this mode, the curve leaves the image unchanged, like the XOR cursor lines.
    engine.DrawMagnitude(&painter, &frame, TRUE, QColor(255, 0, 0), Qt::DotLine, 1);
    engine.DrawMagnitude(&painter, &frame, TRUE, QColor(255, 0, 0), Qt::DotLine, 1);
    painter.end();
    EXPECT_EQ(image, before);
}

TEST_F(GraphFrameTest, AValueScaleCanBeSwitched)
{
    frame.SetValueScale(std::make_unique<CPhaseScale>());
    // The new scale takes the frame's current minimum and the value-scale rectangle from the
    // layout.
    EXPECT_EQ(frame.GetValueScale()->GetMinimum(), -18);  // takes the frame's axis
    EXPECT_EQ(*frame.GetValueScale()->GetRect(), (PlotRect{30, 10, 60, 470}));
    frame.SetValueScale(nullptr);
    // Passing nullptr puts a CGainScale back in place.
    EXPECT_NE(dynamic_cast<CGainScale*>(frame.GetValueScale()), nullptr);
}

// The response graph's delay axis on a desktop whose numbers take a decimal comma.
TEST(GraphScale, LabelsKeepTheirPointOnADecimalCommaDesktop)
{
    EnsureQtApp();
    const DecimalCommaLocale comma;
    // Without a decimal-comma locale the check below would prove nothing, so the test stops.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    CDelayScale delay;
    delay.SetRect({0, 0, 30, 400});
    const auto labels = delay.Labels(CDelayScale::kFormat);
    // Under the comma locale the labels still come out with a point, with the same count as in the
    // C locale.
    ASSERT_EQ(labels.size(), 55u);
    EXPECT_EQ(labels[2].text, "0.5");
    EXPECT_EQ(labels.back().text, "26.5");
}

TEST(GraphScale, DefaultsAndLabelFormats)
{
    EnsureQtApp();
    CDelayScale delay;
    EXPECT_NEAR(delay.GetMaximum(), 26.646, 1e-3);
    delay.SetRect({0, 0, 30, 400});
    const auto labels = delay.Labels(CDelayScale::kFormat);
    // 0.0 to 26.5 in steps of 0.5 is 54 labels, plus the lone 0, giving 55.
    ASSERT_EQ(labels.size(), 55u);  // 0 from the first walk, then 0.0 ... 26.5
    EXPECT_EQ(labels[1].text, "0.0");
    EXPECT_EQ(labels.back().text, "26.5");

    CPhaseScale phase;
    EXPECT_EQ(phase.GetMinimum(), -180);
    EXPECT_EQ(phase.GetStep(), 30);
    phase.SetRect({0, 0, 60, 400});
    QImage image(60, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QColor(255, 0, 0));  // the phase labels take the painter's colour
    phase.Draw(&painter);
    painter.end();
    bool red = false;
    for (int y = 0; y < 400 && !red; ++y)
        for (int x = 0; x < 60 && !red; ++x) red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    EXPECT_TRUE(red);
}

TEST(ScaleSettings, ListCreatesDefaultsOnceAndKeepsThem)
{
    CScaleSettingsList list;
    // Lookup creates an entry the first time and returns the same pointer afterwards.
    ScaleSettings* first = list.Lookup(3, 2);
    EXPECT_EQ(list.Lookup(3, 2), first);
    EXPECT_EQ(list.GetCount(), 1);
    // The second argument goes in the high 16 bits of the key and the first in the low 16.
    EXPECT_EQ(first->key, 2 * 65536 + 3);
    const double defaults[11] = {20, 20000, 18, -18, 3, 180, -180, 30, 20, 0, 5};
    // Indexes 0 to 10 hold these defaults.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(first->GetValue(i), defaults[i]) << i;
    first->SetValue(ScaleSettings::TopIndex(DISPLAY_PHASE), 90);
    // TopIndex(DISPLAY_PHASE) is index 5, and the change is seen through a new Lookup, so the
    // entry is shared and not copied.
    EXPECT_EQ(list.Lookup(3, 2)->GetValue(5), 90);

    ScaleSettings* response = list.Lookup(3, -1);
    EXPECT_NE(response, first);
    // −1 in the high half gives a negative key of −65536 + 3.
    EXPECT_EQ(response->key, -65536 + 3);
    // 0x10003 has the low 16 bits 3, so it finds the first entry and adds none.
    EXPECT_EQ(list.Lookup(0x10003, 2), first);  // only the low 16 bits of the block count
    EXPECT_EQ(list.GetCount(), 2);
    // An index past the defaults reads as 0, and a negative index is not written.
    EXPECT_EQ(first->GetValue(11), 0.0);
    first->SetValue(-1, 5.0);  // ignored
    EXPECT_EQ(ScaleLimits::ForKind(DISPLAY_PHASE).smallestStep, 10.0);
}

}  // namespace
