// Configuration of the equaliser-family managers on the unit's records, the curve sets that
// follow those records, partners and the renumbering of a damaged block.
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CFBSPoint.h"
#include "CGraphPoint.h"
#include "CHPF12Coef.h"
#include "CLPF12Coef.h"
#include "CPEQCoef.h"
#include "CPEQCurveSet.h"
#include "CPEQMan.h"
#include "CResponseEngine.h"
#include "CXoverCurveSet.h"
#include "CXoverMan.h"
#include "GraphUnitFixture.h"
#include "CScaleSettingsList.h"
#include "QTables.h"

#include <cmath>

namespace {

// The reference curve: the named coefficient objects multiplied into a flat engine.
void ExpectSameCurve(CResponseEngine& actual, const std::vector<CEQCoef*>& coefs)
{
    // Reset gives a flat response. Each coefficient is computed before it is multiplied in, so the
    // expected curve is the product of the listed sections.
    CResponseEngine expected;
    expected.Reset();
    for (CEQCoef* coef : coefs) {
        coef->Compute();
        expected.MultiplyIn(*coef);
    }
    for (int row = 0; row < CResponseEngine::kRows; ++row) {
        // ASSERT stops at the first differing row, so one mismatch does not fill the log with
        // every row after it.
        ASSERT_NEAR(actual.GetMagnitude(row), expected.GetMagnitude(row), 1e-9) << "row " << row;
        ASSERT_NEAR(actual.GetPhase(row), expected.GetPhase(row), 1e-9) << "row " << row;
    }
}

std::vector<int> Records(const CCurveSet* curve)
{
    std::vector<int> out;
    for (int i = 0; i < curve->GetPointCount(); ++i)
        out.push_back(curve->GetPoint(i) ? curve->GetPoint(i)->GetRecord() : -1);
    return out;
}

} // namespace

class EQManConfigureTest : public GraphUnitTest
{
};

TEST_F(EQManConfigureTest, InputBlockBindsHighPassAndTwoBandsWithFixedTypes)
{
    // Type bytes that say otherwise must not matter in the input block.
    Rec(L::Peq(3, 0) + 2).value |= 0x00090000;
    CEQMan manager(&Store(), 0);
    // Block 3 with element type 2 binds the high-pass and then the two bands, in that order.
    ASSERT_TRUE(manager.Configure(3, 2, 0));
    CCurveSet* curve = manager.GetCurveSet(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Records(curve), (std::vector<int>{L::Hpf(3), L::Peq(3, 0), L::Peq(3, 1)}));
    EXPECT_EQ(manager.GetBlock(), 3);
    EXPECT_EQ(manager.GetElementType(), 2);
    EXPECT_EQ(manager.GetPointCount(), 3);
    EXPECT_EQ(manager.GetTitle(), "Filter(3)");
    // The high-pass reads as type 3 and the first band as type 1, despite the type bits set above.
    EXPECT_EQ(curve->GetPoint(0)->GetType(-1), 3);
    EXPECT_EQ(curve->GetPoint(1)->GetType(-1), 1);
    // Frequencies come back 0.01 Hz above the record's value. The references below use the same
    // offset, so 80 Hz becomes 80.01.
    EXPECT_DOUBLE_EQ(curve->GetPoint(0)->GetFrequency(-1), 60.0 + 0.01);
    EXPECT_DOUBLE_EQ(curve->GetPoint(2)->GetFrequency(-1), 1250.0 + 0.01);
    // The input curves keep the built-in colours.
    EXPECT_TRUE(curve->UsesDefaultColours());
    EXPECT_NE(manager.GetScaleSettings(), nullptr);
}

TEST_F(EQManConfigureTest, InputCurveIsTheProductOfItsBandsCoefficients)
{
    // High-pass on at 80 Hz with QTable[23] (1.0); band 1 +6 dB at 1 kHz, Q index 80; band 2 off.
    Rec(L::Hpf(4)).value = FloatWord(80.0f);
    Rec(L::Hpf(4) + 1).value = (23u << 16) | (1u << 8);
    // A gain of 60 tenths is +6 dB. SetBand packs gain and Q index into the band's second word,
    // and the on flag and type into its third.
    SetBand(L::Peq(4, 0), 1000.0f, 60, 80, 1, 1);
    // Band 2 is off but still enters the curve, and its reference is given the on flag FALSE.
    SetBand(L::Peq(4, 1), 4000.0f, -30, 40, 1, 0);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(4, 2, 0));

    CHPF12Coef hpf;
    // Each reference takes the bound frequency plus 0.01 Hz and the gain in dB, that is tenths
    // divided by ten, so -30 becomes -3.0.
    hpf.SetParams(80.01, 0.0, QTableAt(23), 1.0, TRUE);
    CPEQCoef band1;
    band1.SetParams(1000.01, 6.0, QValueAt(80), 1.0, TRUE);
    CPEQCoef band2;
    band2.SetParams(4000.01, -3.0, QValueAt(40), 1.0, FALSE);
    ExpectSameCurve(*manager.GetCurveSet(0)->GetEngine(), {&hpf, &band1, &band2});
    // At 1 kHz the whole curve stays within 0.05 dB of band 1's +6 dB.
    EXPECT_NEAR(manager.GetCurveSet(0)->GetEngine()->GetMagnitudeAt(1000.0), 6.0, 0.05);
    // The high-pass, and both bands: a band with a gain counts even while it is off.
    EXPECT_EQ(manager.CountActivePoints(0), 3);
}

TEST_F(EQManConfigureTest, OutputFilterBankBindsSixBandsAndFollowsTheirTypes)
{
    SetBand(L::FilterBand(5, 1), 250.0f, 0, 30, 5, 1);     // LPF 12 dB, QTable[30]
    SetBand(L::FilterBand(5, 4), 8000.0f, -45, 10, 1, 1);  // PEQ -4.5 dB
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(5, 8, 0));
    const CCurveSet* curve = manager.GetCurveSet(0);
    std::vector<int> expected;
    for (int k = 0; k < 6; ++k)
        expected.push_back(L::FilterBand(5, k));
    EXPECT_EQ(Records(curve), expected);
    // Unlike the input block, the output filter bank does not use the built-in colours.
    EXPECT_FALSE(curve->UsesDefaultColours());
    // Band 0 keeps type 0 and is left out of the reference product, so a type-0 band adds nothing
    // to the curve.
    EXPECT_EQ(curve->GetPoint(0)->GetType(-1), 0);
    EXPECT_EQ(curve->GetPoint(1)->GetType(-1), 5);
    // Only the two bands set above count as active.
    EXPECT_EQ(manager.CountActivePoints(0), 2);

    CLPF12Coef lpf;
    lpf.SetParams(250.01, 0.0, QTableAt(30), 1.0, TRUE);
    CPEQCoef peq;
    peq.SetParams(8000.01, -4.5, QValueAt(10), 1.0, TRUE);
    ExpectSameCurve(*manager.GetCurveSet(0)->GetEngine(), {&lpf, &peq});
}

TEST_F(EQManConfigureTest, MemoryManagersBindWithoutAnEngine)
{
    Store().StoreMemory(3, 0, 1);
    CEQMan manager(&Store(), 3);
    // Configured on memory 3, the manager binds six points but builds no response engine.
    ASSERT_TRUE(manager.Configure(0, 8, 3));
    EXPECT_EQ(manager.GetPointCount(), 6);
    EXPECT_EQ(manager.GetCurveSet(0)->GetEngine(), nullptr);
}

TEST_F(EQManConfigureTest, TwoPartFilterBankPartsArePartners)
{
    CEQMan first(&Store(), 0);
    CEQMan second(&Store(), 0);
    // Each side is linked explicitly before either part is configured.
    first.SetPartner(&second);
    second.SetPartner(&first);
    ASSERT_TRUE(first.Configure(6, 9, 0));
    ASSERT_TRUE(second.Configure(6, 8, 0));
    // Element type 9 binds a single point, the block's first record for that type, while type 8
    // binds six.
    EXPECT_EQ(Records(first.GetCurveSet(0)), (std::vector<int>{Store().GetBlockRecordIndex(6, 9, 0, 0)}));
    EXPECT_EQ(second.GetPointCount(), 6);
    EXPECT_EQ(first.GetPartner(), &second);
    EXPECT_EQ(second.GetPartner(), &first);
    EXPECT_TRUE(first.CanMoveToPartner());
    EXPECT_TRUE(second.CanMoveToPartner());
    // A linked band may not move.
    Rec(L::FilterBand(6, 0)).word1 |= 5u << 8;
    // The change is on band 0, which the second part binds. The first part can no longer move to
    // its partner, and the second cannot move at all.
    EXPECT_FALSE(first.CanMoveToPartner());
    EXPECT_FALSE(second.CanMove());
}

TEST_F(EQManConfigureTest, CompanionPeqAlwaysBindsTheInputBlockAndNeverMoves)
{
    CEQMan editor(&Store(), 0);
    CPEQMan companion(&Store(), 0);
    // The companion is its own partner, and the editor points at it in one direction only.
    companion.SetPartner(&companion);
    editor.SetPartner(&companion);
    ASSERT_TRUE(editor.Configure(1, 2, 0));
    ASSERT_TRUE(companion.Configure(1, 8, 0));
    // Although it is configured with type 8, the companion reports type 2 and binds the input
    // block's high-pass and two bands.
    EXPECT_EQ(companion.GetElementType(), 2);
    EXPECT_EQ(Records(companion.GetCurveSet(0)), (std::vector<int>{L::Hpf(1), L::Peq(1, 0), L::Peq(1, 1)}));
    EXPECT_EQ(companion.GetTitle(), "PEQ");
    EXPECT_FALSE(companion.CanMove());
    // With the companion as its partner, the editor cannot move to it.
    EXPECT_FALSE(editor.CanMoveToPartner());
    // The companion's curve names its high-pass point.
    EXPECT_EQ(companion.GetCurveSet(0)->FindHighPassPoint(-1), companion.GetPointAt(0));
    EXPECT_EQ(companion.GetCurveSet(0)->FindLowPassPoint(-1), nullptr);
}

TEST_F(EQManConfigureTest, CurveSetLookupAndStaticsReset)
{
    CEQMan unconfigured(&Store(), 0);
    // Before Configure there is no curve set and there are no points. Once configured, -1 resolves
    // to curve set 0.
    EXPECT_EQ(unconfigured.GetCurveSet(-1), nullptr);
    EXPECT_EQ(unconfigured.GetPointCount(), 0);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0, 8, 0));
    EXPECT_EQ(manager.GetCurveSet(-1), manager.GetCurveSet(0));
    // A filter bank has one curve set, so index 1 gives null.
    EXPECT_EQ(manager.GetCurveSet(1), nullptr);

    manager.SetDualDisplay(TRUE);
    manager.SetDisplayOption(2, 1);
    CEQMan::SetCurrentEQMan(&manager);
    // After ResetStatics, IsDualDisplay reads false, display options 0 and 1 read 0 and 1 again,
    // and no manager is current.
    CEQMan::ResetStatics();
    EXPECT_FALSE(manager.IsDualDisplay());
    EXPECT_EQ(CEQMan::GetDisplayOption(0), 0);
    EXPECT_EQ(CEQMan::GetDisplayOption(1), 1);
    EXPECT_EQ(CEQMan::GetCurrentEQMan(), nullptr);
}

TEST_F(EQManConfigureTest, FeedbackSuppressorBindsTheTwelveFilters)
{
    // Filter 2 placed by the unit: Dynamic, -9 dB at 2.5 kHz, Q 12.
    const int f2 = L::FbsFilter(2);
    Rec(f2).value = FloatWord(2500.0f);
    Rec(f2 + 1).value = FloatWord(-9.0f);
    Rec(f2 + 2).value = FloatWord(12.0f);
    // The fourth word's top byte, 2 here, reads back as type 14 with the text Dynamic.
    Rec(f2 + 3).value = 2u << 24;
    CFBSMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(0));
    EXPECT_EQ(manager.GetBlock(), 0);
    EXPECT_EQ(manager.GetElementType(), 16);
    std::vector<int> expected;
    for (int f = 0; f < 12; ++f)
        expected.push_back(651 + 4 * f);
    EXPECT_EQ(Records(manager.GetCurveSet(0)), expected);
    auto* point = dynamic_cast<CFBSPoint*>(manager.GetPointAt(2));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(-1), 14);
    EXPECT_EQ(point->GetTypeText(-1), "Dynamic");
    EXPECT_EQ(manager.GetPointAt(0)->GetType(-1), 0);
    // An unused filter shows dashes for its frequency and counts as inactive, so only filter 2 is
    // active.
    EXPECT_EQ(manager.GetPointAt(0)->GetFrequencyText(-1), "-----");
    EXPECT_EQ(manager.CountActivePoints(0), 1);
    // The -9 dB filter cuts by more than 8 dB at 2.5 kHz, while 250 Hz stays flat within 0.05 dB.
    EXPECT_LT(manager.GetCurveSet(0)->GetEngine()->GetMagnitudeAt(2500.0), -8.0);
    EXPECT_NEAR(manager.GetCurveSet(0)->GetEngine()->GetMagnitudeAt(250.0), 0.0, 0.05);
    EXPECT_EQ(manager.GetSettingText(0, 0), "Off");
    EXPECT_EQ(manager.GetSettingText(1, 0), "7 : 5");
    EXPECT_EQ(manager.GetTitle(), "FBS");
    EXPECT_FALSE(manager.CanMove());
}

TEST_F(EQManConfigureTest, CrossoverBindsOneCurvePerWayWithTheEdgesItsFlagsAllow)
{
    // Outputs 2 to 4 form a three-way group. High-pass flag 2 allows every type, and low-pass flag
    // 1 allows up to 12 dB.
    MakeXoverGroup(2, 3, 2, 1);
    Rec(L::XoverHead(4)).value &= 0x00FFFFFF; // the last way has no high-pass edge
    CXoverMan manager(&Store(), 0);
    ASSERT_TRUE(manager.ConfigureGroup(2, 0));
    EXPECT_EQ(manager.GetElementType(), 23);
    EXPECT_EQ(manager.GetBlock(), 0);
    EXPECT_EQ(manager.GetTitle(), "X-over");
    ASSERT_EQ(manager.GetCurveSets().GetSize(), 3);
    // Each way's low-pass edge is where the next way's high-pass edge starts, at 500 Hz and 2900
    // Hz, and the group is bounded by 20 Hz and 20 kHz.
    const double edges[3][2] = {{20.0, 500.0}, {500.0, 2900.0}, {2900.0, 20000.0}};
    for (int way = 0; way < 3; ++way) {
        CXoverCurveSet* curve = manager.GetWay(way);
        ASSERT_NE(curve, nullptr);
        // Way n belongs to output head + n, here outputs 2, 3 and 4.
        EXPECT_EQ(curve->GetChannel(), 2 + way);
        CGraphPoint* lp = curve->GetLowPassPoint(-1);
        ASSERT_NE(lp, nullptr);
        EXPECT_EQ(lp->GetRecord(), L::XoverUpperBand(2 + way));
        EXPECT_DOUBLE_EQ(lp->GetFrequency(-1), edges[way][1]);
        EXPECT_EQ(lp->GetType(-1), 5);
        ASSERT_NE(curve->GetThirdPoint(-1), nullptr);
        EXPECT_EQ(curve->GetThirdPoint(-1)->GetRecord(), L::XoverSecond(2 + way));
        if (way < 2) {
            ASSERT_NE(curve->GetHighPassPoint(-1), nullptr);
            EXPECT_DOUBLE_EQ(curve->GetHighPassPoint(-1)->GetFrequency(-1), edges[way][0]);
            EXPECT_EQ(curve->GetHighPassPoint(-1)->GetType(-1), 12);
        }
    }
    // Clearing the top byte of the last way's head record removed its high-pass point.
    EXPECT_EQ(manager.GetWay(2)->GetHighPassPoint(-1), nullptr);
    EXPECT_EQ(manager.FindPointByRecord(L::XoverUpperBand(3)), manager.GetWay(1)->GetLowPassPoint(-1));
    // Output 6 is outside the group, so its record has no point.
    EXPECT_EQ(manager.FindPointByRecord(L::XoverUpperBand(6)), nullptr);
}

TEST_F(EQManConfigureTest, CrossoverWayCurveIsTheProductOfItsSections)
{
    // A two-way group on outputs 0 and 1, with both edges limited to 12 dB.
    MakeXoverGroup(0, 2, 1, 1);
    // Way 0: a 12 dB Variable-Q low-pass with QTable[10]; output gain -3 dB, inverted.
    Rec(L::XoverUpperBand(0) + 1).value = 10;
    // -30 is masked to 16 bits before the shift, so its sign does not spill into the lower half of
    // the word.
    Rec(L::XoverSecond(0)).value = (static_cast<DWORD>(-30 & 0xFFFF) << 16) | (1u << 8);
    CXoverMan manager(&Store(), 0);
    ASSERT_TRUE(manager.ConfigureGroup(0, 0));
    CXoverCurveSet* way = manager.GetWay(0);
    CGraphPoint* lp = way->GetLowPassPoint(-1);
    EXPECT_DOUBLE_EQ(lp->GetQ(0, -1), QTableAt(10));
    EXPECT_DOUBLE_EQ(way->GetThirdPoint(-1)->GetGain(-1), -3.0);
    EXPECT_TRUE(way->GetThirdPoint(-1)->IsInverted(-1));
    // The band centre is the geometric mean of the way's edges: sqrt(20 × 2900) ≈ 240.8 Hz.
    EXPECT_NEAR(way->GetBandCenter(), std::sqrt(20.0 * 2900.0), 1e-3);

    // Reference: the high-pass edge of way 0 (20 Hz), the low-pass at 2900 Hz, -3 dB inverted.
    CHPF12Coef hp;
    // Crossover edges carry no 0.01 Hz offset, unlike the filter bank points, and the high-pass
    // takes QTableAt(0).
    hp.SetParams(20.0, 0.0, QTableAt(0), 1.0, TRUE);
    CLPF12Coef lp12;
    lp12.SetParams(2900.0, 0.0, QTableAt(10), 1.0, TRUE);
    CResponseEngine* engine = way->GetEngine();
    ASSERT_NE(engine, nullptr);
    CResponseEngine expected;
    expected.Reset();
    hp.Compute();
    lp12.Compute();
    expected.MultiplyIn(hp);
    expected.MultiplyIn(lp12);
    // -3 dB is 10^(-3/20) ≈ 0.708 in amplitude, negated for the inversion.
    expected.MultiplyGain(-std::pow(10.0, -3.0 / 20.0));
    for (int row = 0; row < CResponseEngine::kRows; ++row) {
        ASSERT_NEAR(engine->GetMagnitude(row), expected.GetMagnitude(row), 1e-9);
        ASSERT_NEAR(engine->GetPhase(row), expected.GetPhase(row), 1e-9);
    }
}

namespace {

// Counts its renumbering and, when told, repairs the block as a store that knows the layout
// would.
class RenumberProbe : public CEQMan
{
public:
    using CEQMan::CEQMan;
    // Replaces the renumbering, so tests can count its calls and change the records in between.
    void RenumberRecords() override
    {
        ++renumbered;
        if (repair)
            repair();
    }
    int renumbered = 0;
    std::function<void()> repair;
};

} // namespace

TEST_F(EQManConfigureTest, DamagedBlockIsRenumberedWithItsPartnerAndBoundOnTheSecondTry)
{
    // Item 0 of the type-9 binding in block 6 must exist before its attribute is damaged.
    const int record = Store().GetBlockRecordIndex(6, 9, 0, 0);
    ASSERT_GE(record, 0);
    // Item 0 damaged into item 1: the first bind finds no item 0 and an item beyond the count.
    Rec(record).attr = static_cast<BYTE>((Rec(record).attr & 0x07) | (1 << 3));
    RenumberProbe manager(&Store(), 0);
    RenumberProbe partner(&Store(), 0);
    manager.SetPartner(&partner);
    // The repair clears the item bits back to item 0, so the second bind succeeds.
    manager.repair = [&] { Rec(record).attr &= 0x07; };
    ASSERT_TRUE(manager.Configure(6, 9, 0));
    // One failed bind renumbers each partner once, and then Configure binds again.
    EXPECT_EQ(manager.renumbered, 1);
    EXPECT_EQ(partner.renumbered, 1);
    EXPECT_TRUE(doc.modified) << "the document holds other records than it did";
    EXPECT_EQ(Records(manager.GetCurveSet(0)), (std::vector<int>{record}));
}

TEST_F(EQManConfigureTest, BlockThatStaysDamagedFailsConfiguration)
{
    const int record = Store().GetBlockRecordIndex(6, 9, 0, 0);
    Rec(record).attr = static_cast<BYTE>((Rec(record).attr & 0x07) | (1 << 3));
    RenumberProbe manager(&Store(), 0);
    manager.SetPartner(&manager);
    // Without a repair the second bind fails as well, and Configure returns false instead of
    // retrying.
    EXPECT_FALSE(manager.Configure(6, 9, 0));
    EXPECT_EQ(manager.renumbered, 1); // its own partner is renumbered once only
}

TEST_F(EQManConfigureTest, InputPairRenumberingReachesTheStore)
{
    // The store numbers the input block's records; a damaged item number is put right.
    Rec(L::Peq(2, 1)).attr = static_cast<BYTE>(7 << 3);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(2, 2, 0));
    manager.RenumberRecords();
    // Renumbering writes a smaller item number and marks the record for sending.
    EXPECT_LT(Rec(L::Peq(2, 1)).ItemNumber(), 7);
    EXPECT_TRUE(Rec(L::Peq(2, 1)).flags & PRF_SEND);
}

TEST_F(EQManConfigureTest, OutputThatHeadsNoGroupGetsNoWays)
{
    // The unit makes crossover managers for heads only; configured on anything else, one has no
    // way to show.
    MakeXoverGroup(0, 2, 1, 1);
    CXoverMan member(&Store(), 0);
    // Configuring on a member still succeeds but produces no curve sets.
    EXPECT_TRUE(member.ConfigureGroup(1, 0)); // a further member, not a head
    EXPECT_EQ(member.GetCurveSets().GetSize(), 0);
    CXoverMan none(&Store(), 0);
    EXPECT_TRUE(none.ConfigureGroup(5, 0)); // no crossover at all
    // With no way bound, GetCurveSet(-1) has nothing to return.
    EXPECT_EQ(none.GetCurveSet(-1), nullptr);
}

TEST_F(EQManConfigureTest, PointLeavesAForeignCurveWhenItsBlockGoes)
{
    CCurveSet foreign;
    {
        CEQMan manager(&Store(), 0);
        ASSERT_TRUE(manager.Configure(0, 8, 0));
        CGraphPoint* point = manager.GetPointAt(0);
        // The foreign curve becomes a second owner. When the manager goes out of scope its points
        // must leave that curve, so the curve ends up empty instead of holding deleted points.
        point->AddOwner(&foreign);
        EXPECT_EQ(point->GetOwners().size(), 2u);
    }
    // The manager's points are gone and the foreign curve deleted none of them twice.
    EXPECT_EQ(foreign.GetPointCount(), 0);
}

TEST_F(EQManConfigureTest, ScaleSettingsComeFromTheUnitsListWhenOneIsInstalled)
{
    CScaleSettingsList list;
    CDeviceMan* asked = nullptr;
    // The source is static on CEQMan, so it is cleared right after use, before any ASSERT could
    // end the test with it still installed.
    CEQMan::SetScaleSettingsSource([&](CDeviceMan* owner, int block, int subKey) {
        asked = owner;
        return list.Lookup(block, subKey);
    });
    CEQMan manager(&Store(), 0);
    CXoverMan xover(&Store(), 0);
    MakeXoverGroup(1, 2, 1, 1);
    // Both configurations run while the source is installed. The && skips the crossover if the
    // first fails.
    const bool configured = manager.Configure(4, 8, 0) && xover.ConfigureGroup(1, 0);
    CEQMan::SetScaleSettingsSource(nullptr);
    ASSERT_TRUE(configured);
    EXPECT_EQ(asked, unit.get());
    EXPECT_EQ(manager.GetScaleSettings(), list.Lookup(4, 8));
    // The crossover's lookup uses block 1 and sub-key 22.
    EXPECT_EQ(xover.GetScaleSettings(), list.Lookup(1, 22));
    // Without a source every manager keeps settings of its own, never none.
    CEQMan alone(&Store(), 0);
    ASSERT_TRUE(alone.Configure(4, 8, 0));
    EXPECT_NE(alone.GetScaleSettings(), nullptr);
    EXPECT_NE(alone.GetScaleSettings(), list.Lookup(4, 8));
}

TEST_F(EQManConfigureTest, ThePlugInInterfaceReadsTheBandsAndTheirTexts)
{
    SetBand(L::FilterBand(1, 2), 1000.0f, 60, 80, 1, 1);
    CEQMan manager(&Store(), 0);
    ASSERT_TRUE(manager.Configure(1, 8, 0));
    // The plug-in interface returns 0 as its status and writes its results through the pointers.
    IEQBlockInfo* info = manager.GetEQBlockInfo();
    int count = 0;
    EXPECT_EQ(info->GetPointCount(&count), 0);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(info->CountActivePoints(0, &count), 0);
    EXPECT_EQ(count, 1);
    std::string text;
    EXPECT_EQ(info->GetValueText(2, 1, 0, &text), 0);
    // Kind 1 gives the text 1.00k for the 1000 Hz band.
    EXPECT_EQ(text, "1.00k");
    info->GetValueText(2, 9, 0, &text);
    EXPECT_EQ(text, "") << "an unknown kind";
    int active = 0;
    EXPECT_EQ(info->IsPointActive(2, 0, &active), 0);
    EXPECT_EQ(active, 1);
    // Band 7 lies beyond the six bands, and active is set to 0 instead of being left at 1.
    info->IsPointActive(7, 0, &active);
    EXPECT_EQ(active, 0) << "no such band";
}
