#include "BlockSupport.h"
#include "CAutomixMan.h"
#include "CAutomixStripView.h"
#include "CBlockManagerFactory.h"
#include "CGateCurve.h"
#include "CGateGraphWnd.h"
#include "CNotifySpinButton.h"
#include "JapaneseTexts.h"
#include "Layout0853.h"
#include "Unit0853Fixture.h"
#include "UndoGates.h"
#include "UserMessages.h"
#include "ValueEntrySupport.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using F = CAutomixMan;

class AutomixViewsTest : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        ASSERT_FALSE(unit->GetGateManList(-1).empty());
        automix = dynamic_cast<CAutomixMan*>(unit->GetGateManList(-1).front());
        ASSERT_NE(automix, nullptr);
    }
    void TearDown() override
    {
        views.clear();
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    template <typename View>
    View* Open()
    {
        View* view = nullptr;
        {
            CurrentManagerScope scope(automix);
            view = new View(nullptr);
        }
        views.emplace_back(view);
        view->resize(800, 300);
        view->OnInitialUpdate();
        view->show();
        return view;
    }

    static void Answer(CAutomixStripView* view, const QString& text)
    {
        ASSERT_NE(view->OpenDialog(), nullptr);
        view->OpenDialog()->GetEdit()->setText(text);
        view->OpenDialog()->accept();
    }

    int UndoSteps() { return doc.undo.GetStepCount(); }

    CBlockManagerFactory factory;
    CAutomixMan* automix = nullptr;
    std::vector<std::unique_ptr<QWidget>> views;
};

// The bounds of the white text inside an area of a picture (light in every colour; the meters'
// red, orange and green are not).
QRect InkIn(const QImage& picture, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 150 && c.green() > 150 && c.blue() > 150)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

TEST_F(AutomixViewsTest, GateAllChoosesTimesFromMenusAndHoldsOneUndoStepPerSpinPress)
{
    auto* page = Open<CAutomixAllTabView>();
    page->Button(2, F::LevelAttack)->click();
    ASSERT_NE(page->OpenMenu(), nullptr);
    QList<QAction*> items = page->OpenMenu()->actions();
    ASSERT_EQ(items.size(), 25);
    EXPECT_EQ(items[10]->text(), QStringLiteral("  20"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("   0.2"));
    items[10]->trigger();
    EXPECT_EQ(automix->GetLevelAttack(2, -1), 10);
    EXPECT_EQ(page->Button(2, F::LevelAttack)->text(), QStringLiteral("  20"));
    page->Button(2, F::LevelAttack)->click();
    page->OpenMenu()->actions()[0]->trigger();
    EXPECT_EQ(page->Button(2, F::LevelAttack)->text(), QStringLiteral("0.20"));
    page->Button(2, F::GateHold)->click();
    items = page->OpenMenu()->actions();
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[0]->text(), QStringLiteral("   10"));
    EXPECT_EQ(items[16]->text(), QStringLiteral("10000"));
    page->OpenMenu()->close();

    automix->SetGateThreshold(4, -40);
    const int before = UndoSteps();
    CNotifySpinButton* spin = page->Spin(4, F::GateThreshold);
    for (int i = 0; i < 14; ++i)
        emit spin->deltaPos(-1);
    emit spin->released();
    EXPECT_EQ(automix->GetGateThreshold(4, -1), -50);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(g_bRecordUndo);
    EXPECT_EQ(page->Button(4, F::GateThreshold)->text(), QStringLiteral("-50"));
}

TEST_F(AutomixViewsTest, DuckerPriorityIsTypedAsShownAndCutTowardZero)
{
    auto* page = Open<CAutomixDucTabView>();
    page->Button(6, F::DuckerPriority)->click();
    Answer(page, QStringLiteral("2.9"));
    EXPECT_EQ(automix->GetDuckerPriority(6, -1), 1);
    EXPECT_EQ(page->Button(6, F::DuckerPriority)->text(), QStringLiteral("2"));
    page->Button(6, F::DuckerPriority)->click();
    Answer(page, QStringLiteral("two"));
    EXPECT_EQ(TakeRefusal(page->OpenDialog()), QStringLiteral("Please enter a number.")) << "a word is refused, the dialog stays";
}

// The value dialog takes a number as the unit's own tools read one, and refuses anything else
// in a message box, keeping the text selected for a correction.
TEST_F(AutomixViewsTest, TheValueDialogRefusesOnlyWhatIsNoNumber)
{
    const struct
    {
        const char* typed;
        bool taken;
        int stored; // the gate threshold, held within -50 .. 20
    } cases[] = {
        {"-12", true, -12},     {" +7 ", true, 7},     {"1e1", true, 10},       {"-3.9", true, -3},
        {".5", true, 0},        {"0", true, 0},        {"1234567", true, 20},   {"1e300", true, 20},
        {"-1e300", true, -50},  {"-0", false, 0},      {".0", false, 0},        {"+0", false, 0},
        {"2,5", false, 0},      {"", false, 0},        {"0x10", false, 0},      {"inf", false, 0},
        {"-7 dB", false, 0},    {"twelve", false, 0},
    };
    auto* page = Open<CAutomixAllTabView>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        automix->SetGateThreshold(1, -40);
        page->Button(1, F::GateThreshold)->click();
        CValueEntryDlg* dialog = page->OpenDialog();
        ASSERT_NE(dialog, nullptr);
        const QString typed = QString::fromLatin1(c.typed);
        dialog->GetEdit()->setText(typed);
        dialog->accept();
        if (c.taken) {
            EXPECT_EQ(TakeRefusal(dialog), QString());
            EXPECT_EQ(automix->GetGateThreshold(1, -1), c.stored);
            continue;
        }
        EXPECT_EQ(TakeRefusal(dialog), QStringLiteral("Please enter a number."));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for a correction";
        EXPECT_EQ(dialog->GetEdit()->text(), typed);
        EXPECT_EQ(dialog->GetEdit()->selectedText(), typed);
        EXPECT_EQ(automix->GetGateThreshold(1, -1), -40);
        dialog->reject();
    }
}

// A name too long for its strip ends in "...", as every editor cuts names.
TEST_F(AutomixViewsTest, StripCaptionsAreCutWithThreeDots)
{
    unit->SetNameString(Layout0853::SysInputName(0), "Chairman Microphone");
    unit->SetNameString(Layout0853::SysInputName(1), "Vox");
    for (CAutomixStripView* page : std::initializer_list<CAutomixStripView*>{
             Open<CAutomixAllTabView>(), Open<CAutomixDucTabView>(), Open<CAutomixNOMTabView>(), Open<CAutomixTabView>()}) {
        SCOPED_TRACE(page->objectName().toStdString());
        const QGroupBox* frame = page->StripAt(0).frame;
        const QString title = frame->title();
        EXPECT_TRUE(title.startsWith(QStringLiteral("Ch")) && title.endsWith(QStringLiteral("..."))) << title.toStdString();
        EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(title), 53 - 12);
        if (page->objectName() != QStringLiteral("AutomixChannelView")) {
            EXPECT_EQ(page->StripAt(1).frame->title(), QStringLiteral("Vox")) << "a name that fits stays whole";
        }
    }
}

TEST_F(AutomixViewsTest, OnOffSwitchesFromWhatItShowedAndAProtectedChannelKeepsItsButton)
{
    auto* page = Open<CAutomixNOMTabView>();
    QPushButton* nom = page->Button(3, F::NomOn);
    const int was = automix->GetNomOn(3, -1);
    nom->click();
    EXPECT_NE(automix->GetNomOn(3, -1), was);
    EXPECT_EQ(nom->isChecked(), automix->GetNomOn(3, -1) > 0);

    page->AttenuationButton(1)->click();
    EXPECT_EQ(page->OpenDialog(), nullptr) << "the document's restriction holds the NOM attenuation";
    doc.nomAttenuation = TRUE;
    page->AttenuationButton(1)->click();
    Answer(page, QStringLiteral("6.7"));
    EXPECT_EQ(automix->GetNomAttenuation(1, -1), 6);
    EXPECT_EQ(page->AttenuationButton(1)->text(), QStringLiteral("6"));

    Store().SetBlockMode(3, ET_GATE, 3, -1); // above the user's level
    const bool shown = nom->isChecked();
    const int now = automix->GetNomOn(3, -1);
    nom->click();
    EXPECT_EQ(nom->isChecked(), shown);
    EXPECT_EQ(automix->GetNomOn(3, -1), now);
}

TEST_F(AutomixViewsTest, TheNomAttenuationAsksOnlyTheSecuritySettings)
{
    // States in which the channels may not be edited: the attenuation of the groups is no
    // channel's, and only the security settings' restriction holds it.
    struct State
    {
        const char* name;
        std::function<void(bool)> enter; // false leaves it again
    };
    const State states[] = {
        {"a stored memory shown", [this](bool on) { Sys(CDataMan::kSysShownMemory).value = on ? 3 : 0; }},
        {"connected with the unit off line",
         [this](bool on) {
             doc.connected = on ? TRUE : FALSE;
             unit->SetOnlineState(on ? -3 : 0);
         }},
        {"the record protected above the user",
         [this](bool on) {
             DWORD& word1 = Store().MemoryRecord(0, CAutomixMan::kCommonRecord).word1;
             word1 = (word1 & ~0xC0u) | (on ? 0xC0u : 0u);
         }},
    };
    auto* page = Open<CAutomixNOMTabView>();
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.enter(true);
        ASSERT_FALSE(unit->CanEditParameter(CAutomixMan::kCommonRecord));
        for (const BOOL allowed : {FALSE, TRUE}) {
            doc.nomAttenuation = allowed;
            automix->SetNomAttenuation(2, 10);
            emit page->AttenuationSpin(2)->deltaPos(1);
            emit page->AttenuationSpin(2)->released();
            EXPECT_EQ(automix->GetNomAttenuation(2, -1), allowed ? 11 : 10);
            const QPointer<CValueEntryDlg> before = page->OpenDialog();
            page->AttenuationButton(2)->click();
            EXPECT_EQ(page->OpenDialog() != before, allowed != FALSE) << "a dialog opens";
            if (!allowed)
                continue;
            Answer(page, QStringLiteral("4"));
            EXPECT_EQ(automix->GetNomAttenuation(2, -1), 4);
            EXPECT_EQ(page->AttenuationButton(2)->text(), QStringLiteral("4"));
        }
        state.enter(false);
    }
}

TEST_F(AutomixViewsTest, TheChannelPageFollowsTheCurrentInputAndItsGraph)
{
    auto* page = Open<CAutomixTabView>();
    automix->SetCurrentChannel(5);
    page->SendMessage(UM_CHANNELCHANGED, 0, 0);
    CGateGraphWnd* graph = page->Graph();
    ASSERT_NE(graph->Curve(), nullptr);
    EXPECT_EQ(graph->Curve()->GetChannel(), 5);

    page->Button(0, F::GateThreshold)->click();
    Answer(page, QStringLiteral("25"));
    EXPECT_EQ(automix->GetGateThreshold(5, -1), 20);
    EXPECT_EQ(graph->Curve()->HandlePoint(), graph->Plot().DbToPoint(20, 20));

    const int before = UndoSteps();
    const TransferPlot& plot = graph->Plot();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(plot.Px(-30), plot.Py(-30)));
    QTest::mouseMove(graph, QPoint(plot.Px(-20), plot.Py(-10.3)));
    QTest::mouseMove(graph, QPoint(plot.Px(-20), plot.Py(-12.3)));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-20), plot.Py(-12.3)));
    EXPECT_EQ(automix->GetGateThreshold(5, -1), -12);
    EXPECT_EQ(page->Button(0, F::GateThreshold)->text(), QStringLiteral("-12"));
    EXPECT_EQ(UndoSteps(), before + 1);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(automix->GetGateThreshold(5, -1), 20);
}

// A press beside the threshold handle takes the handle and brings the pointer onto it: the
// threshold moves from where it stood, not to where the user clicked.
TEST_F(AutomixViewsTest, APressBesideTheHandleBringsThePointerOntoIt)
{
    auto* page = Open<CAutomixTabView>();
    automix->SetGateThreshold(0, -30);
    CGateGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    const PixelPoint handle = graph->Curve()->HandlePoint();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(plot.Px(-60), plot.Py(-60)));
    EXPECT_EQ(QCursor::pos(), graph->mapToGlobal(QPoint(handle.x, handle.y)));
    EXPECT_EQ(automix->GetGateThreshold(0, -1), -30) << "a press alone changes nothing";
    QTest::mouseMove(graph, QPoint(plot.Px(-27.5), plot.Py(-27.5)));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-27.5), plot.Py(-27.5)));
    EXPECT_EQ(automix->GetGateThreshold(0, -1), -27);
}

TEST_F(AutomixViewsTest, OnlyAChangedGateStatusRepaintsItsLamp)
{
    auto* page = Open<CAutomixAllTabView>();
    Store().SystemRecord(55 + 4).value = 0x01000000;
    page->SendMessage(UM_GATESTATUSRECEIVED, 0, 0);
    EXPECT_EQ(page->LampState(4), 0) << "without a link the lamps stay dark";
    doc.connected = TRUE; // the link is open, the session not yet running
    EXPECT_EQ(page->SendMessage(UM_GATESTATUSRECEIVED, 0, 0), 1);
    EXPECT_EQ(page->LampState(4), 1);
    EXPECT_EQ(page->LampState(3), 0);
}

TEST_F(AutomixViewsTest, InJapaneseOnOffStayAndAClosedDepthShowsMinusInfinity)
{
    JapaneseTexts japanese;
    automix->SetGateDepth(0, -70);
    automix->SetGateOn(0, 0); // stores On
    automix->SetDuckerDepth(0, -70);
    auto* gates = Open<CAutomixAllTabView>();
    EXPECT_EQ(gates->Button(0, F::GateDepth)->text(), QString::fromUtf8("-\u221e"));
    EXPECT_EQ(gates->Button(0, F::GateOn)->text(), QStringLiteral("On"));
    EXPECT_EQ(gates->Button(1, F::GateOn)->text(), QStringLiteral("Off"));
    auto* ducker = Open<CAutomixDucTabView>();
    EXPECT_EQ(ducker->Button(0, F::DuckerDepth)->text(), QString::fromUtf8("-\u221e"));
    // The page's labels read as its On/Off buttons; the value dialog keeps the user's language.
    const auto labels = gates->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* l) { return l->text() == QStringLiteral("Gate Threshold (dB)"); }));
    gates->Button(1, F::GateThreshold)->click();
    CValueEntryDlg* dialog = gates->OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("\u30b9\u30ec\u30c3\u30b7\u30e7\u30eb\u30c9\u8a2d\u5b9a"));
    EXPECT_EQ(dialog->GetLabel()->text(), QString::fromUtf8("\u30b2\u30fc\u30c8 \u30b9\u30ec\u30c3\u30b7\u30e7\u30eb\u30c9 (dB)"));
    dialog->reject();
    // The print-out's texts are the pages' own.
    EXPECT_EQ(automix->GetParamText(0, 10, -1), "-\u221e");
    EXPECT_EQ(automix->GetParamText(0, 14, -1), "On");
}

TEST_F(AutomixViewsTest, TheMetersStopAtTheTopOfTheirScale)
{
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    doc.connected = TRUE;
    Store().SystemRecord(25 + 0).value = 0xFFFF0000u;  // input 1 at +26 dB
    Store().SystemRecord(244 + 0).value = 0x80000000u; // the gate open
    graph->RefreshLevels();
    const QImage picture = graph->grab().toImage();
    doc.connected = FALSE;
    const TransferPlot& plot = graph->Plot();
    const int inBar = plot.Plot().right + 26 + 4;
    EXPECT_EQ(picture.pixelColor(inBar, plot.Py(19.0)), QColor(255, 0, 0)) << "red at the top of the scale";
    EXPECT_NE(picture.pixelColor(inBar, plot.Py(24.0)), QColor(255, 0, 0)) << "nothing above it";
}

// The scale on the left reads -70 .. 20: each label shows whole in the 15 pixels the window
// leaves before the plot, the minus signs of the negative ones too.
TEST_F(AutomixViewsTest, TheLevelsLeftOfTheGatePlotKeepTheirMinusSigns)
{
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    const QImage picture = graph->grab().toImage();
    const TransferPlot& plot = graph->Plot();
    // Which columns before the plot hold text in a label's rows.
    const auto inkedColumns = [&](double dB) {
        std::vector<bool> inked;
        for (int x = 0; x < plot.Plot().left - 4; ++x) {
            bool any = false;
            for (int y = plot.Py(dB) - 7; y <= plot.Py(dB) + 7; ++y)
                any = any || picture.pixelColor(x, y).red() > 120;
            inked.push_back(any);
        }
        return inked;
    };
    for (double dB : {-10.0, -40.0, -70.0}) {
        SCOPED_TRACE(dB);
        const std::vector<bool> inked = inkedColumns(dB);
        const auto first = std::find(inked.begin(), inked.end(), true);
        ASSERT_NE(first, inked.end());
        const auto gap = std::find(first, inked.end(), false);
        EXPECT_GE(gap - first, 2) << "the minus sign, before the digits";
        EXPECT_NE(std::find(gap, inked.end(), true), inked.end()) << "the digits after it";
    }
}

// The meter labels stand with their top left corner at their points, in the page's font; the
// marks of the hysteresis band are white triangles.
TEST_F(AutomixViewsTest, TheGateMetersAreLabelledFromTheirTopLeftCornersAndMarkedInWhite)
{
    Store().MemoryRecord(-1, Layout0853::InputPairLink(0)).value = 0x01000000; // inputs 1 and 2 linked
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    const QImage picture = graph->grab().toImage();
    const PixelRect& plot = graph->Plot().Plot();
    const QFontMetrics metrics(graph->font());
    const struct
    {
        const char* text;
        int x, y; // the top left corner, from the plot's right edge and its top or bottom
        QRect area;
    } labels[] = {
        {"IN", plot.right + 26, plot.bottom - 25, QRect(plot.right + 22, plot.bottom - 35, 26, 32)},
        {"OUT", plot.right + 50, plot.bottom - 25, QRect(plot.right + 48, plot.bottom - 35, 34, 32)},
        {"L", plot.right + 21, plot.top - 15, QRect(plot.right + 19, 0, 13, plot.top)},
        {"R", plot.right + 34, plot.top - 15, QRect(plot.right + 32, 0, 13, plot.top)},
        {"L", plot.right + 51, plot.top - 15, QRect(plot.right + 49, 0, 13, plot.top)},
        {"R", plot.right + 64, plot.top - 15, QRect(plot.right + 62, 0, 13, plot.top)},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.text);
        const QRect expected = metrics.tightBoundingRect(QString::fromLatin1(label.text)).translated(label.x, label.y + metrics.ascent());
        const QRect ink = InkIn(picture, label.area);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.top(), expected.top(), 1);
        EXPECT_NEAR(ink.bottom(), expected.bottom(), 1);
        EXPECT_NEAR(ink.left(), expected.left(), 1);
    }

    Store().MemoryRecord(-1, Layout0853::InputPairLink(0)).value = 0;
    page->SendMessage(UM_VALUESCHANGED, 0, 0);
    const QImage single = graph->grab().toImage();
    // A threshold of -40 dB: the mark points at the IN bar from the left.
    const int y = graph->Plot().Py(automix->GetGateThreshold(0, -1));
    EXPECT_EQ(single.pixelColor(plot.right + 18, y), QColor(Qt::white));
    // Its line crosses the bar, nine pixels wide, and no further.
    EXPECT_EQ(single.pixelColor(plot.right + 34, y), QColor(Qt::white));
    EXPECT_EQ(single.pixelColor(plot.right + 35, y), QColor(47, 79, 79));
    EXPECT_TRUE(InkIn(single, QRect(plot.right + 19, 0, 60, plot.top)).isEmpty()) << "no L and R for one input";
}

// While the threshold is held a dotted line runs through the handle from the plot's bottom to
// its top, inverting what lies under it; it follows the drag and goes when the button is let go.
TEST_F(AutomixViewsTest, AHeldThresholdShowsItsDottedLineUntilLetGo)
{
    auto* page = Open<CAutomixTabView>();
    automix->SetGateThreshold(0, -27); // off the grid lines
    CGateGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    const QColor inverted(0, 0, 15); // the plot's background, inverted
    const auto dots = [&](int x) {
        const QImage picture = graph->grab().toImage();
        int count = 0;
        for (int y = plot.Plot().top + 1; y < plot.Py(0) - 2; ++y)
            count += picture.pixelColor(x, y) == inverted ? 1 : 0;
        return count;
    };
    const PixelPoint handle = graph->Curve()->HandlePoint();
    EXPECT_EQ(dots(handle.x), 0);
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(handle.x, handle.y));
    EXPECT_GT(dots(handle.x), 10);
    const QPoint to(plot.Px(-17.5), plot.Py(-17.5));
    QTest::mouseMove(graph, to);
    const PixelPoint moved = graph->Curve()->HandlePoint();
    ASSERT_NE(moved.x, handle.x);
    EXPECT_EQ(dots(handle.x), 0);
    EXPECT_GT(dots(moved.x), 10);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
    EXPECT_EQ(dots(moved.x), 0);
}

// The held threshold's dotted upright stops short of the plot's top, as a window's line stops
// before its end point: in a plot a whole number of the dots' three-pixel steps high, a line
// drawn up to the top would end on a dot and invert the frame's black there.
TEST_F(AutomixViewsTest, AHeldThresholdsUprightLeavesThePlotsTopFrameAlone)
{
    auto* page = Open<CAutomixTabView>();
    automix->SetGateThreshold(0, -27); // off the grid lines
    CGateGraphWnd* graph = page->Graph();
    graph->resize(300, 231);
    const PixelRect& plot = graph->Plot().Plot();
    ASSERT_EQ((plot.bottom - plot.top) % 3, 0);
    const PixelPoint handle = graph->Curve()->HandlePoint();
    const QImage before = graph->grab().toImage();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(handle.x, handle.y));
    ASSERT_TRUE(graph->IsDragging());
    const QImage held = graph->grab().toImage();
    EXPECT_NE(held.pixel(handle.x, plot.top + 3), before.pixel(handle.x, plot.top + 3)) << "a dot of the upright";
    EXPECT_EQ(held.pixel(handle.x, plot.top), before.pixel(handle.x, plot.top)) << "the plot's top above it";
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(handle.x, handle.y));
}

// A right click in the middle of a drag does not end it: the threshold follows the pointer
// until the left button is let go.
TEST_F(AutomixViewsTest, ARightClickDuringADragLetsTheDragGoOn)
{
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    const PixelPoint handle = graph->Curve()->HandlePoint();
    const QPoint at(handle.x, handle.y);
    QTest::mousePress(graph, Qt::LeftButton, {}, at);
    QTest::mousePress(graph, Qt::RightButton, {}, at);
    QTest::mouseRelease(graph, Qt::RightButton, {}, at);
    EXPECT_TRUE(graph->IsDragging());
    const QPoint to(plot.Px(-20), plot.Py(-20));
    QTest::mouseMove(graph, to);
    EXPECT_EQ(automix->GetGateThreshold(0, -1), -20);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, to);
    EXPECT_FALSE(graph->IsDragging());
}

// The threshold's handle is a 9 x 9 ring drawn with the curve's pen, and the curve is clipped to
// the plot's own pixels: where it runs down to the bottom or starts at the top right corner the
// plot's grey edges stay.
TEST_F(AutomixViewsTest, TheThresholdRingIsNinePixelsAndTheCurveLeavesThePlotsGreyEdges)
{
    automix->SetGateThreshold(0, -17); // off the grid lines
    automix->SetGateHysteresis(0, 6);
    automix->SetGateDepth(0, -70); // closed off: both uprights reach the bottom
    auto* page = Open<CAutomixTabView>();
    CGateGraphWnd* graph = page->Graph();
    const QImage image = graph->grab().toImage();
    const PixelPoint handle = graph->Curve()->HandlePoint();
    const QColor black(Qt::black);
    EXPECT_EQ(image.pixelColor(handle.x, handle.y - 4), black) << "the ring's top";
    EXPECT_EQ(image.pixelColor(handle.x, handle.y + 4), black) << "the ring's bottom";
    EXPECT_NE(image.pixelColor(handle.x, handle.y - 5), black) << "above the ring";
    EXPECT_NE(image.pixelColor(handle.x, handle.y + 5), black) << "below the ring";

    const PixelRect& plot = graph->Plot().Plot();
    const QColor grey(128, 128, 128);
    const int upright = graph->Plot().Px(-17 - 6);
    EXPECT_EQ(image.pixelColor(upright, plot.bottom - 1), black) << "the upright at T - H down to the edge";
    EXPECT_EQ(image.pixelColor(upright, plot.bottom), grey) << "the plot's grey bottom edge";
    EXPECT_EQ(image.pixelColor(plot.right - 1, plot.top + 1), black) << "the open gate's line from the corner";
    EXPECT_EQ(image.pixelColor(plot.right, plot.top + 1), grey) << "the plot's grey right edge";
}
