/*
 * Tests the echo effect block: its laid-out defaults, its setters' clamping and their conversion
 * from milliseconds and hertz to stored values, the text of each field, undo of a single field or
 * of a reset, and the printed table. EchoFixture builds one CEchoMan on the test store and
 * attaches a view, so the tests can check which change messages each setter sends.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CEchoMan.h"

#include <limits>

namespace {

struct EchoFixture : BlockFixture
{
    EchoFixture() : echo(&Store(), 0) { echo.AddView(&view); }
    CEchoMan echo;
};

} // namespace

TEST_F(EchoFixture, ReadsTheLaidOutDefaults)
{
    EXPECT_FLOAT_EQ(echo.GetLpfFrequency(-1), 3750.0f);
    // The defaults are in samples and tenths of a dB: 3840 samples is 80 ms of pre-delay, 5760 is
    // 120 ms of feedback delay, and -100 is -10.0 dB.
    EXPECT_EQ(echo.GetPreDelay(-1), 3840);
    EXPECT_EQ(echo.GetOutputGain(-1), -100);
    EXPECT_EQ(echo.GetFeedbackDelay(-1), 5760);
    EXPECT_EQ(echo.GetFeedbackRatio(-1), 30);
    EXPECT_EQ(echo.GetOnOff(-1), 0);
}

TEST_F(EchoFixture, SettersClampConvertAndReportTheirField)
{
    // Gain is clamped to -700 .. 100 tenths of a dB. The floor value shows as "-Inf.".
    echo.SetOutputGain(-800);
    EXPECT_EQ(echo.GetOutputGain(-1), -700);
    EXPECT_EQ(echo.GetValueText(0, -1), "-Inf.");
    echo.SetOutputGain(150);
    EXPECT_EQ(echo.GetOutputGain(-1), 100);
    echo.SetFeedbackRatio(100);
    EXPECT_EQ(echo.GetFeedbackRatio(-1), 99);
    echo.SetFeedbackRatio(-3);
    EXPECT_EQ(echo.GetFeedbackRatio(-1), 0);
    // 682.7 ms would be more than 32767 samples, so the delay is clamped there. 32767 / 48 =
    // 682.646 shows with one decimal as 682.6.
    echo.SetFeedbackDelay(682.7);
    EXPECT_EQ(echo.GetFeedbackDelay(-1), 32767);
    EXPECT_EQ(echo.GetValueText(2, -1), "682.6");
    // 0.01 ms is 0.48 samples, which is stored as 0.
    echo.SetPreDelay(0.01);
    EXPECT_EQ(echo.GetPreDelay(-1), 0);
    // The Q index is clamped to at most 50, and index 50 shows as 2.5630.
    echo.SetLpfQIndex(70);
    EXPECT_EQ(echo.GetLpfQIndex(-1), 50);
    EXPECT_EQ(echo.GetValueText(5, -1), "2.5630");
    echo.SetLpfFrequency(25000.0f);
    EXPECT_FLOAT_EQ(echo.GetLpfFrequency(-1), 20000.0f);
    EXPECT_EQ(echo.GetValueText(4, -1), "20.00k");
    const int steps = UndoSteps();
    // A NaN frequency leaves the stored 20 kHz in place and records no undo step.
    echo.SetLpfFrequency(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(echo.GetLpfFrequency(-1), 20000.0f);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_TRUE(ViewGot({UM_ECHOCHANGED, CEchoMan::kChangedFilter, 0}));
    EXPECT_TRUE(ViewGot({UM_ECHOCHANGED, CEchoMan::kChangedGain, 0}));
    // The print-out's frequency: tenths below 1 kHz, hundredths of a kilohertz above.
    struct Shown { float hz; const char* text; };
    for (const Shown& c : {Shown{20.0f, "20.0"}, Shown{99.9f, "99.9"}, Shown{375.0f, "375.0"}, Shown{3750.0f, "3.75k"},
                           Shown{12500.0f, "12.50k"}}) {
        echo.SetLpfFrequency(c.hz);
        EXPECT_EQ(echo.GetValueText(4, -1), c.text) << c.hz;
    }
}

TEST_F(EchoFixture, OnOffSwitchesWithOneStepAndNoMessage)
{
    // The argument is the current state: 0 switches on and 1 switches off. Each toggle records a
    // step but sends the view no message.
    echo.ToggleOnOff(0);
    EXPECT_EQ(echo.GetOnOff(-1), 1);
    view.messages.clear();
    echo.ToggleOnOff(1);
    EXPECT_EQ(echo.GetOnOff(-1), 0);
    EXPECT_EQ(UndoSteps(), 2);
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(EchoFixture, UndoOfAResetBringsAllFourWordsBack)
{
    echo.SetOutputGain(-5);
    echo.SetFeedbackRatio(77);
    echo.SetLpfFrequency(500.0f);
    echo.ToggleOnOff(0);
    const DWORD before[4] = {Value(646), Value(647), Value(648), Value(649)};
    // The reset restores the defaults in words 646 .. 649, and one undo puts all four words back.
    // The -1 index appears as 0xFFFF in the low half of the restored-block message.
    echo.ResetElement(-1, 11);
    EXPECT_EQ(echo.GetFeedbackRatio(-1), 30);
    EXPECT_EQ(echo.GetOnOff(-1), 0);
    Undo(&echo);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Value(646 + k), before[k]) << k;
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, (11 << 16) | 0xFFFF}));
}

TEST_F(EchoFixture, UndoOfOneFieldPutsBackOnlyThatField)
{
    echo.SetPreDelay(10.0);
    // The output gain lives in the low half of word 648. It is written straight into the store, so
    // the pre-delay step does not hold it.
    SetValue(648, WithLowHalf(Value(648), -300)); // a later gain change the step did not hold
    Undo(&echo);
    EXPECT_EQ(echo.GetPreDelay(-1), 3840);
    EXPECT_EQ(echo.GetOutputGain(-1), -300);
}

TEST_F(EchoFixture, PrintsTitleAndSevenRows)
{
    CPageWriter& w = Writer();
    echo.PrintTitle(&w);
    w.NewLines(1);
    // The bound is inclusive, so rows 0 .. kPrintRows give the seven value rows under the title.
    for (int row = 0; row <= CEchoMan::kPrintRows; ++row) {
        echo.PrintRow(&w, row, -1);
        w.NewLines(1);
    }
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Effect/Echo", 14, 15}}));
    EXPECT_EQ(Specs(Row(1)), (std::vector<CellSpec>{{"Output Gain (dB)", 8, 15}, {"-10.0", 6, 14}}));
    EXPECT_EQ(Row(1)[0].align, PCA_LEFT_INDENT);
    const std::vector<std::vector<std::string>> expected = {
        {"Effect/Echo"},
        {"Output Gain (dB)", "-10.0"},
        {"Feedback Ratio (%)", "30"},
        {"Feedback Delay (ms)", "120.0"},
        {"Pre-Delay (ms)", "80.0"},
        {"LPF Freq. (Hz)", "3.75k"},
        {"LPF Q", "0.5000"},
        {"On/Off", "Off"}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(EchoFixture, ThePlugInInterfaceReadsAValueText)
{
    echo.SetFeedbackRatio(42);
    std::string text;
    // Index 1 is the feedback ratio, and the call returns 0 when it has filled the text.
    EXPECT_EQ(echo.GetEchoBlockInfo()->GetValueText(1, -1, &text), 0);
    EXPECT_EQ(text, "42");
}
