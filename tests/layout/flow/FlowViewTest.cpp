// The flow diagram in its view: what it draws where, what a click or a key selects, renaming
// in place, the editors it opens and the commands it answers.
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CInplaceEdit.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "FlowTestSupport.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FlowViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.CreateUnit();
        MakeView();
    }

    void MakeView()
    {
        view = std::make_unique<CFlowView>(&doc);
        view->resize(800, 400);
    }

    CFlow0853& Element() { return *static_cast<CFlow0853*>(view->GetElement(0)); }

    // The picture of the diagram at its own size (770 x 350).
    QImage Render(BOOL showSelection = TRUE)
    {
        QImage image(CFlow0853::kWidth, CFlow0853::kHeight, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        Element().Draw(&painter, showSelection);
        return image;
    }

    void Press(const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
    }

    void Release(const QPoint& at)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }

    void Click(const QPoint& at)
    {
        Press(at);
        Release(at);
    }

    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &press);
    }

    std::pair<int, int> Selection()
    {
        int channel = 0;
        int part = 0;
        Element().GetSelection(&channel, &part);
        return {channel, part};
    }

    static QPoint Centre(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    void SetSlots(std::initializer_list<int> codes)
    {
        int all[9] = {};
        int i = 0;
        for (int code : codes)
            all[i++] = code;
        doc.unit->SetSlotModules(all);
        Element().Layout(0);
    }

    CBlockManagerFactory factory;
    RecordingEditorFrame frame;
    FakeLayoutDocument doc;
    std::unique_ptr<CFlowView> view;
};

bool IsBlockColour(QRgb pixel) { return QColor(pixel) == QColor(255, 236, 112); }

// A pixel of a block's picture clear of its frame and its label.
QPoint Inside(const RECT& r) { return QPoint(r.right - 3, r.top + 2); }

TEST_F(FlowViewTest, DefaultUnitIsDrawnAtItsPlaces)
{
    Element().SetSelected(FALSE);
    const QImage image = Render();
    if (qEnvironmentVariableIsSet("Q5_SAVE_FLOW"))
        image.save(qEnvironmentVariable("Q5_SAVE_FLOW"));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white)) << "the white panel";
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black)) << "its frame";
    // Input Trim, HPF/PEQ and Fader of row 0, output Fader and Delay of row 7, effect and FBS.
    CFlow0853& e = Element();
    for (const RECT& r : {e.GetInputBlockRect(0, 0), e.GetInputBlockRect(0, 1), e.GetInputBlockRect(0, 4),
                          e.GetOutputBlockRect(7, 0), e.GetOutputBlockRect(7, 4), e.GetEffectRect(), e.GetFbsRect()})
        EXPECT_TRUE(IsBlockColour(image.pixel(Inside(r)))) << r.left << "," << r.top;
    EXPECT_EQ(Inside(e.GetInputBlockRect(0, 0)), QPoint(137, 26));
    EXPECT_EQ(Inside(e.GetOutputBlockRect(7, 4)), QPoint(623, 24 + 175 + 2));
    EXPECT_TRUE(IsBlockColour(image.pixel(377, 15))) << "the matrix";
    // No crossover: the output Filter is one 65-pixel block, crossing where a crossover would end.
    EXPECT_TRUE(IsBlockColour(image.pixel(523, 26)));
    // Between the rows there is only the panel.
    EXPECT_EQ(QColor(image.pixel(125, 44)), QColor(Qt::white));
    // The input line of row 0 runs at y 31 from the terminal to the matrix.
    EXPECT_EQ(QColor(image.pixel(272, 31)), QColor(Qt::black));
}

// Every name is cut with "..." to its box less 12 pixels, in the names' font: the diagram of a
// long name is the diagram of its cut text.
TEST_F(FlowViewTest, NamesAreCutToTheirBoxesLessAMargin)
{
    struct Case
    {
        const char* what;
        int record;
        RECT box;
        const char* name;
    };
    CFlow0853& e = Element();
    const Case cases[] = {
        {"unit", Layout0853::kSysUnitName, e.GetUnitNameRect(), "MAIN HALL LEFT WING"},
        {"input 4", Layout0853::SysInputName(3), e.GetInputNameRect(3), "LECTERN MIC"},
        {"output 3", Layout0853::SysOutputName(2), e.GetOutputNameRect(2), "MAINLEFT SPEAKER"},
    };
    const QFontMetrics metrics(e.GetNameFont());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = c.box.right - c.box.left;
        const QString cut = FitTextToWidth(metrics, width, QString::fromLatin1(c.name), 12);
        ASSERT_TRUE(cut.endsWith(QStringLiteral("...")) && metrics.horizontalAdvance(cut) <= width - 12) << cut.toStdString();
        doc.unit->SetNameString(c.record, c.name);
        const QImage whole = Render(FALSE);
        doc.unit->SetNameString(c.record, cut.toStdString());
        EXPECT_EQ(whole, Render(FALSE)) << "drawn as " << cut.toStdString();
    }
}

TEST_F(FlowViewTest, FourWayCrossoverSplitsTheFilterColumnAndFramesTheGroup)
{
    const int sizes[8] = {4, 4, 4, 4, 0, 0, 0, 0};
    const int none[8] = {};
    const std::string noTemplates[8];
    doc.unit->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    Element().Layout(0);
    EXPECT_TRUE(doc.unit->IsXoverCombined(0));
    const QImage image = Render(FALSE);
    for (int j = 0; j < 4; ++j) {
        const int y = 24 + 25 * j + 2;
        EXPECT_TRUE(IsBlockColour(image.pixel(518, y))) << "crossover block " << j;
        EXPECT_TRUE(IsBlockColour(image.pixel(553, y))) << "filter block " << j;
        EXPECT_FALSE(IsBlockColour(image.pixel(523, y))) << "gap between them " << j;
    }
    // One dotted frame, 3 left of the crossover blocks, from 2 above the first to 2 below the fourth.
    int dots = 0;
    for (int y = 22; y < 24 + 75 + 17; ++y)
        dots += QColor(image.pixel(488, y)) == QColor(Qt::black) ? 1 : 0;
    EXPECT_GT(dots, 20);
    EXPECT_EQ(QColor(image.pixel(488, 24 + 100 + 2)), QColor(Qt::white)) << "the frame ends with the group";
    EXPECT_EQ(Element().GetOutputBlockRect(4, 1).right, 0) << "output 5 is not combined";
    EXPECT_TRUE(IsBlockColour(image.pixel(523, 24 + 100 + 2)));
}

// The crossover block of a combined output shows its slopes: high-pass, low-pass, both, and the
// band-pass shape for a way without either filter (a template or a document can give one).
TEST_F(FlowViewTest, TheCrossoverBlockShowsTheSlopesOfItsWay)
{
    struct Case
    {
        const char* what;
        int highPass, lowPass;
    };
    const Case cases[] = {
        {"high-pass", 1, 0},
        {"low-pass", 0, 1},
        {"both", 1, 1},
        {"neither", 0, 0},
    };
    const std::string noTemplates[8];
    const int none[8] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int sizes[8] = {1};
        const int high[8] = {c.highPass};
        const int low[8] = {c.lowPass};
        doc.unit->ApplyXoverCombination(sizes, high, low, none, none, noTemplates);
        Element().Layout(0);
        ASSERT_EQ(doc.unit->GetXoverFlags(0), c.highPass || c.lowPass ? c.highPass + 2 * c.lowPass : -1);
        const QImage image = Render(FALSE);
        const RECT block = Element().GetOutputBlockRect(0, 1);
        int black = 0;
        for (int y = block.top + 2; y < block.bottom - 1; ++y)
            for (int x = block.left + 2; x < block.right - 2; ++x)
                black += QColor(image.pixel(x, y)) == QColor(Qt::black) ? 1 : 0;
        EXPECT_GT(black, 0) << "a slope shape is drawn";
    }
}

// The labels of the narrow output blocks (Comp, Delay, and Filter beside a crossover) keep a
// pixel of the block's colour between their letters and the frame on either side.
TEST_F(FlowViewTest, NarrowOutputLabelsKeepClearOfTheirFrames)
{
    const int sizes[8] = {2, 2, 0, 0, 0, 0, 0, 0};
    const int none[8] = {};
    const std::string noTemplates[8];
    doc.unit->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    Element().Layout(0);
    const QImage image = Render(FALSE);
    const struct
    {
        const char* what;
        int column;
    } labels[] = {{"Filter", 2}, {"Comp", 3}, {"Delay", 4}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.what);
        const RECT block = Element().GetOutputBlockRect(0, label.column);
        ASSERT_EQ(block.right - block.left, 30);
        // Columns of letters between the frame's two sides.
        int first = -1;
        int last = -1;
        for (int x = block.left + 1; x <= block.right - 2; ++x) {
            for (int y = block.top + 1; y <= block.bottom - 2; ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0) << "the label shows";
        EXPECT_GT(first, block.left + 1) << "clear of the left side";
        EXPECT_LT(last, block.right - 2) << "clear of the right side";
    }
}

TEST_F(FlowViewTest, StereoLinkedInputPairDrawsOneDoubleHeightBlock)
{
    doc.unit->LinkPair(2, ET_TRIM);
    Element().Layout(0);
    const RECT trim = Element().GetInputBlockRect(2, 0);
    EXPECT_EQ(trim.bottom - trim.top, 40);
    const QImage image = Render(FALSE);
    EXPECT_TRUE(IsBlockColour(image.pixel(125, 24 + 50 + 30))) << "the pair's block covers the odd row";
    EXPECT_TRUE(IsBlockColour(image.pixel(125, 24 + 50 + 19))) << "and the gap between the rows";
}

TEST_F(FlowViewTest, ProtectedBlockIsGrey)
{
    doc.unit->SetElementProtectLevel(0, ET_TRIM, 2);
    const QImage image = Render(FALSE);
    EXPECT_EQ(QColor(image.pixel(Inside(Element().GetInputBlockRect(0, 0)))), QColor(192, 192, 192));
    EXPECT_TRUE(IsBlockColour(image.pixel(Inside(Element().GetInputBlockRect(0, 1))))) << "its neighbour is not";
}

// Dots and lines cover the pixels the unit's drawing gives them: a crosspoint is a 5 x 5 dot
// and the matrix's row lines end at its right edge, clear of the outputs' lines.
TEST_F(FlowViewTest, CrosspointDotsAndMatrixLinesKeepToTheirPixels)
{
    for (int row = 0; row < 13; ++row)
        doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(row)).value &= 0x0000FFFFu;
    doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(0)).value |= 1u << 16; // input 1 to output 1
    const QImage image = Render(FALSE);
    // Column 0's line runs at x 381 (column 1's at 387), row 0's line at y 31; the dot's left
    // is 379, its top 29.
    int left = 999, right = -1, top = 999, bottom = -1;
    for (int y = 24; y < 40; ++y) {
        for (int x = 376; x < 387; ++x) {
            if (x == 381 || y == 31 || QColor(image.pixel(x, y)) != QColor(Qt::black))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({379, 29, 383, 33}));
    EXPECT_EQ(QColor(image.pixel(440, 31)), QColor(Qt::black)) << "the row line reaches the matrix's edge";
    EXPECT_EQ(QColor(image.pixel(441, 31)), QColor(Qt::white)) << "and stops there";
    EXPECT_EQ(QColor(image.pixel(442, 31)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(443, 31)), QColor(Qt::black)) << "where output 1's line begins";
}

// Every lamp of the diagram is a round picture 11 pixels across in the middle of its 15-pixel
// cell: the level lamps of the inputs and outputs and the front-panel lock's lamp at (620, 300).
TEST_F(FlowViewTest, LampsAreRoundInTheMiddleOfTheirCells)
{
    const QImage image = Render(FALSE);
    CFlow0853& e = Element();
    struct Case { const char* lamp; QPoint cell; };
    const Case cases[] = {
        {"input 1's level", QPoint(e.GetInputLampRect(0).left, e.GetInputLampRect(0).top)},
        {"output 8's level", QPoint(e.GetOutputLampRect(7).left, e.GetOutputLampRect(7).top)},
        {"the panel lock", QPoint(620, 300)},
    };
    for (const Case& c : cases) {
        int left = 99, top = 99, right = -1, bottom = -1;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                if (QColor(image.pixel(c.cell + QPoint(x, y))) != QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({2, 2, 12, 12})) << c.lamp;
    }
}

// With fewer inputs and outputs the matrix's last row and column still show the mic bus's
// crosspoints (the matrix's row 12 and column 8), not those of the input or output after the last.
TEST_F(FlowViewTest, TheMicBusRowAndColumnShowTheMicBusWithFewerChannels)
{
    view.reset();
    doc.CreateUnit(8, 6);
    MakeView();
    Element().SetSelected(FALSE);
    for (int row = 0; row < 13; ++row)
        doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(row)).value &= 0x0000FFFFu;
    const QImage empty = Render(FALSE);
    doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(Layout0853::kMicBusRow)).value |= 1u << 16;
    doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(2)).value |= 1u << 24;
    const QImage image = Render(FALSE);
    // Dots clear of the lines they sit on: x(c) = 385 + 6c, the mic-bus row at y 327, input 3's
    // row at its lamp's top (74) + 5.
    auto dotPixels = [](const QImage& picture, int left, int top, int lineX, int lineY) {
        int black = 0;
        for (int y = top; y < top + 5; ++y)
            for (int x = left; x < left + 5; ++x)
                black += x != lineX && y != lineY && QColor(picture.pixel(x, y)) == QColor(Qt::black) ? 1 : 0;
        return black;
    };
    EXPECT_EQ(dotPixels(empty, 379, 327, 381, 329), 0);
    EXPECT_GT(dotPixels(image, 379, 327, 381, 329), 0) << "the mic bus into output 1";
    const int micBusX = 385 + 6 * 6;
    EXPECT_EQ(dotPixels(empty, micBusX - 2, 79, micBusX, 81), 0);
    EXPECT_GT(dotPixels(image, micBusX - 2, 79, micBusX, 81), 0) << "input 3 into the mic bus";
}

// The element keeps the diagram's pixels from one repaint to the next. After every kind of
// change its picture is the one a first drawing gives (a picture of another pixel format is
// always drawn afresh).
TEST_F(FlowViewTest, KeptPictureFollowsEveryChange)
{
    auto renderAfresh = [&] {
        QImage image(CFlow0853::kWidth, CFlow0853::kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::gray);
        QPainter painter(&image);
        Element().Draw(&painter, TRUE);
        painter.end();
        return image.convertToFormat(QImage::Format_RGB32);
    };
    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"an input name", [&] { doc.unit->SetNameString(Layout0853::SysInputName(2), "Vocal"); }},
        {"the unit name", [&] { doc.unit->SetNameString(Layout0853::kSysUnitName, "Hall A"); }},
        {"the selection", [&] { Click(Centre(Element().GetInputBlockRect(3, 2))); }},
        {"another selection", [&] { Click(Centre(Element().GetOutputBlockRect(1, 3))); }},
        {"protection", [&] { doc.unit->SetElementProtectLevel(5, ET_TRIM, 2); }},
        {"the module cards", [&] { SetSlots({1, 9, 3, 10, 4, 0, 4}); }},
        {"a memory recall", [&] {
             ParamRecord& comp = doc.unit->GetDataMan().MemoryRecord(1, Layout0853::InComp(0) + 2);
             comp.value ^= 1u << 8; // Comp and Leveler change places
             doc.unit->RecallMemory(1);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const QImage before = Render();
        change.apply();
        const QImage kept = Render();
        EXPECT_NE(kept, before) << "the change shows";
        EXPECT_EQ(kept, renderAfresh());
    }
}

TEST_F(FlowViewTest, FewChannelsDrawWithoutFault)
{
    // A count of one input would divide the matrix spacing by zero: the drawing holds it at two.
    Element().SetSelected(FALSE);
    for (auto [inputs, outputs] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{2, 1}}) {
        doc.unit->SetChannelCounts(inputs, outputs);
        Element().Layout(0);
        const QImage image = Render();
        EXPECT_TRUE(IsBlockColour(image.pixel(377, 15))) << inputs << " inputs";
    }
}

struct HitCase
{
    const char* what;
    QPoint at;
    std::pair<int, int> hit;   // HitTest: channel, part
    std::pair<int, int> click; // selection after ClickAt
};

TEST_F(FlowViewTest, HitTestAndClickAcrossEveryElementKind)
{
    // Slot 1 holds a card with a status lamp (code 9), slot 2 a two-channel card (code 1).
    SetSlots({9, 1, 0, 0, 0, 0, 0, 0, 0});
    const HitCase cases[] = {
        {"input Trim 3", QPoint(115, 24 + 75 + 5), {3, 0}, {3, 0}},
        {"input HPF/PEQ 3", QPoint(150, 24 + 75 + 5), {3, 1}, {3, 1}},
        {"input Comp 3", QPoint(205, 24 + 75 + 5), {3, 2}, {3, 2}},
        {"input GATE 3", QPoint(280, 24 + 75 + 5), {3, 3}, {3, 3}},
        {"input Fader 3", QPoint(335, 24 + 75 + 5), {3, 4}, {3, 4}},
        {"matrix", QPoint(400, 100), {-1, 5}, {-1, 5}},
        {"output Fader 2", QPoint(450, 24 + 50 + 5), {2, 6}, {2, 6}},
        {"output Filter 2", QPoint(500, 24 + 50 + 5), {2, 8}, {2, 8}},
        {"output Comp 2", QPoint(565, 24 + 50 + 5), {2, 9}, {2, 9}},
        {"output Delay 2", QPoint(600, 24 + 50 + 5), {2, 10}, {2, 10}},
        {"effect", QPoint(450, 255), {-1, 11}, {-1, 11}},
        {"FBS", QPoint(505, 255), {-1, 12}, {-1, 12}},
        {"card with an editor", QPoint(80, 24 + 50 + 30), {1, 13}, {1, 13}},
        // The status card opens its editor on a click but is no block for HitTest.
        {"status card", QPoint(80, 24 + 30), {-1, -1}, {0, 13}},
        {"unit name", QPoint(20, 15), {20, -1}, {20, -1}},
        {"input name 5", QPoint(20, 24 + 125 + 5), {5, -1}, {5, -1}},
        {"output name 6", QPoint(730, 24 + 150 + 5), {18, -1}, {18, -1}},
        // Where input name 4 runs under its empty card, HitTest stops at the card; a click names the input.
        {"empty card over a name", QPoint(57, 24 + 100 + 5), {-1, -1}, {4, -1}},
        // Cards without an editor are no blocks: a click keeps the matrix, selected before.
        {"empty card", QPoint(80, 24 + 100 + 20), {-1, -1}, {-1, 5}},
        {"output card", QPoint(677, 24 + 50), {-1, -1}, {-1, 5}},
    };
    for (const HitCase& c : cases) {
        int channel = 0;
        int part = 0;
        Element().HitTest(c.at.x(), c.at.y(), &channel, &part);
        EXPECT_EQ(std::make_pair(channel, part), c.hit) << c.what;
        Element().SetSelected(FALSE);
        Element().SetSelected(TRUE);
        Element().ClickAt(c.at.x(), c.at.y());
        EXPECT_EQ(Selection(), c.click) << c.what;
    }
    int channel = 0;
    int part = 0;
    Element().HitTest(900, 10, &channel, &part);
    EXPECT_EQ(std::make_pair(channel, part), std::make_pair(-1, -1)) << "outside";
}

TEST_F(FlowViewTest, ClickOnEmptySpaceKeepsTheBlockAndReopensItsEditors)
{
    Click(QPoint(125, 31));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    frame.contents.pages.clear();
    Click(QPoint(700, 330));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_FALSE(frame.contents.pages.empty());
}

TEST_F(FlowViewTest, ClickOpensTheBlocksEditorThroughItsManager)
{
    const struct
    {
        QPoint at;
        const char* page;
    } cases[] = {
        {QPoint(125, 31), "CTrimTabView"},
        {QPoint(400, 100), "CMatrixTabView"},
        {QPoint(600, 31), "CDelayTabView"},
    };
    for (const auto& c : cases) {
        frame.contents.pages.clear();
        Click(c.at);
        ASSERT_FALSE(frame.contents.pages.empty()) << c.page;
        EXPECT_EQ(frame.contents.pages.front(), c.page);
    }
    // A name box opens the matrix's editors.
    frame.contents.pages.clear();
    Click(QPoint(20, 15));
    ASSERT_FALSE(frame.contents.pages.empty());
    EXPECT_EQ(frame.contents.pages.front(), "CMatrixTabView");
}

TEST_F(FlowViewTest, DoubleClickOnAnOutputDelayTogglesItsSwitch)
{
    const int record = CDev0853::GetOutputSwitchRecord(1);
    const DWORD before = doc.unit->GetDataMan().MemoryRecord(0, record).value;
    const QPoint at(600, 24 + 25 + 5);
    Click(at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &dbl);
    EXPECT_NE(doc.unit->GetDataMan().MemoryRecord(0, record).value, before);
    EXPECT_FALSE(view->IsRenameArmed());
}

TEST_F(FlowViewTest, ArrowKeysWalkAcrossTheMatrix)
{
    Click(QPoint(335, 24 + 75 + 5)); // input Fader 3
    Click(QPoint(450, 24 + 125 + 5)); // output Fader 5: the last output row
    Click(QPoint(335, 24 + 75 + 5));
    Key(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(-1, 5));
    Key(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(5, 6));
    Key(Qt::Key_Right);
    EXPECT_EQ(Selection(), std::make_pair(5, 8)) << "no crossover: the Fader steps to the Filter";
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Selection(), std::make_pair(-1, 5));
    Key(Qt::Key_Left);
    EXPECT_EQ(Selection(), std::make_pair(3, 4)) << "back to the last input row";
}

TEST_F(FlowViewTest, DownStopsAtTheLastRowAndLandsOnLinkedPairs)
{
    doc.unit->LinkPair(4, ET_TRIM);
    Element().Layout(0);
    Click(QPoint(115, 24 + 100 + 5)); // Trim 4, the pair 4-5
    Key(Qt::Key_Down);
    EXPECT_EQ(Selection(), std::make_pair(6, 0)) << "past the pair's odd channel to the channel after it";
    Key(Qt::Key_Up);
    EXPECT_EQ(Selection(), std::make_pair(4, 0)) << "up onto the pair: its even channel";
    Click(QPoint(115, 24 + 275 + 5)); // Trim 11
    frame.contents.pages.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(Selection(), std::make_pair(11, 0));
    EXPECT_TRUE(frame.contents.pages.empty()) << "no editors reopened";
}

class RenameTest : public FlowViewTest
{
protected:
    // Click the name, release, and let the rename timer fire.
    CInplaceEdit* StartRename(const QPoint& at)
    {
        Click(at);
        EXPECT_TRUE(view->IsRenameArmed());
        view->FireRenameTimer();
        CInplaceEdit* edit = CFlow0853::GetInplaceEdit();
        EXPECT_NE(edit, nullptr);
        EXPECT_TRUE(edit && edit->isVisible());
        return edit;
    }

    void Type(CInplaceEdit* edit, const QString& text, int key)
    {
        edit->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
    }

    void SetUp() override
    {
        FlowViewTest::SetUp();
        view->show();
    }
};

TEST_F(RenameTest, EnterRenamesTheInputAndTellsTheViews)
{
    CInplaceEdit* edit = StartRename(QPoint(20, 24 + 50 + 5));
    EXPECT_EQ(edit->text(), QStringLiteral("In 3"));
    // Over the name box.
    const RECT box = Element().GetInputNameRect(2);
    EXPECT_EQ(edit->geometry(), QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
    Type(edit, QStringLiteral("Lectern"), Qt::Key_Return);
    EXPECT_EQ(doc.unit->GetInputName(2), "Lectern");
    ASSERT_EQ(doc.Count(UM_NAMECHANGED), 1);
    EXPECT_EQ(doc.messages.back().wParam, 2u);
    EXPECT_EQ(doc.messages.back().lParam, 1);
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(RenameTest, EscLeavesTheNameAsItWas)
{
    CInplaceEdit* edit = StartRename(QPoint(20, 24 + 50 + 5));
    Type(edit, QString(), Qt::Key_Escape);
    EXPECT_EQ(doc.unit->GetInputName(2), "In 3");
    EXPECT_EQ(doc.Count(UM_NAMECHANGED), 0);
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(RenameTest, AClickOnTheDiagramAppliesTheTypedName)
{
    CInplaceEdit* edit = StartRename(QPoint(20, 15));
    edit->setText(QStringLiteral("Hall"));
    Click(QPoint(400, 100));
    EXPECT_EQ(doc.unit->GetUnitName(), "Hall");
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Selection(), std::make_pair(-1, 5));
}

TEST_F(RenameTest, LosingTheFocusAppliesTheName)
{
    CInplaceEdit* edit = StartRename(QPoint(730, 24 + 50 + 5));
    edit->setText(QStringLiteral("Monitor"));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(doc.unit->GetOutputName(2), "Monitor");
    EXPECT_EQ(doc.messages.back().wParam, 2u);
    // A renamed output leaves the selected channel at the output's number.
    EXPECT_EQ(Selection(), std::make_pair(2, -1));
    EXPECT_FALSE(view->IsRenameArmed());
}

TEST_F(RenameTest, SameNameSendsNothingAndUndoGoesToTheEdit)
{
    CInplaceEdit* edit = StartRename(QPoint(20, 24 + 5));
    edit->selectAll();
    edit->insert(QStringLiteral("Pulpit"));
    CCmdUI undo(ID_EDIT_UNDO);
    ASSERT_TRUE(view->OnUpdateCmdUI(undo));
    EXPECT_TRUE(undo.IsEnabled()) << "the edit's own undo while a rename runs";
    view->OnCmdMsg(ID_EDIT_UNDO);
    EXPECT_EQ(edit->text(), QStringLiteral("In 1"));
    Type(edit, QStringLiteral("In 1"), Qt::Key_Return);
    EXPECT_EQ(doc.Count(UM_NAMECHANGED), 0);
}

// Redo is the document's own while a rename runs; the edit takes Undo, Cut, Copy and Paste.
TEST_F(RenameTest, RedoStaysOfferedWhileARenameRuns)
{
    Click(QPoint(450, 24 + 125 + 5)); // output Fader 5
    view->OnCmdMsg(ID_STEREO_LINK_ENABLE);
    view->OnCmdMsg(ID_EDIT_UNDO);
    ASSERT_FALSE(doc.unit->IsPairLinked(4, ET_OUTPUT_FADER));
    StartRename(QPoint(20, 15));
    CCmdUI redo(ID_EDIT_REDO);
    ASSERT_TRUE(view->OnUpdateCmdUI(redo));
    EXPECT_TRUE(redo.IsEnabled());
    view->OnCmdMsg(ID_EDIT_REDO);
    EXPECT_TRUE(doc.unit->IsPairLinked(4, ET_OUTPUT_FADER));
}

// Any new press ends an armed rename: a right click on the name opens its menu, not the edit.
TEST_F(RenameTest, ARightPressKillsTheArmedRename)
{
    Click(QPoint(20, 15));
    ASSERT_TRUE(view->IsRenameArmed());
    Press(QPoint(20, 15), Qt::RightButton);
    EXPECT_FALSE(view->IsRenameArmed());
}

// The edit goes with the diagram: a document emptied (File > New) while a name is being edited
// leaves no edit behind and renames nothing; the next rename has an edit again.
TEST_F(RenameTest, TheEditGoesWithTheDiagram)
{
    QPointer<CInplaceEdit> edit = StartRename(QPoint(20, 24 + 50 + 5));
    edit->setText(QStringLiteral("Lectern"));
    view->OnViewMessage(UM_CONTENTSDELETED, 0, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(doc.unit->GetInputName(2), "In 3");

    view->OnInitialUpdate();
    CInplaceEdit* again = StartRename(QPoint(20, 24 + 50 + 5));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), QStringLiteral("In 3"));
}

TEST_F(RenameTest, NoRenameWithoutTheRightToName)
{
    doc.namesAllowed = FALSE;
    Click(QPoint(20, 15));
    EXPECT_FALSE(view->IsRenameArmed());
}

TEST_F(FlowViewTest, AClickOnTheEmptyViewCreatesAUnit)
{
    doc.RemoveUnit();
    view->OnViewMessage(UM_CONTENTSDELETED, 0, 0);
    ASSERT_EQ(view->GetElement(0), nullptr);
    // Whatever state the menu's command shows at the moment.
    Click(QPoint(100, 100));
    EXPECT_EQ(doc.routed, std::vector<int>{ID_UNIT_CREATE});
}

TEST_F(FlowViewTest, EditCommandsFollowTheSelectionAndTheHistory)
{
    CCmdUI none(ID_EDIT_COPY);
    Click(QPoint(20, 15));
    ASSERT_TRUE(view->OnUpdateCmdUI(none));
    EXPECT_FALSE(none.IsEnabled()) << "a name box is no block";
    Click(QPoint(125, 31));
    CCmdUI copy(ID_EDIT_COPY);
    view->OnUpdateCmdUI(copy);
    EXPECT_TRUE(copy.IsEnabled());
    CCmdUI undo(ID_EDIT_UNDO);
    view->OnUpdateCmdUI(undo);
    EXPECT_FALSE(undo.IsEnabled()) << "nothing to undo";
    // A pane that is not the active one answers nothing.
    view->InvalidateAll();
    CCmdUI inactive(ID_EDIT_COPY);
    EXPECT_FALSE(view->OnUpdateCmdUI(inactive));
}

TEST_F(FlowViewTest, WriteProtectCommandsForAnOperator)
{
    Click(QPoint(125, 31));
    doc.unit->SetElementProtectLevel(0, ET_TRIM, 2);
    doc.userLevel = 0;
    std::vector<bool> enabled;
    std::vector<int> checks;
    for (int level = 0; level < 4; ++level) {
        CCmdUI state(ID_PROTECT_OFF + level);
        view->OnUpdateCmdUI(state);
        enabled.push_back(state.IsEnabled());
        checks.push_back(state.GetCheck());
    }
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(FlowViewTest, StereoLinkCommandLinksThePairOfTheSelectedOutput)
{
    Click(QPoint(450, 24 + 125 + 5)); // output Fader 5
    CCmdUI state(ID_STEREO_LINK_ENABLE);
    view->OnUpdateCmdUI(state);
    ASSERT_TRUE(state.IsEnabled());
    view->OnCmdMsg(ID_STEREO_LINK_ENABLE);
    EXPECT_TRUE(doc.unit->IsPairLinked(4, ET_OUTPUT_FADER));
    EXPECT_EQ(Selection(), std::make_pair(5, 6)) << "the selection stays on the odd output";
    const RECT fader = Element().GetOutputBlockRect(4, 0);
    EXPECT_EQ(fader.bottom - fader.top, 40);
    CCmdUI disable(ID_STEREO_LINK_DISABLE);
    view->OnUpdateCmdUI(disable);
    EXPECT_TRUE(disable.IsEnabled());

    // Undo unlinks the pair and the rows are laid out again.
    CCmdUI undo(ID_EDIT_UNDO);
    view->OnUpdateCmdUI(undo);
    ASSERT_TRUE(undo.IsEnabled());
    view->OnCmdMsg(ID_EDIT_UNDO);
    EXPECT_FALSE(doc.unit->IsPairLinked(4, ET_OUTPUT_FADER));
    EXPECT_EQ(Element().GetOutputBlockRect(4, 0).bottom - Element().GetOutputBlockRect(4, 0).top, 15);
    CCmdUI redo(ID_EDIT_REDO);
    view->OnUpdateCmdUI(redo);
    EXPECT_TRUE(redo.IsEnabled());
}

TEST_F(FlowViewTest, BlockDroppedOnAnotherOfItsKindCopiesItsParameters)
{
    RecordingClipboard clipboard;
    CDataMan& store = doc.unit->GetDataMan();
    ASSERT_NE(store.MemoryRecord(0, Layout0853::Trim(3)).value, 0x1200u);
    store.MemoryRecord(0, Layout0853::Trim(1)).value = 0x1200;
    Click(QPoint(125, 24 + 25 + 5)); // Trim 2
    Element().Copy();
    const QPoint onTrim(125, 24 + 75 + 5);
    EXPECT_EQ(Element().DragOver(&clipboard.data, 0, onTrim.x(), onTrim.y()), DROPEFFECT_COPY);
    EXPECT_EQ(Element().DragOver(&clipboard.data, 0, 450, 31), DROPEFFECT_NONE) << "an output fader takes no trim";
    EXPECT_EQ(Element().DragOver(&clipboard.data, 0, 20, 15), DROPEFFECT_NONE) << "a name box is no target";
    EXPECT_TRUE(Element().Drop(&clipboard.data, DROPEFFECT_COPY, onTrim.x(), onTrim.y()));
    EXPECT_EQ(store.MemoryRecord(0, Layout0853::Trim(3)).value, 0x1200u);
    EXPECT_EQ(doc.Count(UM_VALUESCHANGED), 1);
}

// A press on a block offers its data for dragging; the drag begins only once the pointer
// leaves the block with the button held.
TEST_F(FlowViewTest, ABlockIsDraggedOnceThePointerLeavesIt)
{
    RecordingClipboard clipboard;
    auto move = [&](const QPoint& to) {
        QMouseEvent event(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    const RECT peq = Element().GetInputBlockRect(0, 1); // 50 x 15
    Press(QPoint(peq.left + 3, peq.top + 7));
    move(QPoint(peq.right - 2, peq.top + 7));
    EXPECT_FALSE(clipboard.data.hasFormat(QString::fromLatin1(kElementDataFormat))) << "still inside the block";
    move(QPoint(peq.right - 2, peq.bottom + 6));
    EXPECT_TRUE(clipboard.data.hasFormat(QString::fromLatin1(kElementDataFormat))) << "out of the block: the drag begins";
    Release(QPoint(peq.right - 2, peq.bottom + 6));
}

// A card is a drop target while the selected channel, taken as a slot, holds the card's model.
TEST_F(FlowViewTest, ACardTakesItsModelsDataWhateverBlockIsSelected)
{
    RecordingClipboard clipboard;
    SetSlots({1, 1});
    Click(Centre(Element().GetSlotRect(0)));
    ASSERT_EQ(Selection(), std::make_pair(0, 13));
    Element().Copy();
    Click(Centre(Element().GetInputBlockRect(1, 0))); // Trim 2: channel 1, the second slot's index
    const QPoint onCard = Centre(Element().GetSlotRect(1));
    EXPECT_EQ(Element().DragOver(&clipboard.data, 0, onCard.x(), onCard.y()), DROPEFFECT_COPY);
    Click(Centre(Element().GetInputBlockRect(4, 0))); // Trim 5: the third slot holds no card
    EXPECT_EQ(Element().DragOver(&clipboard.data, 0, onCard.x(), onCard.y()), DROPEFFECT_NONE);
}

TEST_F(FlowViewTest, BlockMenusTakeTheirStatesFromTheCommandRouting)
{
    doc.commandState = [this](CCmdUI& state) { view->OnUpdateCmdUI(state); };
    Click(QPoint(125, 31)); // Trim 1
    auto actionOf = [](QMenu* menu, int id) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == id)
                return action;
            if (action->menu())
                for (QAction* inner : action->menu()->actions())
                    if (inner->data().toInt() == id)
                        return inner;
        }
        return nullptr;
    };
    std::unique_ptr<QMenu> input(Element().BuildMenu(152));
    ASSERT_NE(actionOf(input.get(), ID_STEREO_LINK_ENABLE), nullptr);
    EXPECT_TRUE(actionOf(input.get(), ID_STEREO_LINK_ENABLE)->isEnabled());
    EXPECT_FALSE(actionOf(input.get(), ID_STEREO_LINK_DISABLE)->isEnabled());
    EXPECT_TRUE(actionOf(input.get(), ID_PROTECT_OFF)->isChecked()) << "the block's own level";
    EXPECT_FALSE(actionOf(input.get(), ID_EDIT_UNDO)->isEnabled());
    // The unit menu greys "Slope..." while no output is combined; commands nobody answers stay grey.
    std::unique_ptr<QMenu> unit(Element().BuildMenu(136));
    EXPECT_FALSE(actionOf(unit.get(), ID_XOVER_SLOPE)->isEnabled());
    EXPECT_FALSE(actionOf(unit.get(), ID_UNIT_CHANGE_CONFIGURATION)->isEnabled());
}

// What the view paints, counted as it happens: the area of each paint of the viewport.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A lamp the unit lights, an automix letter, a comp label, the link coming up and the panel's
// lock reach the screen while their message is handled, not on the event loop's next turn.
TEST_F(FlowViewTest, TheUnitsNewsIsPaintedWhileItsMessageIsHandled)
{
    view->show();
    QApplication::processEvents();
    const struct
    {
        const char* what;
        std::function<void()> send;
        RECT where;
    } cases[] = {
        {"level lamp",
         [&] {
             doc.online = TRUE;
             doc.unit->GetDataMan().SystemRecord(Layout0853::SysInputLevel(0)).value = 0x7FFF0000;
             view->OnViewMessage(UM_LEVELSRECEIVED, 0, 0);
         },
         Element().GetInputLampRect(0)},
        {"automix letter", [&] { view->OnViewMessage(UM_AUTOMIXGROUPCHANGED, 3, 0); }, Element().GetInputBlockRect(3, 3)},
        {"comp label", [&] { view->OnViewMessage(UM_COMPMODECHANGED, 2, 0); }, Element().GetInputBlockRect(2, 2)},
        {"on line", [&] { view->OnViewMessage(UM_ONLINE, 0, 0); }, Element().GetInputBlockRect(5, 0)},
        {"panel lock", [&] { view->OnViewMessage(UM_KEYLOCKCHANGED, 0, 0); }, Element().GetInputBlockRect(5, 0)},
    };
    for (const auto& c : cases) {
        PaintRecorder recorder(view->viewport());
        c.send();
        const QRect where(c.where.left, c.where.top, c.where.right - c.where.left, c.where.bottom - c.where.top);
        EXPECT_TRUE(recorder.painted.contains(where)) << c.what;
        QApplication::processEvents();
    }
}

TEST_F(FlowViewTest, NameMessagesRepaintOnlyForTheUnitName)
{
    EXPECT_EQ(view->OnViewMessage(UM_NAMECHANGED, 3, 1), 0);
    EXPECT_EQ(view->OnViewMessage(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 1), 0);
    EXPECT_EQ(view->OnViewMessage(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 2), -1);
}

} // namespace
