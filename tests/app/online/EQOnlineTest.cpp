// The equaliser editors' edits against the simulated unit: a band written through its graph
// point arrives at once, and the feedback suppressor's commands and status travel as the unit
// expects them.
#include "SimDocFixture.h"
#include "CEQMan.h"
#include "CFBSMan.h"
#include "CGraphPoint.h"
#include "Layout0853.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using L = Layout0853;

// Adds nothing to the connected fixture; the tests read the simulated unit's words through sim and
// the document's side through unit.
class EQOnline : public ConnectedDocTest
{
};

}  // namespace

TEST_F(EQOnline, BandEditReachesTheUnitAtOnce)
{
    CWndManList& list = unit->GetOutputFilterManList(2, -1);
    ASSERT_FALSE(list.empty());
    auto* manager = dynamic_cast<CEQMan*>(list.front());
    ASSERT_NE(manager, nullptr);
    CGraphPoint* band = manager->GetPointAt(0);
    band->SetType(1);
    ASSERT_TRUE(band->SetFrequencyAndGain(2500.0, 4.5));
    // The frequency goes out as the raw bits of a float, so 2500.0 must match bit for bit.
    EXPECT_EQ(sim.Value(L::FilterBand(2, 0)), std::bit_cast<DWORD>(2500.0f));
    // The gain travels in tenths in the upper half of the next word, so 4.5 arrives as 45.
    EXPECT_EQ(sim.Value(L::FilterBand(2, 0) + 1) >> 16, 45u);
    // The type set above lands in bits 16 to 23 of the third word.
    EXPECT_EQ((sim.Value(L::FilterBand(2, 0) + 2) >> 16) & 0xFF, 1u);
}

TEST_F(EQOnline, SuppressorCommandGoesOutAndItsStatusIsRead)
{
    CWndManList& list = unit->GetFbsManList(-1);
    ASSERT_FALSE(list.empty());
    auto* fbs = dynamic_cast<CFBSMan*>(list.front());
    ASSERT_NE(fbs, nullptr);
    fbs->SendCommand(CFBSMan::CMD_START_AUTO);
    EXPECT_EQ((sim.Value(L::kFbsControl) >> 8) & 0xFF, 1u) << "the command is sent at once";
    // Locally the command byte is already back to 0, and that cleared word is marked to send.
    EXPECT_EQ((unit->GetDataMan().MemoryRecord(-1, L::kFbsControl).value >> 8) & 0xFF, 0u);
    EXPECT_TRUE(unit->GetDataMan().MemoryRecord(-1, L::kFbsControl).flags & PRF_SEND)
        << "the cleared word waits for the next transfer";

    // Only the status word's top byte is set; the read is expected to give exactly 1, then 0 once
    // the word is cleared.
    sim.SetValue(905 + L::kSysFbsStatus, 0x01000000);
    EXPECT_EQ(doc->ReadFbsStatus(), 1);
    sim.SetValue(905 + L::kSysFbsStatus, 0);
    EXPECT_EQ(doc->ReadFbsStatus(), 0);
    EXPECT_EQ(doc->GetLink().GetTransferMode(), LTM_SEND) << "the link is back in send mode";
}
