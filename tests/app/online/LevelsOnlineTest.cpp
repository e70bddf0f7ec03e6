// The matrix editor's edits against the simulated unit: a crosspoint goes out at once.
#include "SimDocFixture.h"
#include "CMatrixMan.h"
#include "Layout0853.h"

#include <gtest/gtest.h>

namespace {

using L = Layout0853;

class LevelsOnline : public ConnectedDocTest
{
};

}  // namespace

TEST_F(LevelsOnline, ACrosspointOutsideALinkedBlockReachesTheUnitAtOnce)
{
    CWndManList& list = unit->GetMatrixManList();
    ASSERT_FALSE(list.empty());
    auto* matrix = dynamic_cast<CMatrixMan*>(list.front());
    ASSERT_NE(matrix, nullptr);
    matrix->SetLevel(2, 3, -12, FALSE);
    EXPECT_EQ(static_cast<std::int16_t>(sim.Value(L::Crosspoint(3, 2)) >> 16), -120);
    matrix->SetRouting(2, 3, 1, FALSE);
    EXPECT_EQ((sim.Value(L::MatrixRoute(3)) >> 18) & 1, 1u);
}
