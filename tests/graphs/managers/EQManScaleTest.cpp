// The scale of an equaliser-family block: clamps, save and restore, and the graphs that follow.
#include "CCurveSet.h"
#include "CEQMan.h"
#include "CGraphFrame.h"
#include "GraphUnitFixture.h"

#include <functional>
#include <memory>

namespace {

// Counts LoadScale calls so the tests can see that an attached graph was told to reload.
class CountingFrame : public CGraphFrame
{
public:
    void LoadScale() override { ++loads; }
    int loads = 0;
};

}  // namespace

class EQManScaleTest : public GraphUnitTest
{
protected:
    void SetUp() override
    {
        GraphUnitTest::SetUp();
        manager = std::make_unique<CEQMan>(&Store(), 0);
        ASSERT_TRUE(manager->Configure(0, 8, 0));
        manager->GetCurveSet(0)->AttachGraph(&frame);
    }
    // Members are destroyed in reverse order, the frame before the manager, so the frame is
    // detached and the manager released here first.
    void TearDown() override
    {
        manager->GetCurveSet(0)->DetachGraph(&frame);
        manager.reset();
        GraphUnitTest::TearDown();
    }

    std::unique_ptr<CEQMan> manager;
    CountingFrame frame;
};

TEST_F(EQManScaleTest, ValuesAreClampedAndEveryStoreReloadsTheGraphs)
{
    struct Case { const char* name; std::function<void()> set; std::function<double()> get; double expected; };
    const auto low = [&] { return manager->GetFreqLow(); };
    const auto high = [&] { return manager->GetFreqHigh(); };
    const auto top = [&] { return manager->GetScaleTop(0); };
    // The cases run in order and build on each other: "top below bottom + step" clamps to -20
    // because the case before set bottom -30 and step 10, and "high below low" depends on the low
    // of 500 set just before.
    const Case cases[] = {
        {"low below 20", [&] { manager->SetFreqLow(10.0); }, low, 20.0},
        {"low above high", [&] { manager->SetFreqLow(25000.0); }, low, 10000.0},
        {"high above 20 kHz", [&] { manager->SetFreqLow(500.0); manager->SetFreqHigh(50000.0); }, high, 20000.0},
        {"high below low", [&] { manager->SetFreqHigh(50.0); }, high, 600.0},
        {"top in range", [&] { manager->SetScaleStep(10.0, 0); manager->SetScaleBottom(-30.0, 0); manager->SetScaleTop(5.0, 0); }, top, 5.0},
        {"top below bottom + step", [&] { manager->SetScaleTop(-35.0, 0); }, top, -20.0},
        {"top above 120", [&] { manager->SetScaleTop(500.0, 0); }, top, 120.0},
        {"step too large", [&] { manager->SetScaleStep(45.0, 0); }, [&] { return manager->GetScaleStep(0); }, 20.0},
        {"phase step too small", [&] { manager->SetScaleStep(2.0, 1); }, [&] { return manager->GetScaleStep(1); }, 10.0},
    };
    for (const Case& c : cases) {
        // The count is taken before each setter, so every case, clamped or not, must add at least
        // one reload.
        const int loads = frame.loads;
        c.set();
        EXPECT_DOUBLE_EQ(c.get(), c.expected) << c.name;
        EXPECT_GT(frame.loads, loads) << c.name << ": the graphs follow a clamped value too";
    }
}

TEST_F(EQManScaleTest, RestoreBringsBackTheSavedScale)
{
    // The saved scale is the one Configure set up, with the low frequency at 20 Hz, so
    // RestoreScale must undo both later edits and reload the graph.
    manager->SaveScale();
    const double top = manager->GetScaleTop(-1);
    manager->SetScaleTop(top - 3.0, -1);
    manager->SetFreqLow(100.0);
    const int loads = frame.loads;
    manager->RestoreScale();
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top);
    EXPECT_DOUBLE_EQ(manager->GetFreqLow(), 20.0);
    EXPECT_GT(frame.loads, loads);
}
