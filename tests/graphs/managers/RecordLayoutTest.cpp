// The unit's record layout is written once: for every block the store and the equaliser-family
// managers find item k of channel c at the place the layout names.
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CGraphPoint.h"
#include "CXoverMan.h"
#include "GraphUnitFixture.h"
#include "QtTestApp.h"

#include <functional>
#include <memory>

namespace {

using L = Layout0853;

// One block of the layout: its type, how many channels and items it has, where item k of
// channel c lives, and the manager that binds its records (none for the blocks edited elsewhere).
struct LayoutBlock
{
    const char* name;
    ElementType type;
    int channels;
    int items;
    std::function<int(int channel, int item)> record;
    std::function<std::unique_ptr<CEQMan>(CDataMan*, int channel)> manager;
};

std::unique_ptr<CEQMan> EqManager(CDataMan* store, int channel, ElementType type)
{
    auto manager = std::make_unique<CEQMan>(store, 0);
    EXPECT_TRUE(manager->Configure(channel, type, 0));
    return manager;
}

const LayoutBlock kBlocks[] = {
    {"trim", ET_TRIM, L::kMaxInputs, 1, [](int c, int) { return L::Trim(c); }, nullptr},
    {"input EQ", ET_INPUT_EQ, L::kMaxInputs, 3,
     [](int c, int k) { return k == 0 ? L::Hpf(c) : L::Peq(c, k - 1); },
     [](CDataMan* s, int c) { return EqManager(s, c, ET_INPUT_EQ); }},
    {"input comp", ET_INPUT_COMP, L::kMaxInputs, 1, [](int c, int) { return L::InComp(c); }, nullptr},
    {"gate", ET_GATE, L::kMaxInputs, 3,
     [](int c, int k) { return k == 0 ? L::Gate(c) : k == 1 ? L::GateMode(c) : L::GateDucker(c); }, nullptr},
    {"input fader", ET_INPUT_FADER, L::kMaxInputs, 4,
     [](int c, int k) {
         const int places[4] = {L::InFaderLevel(c), L::InFaderWord(c), L::InFaderGroup(c), L::InFaderTrim(c)};
         return places[k];
     },
     nullptr},
    {"matrix", ET_MATRIX, 1, L::kMatrixRows + L::kMatrixRestRecords,
     [](int, int k) { return k < L::kMatrixRows ? L::MatrixRoute(k) : L::kMatrixRest + k - L::kMatrixRows; }, nullptr},
    {"output fader", ET_OUTPUT_FADER, L::kMaxOutputs, 4,
     [](int c, int k) {
         const int places[4] = {L::OutFaderLevel(c), L::OutFaderWord(c), L::OutFaderGroup(c), L::OutFaderTrim(c)};
         return places[k];
     },
     nullptr},
    {"output filter", ET_OUTPUT_FILTER, L::kMaxOutputs, L::kFilterBands, [](int c, int k) { return L::FilterBand(c, k); },
     [](CDataMan* s, int c) { return EqManager(s, c, ET_OUTPUT_FILTER); }},
    {"output comp", ET_OUTPUT_COMP, L::kMaxOutputs, 1, [](int c, int) { return L::OutComp(c); }, nullptr},
    {"delay", ET_DELAY, L::kMaxOutputs, 1, [](int c, int) { return L::Delay(c); }, nullptr},
    {"echo", ET_ECHO, 1, 1, [](int, int) { return L::kEcho; }, nullptr},
    {"FBS control", ET_FBS, 1, 1, [](int, int) { return L::kFbsControl; }, nullptr},
    {"FBS filters", ET_FBS_FILTERS, 1, L::kFbsFilters, [](int, int k) { return L::FbsFilter(k); },
     [](CDataMan* s, int) {
         auto manager = std::make_unique<CFBSMan>(s, 0);
         EXPECT_TRUE(manager->Configure(0));
         return std::unique_ptr<CEQMan>(std::move(manager));
     }},
};

std::vector<int> BoundRecords(const CCurveSet* curve)
{
    std::vector<int> out;
    for (int i = 0; curve && i < curve->GetPointCount(); ++i)
        out.push_back(curve->GetPoint(i) ? curve->GetPoint(i)->GetRecord() : -1);
    return out;
}

} // namespace

class RecordLayoutTest : public GraphUnitTest
{
};

TEST_F(RecordLayoutTest, StoreAndManagersFindEveryItemWhereTheLayoutPutsIt)
{
    EnsureQtApp();
    // The gate counts three items; its fourth is the word all inputs share.
    for (int c = 0; c < L::kMaxInputs; ++c)
        EXPECT_EQ(Store().GetBlockRecordIndex(c, ET_GATE, 3, 0), L::kGateCommon) << c;
    for (const LayoutBlock& block : kBlocks) {
        for (int c = 0; c < block.channels; ++c) {
            SCOPED_TRACE(testing::Message() << block.name << ", channel " << c);
            std::vector<int> expected;
            for (int k = 0; k < block.items; ++k) {
                expected.push_back(block.record(c, k));
                EXPECT_EQ(Store().GetBlockRecordIndex(c, block.type, k, 0), expected.back()) << "item " << k;
            }
            EXPECT_EQ(Store().CountBlockRecords(c, block.type, 0), block.items);
            if (block.manager) {
                const std::unique_ptr<CEQMan> manager = block.manager(&Store(), c);
                EXPECT_EQ(BoundRecords(manager->GetCurveSet(0)), expected);
            }
        }
    }
}

TEST_F(RecordLayoutTest, CardsAndCrossoversUseTheLayoutsWords)
{
    EnsureQtApp();
    // Slot 0 a two-channel card (four card words), slot 1 and 2 line-select cards.
    const int codes[9] = {L::kModuleTwoChannel, L::kModuleLineSelect, L::kModuleLineSelectDigital, 0, 0, 0, 0, 0, 0};
    unit->SetSlotModules(codes);
    EXPECT_EQ(Store().CountBlockRecords(0, ET_MODULE, 0), 4);
    const int cardWords[4] = {L::CardWord1(0), L::CardWord1(1), L::CardWord2(0), L::CardWord2(1)};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Store().GetBlockRecordIndex(0, ET_MODULE, k, 0), cardWords[k]) << "item " << k;
    for (int slot : {1, 2})
        EXPECT_EQ(Store().GetBlockRecordIndex(slot, ET_MODULE, 0, 0), L::SlotLineWord(slot)) << "slot " << slot;

    // Outputs 2-4 combined: each way's edges and second word, in the store and in the manager.
    MakeXoverGroup(2, 3, 1, 1);
    const ElementType xover = ET_XOVER_FIRST + 2;
    EXPECT_EQ(Store().CountBlockRecords(2, xover, 0), 9);
    const std::vector<int> headWay = {L::XoverLowerBand(2), L::XoverUpperBand(2), L::XoverSecond(2)};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Store().GetBlockRecordIndex(2, xover, k, 0), headWay[static_cast<std::size_t>(k)]) << "item " << k;
    CXoverMan manager(&Store(), 0);
    ASSERT_TRUE(manager.ConfigureGroup(2, 0));
    for (int way = 0; way < 3; ++way) {
        const int output = 2 + way;
        EXPECT_EQ(BoundRecords(manager.GetCurveSet(way)),
                  (std::vector<int>{L::XoverLowerBand(output), L::XoverUpperBand(output), L::XoverSecond(output)}))
            << "way " << way;
    }
    // The edges borrow the last filter bands: the filter keeps the rest.
    for (int output = 2; output < 5; ++output)
        EXPECT_EQ(Store().CountBlockRecords(output, ET_OUTPUT_FILTER, 0), L::kFilterBands - 2) << output;
}
