// Editing a band through its graph point: type resets, clamping and snapping, the undo steps of
// each setter, the on switch of an input's two bands, and what reaches the stereo partner.
#include "CArchive.h"
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CGraphPoint.h"
#include "CMemFile.h"
#include "CResponseEngine.h"
#include "EQFilterType.h"
#include "UserMessages.h"
#include "GraphUnitFixture.h"

#include <cmath>
#include <complex>

class GraphPointEditTest : public GraphUnitTest
{
protected:
    // Coarse frequency and gain are forced so the snapping the cases expect (1260 to 1250, 1234 to
    // 1230 only when fine) holds whatever state earlier tests left.
    void SetUp() override
    {
        GraphUnitTest::SetUp();
        CEQMan::SetFineFrequency(FALSE);
        CEQMan::SetFineGain(FALSE);
    }

    // Replays the undo list, with the redo list given to Replay, so the document returns to the
    // last recorded state.
    void Undo() { doc.undo.Replay(&doc.redo); }
    int Steps() { return doc.undo.GetStepCount(); }

    // Output j's filter bank with band 0 a PEQ at 1 kHz, 0 dB, Q index 80, on.
    CGraphPoint* OutputBand(CEQMan& manager, int output)
    {
        // The band is written into the store before Configure, so the manager reads it when it
        // builds its points.
        SetBand(L::FilterBand(output, 0), 1000.0f, 0, 80, 1, 1);
        EXPECT_TRUE(manager.Configure(output, 8, 0));
        // The unit's editor is set to this manager.
        unit->editor = &manager;
        return manager.GetPointAt(0);
    }
};

TEST_F(GraphPointEditTest, TypeChangesResetTheBandAndEveryTypeChoiceRecordsAStep)
{
    CEQMan manager(&Store(), 0);
    CGraphPoint* band = OutputBand(manager, 2);
    // Changing type rewrites the band: frequency 6000 Hz, second word 0, band off, and the record
    // marked to be sent.
    band->SetType(6); // High Shelving
    EXPECT_EQ(Value(L::FilterBand(2, 0)), FloatWord(6000.0f));
    EXPECT_EQ(Value(L::FilterBand(2, 0) + 1), 0u);
    EXPECT_FALSE(band->IsOn(-1));
    EXPECT_TRUE(Rec(L::FilterBand(2, 0)).flags & PRF_SEND);
    band->SetType(1);
    // Back to type 1, the frequency reads 1000.01 and the Q reads 4.318.
    EXPECT_NEAR(band->GetFrequency(-1), 1000.01, 1e-3);
    EXPECT_NEAR(band->GetQ(0, -1), 4.318, 1e-3);
    const int steps = Steps();
    const std::vector<ParamRecord> before = Snapshot();
    band->SetType(1);
    // A step is recorded even when the type is unchanged, but the snapshot shows no write.
    EXPECT_EQ(Steps(), steps + 1) << "the band is recorded before the type is compared";
    EXPECT_TRUE(Differences(before, Snapshot()).empty()) << "and nothing is written";
}

TEST_F(GraphPointEditTest, ANewNotchStepsFromItsFirstQ)
{
    CEQMan manager(&Store(), 0);
    CGraphPoint* band = OutputBand(manager, 2);
    band->SetType(9);
    ASSERT_EQ(band->GetQIndex(0, -1), 0);
    EXPECT_NEAR(band->GetQ(0, -1), 8.651, 1e-3) << "a stored 0 reads as the first notch Q";
    // The first step writes the first notch index, the next one moves on.
    EXPECT_TRUE(band->QUp());
    // From a stored index 0, the first QUp writes 88 and does not move on from it.
    EXPECT_EQ(band->GetQIndex(0, -1), 88);
    EXPECT_TRUE(band->QUp());
    EXPECT_EQ(band->GetQIndex(0, -1), 89);
    EXPECT_TRUE(band->QDown());
    // 88 is the lowest notch index, so QDown returns false there and the index stays at 88.
    EXPECT_FALSE(band->QDown()) << "no step below the first notch Q";
    EXPECT_EQ(band->GetQIndex(0, -1), 88);
}

TEST_F(GraphPointEditTest, SettersClampSnapAndRecordOneStepOnlyForAChange)
{
    CEQMan manager(&Store(), 0);
    CGraphPoint* band = OutputBand(manager, 1);
    struct Case { double hz, dB; float storedHz; int tenths; };
    // Gain is stored in tenths of a dB in the high 16 bits of the second word, as a signed short.
    // 1.25 dB becomes 12, and −40 dB clamps to −150.
    const Case cases[] = {
        {1260.0, 1.25, 1250.0f, 12},   // snapped down to the grid; 1.25 dB stored as 1.2
        {5.0, -40.0, 20.0f, -150},     // clamped to the PEQ's limits
        {30000.0, 40.0, 20000.0f, 150},
    };
    for (const Case& c : cases) {
        const int steps = Steps();
        EXPECT_TRUE(band->SetFrequencyAndGain(c.hz, c.dB)) << c.hz;
        EXPECT_EQ(Value(L::FilterBand(1, 0)), FloatWord(c.storedHz)) << c.hz;
        EXPECT_EQ(static_cast<short>(Value(L::FilterBand(1, 0) + 1) >> 16), c.tenths) << c.hz;
        // Each case changes the band, so each records exactly one undo step.
        EXPECT_EQ(Steps(), steps + 1) << c.hz;
    }
    const int steps = Steps();
    ClearSendFlags();
    // The same values as the last case change nothing: false, no step, and the send flag stays
    // clear after ClearSendFlags.
    EXPECT_FALSE(band->SetFrequencyAndGain(20000.0, 15.0));
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(Rec(L::FilterBand(1, 0)).flags & PRF_SEND);

    // With the fine option a typed frequency keeps three digits.
    CEQMan::SetFineFrequency(TRUE);
    band->SetFrequency(1234.0);
    EXPECT_EQ(Value(L::FilterBand(1, 0)), FloatWord(1230.0f));

    // Setting the index already held returns −1. 200 is clamped to 95 and returned, and from there
    // QDown moves to 94.
    EXPECT_EQ(band->SetQIndex(band->GetQIndex(0, -1)), -1);
    EXPECT_EQ(band->SetQIndex(200), 95);
    EXPECT_TRUE(band->QDown());
    EXPECT_EQ(band->GetQIndex(0, -1), 94);
}

TEST_F(GraphPointEditTest, RawWritesSendTheWordWithoutAStepAndTheCurveFollows)
{
    CEQMan manager(&Store(), 0);
    CGraphPoint* band = OutputBand(manager, 1);
    ClearSendFlags();
    const int steps = Steps();
    // (60 << 16) | 80 is +6.0 dB in tenths with Q index 80. Raw writes mark both records for
    // sending but record no undo step.
    EXPECT_TRUE(band->SetSecondRecordValue((60u << 16) | 80u)); // +6 dB
    EXPECT_TRUE(band->SetRecordValue(FloatWord(2000.0f), TRUE));
    EXPECT_EQ(Value(L::FilterBand(1, 0) + 1), (60u << 16) | 80u);
    EXPECT_EQ(Value(L::FilterBand(1, 0)), FloatWord(2000.0f));
    EXPECT_TRUE(Rec(L::FilterBand(1, 0)).attr & PRA_ON);
    EXPECT_TRUE(Rec(L::FilterBand(1, 0)).flags & PRF_SEND);
    EXPECT_TRUE(Rec(L::FilterBand(1, 0) + 1).flags & PRF_SEND);
    EXPECT_EQ(Steps(), steps);

    CEQMan fresh(&Store(), 0);
    ASSERT_TRUE(fresh.Configure(1, 8, 0));
    // A manager configured afresh from the same store gives the same magnitudes, so the edited
    // manager's curve was recomputed from the raw writes.
    for (int row = 0; row < CResponseEngine::kRows; ++row)
        ASSERT_NEAR(manager.GetCurveSet(0)->GetEngine()->GetMagnitude(row),
                    fresh.GetCurveSet(0)->GetEngine()->GetMagnitude(row), 1e-9)
            << "row " << row;
    // FALSE as the second argument clears PRA_ON on the frequency record.
    EXPECT_TRUE(band->SetRecordValue(FloatWord(2000.0f), FALSE));
    EXPECT_FALSE(Rec(L::FilterBand(1, 0)).attr & PRA_ON);
}

TEST_F(GraphPointEditTest, SwitchingAnInputBandSwitchesItsTwinInOneStepWhateverChannelIsShown)
{
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(5, 2, 0));
    unit->editor = &manager;
    // Channel 0 is shown, yet point 2 still addresses input 5's second band.
    manager.SetCurrentChannel(0); // the manager shows another input
    CGraphPoint* second = manager.GetPointAt(2);
    ASSERT_EQ(second->GetRecord(), L::Peq(5, 1));
    SetBand(L::Peq(5, 0), 630.0f, 0, 80, 1, 1);
    SetBand(L::Peq(5, 1), 1250.0f, 0, 80, 1, 1);
    const DWORD input0 = Value(L::Peq(0, 0) + 2);
    const std::vector<ParamRecord> before = Snapshot();
    const int steps = Steps();

    EXPECT_TRUE(second->SetOn(FALSE));
    // The on state is the top byte of each band's third word. Both bands of input 5 clear it, and
    // input 0's word stays unchanged.
    EXPECT_EQ(Value(L::Peq(5, 0) + 2) >> 24, 0u);
    EXPECT_EQ(Value(L::Peq(5, 1) + 2) >> 24, 0u);
    EXPECT_EQ(Value(L::Peq(0, 0) + 2), input0);
    // Both bands change in a single undo step, and one Undo restores the whole snapshot.
    EXPECT_EQ(Steps(), steps + 1);
    Undo();
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
}

TEST_F(GraphPointEditTest, UndoOfABandEditOnALinkedPairRestoresBothAndNothingElse)
{
    // Setting the top byte of input pair 2's link record pairs it with input 3 before the manager
    // is configured.
    Rec(L::InputPairLink(2)).value = 0x01000000;
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(2, 2, 0));
    unit->editor = &manager;
    const std::vector<ParamRecord> before = Snapshot();

    CGraphPoint* band = manager.GetPointAt(1);
    ASSERT_TRUE(band->SetFrequencyAndGain(2000.0, -6.0));
    EXPECT_EQ(Value(L::Peq(3, 0)), FloatWord(2000.0f)) << "the partner follows";
    const std::vector<int> changed = Differences(before, Snapshot());
    // Only input 2's first PEQ band, input 3's first two PEQ bands and both inputs' high-pass
    // records may differ.
    for (int r : changed)
        EXPECT_TRUE((r >= L::Peq(2, 0) && r < L::Peq(2, 0) + 3) || (r >= L::Hpf(2) && r < L::Hpf(2) + 2) ||
                    (r >= L::Peq(3, 0) && r < L::Peq(3, 0) + 6) || (r >= L::Hpf(3) && r < L::Hpf(3) + 2))
            << r;
    Undo();
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
}

// What the EQ editor draws after a notch is switched off, a band is taken out and another moved:
// the curve of the bands left, as a curve built afresh from the same records draws it.
TEST_F(GraphPointEditTest, CurveAfterBandsAreSwitchedOffOrTakenOutIsTheCurveOfTheRest)
{
    // Bands of every kind are set up, including notches at the lowest and highest frequencies.
    SetBand(L::FilterBand(2, 0), 19.99f, 0, 0, EQ_NOTCH, 1); // its zero right on the lowest row
    SetBand(L::FilterBand(2, 1), 40.0f, 0, 20, EQ_HPF12, 1);
    SetBand(L::FilterBand(2, 2), 1000.0f, -60, 80, EQ_PEQ, 1);
    SetBand(L::FilterBand(2, 3), 8000.0f, 40, 0, EQ_HIGH_SHELF, 1);
    SetBand(L::FilterBand(2, 4), 20000.0f, 0, 95, EQ_NOTCH, 1);
    SetBand(L::FilterBand(2, 5), 18000.0f, 0, 10, EQ_LPF12, 1);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(2, 8, 0));
    unit->editor = &manager;

    // Three edits follow: switching a band off, setting a band to pass-through, and moving another
    // band.
    ASSERT_TRUE(manager.GetPointAt(0)->SetOn(FALSE));
    manager.GetPointAt(4)->SetType(EQ_THROUGH);
    ASSERT_TRUE(manager.GetPointAt(2)->SetFrequencyAndGain(2000.0, -3.0));

    CEQMan fresh(&Store(), 0);
    ASSERT_TRUE(fresh.Configure(2, 8, 0));
    CResponseEngine& shown = *manager.GetCurveSet(0)->GetEngine();
    CResponseEngine& want = *fresh.GetCurveSet(0)->GetEngine();
    for (int row = 0; row < CResponseEngine::kRows; ++row) {
        const std::complex<double> a = shown.GetResponse(row), b = want.GetResponse(row);
        // The complex responses must agree to 1e-9 dB in magnitude and 1e-7 degrees in phase, and
        // the stored magnitude and phase exactly.
        ASSERT_NEAR(20.0 * std::log10(std::abs(a) / std::abs(b)), 0.0, 1e-9) << "row " << row;
        ASSERT_NEAR(std::arg(a / b) * 180.0 / M_PI, 0.0, 1e-7) << "row " << row;
        ASSERT_EQ(shown.GetMagnitude(row), want.GetMagnitude(row)) << "row " << row;
        ASSERT_EQ(shown.GetPhase(row), want.GetPhase(row)) << "row " << row;
    }
}

TEST_F(GraphPointEditTest, StereoCopyLeavesTheBandsACrossoverTookAlone)
{
    // Links output 0 with output 1, so CopyToStereoPartner has a partner to write.
    Rec(L::OutputPairLink(0)).value = 0x01000000;
    // Output 1 is the first way of a crossover with a low-pass edge: its last band is the edge's.
    Rec(L::XoverHead(1)).value = (0u << 24) | (1u << 16) | (1u << 8);
    // And a band another block took over keeps what it holds too.
    for (int i = 0; i < 3; ++i)
        Rec(L::FilterBand(1, 3) + i).word1 = (Rec(L::FilterBand(1, 3) + i).word1 & ~0x3Fu) | 9u;
    // The partner's values are saved before the copy so the protected bands can be compared
    // afterwards.
    const DWORD taken = Value(L::FilterBand(1, 5));
    const DWORD other = Value(L::FilterBand(1, 3));
    SetBand(L::FilterBand(0, 3), 2000.0f, 30, 10, 1, 1);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0, 8, 0));
    // These writes come after Configure and go straight to the store; the copy still carries band
    // 4's new frequency across.
    SetBand(L::FilterBand(0, 5), 3000.0f, 30, 10, 1, 1);
    SetBand(L::FilterBand(0, 4), 4000.0f, 30, 10, 1, 1);
    manager.CopyToStereoPartner(0);
    EXPECT_EQ(Value(L::FilterBand(1, 4)), FloatWord(4000.0f));
    EXPECT_EQ(Value(L::FilterBand(1, 5)), taken);
    EXPECT_EQ(Value(L::FilterBand(1, 3)), other);
}

TEST_F(GraphPointEditTest, PasteFillsTheBlockFirstAndWritesTheStoredBands)
{
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(4, 8, 0));
    unit->editor = &manager;
    SetBand(L::FilterBand(3, 0), 500.0f, -40, 60, 1, 1);
    SetBand(L::FilterBand(3, 1), 8000.0f, 20, 0, 6, 1);
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        Store().WriteBlock(3, 8, ar);
        bytes = file.Bytes();
    }
    // Only the first two bands of the copy: the rest of the block keeps the prefill word.
    bytes[4] = 2;
    bytes.resize(8 + 16 * 6);
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    // Pasting into block 4 copies the two stored bands record for record. The next band holds the
    // prefill word.
    EXPECT_TRUE(manager.PasteElement(4, 8, ar, 0));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Value(L::FilterBand(4, 0) + i), Value(L::FilterBand(3, 0) + i)) << i;
        EXPECT_EQ(Value(L::FilterBand(4, 1) + i), Value(L::FilterBand(3, 1) + i)) << i;
    }
    EXPECT_EQ(Value(L::FilterBand(4, 2)), 0x086478A0u);
    EXPECT_EQ(manager.GetPointAt(1)->GetType(-1), 6);
}

TEST_F(GraphPointEditTest, LineColoursComeFromTheProfileOnlyWhenTheyAreWhole)
{
    std::string stored;
    // The profile getter and setter capture stored by reference, so each install swaps what the
    // next CCurveSet reads.
    const auto install = [&](std::string value) {
        stored = std::move(value);
        CCurveSet::SetColourProfile([&] { return stored; }, [&](const std::string& bytes) { stored = bytes; });
    };
    // 48 bytes are twelve 4-byte colours. Colour 3 starts at byte 12, and its low byte is red,
    // giving 0x3412.
    std::string colours(48, '\0');
    colours[4 * 3] = 0x12; // colour 3: red 0x12, green 0x34
    colours[4 * 3 + 1] = 0x34;
    install(colours);
    { CCurveSet curve; }
    EXPECT_EQ(CCurveSet::GetUserColour(3), 0x3412u);

    // One byte short, the profile is ignored and the defaults stay.
    install(colours.substr(0, 47));
    { CCurveSet curve; }
    EXPECT_EQ(CCurveSet::GetUserColour(3), CCurveSet::GetDefaultColour(3)) << "a short value is ignored";
    // Index 40 reads the same as 11, the last of the twelve colours.
    EXPECT_EQ(CCurveSet::GetUserColour(40), CCurveSet::GetUserColour(11)) << "indexes stay in the table";

    CEQMan manager(&Store(), 0);
    // Writes all 48 bytes back through the setter, with colour 3's red 0xEF at byte 12, and sends
    // UM_CURVECOLORCHANGED for index 3.
    CCurveSet::SetLineColor(&manager, 3, 0x00ABCDEF);
    ASSERT_EQ(stored.size(), 48u);
    EXPECT_EQ(static_cast<unsigned char>(stored[12]), 0xEFu);
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0xFFu) << "all twelve colours are written";
    EXPECT_TRUE(doc.Sent(UM_CURVECOLORCHANGED, 3, 0));
    // The hooks and colours are static and capture this test's local string, so they are cleared
    // before it goes out of scope.
    CCurveSet::SetColourProfile(nullptr, nullptr);
    CCurveSet::ResetColours();
}
