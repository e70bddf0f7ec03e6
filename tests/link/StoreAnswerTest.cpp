/*
 * Checks CCommLink::StoreAnswer writing answer payloads into an ArrayLinkStore through the newest
 * block table. It also checks MarkBlockPending marking an unanswered write's records for sending
 * again. The engine tests use LinkRig with a simulated unit on a fake clock to cover the unit
 * selection mask, the lamp, the first polls and a connect answer that drops the link back to idle.
 * AnswerFixture needs SetBlockTable before any answer is stored, because rows are found through
 * that table.
 */
#include "ArrayLinkStore.h"
#include "CCommLamp.h"
#include "CCommLink.h"
#include "LinkTestRig.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<BYTE>;

struct AnswerFixture : ::testing::Test
{
    CCommLink link;
    ArrayLinkStore store;
    AnswerFixture() { link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST)); }
    // Returns what StoreAnswer returns: the matched row index (27 for the 0x93 row), -1 when no
    // row fits, or STORE_REJECTED when a row fits but bytes are missing.
    int Store(const Bytes& payload, int fromRead)
    {
        return link.StoreAnswer(store, payload.data(), static_cast<int>(payload.size()), fromRead);
    }
};

} // namespace

TEST_F(AnswerFixture, StampsGoToTheUnitCopiesNotTheStoresOwn)
{
    store.SystemRecord(9).value = 0x1111;
    EXPECT_EQ(Store({0xD4, 6, 0, 0, 0x5F, 0x00, 0x00, 0x01}, 1), 21); // memory 1's stamp
    // The four value bytes 5F 00 00 01 are stored high byte first.
    EXPECT_EQ(store.UnitStamp(1), 0x5F000001u);
    EXPECT_EQ(store.SystemRecord(9).value, 0x1111u);
}

TEST_F(AnswerFixture, FeedbackFiltersFromAPollAreWrittenOnlyWhenTheyDiffer)
{
    // Payload: command, length, one address byte 0, then 13 value bytes 0 to 12. The length
    // becomes 14.
    Bytes answer{0xB2, 0, 0};
    for (int i = 0; i < 13; ++i)
        answer.push_back(static_cast<BYTE>(i));
    answer[1] = static_cast<BYTE>(answer.size() - 2);
    EXPECT_EQ(Store(answer, 0), 11);
    EXPECT_EQ(store.SetParamCalls(), 4); // four records of filter 1, all different from 0
    // Four bytes per record, so records 651 to 654 take 0-3, 4-7, 8-11, and finally byte 12 alone,
    // padded with zeros.
    EXPECT_EQ(store.MemoryRecord(0, 651).value, 0x00010203u);
    EXPECT_EQ(store.MemoryRecord(0, 654).value, 0x0C000000u);
    EXPECT_EQ(Store(answer, 0), 11);
    EXPECT_EQ(store.SetParamCalls(), 4); // unchanged values are left alone
}

TEST_F(AnswerFixture, SlotWordOfACodeTenModuleKeepsOneSelectedInput)
{
    store.SystemRecord(263).value = 0xA7777777; // slot 1 holds a code-10 module
    EXPECT_EQ(Store({0x88, 3, 0, 0x55, 0x06}, 1), 62);
    // Record 263 decides how the slot word is stored. The same answer gives 0x01020000 here but
    // the raw bytes 0x55060000 below.
    EXPECT_EQ(store.TransferRecord(723).value, 0x01020000u);
    store.SystemRecord(263).value = 0x77777777;
    EXPECT_EQ(Store({0x88, 3, 0, 0x55, 0x06}, 1), 62);
    EXPECT_EQ(store.TransferRecord(723).value, 0x55060000u);
}

TEST_F(AnswerFixture, AnswersThatFitNoRowOrFallShortStoreNothing)
{
    store.TransferRecord(0).value = 0x12345678;
    EXPECT_EQ(Store({0x93, 3, 0, 12, 0}, 1), -1); // input 13 does not exist
    EXPECT_EQ(Store({0x93, 5, 0, 0, 0, 0xAA, 0xBB}, 1), CCommLink::STORE_REJECTED); // 3 value bytes needed
    EXPECT_EQ(Store({0x93, 1, 0}, 1), CCommLink::STORE_REJECTED); // address bytes missing
    EXPECT_EQ(store.TransferRecord(0).value, 0x12345678u);
    // What arrived counts; the length byte is not held against it.
    store.TransferRecord(0).flags = PRF_INFLIGHT | PRF_READ;
    EXPECT_EQ(Store({0x93, 5, 0, 0, 0, 0xAA, 0xBB, 0xCC}, 1), 27);
    // Three address bytes, then the three value bytes fill the record from the top.
    EXPECT_EQ(store.TransferRecord(0).value, 0xAABBCC00u);
    // The read is no longer outstanding; a mark to read it again stays.
    EXPECT_EQ(store.TransferRecord(0).flags, PRF_READ);
    // Neither the 0xE1 answer nor the 0xF1 answer is stored.
    EXPECT_EQ(Store({0xE1, 5, 0x7F, 1, 2, 3, 4}, 1), CCommLink::STORE_REJECTED);
    EXPECT_EQ(Store({0xF1, 1, 1}, 1), CCommLink::STORE_REJECTED);
}

TEST_F(AnswerFixture, ChangeListIsAlwaysEndedInItsBuffer)
{
    RecordingHost host;
    link.SetHost(&host);
    // Too short for a change list: no row and nothing is posted.
    Bytes tooShort{0xF0, 1, 0xA2};
    EXPECT_EQ(Store(tooShort, 0), -1);
    EXPECT_TRUE(host.changeLists.empty());
    // 255 entries with no 0xFF end mark. The posted copy must still end in 0xFF, and the remote
    // change state becomes 1.
    Bytes unended{0xF0, 255};
    for (int i = 0; i < 255; ++i)
        unended.push_back(0xA2);
    EXPECT_EQ(Store(unended, 0), -1);
    ASSERT_EQ(host.changeLists.size(), 1u);
    EXPECT_EQ(host.changeLists[0].back(), 0xFF);
    EXPECT_EQ(host.remoteState, 1);
}

TEST_F(AnswerFixture, UnansweredWriteIsMarkedAgainItemByItem)
{
    // A write of one item marks only record 27 for sending again.
    const BYTE oneItem[] = {0x93, 6, 0, 5, 2, 1, 2, 3};
    link.MarkBlockPending(store, oneItem, sizeof oneItem);
    EXPECT_TRUE(store.TransferRecord(27).flags & PRF_SEND);
    EXPECT_EQ(store.CountFlagged(SCOPE_MEMORY, PRF_SEND), 1);
    const BYTE wholeFilterBank[] = {0xA2, 3, 1, 2, 127};
    link.MarkBlockPending(store, wholeFilterBank, sizeof wholeFilterBank);
    // Six records spaced 3 apart from 462 + 36, the same 18-per-output, 3-per-filter layout as in
    // the table test. With the first item that makes seven.
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(store.TransferRecord(462 + 36 + 3 * k).flags & PRF_SEND);
    EXPECT_EQ(store.CountFlagged(SCOPE_MEMORY, PRF_SEND), 7);
}

TEST(EngineSettings, MonitorMaskAndLamp)
{
    CCommLink link;
    // Unit n sets bit n - 1, so unit 30 is bit 29. Unit -1 selects or clears all 30 bits at once.
    link.SelectUnit(1, TRUE);
    link.SelectUnit(30, TRUE);
    EXPECT_EQ(link.GetMonitorUnitMask(), (1U << 29) | 1U);
    link.SelectUnit(1, FALSE);
    EXPECT_EQ(link.GetMonitorUnitMask(), 1U);
    link.SelectUnit(-1, TRUE);
    EXPECT_EQ(link.GetMonitorUnitMask(), 0x3FFFFFFFu);
    link.SelectUnit(31, FALSE); // out of range: nothing
    EXPECT_EQ(link.GetMonitorUnitMask(), 0x3FFFFFFFu);
    link.SelectUnit(-1, FALSE);
    EXPECT_EQ(link.GetMonitorUnitMask(), 0u);

    LinkRig rig;
    CCommLamp lamp;
    lamp.SetLink(TRUE);
    rig.link.SetLamp(&lamp);
    ASSERT_TRUE(rig.link.Open("sim", 115200));
    rig.link.PollOnce(); // the announcement comes in, the acknowledgement goes out
    EXPECT_TRUE(lamp.IsSending());
    EXPECT_TRUE(lamp.IsReceiving());
}

TEST(EngineSettings, FirstPollsAskForLevelsAndFanAsTheUnitExpects)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.unit.ClearRequests();
    // After the handshake, the first requests read addresses 0/127 and 1/127 with 0xE2, then 0xE3.
    // Every control high nibble is clear.
    rig.RunFor(50);
    const auto& reqs = rig.unit.Requests();
    ASSERT_GE(reqs.size(), 3u);
    EXPECT_EQ(reqs[0].payload, (Bytes{0xE2, 2, 0, 127}));
    EXPECT_EQ(reqs[1].payload, (Bytes{0xE2, 2, 1, 127}));
    EXPECT_EQ(reqs[2].payload, (Bytes{0xE3, 0}));
    for (const auto& r : reqs)
        EXPECT_EQ(r.control & 0xF0, 0);
}

TEST(EngineSettings, ConnectAnswerWithoutThePresenceByteDropsBackToIdle)
{
    LinkRig rig;
    // The simulated unit stays silent, so the test injects the unit's frames itself.
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    ASSERT_TRUE(rig.link.Open("sim", 115200));
    BYTE frame[64];
    const BYTE announce[] = {0xE0, 4, 0x20, 0, 0, 0};
    int n = LinkFrame::Build(0x00, 1, announce, 6, frame, sizeof frame);
    rig.port->Inject(Bytes(frame, frame + n));
    rig.link.PollOnce();
    ASSERT_EQ(rig.link.GetState(), LS_CONNECTED);
    // After the announcement with byte 0x20 the link is LS_CONNECTED. This answer carries 0 in
    // that place instead, and the link returns to LS_IDLE with bit 29 of the address word clear.
    const BYTE absent[] = {0xE0, 4, 0, 0, 0, 0};
    n = LinkFrame::Build(0x40, 1, absent, 6, frame, sizeof frame);
    rig.port->Inject(Bytes(frame, frame + n));
    rig.link.PollOnce();
    rig.link.PollOnce();
    EXPECT_EQ(rig.link.GetState(), LS_IDLE);
    EXPECT_EQ(rig.link.GetAddressWord() & (1U << 29), 0u);
}
