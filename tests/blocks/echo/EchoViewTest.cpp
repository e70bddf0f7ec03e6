/*
 * Tests the echo block's page by driving it as a user would. Its value dialogs clamp and format
 * what is typed, its Q menu stores a table index, and its spin buttons walk values with a held
 * press kept as one undo step. It also covers the on/off button, protection and the Japanese
 * texts. The fixture takes the unit's first echo manager, resets its echo element and opens the
 * page on it. Each test then clicks buttons, fills dialogs or emits spin signals, and checks both
 * the manager's stored values and the texts the buttons show.
 */
#include "BlockViewFixture.h"
#include "CEchoMan.h"
#include "CEchoView.h"
#include "CNotifySpinButton.h"
#include "FrequencyGrid.h"
#include "JapaneseTexts.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class EchoViewTest : public BlockViewTest
{
protected:
    // The element is reset before the page opens, so the page reads the reset values that the
    // tests expect, such as a gain of -10.0.
    void SetUp() override
    {
        BlockViewTest::SetUp();
        echo = FirstManager<CEchoMan>(unit->GetEchoManList(-1));
        ASSERT_NE(echo, nullptr);
        echo->ResetElement(-1, ET_ECHO);
        view = Open<CEchoTabView>(echo);
    }

    // Opens a field's dialog, types the text and presses OK.
    void Enter(CEchoView::Field field, const QString& text)
    {
        // The dialog's field is filled in directly and accepted, as if the user typed the text and
        // pressed OK.
        view->ValueButton(field)->click();
        ASSERT_NE(view->OpenDialog(), nullptr);
        view->OpenDialog()->GetEdit()->setText(text);
        view->OpenDialog()->accept();
    }

    // Reads the button's text, which is what the page shows, not the value the manager stores.
    QString Shown(CEchoView::Field field) { return view->ValueButton(field)->text(); }

    CEchoMan* echo = nullptr;
    CEchoView* view = nullptr;
};

} // namespace

TEST_F(EchoViewTest, TheDialogsClampWhatIsTypedAndOkWithoutAnEditChangesNothing)
{
    EXPECT_EQ(Shown(CEchoView::Gain), QStringLiteral("-10.0"));
    EXPECT_EQ(Shown(CEchoView::FeedbackDelay), QStringLiteral("120.0"));
    EXPECT_EQ(Shown(CEchoView::Frequency), QStringLiteral("3.75k"));
    const int before = UndoSteps();
    view->ValueButton(CEchoView::Gain)->click();
    ASSERT_NE(view->OpenDialog(), nullptr);
    EXPECT_EQ(view->OpenDialog()->windowTitle(), QStringLiteral("Gain Setting"));
    EXPECT_EQ(view->OpenDialog()->GetEdit()->text(), QStringLiteral("-10"));
    // Accepting the dialog with its text untouched must add no undo step.
    view->OpenDialog()->accept();
    EXPECT_EQ(UndoSteps(), before);

    struct Case
    {
        CEchoView::Field field;
        const char* typed;
        const char* shown;
    };
    // The cases run in order on the same echo, so each field keeps the value from its last case.
    // Gain clamps to its range: 15 shows 10.0 and -80 shows -Inf. A frequency of 25000 tops out at
    // 20.0k, and values below 1000 show without the k.
    const Case cases[] = {
        {CEchoView::Gain, "-80", "-Inf."},         {CEchoView::Gain, "15", "10.0"},
        {CEchoView::Gain, "-6.3", "-6.3"},         {CEchoView::Ratio, "100", "99"},
        {CEchoView::Ratio, "-3", "0"},             {CEchoView::FeedbackDelay, "682.7", "682.6"},
        {CEchoView::PreDelay, "0.01", " 0.0"},     {CEchoView::Frequency, "25000", "20.0k"},
        {CEchoView::Frequency, "440", " 440"},     {CEchoView::Frequency, "12500", "12.5k"},
        {CEchoView::Frequency, "99.9", "99.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(c.field), QString::fromLatin1(c.shown));
    }
    // Gain is stored in tenths of a dB, so the typed -6.3 is kept as -63. The feedback delay of
    // 682.7 was clamped to the top, which is stored as 32767 and shown as 682.6.
    EXPECT_EQ(echo->GetOutputGain(-1), -63);
    EXPECT_EQ(echo->GetFeedbackDelay(-1), 32767);
    EXPECT_EQ(echo->GetPreDelay(-1), 0);

    // Text that is not a number leaves the dialog open. The ratio keeps the 0 from the earlier
    // "-3" case.
    Enter(CEchoView::Ratio, QStringLiteral("abc"));
    EXPECT_NE(view->OpenDialog(), nullptr) << "a non-number keeps the dialog open";
    view->OpenDialog()->reject();
    EXPECT_EQ(echo->GetFeedbackRatio(-1), 0);
}

TEST_F(EchoViewTest, TheFrequencyDialogStartsAtThreeSignificantDigits)
{
    // Rounding is to three significant digits: 1234.5 becomes 1230 and 12650 becomes 12700.
    EXPECT_DOUBLE_EQ(CEchoView::DialogFrequency(20.66f), 20.6);
    EXPECT_DOUBLE_EQ(CEchoView::DialogFrequency(1234.5f), 1230.0);
    EXPECT_DOUBLE_EQ(CEchoView::DialogFrequency(12650.0f), 12700.0);
    // Stored floats a hair below their tenth start at that tenth, as their buttons read.
    EXPECT_DOUBLE_EQ(CEchoView::DialogFrequency(21.8f), 21.8);
    EXPECT_DOUBLE_EQ(CEchoView::DialogFrequency(80.1f), 80.1);
    view->ValueButton(CEchoView::Frequency)->click();
    ASSERT_NE(view->OpenDialog(), nullptr);
    EXPECT_EQ(view->OpenDialog()->windowTitle(), QStringLiteral("Frequency Setting"));
    // The button shows 3.75k, but the dialog's field starts with the plain number in Hz.
    EXPECT_EQ(view->OpenDialog()->GetEdit()->text(), QStringLiteral("3750"));
}

TEST_F(EchoViewTest, TheQMenuMapsItsEntriesToTheTableIndex)
{
    view->ValueButton(CEchoView::Q)->click();
    ASSERT_NE(view->OpenMenu(), nullptr);
    QList<QAction*> items = view->OpenMenu()->actions();
    // After the reset, entry 0 is the checked one. Triggering entry 49 stores index 49, and the
    // menu opened again checks that entry.
    ASSERT_EQ(items.size(), 51);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[49]->text(), QStringLiteral("2.2470"));
    items[49]->trigger();
    EXPECT_EQ(echo->GetLpfQIndex(-1), 49);
    view->ValueButton(CEchoView::Q)->click();
    items = view->OpenMenu()->actions();
    EXPECT_TRUE(items[49]->isChecked());
    items[50]->trigger();
    EXPECT_EQ(echo->GetLpfQIndex(-1), 50);
    EXPECT_EQ(Shown(CEchoView::Q), QStringLiteral("2.5630"));
}

TEST_F(EchoViewTest, TheFrequencySpinWalksTheGridAndAHeldPressIsOneUndoStep)
{
    CNotifySpinButton* spin = view->Spin(CEchoView::Frequency);
    const int before = UndoSteps();
    // The spin's signals are emitted straight to the page. One step up from 3750 reaches the next
    // grid entry, 3870.
    emit spin->deltaPos(+1);
    EXPECT_FLOAT_EQ(echo->GetLpfFrequency(-1), 3870.0f);
    emit spin->deltaPos(+1);
    emit spin->deltaPos(-1);
    // Releasing ends the press: up then down nets no change, the whole press counts as one undo
    // step, and recording of undo steps is switched back on.
    emit spin->released();
    EXPECT_FLOAT_EQ(echo->GetLpfFrequency(-1), 3870.0f);
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_TRUE(g_bRecordUndo);

    // At 20000, a step up stays put. From 20.6, a step down lands on 20.0, the bottom entry.
    echo->SetLpfFrequency(20000.0f);
    emit spin->deltaPos(+1);
    emit spin->released();
    EXPECT_FLOAT_EQ(echo->GetLpfFrequency(-1), 20000.0f);
    echo->SetLpfFrequency(20.6f);
    emit spin->deltaPos(-1);
    emit spin->released();
    EXPECT_FLOAT_EQ(echo->GetLpfFrequency(-1), 20.0f);

    const int steps = UndoSteps();
    CNotifySpinButton* gain = view->Spin(CEchoView::Gain);
    // Each gain step adds one tenth of a dB: five steps take -100 to -95, shown as -9.5. One Undo
    // takes back all five.
    for (int i = 0; i < 5; ++i)
        emit gain->deltaPos(+1);
    emit gain->released();
    EXPECT_EQ(echo->GetOutputGain(-1), -95);
    EXPECT_EQ(Shown(CEchoView::Gain), QStringLiteral("-9.5"));
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(echo->GetOutputGain(-1), -100);

    emit view->Spin(CEchoView::PreDelay)->deltaPos(+1);
    emit view->Spin(CEchoView::PreDelay)->released();
    // One step of pre-delay adds 48 to the 3840 set before.
    EXPECT_EQ(echo->GetPreDelay(-1), 3840 + 48);
}

TEST_F(EchoViewTest, TheFrequencySpinStepsThroughEveryEntryOfTheGridBothWays)
{
    // The stored frequency is a float, a hair above or below most entries; each step still
    // reaches the next entry.
    CNotifySpinButton* spin = view->Spin(CEchoView::Frequency);
    echo->SetLpfFrequency(20.0f);
    // Grid entries are in tenths of a Hz, hence the factor of 0.1. The spin is released only at
    // the end, so the walk up and back down is one held press.
    for (int k = 1; k < kFrequencyGridSize; ++k) {
        emit spin->deltaPos(+1);
        ASSERT_FLOAT_EQ(echo->GetLpfFrequency(-1), static_cast<float>(FrequencyGridEntry(k) * 0.1)) << "up to entry " << k;
    }
    for (int k = kFrequencyGridSize - 2; k >= 0; --k) {
        emit spin->deltaPos(-1);
        ASSERT_FLOAT_EQ(echo->GetLpfFrequency(-1), static_cast<float>(FrequencyGridEntry(k) * 0.1)) << "down to entry " << k;
    }
    emit spin->released();
}

TEST_F(EchoViewTest, OnOffSwitchesWithOneUndoStepAndAProtectedEchoKeepsItsButton)
{
    QPushButton* onOff = view->OnOffButton();
    EXPECT_FALSE(onOff->isChecked());
    onOff->click();
    EXPECT_EQ(echo->GetOnOff(-1), 1);
    EXPECT_TRUE(onOff->isChecked());
    EXPECT_EQ(onOff->text(), QStringLiteral("On"));
    const int before = UndoSteps();
    onOff->click();
    EXPECT_EQ(echo->GetOnOff(-1), 0);
    EXPECT_EQ(UndoSteps(), before + 1);
    // Undo restores the stored value, but the button is checked again only after the page is told
    // to refresh all its values.
    Undo();
    EXPECT_EQ(echo->GetOnOff(-1), 1);
    view->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_TRUE(onOff->isChecked());

    // Once the element is protected, clicking On/Off leaves it on and the gain dialog no longer
    // opens. The ratio spin still changes the stored ratio, to 30.
    Protect(-1, ET_ECHO);
    onOff->click();
    EXPECT_TRUE(onOff->isChecked());
    EXPECT_EQ(echo->GetOnOff(-1), 1);
    view->ValueButton(CEchoView::Gain)->click();
    EXPECT_EQ(view->OpenDialog(), nullptr);
    emit view->Spin(CEchoView::Ratio)->deltaPos(+1);
    EXPECT_EQ(echo->GetFeedbackRatio(-1), 30);
}

TEST_F(EchoViewTest, ASetterChangesOnlyWhatThePageRefreshesItself)
{
    // The page does not hear the setters' news: a change made elsewhere shows on the next
    // refresh of all values.
    echo->SetOutputGain(-50);
    // The setter alone leaves the button as it was.
    EXPECT_EQ(Shown(CEchoView::Gain), QStringLiteral("-10.0"));
    view->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_EQ(Shown(CEchoView::Gain), QStringLiteral("-5.0"));
}

TEST_F(EchoViewTest, InJapaneseTheFormKeepsItsTextsAndTheBottomGainIsMinusInfinity)
{
    // Texts stay Japanese while this object lives. The bottom gain of -800 shows as minus infinity
    // on the page and in the manager's value text, while the field labels and On/Off keep their
    // English texts.
    JapaneseTexts japanese;
    echo->SetOutputGain(-800);
    auto* page = Open<CEchoTabView>(echo);
    EXPECT_EQ(page->ValueButton(CEchoView::Gain)->text(), QString::fromUtf8("-\u221e"));
    EXPECT_EQ(echo->GetValueText(0, -1), "-\u221e") << "the print-out says what the page shows";
    EXPECT_EQ(page->OnOffButton()->text(), QStringLiteral("Off"));
    EXPECT_EQ(echo->GetValueText(6, -1), "Off");
    QStringList labels;
    for (const QLabel* label : page->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Output Gain (dB)", "Feedback Ratio (%)", "LPF Freq. (Hz)", "On/Off"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
}
