#include "CPageWriter.h"
#include "CPainterSurface.h"
#include "CRecordingSurface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include "GuiAppFixture.h"

#include <gtest/gtest.h>

namespace {

// 1900 x 2770 printable, offsets 50 / 40, margins 10 mm left and right, 15 mm top and bottom.
struct PageFixture : ::testing::Test
{
    CRecordingSurface surface{1900, 2770, 50, 40};
    PrintRect margins{100, -150, 100, -150};
    CPrintInfo info;
};

} // namespace

TEST_F(PageFixture, BodyIsCutToWholeLinesAndSetsFontAndPen)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    const PrintRect body = writer.GetBody();
    EXPECT_EQ(body.left, 50);
    EXPECT_EQ(body.right, 1850);
    EXPECT_EQ(body.top, -110);
    // -2660 would leave 70.8 lines; the bottom moves up to the 70th.
    EXPECT_EQ(body.bottom, -110 - 70 * 36);
    EXPECT_EQ(writer.GetLinesPerPage(), 70);
    EXPECT_EQ(writer.GetLinesLeft(), 70);
    EXPECT_EQ(writer.GetX(), 50);
    EXPECT_EQ(writer.GetY(), -110);
    EXPECT_EQ(surface.fontHeight, 21);
    EXPECT_EQ(surface.fontWeight, 700);
    EXPECT_EQ(surface.penWidth, 1);
}

TEST_F(PageFixture, DestructorPutsTheSelectionsBack)
{
    {
        CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    }
    EXPECT_EQ(surface.restores, 1);
}

TEST_F(PageFixture, CellBordersAreDrawnEdgeByEdgeAndTheTextAligned)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    EXPECT_EQ(writer.PrintCell(std::string("A&B"), 5, 1, PCB_OPEN_LEFT, PCA_LEFT_INDENT), 50 + 160);
    using L = CRecordingSurface::Line;
    const std::vector<L> expected = {{50, -110, 210, -110}, {210, -110, 210, -146}, {50, -146, 210, -146}};
    EXPECT_EQ(surface.lines, expected);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].text, "A&B");
    EXPECT_EQ(surface.texts[0].rect, (PrintRect{58, -110, 210, -146}));
    EXPECT_TRUE(surface.texts[0].format & PDT_NOPREFIX);
    EXPECT_TRUE(surface.texts[0].format & PDT_SINGLELINE);
    EXPECT_FALSE(surface.texts[0].format & PDT_CENTER);

    writer.PrintCell(std::string("c"), 2, 1, PCB_ALL, PCA_CENTER);
    writer.PrintCell(std::string("r"), 2, 1, 0, PCA_RIGHT);
    EXPECT_TRUE(surface.texts[1].format & PDT_CENTER);
    EXPECT_TRUE(surface.texts[2].format & PDT_RIGHT);
    EXPECT_EQ(surface.lines.size(), 3u + 4u);
    // An empty cell without borders is a spacer: it moves but draws nothing.
    const std::size_t before = surface.lines.size();
    EXPECT_EQ(writer.PrintEmptyCell(3, 1, 0), 50 + 32 * 12);
    EXPECT_EQ(surface.lines.size(), before);
}

TEST_F(PageFixture, NewPageMovesOnlyWhenNotAtTheTopOfAPage)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.NewPage();
    EXPECT_EQ(writer.GetY(), -110);
    writer.NewLines(3);
    EXPECT_EQ(writer.GetLinesLeft(), 67);
    writer.NewPage();
    EXPECT_EQ(writer.GetY(), -110 - 70 * 36);
    writer.NewPage();
    EXPECT_EQ(writer.GetY(), -110 - 70 * 36);
    EXPECT_EQ(writer.GetLinesLeft(), 70);
}

TEST_F(PageFixture, OnlyCellsHigherThanTheLinesLeftBreakThePage)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.NewLines(69); // one line left
    writer.PrintCell(std::string("one"), 2, 1, PCB_ALL, PCA_CENTER);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(writer.GetY(), -110 - 69 * 36);
    writer.NewLines(0);
    // Two lines do not fit: the cell goes to the next page, which is not this one's to draw.
    EXPECT_NE(writer.PrintCell(std::string("two"), 2, 2, PCB_ALL, PCA_CENTER), 0);
    EXPECT_EQ(writer.GetY(), -110 - 70 * 36);
    EXPECT_EQ(surface.texts.size(), 1u);
}

TEST_F(PageFixture, PastTheBottomNothingIsDrawnAndTheCursorStays)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.NewLines(70);
    EXPECT_FALSE(writer.IsOutputOn());
    const int x = writer.GetX();
    EXPECT_EQ(writer.PrintCell(std::string("gone"), 4, 1, PCB_ALL, PCA_CENTER), 0);
    EXPECT_EQ(writer.GetX(), x);
    writer.DrawLine(0, 0, 10, 10);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_TRUE(surface.texts.empty());
}

TEST_F(PageFixture, LaterPagesStartAboveTheBodyAndSkipWhatLiesAbove)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    const int height = 70 * 36;
    writer.SetPos(writer.GetBody().left, -110 + 2 * height); // page 3
    EXPECT_EQ(writer.GetLinesLeft(), 70);
    writer.NewLines(5);
    EXPECT_EQ(writer.GetLinesLeft(), 65);
    // A row above the page keeps its columns but draws nothing.
    EXPECT_EQ(writer.PrintCell(std::string("a"), 5, 1, PCB_ALL, PCA_CENTER), 50 + 160);
    EXPECT_EQ(writer.PrintCell(std::string("b"), 5, 1, PCB_ALL, PCA_CENTER), 50 + 320);
    EXPECT_TRUE(surface.cells.empty());
    writer.NewPage(); // the top of page 2
    EXPECT_EQ(writer.GetY(), -110 + height);
    writer.NewPage();
    EXPECT_EQ(writer.GetY(), -110 + height);
    writer.NewLines(70); // the top of page 3, the one being printed
    EXPECT_EQ(writer.GetY(), -110);
    writer.PrintCell(std::string("first on page"), 5, 1, PCB_ALL, PCA_CENTER);
    ASSERT_EQ(surface.cells.size(), 1u);
    EXPECT_EQ(surface.cells[0].rect.top, -110);
}

TEST_F(PageFixture, RightColumnIsDrawnAfterTheLeftRanOffAndTheRowContinuesBelowTheDeeper)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.NewLines(66);
    const int start = writer.GetY();
    writer.BeginColumns(10, 2, 1);
    for (int i = 0; i < 6; ++i) { // runs past the bottom
        writer.PrintCell(std::string("L"), 10, 1, PCB_ALL, PCA_CENTER);
        writer.NewLines(1);
    }
    EXPECT_FALSE(writer.IsOutputOn());
    writer.NextColumn();
    EXPECT_EQ(writer.GetX(), 50 + 11 * 32);
    EXPECT_EQ(writer.GetY(), start);
    writer.PrintCell(std::string("R"), 10, 1, PCB_ALL, PCA_CENTER);
    writer.NewLines(1);
    ASSERT_FALSE(surface.cells.empty());
    EXPECT_EQ(surface.cells.back().text, "R");
    writer.NewLines(0);
    EXPECT_EQ(writer.GetX(), 50 + 11 * 32);
    writer.NextColumn();
    EXPECT_EQ(writer.GetX(), 50);
    EXPECT_EQ(writer.GetY(), start - 6 * 36 - 36);
    writer.EndColumns();
    EXPECT_FALSE(writer.IsColumnMode());
}

TEST_F(PageFixture, NextColumnOutsideColumnModeIsANewLine)
{
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.PrintCell(std::string("x"), 3, 1, 0, 0);
    writer.NextColumn();
    EXPECT_EQ(writer.GetX(), 50);
    EXPECT_EQ(writer.GetY(), -146);
}

TEST_F(PageFixture, FooterNumbersThePageWithTheTrailingBlank)
{
    info.m_nCurPage = 3;
    info.m_rectDraw = PrintRect{0, 0, 1900, -2770};
    CPageWriter writer(nullptr, &surface, &info, &margins, FALSE);
    writer.PrintPageNumber();
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].text, "- 3- ");
    EXPECT_EQ(surface.texts[0].rect, (PrintRect{0, writer.GetBody().bottom, 1900, -2770}));
    EXPECT_TRUE(surface.texts[0].format & PDT_CENTER);
}

TEST_F(PageFixture, MarginsLeavingNoWholeLineGiveAPageWithoutLines)
{
    const PrintRect wide{100, -1400, 100, -1420}; // 3 mm between top and bottom margin
    CPageWriter writer(nullptr, &surface, &info, &wide, FALSE);
    EXPECT_EQ(writer.GetLinesPerPage(), 0);
    EXPECT_EQ(writer.GetLinesLeft(), 0);
    const int y = writer.GetY();
    writer.NewPage();
    EXPECT_EQ(writer.GetY(), y);
    EXPECT_EQ(writer.PrintCell("Text", 5, 2, PCB_ALL, PCA_CENTER), 0);
    EXPECT_TRUE(surface.lines.empty());
}

TEST(PageWriterLabels, AreCountedFromOne)
{
    EXPECT_EQ(CPageWriter::InputLabel(0), "Input 1");
    EXPECT_EQ(CPageWriter::OutputLabel(7), "Output 8");
    EXPECT_EQ(CPageWriter::MemoryLabel(15), "Memory 16");
}

namespace {

struct PainterFixture : GuiAppTest
{
    PainterFixture() : image(800, 400, QImage::Format_RGB32)
    {
        image.setDotsPerMeterX(3937 * 2); // 200 dpi: 0.1 mm is 0.787 pixel
        image.setDotsPerMeterY(3937 * 2);
        image.fill(Qt::white);
    }
    bool IsDark(double x, double y) const { return qGray(image.pixel(int(x), int(y))) < 128; }
    QImage image;
    const double scale = 200.0 / 254.0;
};

} // namespace

TEST_F(PainterFixture, RendersABorderedCellAndItsText)
{
    {
        QPainter painter(&image);
        CPainterSurface surface(&painter);
        const PrintRect margins{0, 0, 0, 0};
        CPageWriter writer(nullptr, &surface, nullptr, &margins, FALSE);
        writer.NewLines(1);
        writer.PrintCell(std::string("Matrix"), 10, 2, PCB_ALL, PCA_CENTER);
    }
    // Left border at x 0, top border one line down, right border ten cells on.
    EXPECT_TRUE(IsDark(0, 36 * scale + 20));
    EXPECT_TRUE(IsDark(100, 36 * scale));
    EXPECT_TRUE(IsDark(320 * scale, 36 * scale + 20));
    // Something was written inside the cell and nothing far outside it.
    int inside = 0;
    for (int y = int(36 * scale) + 3; y < int(108 * scale) - 3; ++y)
        for (int x = 3; x < int(320 * scale) - 3; ++x)
            inside += IsDark(x, y) ? 1 : 0;
    EXPECT_GT(inside, 20);
    EXPECT_FALSE(IsDark(600, 300));
}

// The print font's height is its character cell's, ascent and descent together: 2.1 mm on the
// page, the same on a printer and on a preview's screen.
TEST_F(PainterFixture, PrintFontCellIsTheFontHeightOnThePage)
{
    for (const int dpi : {1200, 96}) {
        SCOPED_TRACE(dpi);
        QImage page(10, 10, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        QPainter painter(&page);
        CPainterSurface surface(&painter);
        const PrintRect margins{0, 0, 0, 0};
        CPageWriter writer(nullptr, &surface, nullptr, &margins, FALSE);
        const QFontMetricsF metrics(painter.font(), &page);
        const double cell = CPageWriter::kFontHeight * dpi / 254.0;
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), cell, 1.5);
        EXPECT_EQ(painter.font().weight(), QFont::Bold);
    }
}

TEST_F(PainterFixture, GreyTextStaysGreyAndBordersStayBlack)
{
    {
        QPainter painter(&image);
        CPainterSurface surface(&painter);
        const PrintRect margins{0, 0, 0, 0};
        CPageWriter writer(nullptr, &surface, nullptr, &margins, FALSE);
        writer.SetTextColor(kPrintGrey);
        writer.PrintCell(std::string("MMMMMMMM"), 10, 1, PCB_ALL, PCA_CENTER);
    }
    int grey = 0, black = 0;
    for (int y = 3; y < int(36 * scale) - 2; ++y)
        for (int x = 3; x < int(320 * scale) - 3; ++x) {
            const int g = qGray(image.pixel(x, y));
            grey += (g > 100 && g < 160) ? 1 : 0;
            black += g < 60 ? 1 : 0;
        }
    EXPECT_GT(grey, 10);
    EXPECT_EQ(black, 0);
    EXPECT_TRUE(IsDark(0, 10)); // the border is drawn in black
}

// Texts are laid out once and drawn from the kept layout after that; the page must not change
// by a pixel for it: the same place as QPainter::drawText, the same cut where a text is wider
// or taller than its cell, the same ligatures and scripts, drawn the first time and from the
// kept layout.
TEST_F(PainterFixture, KeptLayoutsDrawTextsExactlyAsDrawTextDoes)
{
    struct Case
    {
        const char* text;
        PrintRect rect;
        unsigned format;
    };
    const unsigned middle = PDT_SINGLELINE | PDT_VCENTER;
    const Case cases[] = {
        {"Matrix", {10, -10, 330, -46}, middle | PDT_CENTER},
        {"-12.5 dB", {10, -60, 330, -96}, middle | PDT_RIGHT},
        {"Input 1", {20, -110, 330, -146}, middle},
        {"Buffer office", {10, -160, 330, -196}, middle}, // ligatures
        {"入力チャンネル 1", {10, -210, 330, -246}, middle | PDT_CENTER},
        {"A text far wider than the cell it is written in", {10, -260, 170, -296}, middle | PDT_CENTER},
        {"Tall", {10, -310, 330, -320}, middle}, // cell lower than the font
        {"- 3- ", {10, -330, 330, -366}, middle | PDT_CENTER}, // spaces at an end: drawText's own
    };
    // A printer's resolution: a fraction of a pixel shows.
    QImage expected(1950, 1800, QImage::Format_RGB32);
    expected.setDotsPerMeterX(47244);
    expected.setDotsPerMeterY(47244);
    expected.fill(Qt::white);
    QImage first = expected;
    QImage second = expected;
    const double scale = 1200.0 / 254.0;
    {
        QPainter reference(&expected);
        CPainterSurface fonts(&reference);
        fonts.SelectFont(30, 400);
        for (const Case& c : cases) {
            const QRectF box(QPointF(c.rect.left * scale, -c.rect.top * scale),
                             QPointF(c.rect.right * scale, -c.rect.bottom * scale));
            int flags = Qt::TextSingleLine | Qt::AlignVCenter;
            flags |= (c.format & PDT_CENTER) ? Qt::AlignHCenter : (c.format & PDT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
            reference.drawText(box, flags, QString::fromUtf8(c.text));
        }
    }
    // The same painter on two pages: the second draws every text from its kept layout.
    QPainter painter(&first);
    CPainterSurface surface(&painter);
    for (QImage* page : {&first, &second}) {
        if (page == &second)
            painter.begin(page);
        surface.SelectFont(30, 400);
        for (const Case& c : cases)
            surface.DrawText(c.text, c.rect, c.format);
        surface.RestoreSelections();
        painter.end();
    }
    EXPECT_TRUE(first == expected);
    EXPECT_TRUE(second == expected);
}
