// Undo and redo of the equaliser-family managers' edits: the history hands the replay to the
// manager, which writes every saved record back, copies to the stereo partner and tells the views.
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CGraphPoint.h"
#include "CUndoHistory.h"
#include "CXoverCurveSet.h"
#include "CXoverMan.h"
#include "UserMessages.h"
#include "GraphUnitFixture.h"

class EQManReplayTest : public GraphUnitTest
{
protected:
    // Each history replays its steps and records the inverse into the other one: undo fills redo
    // and redo fills undo again.
    void Undo() { doc.undo.Replay(&doc.redo); }
    void Redo() { doc.redo.Replay(&doc.undo); }
};

TEST_F(EQManReplayTest, MultiRecordChangeOfAFilterBankIsRestoredAndRedone)
{
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(2, 8, 0));
    unit->editor = &manager;
    const std::vector<ParamRecord> before = Snapshot();

    // One step: every band of output 2 saved, then all eighteen records rewritten.
    CUndoHistory* step = manager.BeginUndoStep(2, 8, 0, FALSE);
    ASSERT_NE(step, nullptr);
    // Record -1 with UNDO_VALUES saves the whole block rather than one band, which the 18
    // differences (6 bands × 3 words) confirm.
    manager.RecordUndo(2, 8, -1, CEQMan::UNDO_VALUES, FALSE);
    // Band k gets 150k + 7 Hz (7, 157, ... 757) and the same second and third words, so every one
    // of the three words differs from its default.
    for (int k = 0; k < 6; ++k)
        Store().SetParamWords(L::FilterBand(2, k), 3, FloatWord(150.0f * static_cast<float>(k) + 7.0f), (30u << 16) | 80u,
                              (1u << 24) | (1u << 16), 0, PRF_SEND);
    manager.EndUndoStep(step);
    const std::vector<ParamRecord> changed = Snapshot();
    ASSERT_EQ(Differences(before, changed).size(), 18u);
    // Clearing the send flags and messages first means the checks below see only what the undo
    // did.
    ClearSendFlags();
    doc.messages.clear();

    Undo();
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(Rec(L::FilterBand(2, k)).flags & PRF_SEND) << k;
    EXPECT_TRUE(doc.Sent(UM_VALUESCHANGED, 0, 0));
    // The parameter packs the element type into the upper 16 bits and the channel into the lower:
    // (8 << 16) | 2 for channel 2, and channel -1 becomes 0xFFFF in the FBS test.
    EXPECT_TRUE(doc.Sent(UM_BLOCKRESTORED, 0, (8 << 16) | 2));
    EXPECT_TRUE(doc.Sent(UM_LINKCHANGED, 2, 0));
    // The replay flag must be cleared again once the replay has finished.
    EXPECT_FALSE(g_bReplaying);
    // The curve follows the restored records: all bands Through again, a flat response.
    EXPECT_EQ(manager.CountActivePoints(-1), 0);
    EXPECT_NEAR(manager.GetCurveSet(0)->GetEngine()->GetMagnitudeAt(1000.0), 0.0, 1e-9);

    Redo();
    EXPECT_TRUE(Differences(changed, Snapshot()).empty());
    EXPECT_EQ(manager.CountActivePoints(-1), 6);
    EXPECT_GT(manager.GetCurveSet(0)->GetEngine()->GetMagnitudeAt(600.0), 3.0);
}

TEST_F(EQManReplayTest, UndoOfAnInputBandCopiesToTheLinkedPartnerOnly)
{
    Rec(L::InputPairLink(2)).value = 0x01000000; // inputs 2 and 3 linked
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(3, 2, 0));
    unit->editor = &manager;
    // Input 3's band words before the edit; after the undo both input 3 and its partner 2 must
    // hold exactly these.
    const DWORD saved[3] = {Value(L::Peq(3, 0)), Value(L::Peq(3, 0) + 1), Value(L::Peq(3, 0) + 2)};
    // Input 2's band differs, as it would after an unlinked edit.
    SetBand(L::Peq(2, 0), 400.0f, -20, 70, 1, 1);
    // Input 4 is outside the linked pair, so the undo must leave its band as it is.
    const DWORD input4 = Value(L::Peq(4, 0));

    manager.RecordUndo(3, 2, L::Peq(3, 0), CEQMan::UNDO_BAND, FALSE);
    Store().SetParamWords(L::Peq(3, 0), 3, FloatWord(5000.0f), 90u << 16, 1u << 24, 0, PRF_SEND);
    Undo();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Value(L::Peq(3, 0) + i), saved[i]) << i;
        // Input 2's differing band is overwritten with input 3's restored words.
        EXPECT_EQ(Value(L::Peq(2, 0) + i), saved[i]) << i;
    }
    EXPECT_EQ(Value(L::Peq(4, 0)), input4);
    EXPECT_TRUE(doc.Sent(UM_GROUPCHANGED, 0, 0));
}

TEST_F(EQManReplayTest, ControlWordChangedTwiceInOneStepReturnsToItsFirstValue)
{
    CFBSMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0));
    unit->editor = &manager;
    const DWORD original = Value(L::kFbsControl);
    // Channel -1 gives 0xFFFF in the low half of the restore message's parameter.
    CUndoHistory* step = manager.BeginUndoStep(-1, 12, 0, FALSE);
    manager.SetDynamicMode(1);
    // Both setters change the same control word inside one step; the undo must restore the value
    // from before the first change, not the one between them.
    manager.SetSplit(3);
    manager.EndUndoStep(step);
    EXPECT_EQ(manager.GetDynamicMode(0), 1);
    EXPECT_EQ(manager.GetSettingText(1, 0), "3 : 9");
    doc.messages.clear();

    Undo();
    EXPECT_EQ(Value(L::kFbsControl), original);
    EXPECT_TRUE(doc.Sent(UM_BLOCKRESTORED, 0, (12 << 16) + 0xFFFF));
    Redo();
    EXPECT_EQ(manager.GetDynamicMode(0), 1);
    EXPECT_EQ(manager.GetSplit(0), 3);
}

TEST_F(EQManReplayTest, CommandIsSentButLeavesNoCommandPendingAndNoUndoStep)
{
    CFBSMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0));
    manager.SendCommand(CFBSMan::CMD_CLEAR_DYNAMIC);
    // The command byte in bits 8–15 reads back as 0, yet the record is still flagged for sending.
    EXPECT_EQ((Value(L::kFbsControl) >> 8) & 0xFF, 0u);
    EXPECT_TRUE(Rec(L::kFbsControl).flags & PRF_SEND);
    EXPECT_TRUE(doc.undo.IsEmpty());
}

TEST_F(EQManReplayTest, CrossoverEdgesGainAndDelayOfOneStepAreRestored)
{
    // Outputs 2 and 3 form a two-way group whose way 1 high-pass edge starts at 2900 Hz.
    MakeXoverGroup(2, 2, 1, 1);
    CXoverMan manager(&Store(), 0);
    ASSERT_TRUE(manager.ConfigureGroup(2, 0));
    unit->editor = &manager;
    const std::vector<ParamRecord> before = Snapshot();

    CUndoHistory* step = manager.BeginUndoStep(2, 23, 0, FALSE);
    // Four records are saved in one step: the two edges on either side of the split, way 1's
    // second word and output 2's delay.
    manager.RecordUndo(2, 23, L::XoverLowerBand(3), CXoverMan::UNDO_EDGE, FALSE);
    manager.RecordUndo(2, 23, L::XoverUpperBand(2), CXoverMan::UNDO_EDGE, FALSE);
    manager.RecordUndo(2, 23, L::XoverSecond(3), CXoverMan::UNDO_GAIN, FALSE);
    manager.RecordUndo(2, 23, L::Delay(2), CXoverMan::UNDO_DELAY, FALSE);
    Store().SetParamWords(L::XoverLowerBand(3), 4, FloatWord(3500.0f), 7, 5u << 8, 0, PRF_SEND);
    Store().SetParamWords(L::XoverUpperBand(2), 4, FloatWord(3500.0f), 9, 12u << 8, 0, PRF_SEND);
    Store().SetParam(L::XoverSecond(3), 60u << 16, PRF_SEND, FALSE);
    Store().SetParam(L::Delay(2), 480u << 16, PRF_SEND, FALSE);
    manager.EndUndoStep(step);
    const std::vector<ParamRecord> changed = Snapshot();
    // The lower edge of way 1 keeps its type word.
    ASSERT_EQ(Differences(before, changed).size(), 7u);

    Undo();
    EXPECT_TRUE(Differences(before, Snapshot()).empty());
    EXPECT_DOUBLE_EQ(manager.GetWay(1)->GetHighPassPoint(-1)->GetFrequency(-1), 2900.0);
    // This restore message uses the delay record's element type with channel 2.
    EXPECT_TRUE(doc.Sent(UM_BLOCKRESTORED, 0, (Rec(L::Delay(2)).ElementType() << 16) | 2));
    Redo();
    EXPECT_TRUE(Differences(changed, Snapshot()).empty());
    EXPECT_DOUBLE_EQ(manager.GetWay(1)->GetHighPassPoint(-1)->GetFrequency(-1), 3500.0);
    // Second word 60u << 16 reads back as 6.0 dB: tenths of a dB in the upper half, as -25 prints
    // as -2.5 in the print test.
    EXPECT_DOUBLE_EQ(manager.GetWay(1)->GetThirdPoint(-1)->GetGain(-1), 6.0);
}

TEST_F(EQManReplayTest, ResetOfAnInputBlockIsOneStepAndReachesTheLinkedPartner)
{
    Rec(L::InputPairLink(6)).value = 0x01000000; // inputs 6 and 7
    SetBand(L::Peq(6, 0), 3000.0f, 40, 20, 1, 0);
    Rec(L::Hpf(6)).value = FloatWord(150.0f);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(6, 2, 0));
    unit->editor = &manager;
    // The reset writes the input defaults (60 Hz high-pass, PEQ at 630 Hz and 1250 Hz) to inputs 6
    // and 7 and records them as a single undo step.
    ASSERT_TRUE(manager.ResetElement(6, 2));
    EXPECT_EQ(Value(L::Hpf(6)), FloatWord(60.0f));
    EXPECT_EQ(Value(L::Hpf(6) + 1), 17u << 16);
    EXPECT_EQ(Value(L::Peq(6, 0)), FloatWord(630.0f));
    EXPECT_EQ(Value(L::Peq(6, 1)), FloatWord(1250.0f));
    EXPECT_EQ(Value(L::Peq(6, 0) + 1), 80u);
    EXPECT_EQ(Value(L::Peq(6, 0) + 2), 1u << 24);
    EXPECT_EQ(Value(L::Peq(7, 0)), FloatWord(630.0f));
    EXPECT_EQ(Value(L::Hpf(7)), FloatWord(60.0f));
    // The graph point reports 630.01, not exactly the stored 630 Hz.
    EXPECT_EQ(manager.GetPointAt(1)->GetFrequency(-1), 630.0 + 0.01);
    EXPECT_EQ(doc.undo.GetStepCount(), 1);
    Undo();
    EXPECT_EQ(Value(L::Peq(6, 0)), FloatWord(3000.0f));
    EXPECT_EQ(Value(L::Hpf(6)), FloatWord(150.0f));
    // The partner follows the restored block.
    EXPECT_EQ(Value(L::Peq(7, 0)), FloatWord(3000.0f));
    EXPECT_EQ(Value(L::Hpf(7)), FloatWord(150.0f));
}

TEST_F(EQManReplayTest, NothingIsRecordedWhileTheGateIsClosed)
{
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0, 8, 0));
    g_bRecordUndo = FALSE;
    manager.RecordUndo(0, 8, -1, CEQMan::UNDO_VALUES, FALSE);
    // The gate is a global, so it is reopened before the check to keep it from leaking into later
    // tests.
    g_bRecordUndo = TRUE;
    EXPECT_TRUE(doc.undo.IsEmpty());
}
