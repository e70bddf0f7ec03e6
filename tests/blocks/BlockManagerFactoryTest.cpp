/*
 * Checks that a unit hands out the concrete manager class each element type calls for. SetUp gives
 * the unit slot module codes, builds its parameter layout and applies a crossover combination.
 * Each test then asks for manager lists by element index, element type and memory (-1 for the edit
 * memory), and checks the dynamic type of the first entry with Is. TearDown resets the edit
 * memory's managers before the base fixture tears the unit down.
 */
#include "CAutomixMan.h"
#include "CBlockManagerFactory.h"
#include "CCompMan.h"
#include "CDelayMan.h"
#include "CEQMan.h"
#include "CEchoMan.h"
#include "CFBSMan.h"
#include "CGainMan.h"
#include "CMatrixMan.h"
#include "CMod2ch167Man.h"
#include "CMod2chMan.h"
#include "CMod4chMan.h"
#include "CPEQMan.h"
#include "CResponseMan.h"
#include "CShortDelayMan.h"
#include "CTotalRespMan.h"
#include "CTrimMan.h"
#include "CXoverMan.h"
#include "Unit0853Fixture.h"

#include <functional>

namespace {

// True when the manager's dynamic type is T or derives from T. A null manager also gives false,
// because dynamic_cast of a null pointer yields null.
template <typename T>
bool Is(CWndMan* manager)
{
    return dynamic_cast<T*>(manager) != nullptr;
}

} // namespace

class BlockManagerFactoryTest : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        // Only the first four slots get a code. The module cases below expect index 0 to give
        // CMod2chMan, index 1 CMod4chMan, index 2 CMod2ch167Man and index 3 CMod4chMan, so they
        // depend on these codes.
        const int codes[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
        unit->SetSlotModules(codes);
        unit->InitParameterLayout();
        // Index 2 is the only entry with a size above zero, and the crossover cases below all ask
        // for index 2.
        const int sizes[8] = {-1, -1, 3, 0, 0, -1, -1, -1};
        const int none[8] = {};
        unit->ApplyXoverCombination(sizes, none, none, none, none, nullptr);
    }

    void TearDown() override
    {
        // The edit memory's managers are dropped before the base class tears down the unit they
        // were built on.
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    CBlockManagerFactory factory;
};

TEST_F(BlockManagerFactoryTest, EveryElementTypeYieldsItsRealManager)
{
    // index and type pick the list, isRight checks the first manager's class, and what labels the
    // trace when a case fails.
    struct Case
    {
        int index;
        int type;
        std::function<bool(CWndMan*)> isRight;
        const char* what;
    };
    // Some entries show that different types can share a class. Input and output faders both give
    // CGainMan, a combined output filter (index 3) still gives CEQMan, and ET_NONE falls back to
    // CMatrixMan.
    const std::vector<Case> cases = {
        {0, ET_TRIM, Is<CTrimMan>, "CTrimMan"},
        {3, ET_INPUT_EQ, Is<CEQMan>, "CEQMan"},
        {0, ET_INPUT_COMP, Is<CCompMan>, "CCompMan"},
        {0, ET_GATE, Is<CAutomixMan>, "CAutomixMan"},
        {0, ET_INPUT_FADER, Is<CGainMan>, "CGainMan"},
        {0, ET_MATRIX, Is<CMatrixMan>, "CMatrixMan"},
        {0, ET_OUTPUT_FADER, Is<CGainMan>, "CGainMan"},
        {0, ET_OUTPUT_FILTER, Is<CEQMan>, "CEQMan"},
        {3, ET_OUTPUT_FILTER, Is<CEQMan>, "CEQMan (combined output)"},
        {0, ET_OUTPUT_COMP, Is<CCompMan>, "CCompMan"},
        {0, ET_DELAY, Is<CDelayMan>, "CDelayMan"},
        {0, ET_OUTPUT_DELAY_FIRST + 3, Is<CDelayMan>, "CDelayMan"},
        {0, ET_ECHO, Is<CEchoMan>, "CEchoMan"},
        {0, ET_FBS, Is<CFBSMan>, "CFBSMan"},
        {0, ET_MODULE, Is<CMod2chMan>, "CMod2chMan"},
        {1, ET_MODULE, Is<CMod4chMan>, "CMod4chMan"},
        {2, ET_MODULE, Is<CMod2ch167Man>, "CMod2ch167Man"},
        {3, ET_MODULE, Is<CMod4chMan>, "CMod4chMan"},
        {0, ET_XOVER_FIRST + 2, Is<CXoverMan>, "CXoverMan"},
        {0, ET_NONE, Is<CMatrixMan>, "CMatrixMan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(c.type));
        // A second lookup must return the same first manager, which shows the list is kept rather
        // than built anew on each call.
        CWndManList& list = unit->GetManagerList(c.index, c.type);
        ASSERT_FALSE(list.empty());
        EXPECT_TRUE(c.isRight(list.front()));
        EXPECT_EQ(unit->GetManagerList(c.index, c.type).front(), list.front());
    }
    // These lists come from separate accessors instead of GetManagerList.
    EXPECT_TRUE(Is<CPEQMan>(unit->GetList(CDev0853::MLK_INPUT_PEQ, 3, -1).front()));
    EXPECT_TRUE(Is<CShortDelayMan>(unit->GetShortDelayMan(2, -1)));
    EXPECT_TRUE(Is<CResponseMan>(unit->GetXoverResponseManList(2).front()));
    EXPECT_TRUE(Is<CTotalRespMan>(unit->GetTotalRespManList().front()));
}

TEST_F(BlockManagerFactoryTest, StoredMemoriesGetManagersOfTheirOwn)
{
    // Lists asked for with memory 4 belong to the stored memory, so they hold managers distinct
    // from those of the edit memory (-1).
    Store().StoreMemory(4, 0, 1);
    CWndMan* edit = unit->GetTrimManList(-1).front();
    CWndMan* stored = unit->GetTrimManList(4).front();
    EXPECT_NE(edit, stored);
    EXPECT_TRUE(Is<CEQMan>(unit->GetOutputFilterManList(1, 4).front()));
    EXPECT_TRUE(Is<CXoverMan>(unit->GetXoverManList(2, 4).front()));
    // Resetting memory 4 empties its lists but leaves the edit memory's managers to TearDown.
    unit->ResetManagers(4);
    EXPECT_TRUE(unit->GetList(CDev0853::MLK_TRIM, 0, 4).empty());
}

TEST_F(BlockManagerFactoryTest, EqualiserManagersTakeTheirScalesFromTheirUnit)
{
    // The cast is needed because GetScaleSettings is reached only through CEQMan, not through the
    // base manager type.
    auto* eq = dynamic_cast<CEQMan*>(unit->GetInputEqManList(0, -1).front());
    ASSERT_NE(eq, nullptr);
    EXPECT_NE(eq->GetScaleSettings(), nullptr);
    EXPECT_TRUE(unit->GetGraphSettings() != nullptr);
}
