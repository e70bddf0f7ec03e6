/*
 * Tests how the unit makes block managers through the installed factory, names and configures
 * them, and caches them in lists keyed by element type, channel and memory. The fixture fits four
 * cards, rebuilds the layout and combines outputs into a crossover with output 2 at its head. It
 * then clears undo, redo and messages so each test sees only its own. FakeManager records the
 * class, argument, configuration and partner it was given, and s_live counts those alive, which
 * shows when one is deleted. Editor and response tests watch FakeFrame's bars and the factory's
 * log of calls.
 */
#include "FakeBlockFactory.h"
#include "IUnitAutomation.h"
#include "Unit0853Fixture.h"
#include "UnitTestSupport.h"

#include <iterator>

// Live FakeManager count shared by all tests; it returns to its earlier value when deletions match
// creations.
int FakeManager::s_live = 0;

using L = Layout0853;

namespace {

// Message code that must be posted exactly once when an open editor switches channel.
constexpr unsigned kValuesChanged = 4071;

FakeManager* Fake(CWndMan* manager)
{
    // Casts without checking, relying on every manager in these tests coming from the fake
    // factory.
    return static_cast<FakeManager*>(manager);
}

FakeManager* FirstOf(CWndManList& list)
{
    // Returns nullptr for an empty list, so ASSERT_NE reports the failure instead of the test
    // reading front() of nothing.
    return list.empty() ? nullptr : Fake(list.front());
}

} // namespace

class Factories0853Test : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        const int codes[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
        unit->SetSlotModules(codes);
        unit->InitParameterLayout();
        const int sizes[8] = {-1, -1, 3, 0, 0, -1, -1, -1};
        const int none[8] = {};
        // Output 2 gets a group of 3; the crossover tests treat output 3 as a member and outputs 0
        // and 1 as uncombined.
        unit->ApplyXoverCombination(sizes, none, none, none, none, nullptr);
        // Clears what setup produced, so counts of steps and messages start from zero in each
        // test.
        doc.undo.RemoveAll();
        doc.redo.RemoveAll();
        doc.messages.clear();
    }

    FakeBlockFactory factory;
};

struct ElementCase
{
    int index;
    int type;
    BlockManagerClass cls;
    const char* title;
    // Expected configuration the manager receives; the three-entry cases use -1 where no value is
    // passed.
    std::vector<int> configured; // empty: no configuration
    // For module cards, the slot's module code the manager is made with; 0 for every other element
    // type.
    int arg = 0;
};

TEST_F(Factories0853Test, EveryElementTypeYieldsItsManagerOnce)
{
    // The last three cases (ET_NONE, 19 and 45) expect the matrix manager for types without a
    // manager of their own.
    const std::vector<ElementCase> cases = {
        {0, ET_TRIM, BMC_TRIM, "Trim", {1, -1, -1}},
        {3, ET_INPUT_EQ, BMC_EQ, "HPF/PEQ", {3, 2, -1}},
        {0, ET_INPUT_COMP, BMC_COMP, "Comp/Leveler", {1, 0, -1}},
        {0, ET_GATE, BMC_AUTOMIX, "GATE", {1, 0, -1}},
        {0, ET_INPUT_FADER, BMC_GAIN, "Fader", {1, -1, -1}},
        {0, ET_MATRIX, BMC_MATRIX, "Matrix", {0, 0, -1}},
        {0, ET_OUTPUT_FADER, BMC_GAIN, "Fader", {0, -1, -1}},
        {0, ET_OUTPUT_FILTER, BMC_EQ, "Filter", {0, 8, -1}},
        {0, ET_OUTPUT_COMP, BMC_COMP, "Comp", {0, 0, -1}},
        {0, ET_DELAY, BMC_DELAY, "Delay", {-1, 0, -1}},
        {0, ET_OUTPUT_DELAY_FIRST + 4, BMC_DELAY, "Delay", {-1, 0, -1}},
        {0, ET_ECHO, BMC_ECHO, "Effect/Echo", {0, 0, -1}},
        {0, ET_FBS, BMC_FBS, "FBS", {-1, 0, -1}},
        {0, ET_MODULE, BMC_MOD2CH, "", {}, 1},
        {1, ET_MODULE, BMC_MOD4CH, "", {}, 3},
        {2, ET_MODULE, BMC_MOD2CH167, "", {}, 9},
        {3, ET_MODULE, BMC_MOD4CH, "", {}, 10},
        {5, ET_XOVER_FIRST + 2, BMC_XOVER, "Xover", {2, -1, -1}},
        {0, ET_NONE, BMC_MATRIX, "Matrix", {0, 0, -1}},
        {0, 19, BMC_MATRIX, "Matrix", {0, 0, -1}},
        {0, 45, BMC_MATRIX, "Matrix", {0, 0, -1}},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " index " + std::to_string(c.index));
        CWndManList& list = unit->GetManagerList(c.index, c.type);
        FakeManager* manager = FirstOf(list);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->cls, c.cls);
        EXPECT_EQ(manager->arg, c.arg);
        EXPECT_EQ(manager->configured, c.configured);
        // Module cards take their title from the slot's module name; every other type has a fixed
        // title.
        const std::string title = c.type == ET_MODULE ? unit->GetModuleName(c.index) : c.title;
        EXPECT_EQ(manager->GetName(), title);
        // A second request returns the cached manager instead of making a new one.
        EXPECT_EQ(FirstOf(unit->GetManagerList(c.index, c.type)), manager) << "made a second time";
    }
}

TEST_F(Factories0853Test, ModuleCardsForgetTheirLastInputAndSlotsWithoutEditorStayEmpty)
{
    // Cards in slots 0 and 2 clear their last input, the one in slot 1 does not, and slot 4 (code
    // 0) gets neither a manager nor an editor.
    EXPECT_TRUE(FirstOf(unit->GetModuleManList(0, -1))->currentInputCleared);
    EXPECT_TRUE(FirstOf(unit->GetModuleManList(2, -1))->currentInputCleared);
    EXPECT_FALSE(FirstOf(unit->GetModuleManList(1, -1))->currentInputCleared);
    EXPECT_TRUE(unit->GetModuleManList(4, -1).empty());
    EXPECT_EQ(unit->OpenElementEditor(4, ET_MODULE, 0), nullptr);
}

TEST_F(Factories0853Test, AFailedConfigurationDeletesTheManagerAndLeavesTheListEmpty)
{
    // Makes configuration of every EQ manager fail; an unchanged s_live shows each failed one was
    // deleted again.
    factory.failingClass = BMC_EQ;
    const int live = FakeManager::s_live;
    EXPECT_TRUE(unit->GetInputEqManList(2, -1).empty());
    EXPECT_TRUE(unit->GetManagerList(0, ET_OUTPUT_FILTER).empty());
    EXPECT_EQ(FakeManager::s_live, live);
    // The PEQ is made only together with a working EQ, so the failed EQ leaves its list empty.
    EXPECT_TRUE(unit->GetList(CDev0853::MLK_INPUT_PEQ, 2, -1).empty()) << "a PEQ only follows its EQ";
}

TEST_F(Factories0853Test, InputEqBringsItsPeqWhichIsItsOwnPartner)
{
    unit->GetInputEqManList(4, -1);
    FakeManager* peq = FirstOf(unit->GetList(CDev0853::MLK_INPUT_PEQ, 4, -1));
    ASSERT_NE(peq, nullptr);
    EXPECT_EQ(peq->cls, BMC_PEQ);
    // In the edit data the PEQ is its own partner; for stored memory 3 it has none.
    EXPECT_EQ(peq->partner, peq);
    // A stored memory's PEQ is nobody's partner.
    unit->GetInputEqManList(4, 3);
    FakeManager* stored = FirstOf(unit->GetList(CDev0853::MLK_INPUT_PEQ, 4, 3));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->partner, nullptr);
}

TEST_F(Factories0853Test, CrossoverListOfAHeadHoldsCrossoverThenDriverAlignment)
{
    // Only a head's list holds managers; member output 3 and uncombined output 0 get empty lists.
    EXPECT_TRUE(unit->GetXoverManList(3, -1).empty()) << "a member heads nothing";
    EXPECT_TRUE(unit->GetXoverManList(0, -1).empty()) << "not combined";
    CWndManList& list = unit->GetXoverManList(2, -1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Fake(list.front())->cls, BMC_XOVER);
    FakeManager* shortDelay = Fake(unit->GetShortDelayMan(2, -1));
    EXPECT_EQ(shortDelay->cls, BMC_SHORT_DELAY);
    EXPECT_EQ(shortDelay->GetName(), "Driver Alignment");
    EXPECT_EQ(shortDelay->configured, (std::vector<int>{2, -1, -1}));
}

TEST_F(Factories0853Test, OpeningACrossoverEditorReturnsThePageAskedFor)
{
    FakeFrame frame;
    // Page 1 asks for the driver-alignment page, so two pages are requested and only the second is
    // activated.
    CWndMan* page1 = unit->OpenElementEditor(0, ET_XOVER_FIRST + 2, 1);
    EXPECT_EQ(page1, unit->GetShortDelayMan(2, -1));
    ASSERT_EQ(frame.contents.requests.size(), 2u);
    EXPECT_EQ(frame.contents.requests[0].activate, 0);
    EXPECT_EQ(frame.contents.requests[1].activate, 1);
    EXPECT_EQ(frame.contents.requests[1].tabIndex, 1);
    EXPECT_EQ(unit->OpenElementEditor(0, ET_XOVER_FIRST + 2, 0), unit->GetXoverManList(2, -1).front());
}

TEST_F(Factories0853Test, OpeningAnOpenBlockOnlySwitchesItsChannel)
{
    FakeFrame frame;
    FakeView view;
    frame.contents.viewToOpen = &view;
    CWndMan* trim = unit->OpenElementEditor(1, ET_TRIM, 0);
    ASSERT_NE(trim, nullptr);
    // The first open clears the bars once and shows bars 0 and 1.
    EXPECT_EQ(frame.contents.removeAlls, 1);
    EXPECT_EQ(frame.contents.showBars, (std::vector<int>{0, 1}));
    EXPECT_EQ(trim->GetCurrentChannel(), 1);
    frame.contents.viewToOpen = nullptr;
    const std::size_t pages = frame.contents.requests.size();

    // Reopening the same block returns the same manager, only switches its channel and posts one
    // change message.
    EXPECT_EQ(unit->OpenElementEditor(3, ET_TRIM, 0), trim);
    EXPECT_EQ(trim->GetCurrentChannel(), 3);
    EXPECT_EQ(frame.contents.requests.size(), pages) << "no page rebuilt";
    EXPECT_EQ(doc.CountMessages(kValuesChanged), 1);
    // Detaches the view before it goes out of scope.
    trim->RemoveView(&view);
}

TEST_F(Factories0853Test, NoEditorOpensWithoutContentsBarOrDuringABulkReceive)
{
    EXPECT_EQ(unit->OpenElementEditor(0, ET_TRIM, 0), nullptr) << "no frame";
    struct ReceivingDocument : FakeUnitDocument
    {
        BOOL IsReceivingFromUnit() const override { return TRUE; }
    } receiving;
    unit->SetDocument(&receiving);
    FakeFrame frame;
    EXPECT_EQ(unit->OpenElementEditor(0, ET_TRIM, 0), nullptr);
    EXPECT_TRUE(frame.contents.requests.empty());
    // Puts the fixture's document back for the rest of the test run.
    unit->SetDocument(&doc);
}

TEST_F(Factories0853Test, ResponseBarGetsTheOutputOrCrossoverResponse)
{
    FakeFrame frame;
    unit->OpenElementEditor(0, ET_TRIM, 0);
    ASSERT_EQ(frame.response.requests.size(), 1u);
    EXPECT_EQ(frame.response.requests[0].title, "Output Response");

    unit->OpenElementEditor(0, ET_XOVER_FIRST + 2, 0);
    ASSERT_EQ(frame.response.requests.size(), 3u);
    EXPECT_EQ(frame.response.requests[2].title, "Xover Response");
    EXPECT_EQ(frame.response.requests[2].tabIndex, 1);
    // The factory log shows the crossover response was built for head 2, with traces for outputs 2
    // and 4 and a combined trace.
    EXPECT_TRUE(factory.Logged("InitBlock 2"));
    EXPECT_TRUE(factory.Logged("AddTrace 2 3")) << "crossover, driver alignment and filter";
    EXPECT_TRUE(factory.Logged("AddTrace 4 3"));
    EXPECT_TRUE(factory.Logged("AddCombinedTrace"));
}

TEST_F(Factories0853Test, TotalResponseChainsEveryChannelAndFindsEachOutputsSource)
{
    FakeManager* total = FirstOf(unit->GetTotalRespManList());
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetName(), "Output Response");
    EXPECT_TRUE(factory.Logged("AttachScale"));
    EXPECT_TRUE(factory.Logged("Input 11 4"));
    EXPECT_TRUE(factory.Logged("MicBus 0 5"));
    EXPECT_TRUE(factory.Logged("Column 8 1"));
    EXPECT_TRUE(factory.Logged("Output 0 3")) << "filter, fader, comp";
    EXPECT_TRUE(factory.Logged("Output 3 4")) << "with the crossover of its head";
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(unit->GetMatrixPoint(0, j, -1) != 0, factory.Logged("SetSource 0 " + std::to_string(j)));
}

TEST_F(Factories0853Test, ResponseItemsJoinTheirChains)
{
    unit->AttachResponseItem(4, ET_INPUT_EQ, nullptr);
    EXPECT_TRUE(factory.Logged("AddInputPoint 4"));
    EXPECT_TRUE(factory.Logged("RefreshBySource 4"));
    unit->AttachResponseItem(6, ET_OUTPUT_FILTER, nullptr);
    EXPECT_TRUE(factory.Logged("AddOutputPoint 6"));
    EXPECT_TRUE(factory.Logged("RebuildOutput 6"));
    FakeFrame frame;
    unit->AttachResponseItem(3, ET_XOVER_FILTER_FIRST, nullptr);
    // Attaching a crossover filter response adds a source and rebuilds the response bar.
    EXPECT_TRUE(factory.Logged("AddSource 1"));
    EXPECT_GE(frame.response.removeAlls, 1);
}

TEST_F(Factories0853Test, ResetManagersOfAMemoryKeepsTheEditData)
{
    CWndMan* edit = unit->GetTrimManList(-1).front();
    unit->GetTrimManList(5);
    unit->GetDelayManList(5);
    const int live = FakeManager::s_live;
    // Only the two managers of memory 5 die; the edit-data trim stays in its list and in the
    // unit's manager set.
    unit->ResetManagers(5);
    EXPECT_EQ(FakeManager::s_live, live - 2);
    EXPECT_TRUE(unit->GetList(CDev0853::MLK_TRIM, 0, 5).empty());
    EXPECT_EQ(unit->GetList(CDev0853::MLK_TRIM, 0, -1).front(), edit);
    EXPECT_TRUE(unit->GetManagers().Contains(edit));

    unit->GetTotalRespManList();
    // A full reset deletes every manager, including the total response made just before.
    unit->ResetManagers(-1);
    EXPECT_EQ(FakeManager::s_live, 0);
    EXPECT_TRUE(unit->GetList(CDev0853::MLK_TRIM, 0, -1).empty());
    EXPECT_TRUE(unit->GetList(CDev0853::MLK_TOTAL_RESPONSE, 0, 0).empty());
}

TEST_F(Factories0853Test, ResetElementGoesToTheBlocksManager)
{
    EXPECT_EQ(unit->ResetElement(2, ET_GATE), 1);
    EXPECT_EQ(FirstOf(unit->GetGateManList(-1))->resets, (std::vector<std::pair<int, int>>{{2, ET_GATE}}));
}

TEST_F(Factories0853Test, WithoutAFactoryNoManagerIsMade)
{
    // Without a factory nothing is made; the factory is reinstalled so teardown and later code
    // still have one.
    SetBlockManagerFactory(nullptr);
    EXPECT_TRUE(unit->GetManagerList(0, ET_TRIM).empty());
    EXPECT_TRUE(unit->GetTotalRespManList().empty());
    SetBlockManagerFactory(&factory);
}

TEST_F(Factories0853Test, AutomationHandsOutTheSameManagersAndLayoutAnswers)
{
    IUnitBlocks* blocks = unit->GetUnitBlocks();
    CWndMan* fader = blocks->GetInputFaderMan(-1);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(blocks->GetInputFaderMan(-1), fader);
    EXPECT_EQ(blocks->GetXoverMan(0, -1), nullptr);
    EXPECT_NE(blocks->GetXoverMan(2, -1), nullptr);
    EXPECT_EQ(blocks->GetElementTypeName(21), "Xover");
    EXPECT_EQ(blocks->GetElementTypeName(13), "");
    EXPECT_EQ(blocks->GetXoverGroupSize(2, -1), 3);

    IUnitInfo* info = unit->GetUnitInfo();
    unit->InitNames();
    EXPECT_EQ(info->GetInputName(2), "In 3");
    EXPECT_EQ(info->GetModelName(), "Q-530");
    EXPECT_EQ(info->GetOutputCount(), 8);
    // Showing memory 4 writes 4 into the shown-memory system record; it is set back to 0
    // afterwards.
    info->SetCurrentMemory(4);
    EXPECT_EQ(Sys(CDataMan::kSysShownMemory).value, 4u);
    info->SetCurrentMemory(0);
}

// An output whose bank holds no band of the filter type gets the two-part variant; its first
// part is the one of type 9, titled "Comp".
TEST_F(Factories0853Test, OutputWithoutFilterBandsGetsTheFirstPartOfATwoPartBank)
{
    for (int k = 0; k < L::kFilterBands; ++k) {
        ParamRecord& band = Rec(L::FilterBand(1, k));
        // Replaces the low six bits of word1 with type 9 in every band of output 1; word1 0x48
        // becomes 0x49.
        band.word1 = (band.word1 & ~0x3Fu) | 9u;
    }
    FakeManager* first = FirstOf(unit->GetOutputFilterManList(1, -1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->configured, (std::vector<int>{1, 9, -1}));
    EXPECT_EQ(first->GetName(), "Comp");
    EXPECT_EQ(unit->GetSecondFilterMan(1, -1), nullptr) << "no band of type 8 for a second part";
    EXPECT_EQ(first->partner, nullptr);
}
