#include "SimDocFixture.h"
#include "LevelPanelSupport.h"
#include "ScrollBarParts.h"
#include "CCommLink.h"
#include "CLevelView.h"
#include "CLevelWnd.h"
#include "DesktopLanguage.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "SharedUIFont.h"
#include "UserMessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <memory>
#include <string>

namespace {

// The colours down one meter column, top to bottom: K black, R red, O orange, G green.
std::string Column(const QImage& picture, const QRect& meter)
{
    std::string column;
    for (int y = meter.top(); y <= meter.bottom(); ++y) {
        const QColor c = picture.pixelColor(meter.left() + 4, y);
        if (c == QColor(Qt::black))
            column += 'K';
        else if (c == CLevelWnd::SegmentColour(0))
            column += 'R';
        else if (c == CLevelWnd::SegmentColour(1))
            column += 'O';
        else if (c == CLevelWnd::SegmentColour(14))
            column += 'G';
        else
            column += '?';
    }
    return column;
}

std::string Span(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST(LevelMeter, HeightsFollowTheSegmentTable)
{
    struct Case { double db; std::string column; };
    const Case cases[] = {
        {20.0, Span('R', 8) + Span('O', 48) + Span('G', 64)},
        {99.0, Span('R', 8) + Span('O', 48) + Span('G', 64)},
        {18.0, Span('K', 6) + Span('R', 2) + Span('O', 48) + Span('G', 64)},
        {17.0, Span('K', 8) + Span('O', 48) + Span('G', 64)},
        {0.5, Span('K', 55) + Span('O', 1) + Span('G', 64)},
        {0.0, Span('K', 56) + Span('G', 64)},
        {-17.5, Span('K', 100) + Span('G', 20)},
        {-40.0, Span('K', 120)},
        {-100.0, Span('K', 120)},
        {std::nan(""), Span('K', 120)},
    };
    CLevelWnd panel;
    panel.SetRect(0, 0, CLevelWnd::kWidth, CLevelWnd::kHeight);
    QImage picture(CLevelWnd::kWidth, CLevelWnd::kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const Case& c : cases) {
        QPainter painter(&picture);
        panel.DrawMeter(&painter, 0, 3, c.db);
        painter.end();
        EXPECT_EQ(Column(picture, CLevelWnd::GetMeterRect(0, 3)), c.column) << c.db << " dB";
    }
    EXPECT_EQ(CLevelWnd::GetMeterRect(1, 3), QRect(5 + 39 + 3, CLevelWnd::kOutputSection, 9, 120));
}

// Word of a meter reading for a level in dB, as the unit sends it.
DWORD LevelWord(double db)
{
    return static_cast<DWORD>(std::lround(32768.0 * std::pow(10.0, db / 20.0 - 1.0))) << 16;
}

// The monitor against the simulated unit: the document connects, polls, and the view draws.
class LevelMonitorOnline : public SimDocTest
{
protected:
    void SetUp() override
    {
        SimDocTest::SetUp();
        QObject::connect(doc.get(), &CMiraDoc::viewsUpdated, [this](int hint, void*) {
            if (hint == UM_LEVELSRECEIVED)
                ++levelMessages;
        });
        ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
        view = std::make_unique<CLevelView>(*doc, *profile);
        view->resize(240, 520);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        view.reset();
        SimDocTest::TearDown();
    }

    // A panel of its own drawn on the desktop in force: its picture, its cell's corner and the
    // colour of its face clear of every lamp and number.
    struct DrawnPanel
    {
        QImage picture;
        QPoint corner;
        QColor face;
    };
    DrawnPanel DrawPanel()
    {
        CLevelView panel(*doc, *profile);
        panel.resize(240, 520);
        QApplication::processEvents();
        DrawnPanel drawn{panel.Picture().convertToFormat(QImage::Format_RGB32), panel.CellRect(0).topLeft(), {}};
        drawn.face = drawn.picture.pixelColor(drawn.corner + QPoint(200, 420));
        return drawn;
    }

    // Idle passes until the view had a new reading message (bounded).
    bool NextReading()
    {
        const int seen = levelMessages;
        for (int i = 0; i < 20000 && levelMessages == seen; ++i) {
            doc->OnIdle();
            QApplication::processEvents();
        }
        return levelMessages > seen;
    }

    QRect Meter(int section, int n) const { return CLevelWnd::GetMeterRect(section, n).translated(view->CellRect(0).topLeft()); }

    // Idle passes until every kind of reading message has come since the call (bounded).
    bool EveryReading()
    {
        std::set<int> seen;
        const auto connection = QObject::connect(doc.get(), &CMiraDoc::viewsUpdated, [&seen](int hint, void*) { seen.insert(hint); });
        const std::set<int> every = {UM_LEVELSRECEIVED, UM_FANSTATUSRECEIVED, UM_NOMSTATUSRECEIVED, UM_DUCKERSTATUSRECEIVED,
                                     UM_GATESTATUSRECEIVED, UM_CHANNELSTATUSRECEIVED};
        const auto all = [&] { return std::includes(seen.begin(), seen.end(), every.begin(), every.end()); };
        for (int i = 0; i < 50000 && !all(); ++i) {
            doc->OnIdle();
            QApplication::processEvents();
        }
        QObject::disconnect(connection);
        return all();
    }

    std::unique_ptr<CLevelView> view;
    int levelMessages = 0;
};


TEST_F(LevelMonitorOnline, MetersFollowTheUnitAndOnlyChangedOnesRepaint)
{
    EXPECT_EQ(Column(view->Picture(), Meter(0, 0)), Span('K', 120)) << "off line every meter is dark";
    ASSERT_EQ(doc->Connect(2), 1);
    sim.SetValue(905 + Layout0853::SysInputLevel(0), LevelWord(12.5));
    sim.SetValue(905 + Layout0853::SysOutputLevel(2), LevelWord(-20.5));
    ASSERT_TRUE(NextReading());
    ASSERT_TRUE(NextReading()); // both rows of readings have arrived
    EXPECT_EQ(Column(view->Picture(), Meter(0, 0)), Span('K', 23) + Span('O', 33) + Span('G', 64));
    EXPECT_EQ(Column(view->Picture(), Meter(1, 2)), Span('K', 105) + Span('G', 15));

    // Unchanged readings repaint nothing; one changed meter repaints that meter only.
    ASSERT_TRUE(NextReading());
    EXPECT_TRUE(view->LastRepainted().isEmpty());
    sim.SetValue(905 + Layout0853::SysInputLevel(5), LevelWord(3.5));
    for (int i = 0; i < 3 && view->LastRepainted().isEmpty(); ++i)
        ASSERT_TRUE(NextReading());
    EXPECT_EQ(view->LastRepainted(), QRegion(Meter(0, 5)));
    EXPECT_EQ(Column(view->Picture(), Meter(0, 5))[120 - 64 - 1], 'O');

    // Leaving the line darkens every meter.
    doc->Disconnect(TRUE);
    QApplication::processEvents();
    EXPECT_EQ(Column(view->Picture(), Meter(0, 0)), Span('K', 120));
}

// After a session that lit every kind of lamp and warned of the fan, leaving the line shows
// the panel as off line: every lamp silver, the fan RUNNING, the meters dark, as before the
// first connection.
TEST_F(LevelMonitorOnline, AfterADisconnectEveryLampAndTheFanShowTheOffLineState)
{
    const QPoint corner = view->CellRect(0).topLeft();
    const QImage neverConnected = view->Picture().copy();
    EXPECT_THAT(LitLamps(neverConnected, corner), ::testing::IsEmpty());
    ASSERT_EQ(doc->Connect(2), 1);
    for (int i = 0; i < 12; ++i) {
        sim.SetValue(905 + Layout0853::SysInputLevel(i), LevelWord(6.0));
        sim.SetValue(905 + Layout0853::SysInputLamp(i), 0x01000000);        // gate open
        sim.SetValue(905 + Layout0853::SysInputChannelLamp(i), 0x00000000); // compressing
    }
    for (int j = 0; j < 8; ++j)
        sim.SetValue(905 + Layout0853::SysOutputChannelLamp(j), 0x00000000);
    sim.SetValue(905 + Layout0853::kSysNomStatus, 0x0C0C0C0C);
    sim.SetValue(905 + Layout0853::kSysDuckerPriority, 0x00000000);
    sim.SetValue(905 + Layout0853::kSysUnitStatus, 0x01000000); // the fan warns
    ASSERT_TRUE(EveryReading());
    ASSERT_TRUE(EveryReading()); // every reading asked for after the values changed has come
    const QImage online = view->Picture().copy();
    EXPECT_EQ(LitLamps(online, corner).size(), LampPlaces().size()) << "on line every lamp is lit";
    const QRect fan = FanBox(corner);
    EXPECT_FALSE(online.copy(fan) == neverConnected.copy(fan)) << "the fan warns";

    doc->Disconnect(TRUE);
    QApplication::processEvents();
    EXPECT_THAT(LitLamps(view->Picture(), corner), ::testing::IsEmpty());
    EXPECT_TRUE(view->Picture().copy(fan) == neverConnected.copy(fan)) << "the fan RUNNING";
    EXPECT_TRUE(view->Picture() == neverConnected) << "the panel as before the first connection";
}

// The panel's texts are drawn in the shared interface font at its size, whole: nothing paints
// over them, and each stays inside its section, clear of the border, in both languages.
TEST_F(LevelMonitorOnline, ThePanelsTextsReadWholeInTheInterfaceFont)
{
    const QRect sections[] = {{0, 0, 210, 168}, {0, 170, 210, 158}, {0, 330, 210, 95}, {0, 427, 210, 58}};
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        const DesktopLanguage language(japanese);
        const DrawnPanel drawn = DrawPanel();
        const QImage& picture = drawn.picture;
        const QPoint corner = drawn.corner;
        const QColor face = drawn.face;
        for (const CLevelWnd::PanelText& text : CLevelWnd::kPanelTexts) {
            SCOPED_TRACE(text.text);
            // The text alone, drawn in the interface font on the panel's face.
            QImage alone(picture.size(), QImage::Format_RGB32);
            alone.fill(face);
            QPainter painter(&alone);
            painter.setFont(GetSharedUIFont());
            painter.setPen(Qt::black);
            painter.drawText(corner + QPoint(text.x, text.y + CLevelWnd::PanelTextBaseline()), QString::fromLatin1(text.text));
            painter.end();
            int ink = 0, lost = 0;
            QRect inked;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x) {
                    if (alone.pixel(x, y) == face.rgb())
                        continue;
                    ++ink;
                    inked |= QRect(x, y, 1, 1);
                    lost += picture.pixel(x, y) != alone.pixel(x, y);
                }
            EXPECT_GT(ink, 0);
            EXPECT_EQ(lost, 0) << "of " << ink << " pixels";
            const QRect* section = std::find_if(std::begin(sections), std::end(sections), [&](const QRect& s) {
                return s.contains(QPoint(text.x, text.y));
            });
            ASSERT_NE(section, std::end(sections));
            EXPECT_TRUE(section->adjusted(1, 1, -1, -1).translated(corner).contains(inked))
                << "ink " << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
        }
    }
}

// The numbers under the NOM and the ducker lamps each stand under their lamp, apart from their
// neighbours ("9", "10", "11", "12", not "9101112"), in the faces of both languages.
TEST_F(LevelMonitorOnline, TheNumbersUnderTheGroupLampsStandApart)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        const DesktopLanguage language(japanese);
        const DrawnPanel drawn = DrawPanel();
        const QImage& picture = drawn.picture;
        const QPoint corner = drawn.corner;
        const QColor face = drawn.face;
        // The columns of the number row that carry ink, darker than the face by a quarter.
        const auto inked = [&](int x) {
            for (int y = 406; y < 420; ++y) {
                const QColor c = picture.pixelColor(corner + QPoint(x, y));
                if (c.lightness() < face.lightness() * 3 / 4)
                    return true;
            }
            return false;
        };
        const struct
        {
            const char* row;
            int left, count;
        } rows[] = {{"NOM", 15, 12}, {"Ducker", 120, 8}};
        for (const auto& row : rows) {
            // Each number's ink under its 7-pixel lamp, none in the pixel between two lamps.
            for (int i = 0; i < row.count; ++i) {
                const int lamp = row.left + 8 * i;
                int ink = 0;
                for (int x = lamp; x < lamp + 7; ++x)
                    ink += inked(x) ? 1 : 0;
                EXPECT_GT(ink, 0) << row.row << ", column " << i << ": no number under the lamp";
                for (const int beside : {lamp - 1, lamp + 7})
                    EXPECT_FALSE(inked(beside)) << row.row << ", column " << i << ": ink at " << beside << ", beside the lamp at " << lamp;
            }
        }
    }
}

TEST_F(LevelMonitorOnline, LampsShowTheStatusWords)
{
    ASSERT_EQ(doc->Connect(2), 1);
    QPainter painter(&const_cast<QImage&>(view->Picture()));
    CLevelWnd* panel = view->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    doc->GetUnit()->GetDataMan().SystemRecord(Layout0853::kSysNomStatus).value = 0x0C030000;
    doc->GetUnit()->GetDataMan().SystemRecord(Layout0853::kSysDuckerPriority).value = 0x00000008;
    painter.end();
    view->OnMessage(UM_NOMSTATUSRECEIVED, nullptr);
    view->OnMessage(UM_DUCKERSTATUSRECEIVED, nullptr);
    const QPoint corner = view->CellRect(0).topLeft();
    auto lamp = [&](int x, int y) { return view->Picture().pixelColor(corner + QPoint(x + 3, y + 3)); };
    const QColor green = lamp(15 + 8 * 11, 352), silver = lamp(15, 382);
    EXPECT_NE(green, silver);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(lamp(15 + 8 * i, 352), green) << "A " << i;
        EXPECT_EQ(lamp(15 + 8 * i, 367), i < 3 ? green : silver) << "B " << i;
        EXPECT_EQ(lamp(15 + 8 * i, 382), silver) << "C " << i;
    }
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(lamp(120 + 8 * k, 352), green) << "ducker A " << k;
        EXPECT_EQ(lamp(120 + 8 * k, 397), silver) << "ducker D " << k;
    }
    view->OnMessage(UM_NOMSTATUSRECEIVED, nullptr);
    EXPECT_TRUE(view->LastRepainted().isEmpty()) << "the same word draws nothing";
}

TEST_F(LevelMonitorOnline, AMeterAtExactlyZeroDecibelsIsDrawn)
{
    CLevelWnd* panel = view->GetPanel(0);
    ASSERT_NE(panel, nullptr);
    QImage picture(CLevelWnd::kWidth, CLevelWnd::kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    panel->SetRect(0, 0, CLevelWnd::kWidth, CLevelWnd::kHeight);
    panel->Draw(&painter);
    panel->DrawDemoLevels(&painter, 0.0);
    painter.end();
    EXPECT_EQ(Column(picture, CLevelWnd::GetMeterRect(0, 0)), Span('K', 56) + Span('G', 64));
}

TEST_F(LevelMonitorOnline, DemoRunsOffLineOnlyWhenTheSettingSaysSo)
{
    EXPECT_FALSE(view->IsDemoRunning());
    profile->WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Enable-Level-Monitor-Demo"), 1);
    view->OnMessage(UM_OFFLINE, nullptr);
    EXPECT_TRUE(view->IsDemoRunning());
    for (int i = 0; i < 8; ++i)
        view->DemoStep();
    const std::string in = Column(view->Picture(), Meter(0, 0));
    EXPECT_EQ(Column(view->Picture(), Meter(1, 7)), in) << "all meters move together";
    EXPECT_EQ(in.substr(56), Span('G', 64)) << "between 0 and 15 dB";
    view->OnMessage(UM_ONLINE, nullptr);
    EXPECT_FALSE(view->IsDemoRunning());
}

// A bar lower than the panel scrolls it by the lines and pages of the panel's own picture: a
// page is a tenth of it, a line a tenth of a page, a notch of the wheel three lines.
TEST_F(LevelMonitorOnline, AShortBarScrollsByATenthOfThePicture)
{
    view->resize(240, 200);
    view->show();
    QApplication::processEvents();
    QScrollBar* bar = view->verticalScrollBar();
    const int page = view->widget()->height() / 10;
    ASSERT_EQ(page, 49);
    ASSERT_GT(bar->maximum(), 2 * page) << "the bar shows part of the panel";
    EXPECT_GT(bar->pageStep(), page) << "the handle shows the part the bar shows";

    const QPoint middle = view->viewport()->rect().center();
    QWheelEvent notch(QPointF(middle), QPointF(view->viewport()->mapToGlobal(middle)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &notch);
    EXPECT_EQ(bar->value(), 3 * (page / 10)) << "a notch of the wheel";

    bar->setValue(0);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(bar->value(), page);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(bar->value(), page + page / 10);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarSubPage).center());
    EXPECT_EQ(bar->value(), page / 10);

    // Keys scroll nothing.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up})
        QTest::keyClick(view.get(), key);
    EXPECT_EQ(bar->value(), page / 10);
}

TEST_F(LevelMonitorOnline, PanelsFollowTheDocumentsUnit)
{
    ASSERT_NE(view->GetPanel(0), nullptr);
    doc->DeleteUnit();
    EXPECT_EQ(view->GetPanel(0), nullptr);
    EXPECT_EQ(view->Picture().pixelColor(Meter(0, 0).center()), QColor(128, 128, 128)) << "only the grey ground";
    ASSERT_NE(MakeTestUnit(*doc, 6000), nullptr);
    ASSERT_NE(view->GetPanel(0), nullptr);
    EXPECT_EQ(view->Picture().pixelColor(Meter(0, 0).center()), QColor(Qt::black));
}

} // namespace
