/*
 * Tests for the delay and driver-alignment pages: each test builds a unit through BlockViewTest,
 * opens a CDelayTabView or CShortDelayTabView on one of its managers, drives the page's buttons,
 * spins and value dialogs as a user would, and reads the result back from the manager and the
 * page's labels. Numbers are in samples at 48 kHz (32767 samples show as 682.646 ms). The delay
 * step choice lives in CDelayMan::Steps() and CShortDelayMan::Steps(), which every test shares, so
 * SetUp puts both back to known indexes. Temperatures and units go through DelayUnits and the
 * block profile that SetUp installs.
 */
#include "BlockViewFixture.h"
#include "BlockViews.h"
#include "CDelayDistanceDlg.h"
#include "CDelayMan.h"
#include "CDelayOptionsDlg.h"
#include "CDelayTimeDlg.h"
#include "CDelayView.h"
#include "CNotifyDragSpin.h"
#include "CShortDelayMan.h"
#include "CShortDelayView.h"
#include "CViewRegistry.h"
#include "DecimalCommaLocale.h"
#include "IBlockProfile.h"
#include "JapaneseTexts.h"
#include "UndoGates.h"
#include "UserMessages.h"
#include "WidgetEvents.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using L = Layout0853;

class DelayViewsTest : public BlockViewTest
{
protected:
    void SetUp() override
    {
        // The memory profile is installed before the base fixture builds the unit, so settings
        // read during that build come from it; the previous profile is kept for TearDown.
        previous = SetBlockProfile(&profile);
        BlockViewTest::SetUp();
        // Step index 1 is one millisecond (48 samples): three steps in the linked-pair test give
        // 144 samples.
        CDelayMan::Steps().SetIndex(1);
        CShortDelayMan::Steps().SetIndex(0);
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the unit is torn down while this test's profile is still the
        // current one.
        BlockViewTest::TearDown();
        SetBlockProfile(previous);
    }

    CDelayMan* Delay() { return FirstManager<CDelayMan>(unit->GetDelayManList(-1)); }

    template <typename Dialog>
    Dialog* Opened(CDelayFormView* view)
    {
        // qobject_cast yields null when the page opened no dialog or one of another class; the
        // failure is recorded and null is returned, so callers that go on to use the dialog assert
        // on it first.
        auto* dialog = qobject_cast<Dialog*>(view->OpenDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    static void Type(CGraphValueDlg* dialog, const QString& text)
    {
        // The text goes through the dialog's own accept path, so parsing, clamping and the undo
        // record all happen as for a typed entry.
        dialog->GetEdit()->setText(text);
        dialog->accept();
    }

    // Settings written during a test land here rather than in the desktop's store.
    CMemoryProfile profile;
    IBlockProfile* previous = nullptr;
};

} // namespace

TEST_F(DelayViewsTest, TheDelayPagesOpenByTheNamesTheirManagersAskFor)
{
    RegisterBlockViews();
    EXPECT_TRUE(CViewRegistry::IsRegistered("CDelayTabView"));
    EXPECT_TRUE(CViewRegistry::IsRegistered("CShortDelayTabView"));
    EXPECT_EQ(Delay()->GetViewClass(), "CDelayTabView");
}

TEST_F(DelayViewsTest, TimeAndDistanceEntriesAreClampedAndOneUndoPutsTheDelayBack)
{
    CDelayMan* delay = Delay();
    ASSERT_NE(delay, nullptr);
    auto* view = Open<CDelayTabView>(delay);
    const CDelayFormView::Column& column = view->ColumnAt(2);
    // Column 2 starts at zero samples; the page right-aligns times to a width of seven characters.
    EXPECT_EQ(column.time->text(), QStringLiteral("  0.000"));
    EXPECT_EQ(view->DistanceLabel()->text(), QStringLiteral("Distance (meters)"));

    column.time->click();
    auto* time = Opened<CDelayTimeDlg>(view);
    ASSERT_NE(time, nullptr);
    // 1000 ms would be 48000 samples, so it is clamped to the 32767-sample maximum, which reads
    // back as 32767 / 48 = 682.646 ms.
    Type(time, QStringLiteral("1000"));
    EXPECT_EQ(delay->GetDelay(2, -1), 32767);
    EXPECT_EQ(column.time->text(), QStringLiteral("682.646"));
    EXPECT_EQ(delay->GetCurrentChannel(), 2);

    column.distance->click();
    auto* distance = Opened<CDelayDistanceDlg>(view);
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->label, QStringLiteral("Distance (meters)"));
    // 0.997 m / 344.31 m/s = 2.8956 ms, times 48 = 138.99, rounded to 139 samples; 139 / 48 =
    // 2.896 ms.
    Type(distance, QStringLiteral("0.997"));
    EXPECT_EQ(delay->GetDelay(2, -1), 139) << "344.31 m/s at 21 degrees";
    EXPECT_EQ(column.time->text(), QStringLiteral("  2.896"));
    EXPECT_EQ(column.distance->text(), QStringLiteral("  0.997"));

    column.time->click();
    // A negative entry is clamped to zero; the single Undo that follows restores the 139 samples
    // of the distance entry.
    Type(Opened<CDelayTimeDlg>(view), QStringLiteral("-5"));
    EXPECT_EQ(delay->GetDelay(2, -1), 0);
    Undo();
    EXPECT_EQ(delay->GetDelay(2, -1), 139);
    EXPECT_EQ(column.time->text(), QStringLiteral("  2.896"));

    column.time->click();
    // Cancelling changes nothing.
    Opened<CDelayTimeDlg>(view)->reject();
    EXPECT_EQ(delay->GetDelay(2, -1), 139);
}

TEST_F(DelayViewsTest, AStepChoiceOf100MsAddsItsSamplesAndADragIsOneUndoStep)
{
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    EXPECT_TRUE(view->StepRadio(1)->isChecked());
    // Radio 3 is 100 ms, 4800 samples per step.
    view->StepRadio(3)->click();
    EXPECT_EQ(CDelayMan::Steps().GetIndex(), 3);

    CNotifyDragSpin* spin = view->ColumnAt(0).spin;
    const int before = UndoSteps();
    emit spin->deltaPos(+1);
    EXPECT_EQ(delay->GetDelay(0, -1), 4800);
    // Steps accumulate during the drag: +1, +2 and -1 make two steps, 9600 samples, 200 ms, and
    // the release closes it as a single undo step.
    emit spin->deltaPos(+2);
    emit spin->deltaPos(-1);
    emit spin->released();
    EXPECT_EQ(delay->GetDelay(0, -1), 9600);
    EXPECT_EQ(view->ColumnAt(0).time->text(), QStringLiteral("200.000"));
    EXPECT_EQ(UndoSteps(), before + 1) << "one drag, one undo step";
    EXPECT_TRUE(g_bRecordUndo);
    Undo();
    EXPECT_EQ(delay->GetDelay(0, -1), 0);

    // 32667 plus 4800 would pass the maximum, so the result is clamped to 32767.
    delay->SetDelay(0, 32767 - 100);
    emit spin->deltaPos(+1);
    emit spin->released();
    EXPECT_EQ(delay->GetDelay(0, -1), 32767);
}

TEST_F(DelayViewsTest, AFastDragMovesTheDelayAtMostTenStepsAtOnce)
{
    // The spin reports a position from -10 to +10 and starts again from 0 after every step.
    struct Case
    {
        int travelledSteps;
        int expectedSteps;
    };
    const Case cases[] = {{3, 3}, {10, 10}, {25, 10}, {-25, -10}};
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    CNotifyDragSpin* spin = view->ColumnAt(0).spin;
    // At step index 1 this is 48 samples; the press on the up arrow adds one step before the drag,
    // hence 1 + expected steps.
    const int step = CDelayMan::Steps().GetSamples();
    for (const Case& c : cases) {
        delay->SetDelay(0, 16000);
        const QPoint upArrow(spin->width() / 2, 2);
        SendMouse(spin, QEvent::MouseButtonPress, upArrow);
        // The cursor moves up by travelledSteps steps' worth of pixels in a single event; 25 steps
        // move only 10, and -25 only -10.
        SendMouse(spin, QEvent::MouseMove, upArrow - QPoint(0, c.travelledSteps * CNotifyDragSpin::kPixelsPerStep),
                  Qt::LeftButton);
        SendMouse(spin, QEvent::MouseButtonRelease, upArrow);
        EXPECT_EQ(delay->GetDelay(0, -1), 16000 + step * (1 + c.expectedSteps))
            << "a press on the up arrow, then a drag of " << c.travelledSteps << " steps in one move";
    }
}

TEST_F(DelayViewsTest, OptionsShowFahrenheitAndStoreCelsiusAndTheUnitRenamesTheDistances)
{
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    delay->SetDelay(1, 139);
    // 21 degrees are saved with scale 1, yet the dialog opens on scale 0 and shows 21.000.
    DelayUnits::SaveTemperature(21.0, 1);
    view->OptionsButton()->click();
    auto* options = Opened<CDelayOptionsDlg>(view);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->ScaleButton(0)->isChecked());
    EXPECT_EQ(options->TemperatureEdit()->text(), QStringLiteral("21.000"));
    options->ScaleButton(1)->click();
    // 21 °C is 21 × 9 / 5 + 32 = 69.8 °F.
    EXPECT_EQ(options->TemperatureEdit()->text(), QStringLiteral("69.800"));
    options->UnitButton(2)->click();
    options->accept();
    // The Fahrenheit view still stores 21 Celsius with scale 0, while the dialog reopens on the
    // scale last chosen.
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 21.0);
    EXPECT_EQ(DelayUnits::GetTemperatureScale(), 0);
    EXPECT_EQ(DelayUnits::GetDelayUnit(), 2);
    EXPECT_EQ(view->DistanceLabel()->text(), QStringLiteral("Distance (feet)"));
    // Unit 2 is feet: 139 samples are 0.99707 m, or 3.2712 ft, shown with two decimals.
    EXPECT_EQ(view->ColumnAt(1).distance->text(), QStringLiteral("   3.27"));

    view->OptionsButton()->click();
    options = Opened<CDelayOptionsDlg>(view);
    EXPECT_TRUE(options->ScaleButton(1)->isChecked()) << "the scale chosen last";
    EXPECT_EQ(options->TemperatureEdit()->text(), QStringLiteral("69.800"));
    options->reject();
}

// A desktop whose numbers take a decimal comma changes none of the page's numbers, nor the
// temperature the options dialog stores in the settings and reads back from them.
TEST_F(DelayViewsTest, UnderADecimalCommaDesktopNumbersStillReadWithAPoint)
{
    const DecimalCommaLocale comma;
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    const CDelayFormView::Column& column = view->ColumnAt(2);
    column.time->click();
    Type(Opened<CDelayTimeDlg>(view), QStringLiteral("2.5"));
    // 2.5 ms × 48 = 120 samples; read with a comma locale, "2.5" would not parse as two and a
    // half.
    EXPECT_EQ(delay->GetDelay(2, -1), 120);
    EXPECT_EQ(column.time->text(), QStringLiteral("  2.500"));
    EXPECT_EQ(column.distance->text(), QStringLiteral("  0.861")) << "344.31 m/s at 21 degrees";

    view->OptionsButton()->click();
    auto* options = Opened<CDelayOptionsDlg>(view);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->TemperatureEdit()->text(), QStringLiteral("21.000"));
    options->TemperatureEdit()->setText(QStringLiteral("25.5"));
    options->accept();
    // The setting is written with a point and six decimals whatever the desktop's locale.
    EXPECT_EQ(profile.GetString("Settings", "Delay-Temperature2", ""), "25.500000");
    // 2.5 ms × 347.055 m/s = 0.8676 m.
    EXPECT_EQ(column.distance->text(), QStringLiteral("  0.868")) << "347.055 m/s at 25.5 degrees";

    // As another run of the program wrote it.
    profile.WriteString("Settings", "Delay-Temperature2", "21.500000");
    // DelayUnits reads the profile again, not a value kept from the dialog.
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 21.5);
    view->OptionsButton()->click();
    options = Opened<CDelayOptionsDlg>(view);
    EXPECT_EQ(options->TemperatureEdit()->text(), QStringLiteral("21.500"));
    options->reject();
}

TEST_F(DelayViewsTest, OnOffOfAProtectedChannelLeavesTheButtonAsItWas)
{
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    QPushButton* onOff = view->ColumnAt(4).onOff;
    onOff->click();
    // An unprotected channel toggles on its first click.
    EXPECT_EQ(delay->GetDelayOn(4, -1), 1);
    EXPECT_EQ(onOff->text(), QStringLiteral("On"));
    Protect(4, ET_DELAY);
    // Once channel 4 is protected, the click, the time button and the spin all leave it alone: the
    // button stays checked, no dialog opens and the delay stays at zero.
    onOff->click();
    EXPECT_TRUE(onOff->isChecked());
    EXPECT_EQ(delay->GetDelayOn(4, -1), 1);
    view->ColumnAt(4).time->click();
    EXPECT_EQ(view->OpenDialog(), nullptr);
    emit view->ColumnAt(4).spin->deltaPos(+1);
    EXPECT_EQ(delay->GetDelay(4, -1), 0);
}

TEST_F(DelayViewsTest, InJapaneseTheSwitchesSayOnAndOff)
{
    JapaneseTexts japanese;
    CDelayMan* delay = Delay();
    delay->SetDelayOn(1, 1);
    auto* view = Open<CDelayTabView>(delay);
    EXPECT_EQ(view->ColumnAt(1).onOff->text(), QStringLiteral("On"));
    EXPECT_EQ(view->ColumnAt(0).onOff->text(), QStringLiteral("Off"));
}

TEST_F(DelayViewsTest, ALinkedPairShowsThePartnerFollowing)
{
    // The link flag for the pair of outputs 2 and 3 is written straight into the store, so the
    // manager sees the outputs linked.
    Store().SetParam(L::OutputPairLink(2), 0x01000000u, PRF_SEND, FALSE);
    CDelayMan* delay = Delay();
    auto* view = Open<CDelayTabView>(delay);
    emit view->ColumnAt(2).spin->deltaPos(+3);
    emit view->ColumnAt(2).spin->released();
    // Three 1 ms steps on output 2 give 144 samples on its partner, output 3.
    EXPECT_EQ(delay->GetDelay(3, -1), 144);
    EXPECT_EQ(view->ColumnAt(3).time->text(), QStringLiteral("  3.000"));
}

TEST_F(DelayViewsTest, SixOutputsShowSixColumnsWithTheLabelsAfterThem)
{
    // Managers are rebuilt for a unit with six outputs, so the page's last two of eight columns
    // have no output behind them.
    unit->ResetManagers(-1);
    unit->SetChannelCounts(12, 6);
    unit->InitParameterLayout();
    CDelayMan* delay = Delay();
    ASSERT_EQ(delay->GetOutputCount(), 6);
    auto* view = Open<CDelayTabView>(delay);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(!view->ColumnAt(i).time->isHidden(), i < 6) << i;
        EXPECT_EQ(!view->ColumnAt(i).onOff->isHidden(), i < 6) << "an absent output has no On/Off button " << i;
    }
    // Nothing shown lies over the labels after the last column.
    for (QLabel* label : {view->TimeLabel(), view->DistanceLabel(), view->OnOffLabel()})
        for (QWidget* control : label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (control != label && !control->isHidden())
                EXPECT_FALSE(control->geometry().intersects(label->geometry()))
                    << qPrintable(control->metaObject()->className()) << " over " << qPrintable(label->text());
    // The labels stand where a seventh column would.
    const int pitch = view->ColumnAt(1).time->x() - view->ColumnAt(0).time->x();
    EXPECT_GE(pitch, 55);
    // With six columns the labels take the x of a seventh, and the distance label keeps its row at
    // y 130.
    EXPECT_EQ(view->TimeLabel()->x(), 6 * pitch);
    EXPECT_EQ(view->DistanceLabel()->geometry().topLeft(), QPoint(6 * pitch, 130));
    EXPECT_GE(view->DistanceLabel()->width(), view->DistanceLabel()->fontMetrics().horizontalAdvance(view->DistanceLabel()->text()));
}

TEST_F(DelayViewsTest, DriverAlignmentOfAThreeWayGroupEditsItsOutputs)
{
    // Outputs 2-4 as one 3-way group, each member giving two filter bands to the crossover.
    const int sizes[8] = {-1, -1, 3, 0, 0, -1, -1, -1};
    const int none[8] = {};
    const int slopes[8] = {0, 0, 1, 1, 1, 0, 0, 0};
    // Outputs 2, 3 and 4 form one group whose first member holds the size 3 and the others 0; the
    // others stay single.
    unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
    auto* alignment = dynamic_cast<CShortDelayMan*>(unit->GetShortDelayMan(2, -1));
    ASSERT_NE(alignment, nullptr);
    auto* view = Open<CShortDelayTabView>(alignment);
    EXPECT_FALSE(view->ColumnAt(0).time->isHidden());
    EXPECT_FALSE(view->ColumnAt(2).time->isHidden());
    EXPECT_TRUE(view->ColumnAt(3).time->isHidden());
    EXPECT_TRUE(view->ColumnAt(3).onOff->isHidden());
    // The alignment page's radio 2 is 2 ms, 96 samples per step.
    EXPECT_EQ(view->StepRadio(2)->text(), QStringLiteral("2 ms"));
    EXPECT_EQ(view->TimeLabel()->x(), 3 * (view->ColumnAt(1).time->x() - view->ColumnAt(0).time->x()));

    view->StepRadio(2)->click();
    emit view->ColumnAt(1).spin->deltaPos(+1);
    emit view->ColumnAt(1).spin->released();
    // Alignment column 1 is the group's second member, output 3, so the step lands in the main
    // delay manager's output 3.
    EXPECT_EQ(alignment->GetDelay(1, -1), 96);
    CDelayMan* delay = Delay();
    EXPECT_EQ(delay->GetDelay(3, -1), 96) << "the same output's delay";

    view->ColumnAt(2).time->click();
    Type(Opened<CDelayTimeDlg>(view), QStringLiteral("5"));
    // Column 2 is output 4: 5 ms × 48 = 240 samples.
    EXPECT_EQ(delay->GetDelay(4, -1), 240);
    EXPECT_EQ(view->ColumnAt(2).time->text(), QStringLiteral("  5.000"));
    Undo();
    EXPECT_EQ(delay->GetDelay(4, -1), 0);
    // After Undo the manager is back to zero but the page only shows it once the values-changed
    // message is sent.
    view->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_EQ(view->ColumnAt(2).time->text(), QStringLiteral("  0.000"));
    EXPECT_EQ(delay->GetDelay(3, -1), 96);
}
