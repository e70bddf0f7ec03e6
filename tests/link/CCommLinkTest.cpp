#include "UserMessages.h"
#include "LinkTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Bytes = std::vector<BYTE>;

CUnitSim::Options Variant(LinkBlockTable::Variant v)
{
    CUnitSim::Options o;
    o.variant = v;
    return o;
}

std::string VariantName(const ::testing::TestParamInfo<LinkBlockTable::Variant>& info)
{
    switch (info.param) {
    case LinkBlockTable::VARIANT_NEWEST: return "Newest";
    case LinkBlockTable::VARIANT_MIDDLE: return "Middle";
    default: return "Oldest";
    }
}

// Records that the unit's tables know in every variant: trim 0-59, gate common 288.
constexpr int TRIM_INPUT6_ITEM3 = 27;

struct EngineByVariant : ::testing::TestWithParam<LinkBlockTable::Variant>
{
    LinkRig rig{Variant(GetParam())};
};

} // namespace

TEST_P(EngineByVariant, HandshakeAcknowledgesTheAnnouncementWithTheLinkBit)
{
    ASSERT_TRUE(rig.Connect());
    const auto connects = rig.Sent(0xE0);
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].control & 0x70, 0x60); // link control and write
    EXPECT_EQ(connects[0].unit, LINK_ALL_UNITS);
    EXPECT_EQ(connects[0].payload, (Bytes{0xE0, 4, 0x60, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(rig.unit.IsLinked());
    EXPECT_EQ(rig.link.GetLastResult(), LR_NONE);
}

TEST_P(EngineByVariant, SingleWriteGoesAsItsItemAndIsAcknowledged)
{
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    ParamRecord& r = rig.store->TransferRecord(TRIM_INPUT6_ITEM3);
    r.value = 0x12345678;
    r.flags |= PRF_SEND;
    EXPECT_EQ(rig.link.TransferStore(rig.store), 1);
    const auto writes = rig.Sent(0x93);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].payload, (Bytes{0x93, 6, 0, 5, 2, 0x12, 0x34, 0x56}));
    EXPECT_TRUE(writes[0].control & LINK_CTRL_WRITE);
    EXPECT_EQ(rig.unit.Value(TRIM_INPUT6_ITEM3), 0x12345600u);
    EXPECT_EQ(r.flags & PRF_SEND, 0);
    EXPECT_EQ(rig.link.GetMissCount(1), 0);
}

TEST_P(EngineByVariant, WholeMemoryTravelsBlockByBlockAndArrivesIntact)
{
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    for (int p = 0; p < 905; ++p)
        rig.store->TransferRecord(p).value = 0x01020304u * static_cast<DWORD>(p + 1);
    rig.store->MarkAll(SCOPE_MEMORY, PRF_SEND);
    ASSERT_EQ(rig.Flush(PRF_SEND), 1);

    const auto trim = rig.Sent(0x93);
    ASSERT_EQ(trim.size(), 1u);
    EXPECT_EQ(trim[0].payload[1], 3 + 60 * 3);
    EXPECT_EQ((Bytes(trim[0].payload.begin() + 2, trim[0].payload.begin() + 5)), (Bytes{0, 127, 127}));

    const LinkBlockTable& t = rig.link.GetBlockTable();
    int memoryRows = 0;
    for (int row = 0; row < t.RowCount(); ++row) {
        const LinkBlockEntry& e = t.Row(row);
        if (e.first >= LINK_SYSTEM_BASE || e.ParamCount() == 0)
            continue;
        ++memoryRows;
        for (int p = e.first; p < e.first + e.ParamCount(); ++p) {
            DWORD mask = 0;
            for (int b = 0; b < 4; ++b)
                if (e.Travels((p - e.first) % e.perItem, b))
                    mask |= 0xFFU << (24 - 8 * b);
            EXPECT_EQ(rig.unit.Value(p), rig.store->TransferRecord(p).value & mask) << "parameter " << p;
        }
    }
    // One frame per block, whole blocks at once, in the order of their first parameters.
    int writes = 0;
    int lastFirst = -1;
    for (const auto& req : rig.unit.Requests()) {
        if (!(req.control & LINK_CTRL_WRITE) || req.payload[0] == 0xE0)
            continue;
        ++writes;
        int items[4];
        const int row = t.MatchAnswerRow(req.payload.data(), static_cast<int>(req.payload.size()), items);
        ASSERT_GE(row, 0);
        EXPECT_GT(t.Row(row).first, lastFirst);
        lastFirst = t.Row(row).first;
    }
    EXPECT_EQ(writes, memoryRows);
}

TEST_P(EngineByVariant, BulkReadFetchesAWholeBlockInOneRequest)
{
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.link.SetTransferMode(LTM_READ);
    for (int p = 0; p < 60; ++p) {
        rig.unit.SetValue(p, 0xA0000000u + static_cast<DWORD>(p) * 0x10100);
        rig.store->TransferRecord(p).flags |= PRF_READ;
    }
    ASSERT_EQ(rig.Flush(PRF_READ | PRF_INFLIGHT), 1);
    EXPECT_EQ(rig.Sent(0x93).size(), 1u);
    EXPECT_EQ(rig.Sent(0x93)[0].payload, (Bytes{0x93, 3, 0, 127, 127}));
    for (int p = 0; p < 60; ++p) {
        EXPECT_EQ(rig.store->TransferRecord(p).value, (0xA0000000u + static_cast<DWORD>(p) * 0x10100) & 0xFFFFFF00u);
        EXPECT_EQ(rig.store->TransferRecord(p).flags & (PRF_READ | PRF_INFLIGHT), 0);
    }
}

// A front-panel change list names blocks by command; each is read back whole, one request per
// row, and its answer takes the marks away whatever the row: the levels, lamps and statuses
// that are polled as well as the settings.
TEST_P(EngineByVariant, EveryBlockIsReadBackByOneRequestPerRowPolledRowsToo)
{
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.RunFor(300);
    const LinkBlockTable& table = LinkBlockTable::Get(GetParam());
    rig.link.SetScope(SCOPE_SYSTEM | SCOPE_MEMORY);
    rig.link.SetTransferMode(LTM_READ);
    std::vector<BYTE> commands;
    for (int r = 0; r < table.RowCount(); ++r)
        if (table.Row(r).ItemCount() > 0 &&
            std::find(commands.begin(), commands.end(), table.Row(r).command) == commands.end())
            commands.push_back(table.Row(r).command);
    for (const BYTE command : commands) {
        std::size_t rows = 0;
        for (int r = 0; r < table.RowCount(); ++r)
            rows += table.Row(r).command == command ? 1 : 0;
        const std::vector<int> params = table.BlockParams(command);
        for (const int p : params) {
            rig.unit.SetValue(p, 0x5A5A5A5Au);
            rig.store->LinkRecord(p).value = 0;
            rig.store->LinkRecord(p).flags |= PRF_READ;
        }
        rig.unit.ClearRequests();
        EXPECT_EQ(rig.ReadUntilDone(), static_cast<int>(rows)) << std::hex << int(command);
        EXPECT_EQ(rig.Sent(command).size(), rows) << std::hex << int(command);
        // The first record of every item took the unit's value (some keep only the bytes that travel).
        const int p = params.back();
        const DWORD got = p >= 913 && p <= 929 ? rig.store->UnitStamp(p - 913) : rig.store->LinkRecord(p).value;
        EXPECT_NE(got, 0u) << std::hex << int(command) << " param " << std::dec << p;
    }
    EXPECT_EQ(rig.host.linkLost, 0);
}

TEST_P(EngineByVariant, SilentUnitGetsThreeSendsASecondApartThenTheLinkDrops)
{
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    rig.prompts.retry = TRUE;
    EXPECT_EQ(rig.link.TransferStore(rig.store), 0);

    const auto sends = rig.Sent(0x93);
    ASSERT_EQ(sends.size(), 3u);
    for (std::size_t i = 1; i < sends.size(); ++i) {
        const DWORD gap = sends[i].time - sends[i - 1].time;
        EXPECT_GE(gap, 1000u);
        EXPECT_LE(gap, 1030u);
        EXPECT_NE(sends[i].control & 0x0F, sends[i - 1].control & 0x0F); // a new sequence number
        EXPECT_EQ(sends[i].payload, sends[0].payload);
    }
    EXPECT_EQ(rig.prompts.asked, 1);
    EXPECT_GE(rig.prompts.askedAt - sends[2].time, 1000u);
    EXPECT_EQ(rig.host.linkLost, 1);
    EXPECT_EQ(rig.link.GetState(), LS_IDLE);
    EXPECT_EQ(rig.link.GetLastResult(), LR_RETRY);
    EXPECT_EQ(rig.link.GetMissCount(1), 0);
    // The unanswered edit is marked again, not lost.
    EXPECT_TRUE(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & PRF_SEND);
}

TEST_P(EngineByVariant, BusyAnswerMovesTheTimeOutBySecondsFromTheRequest)
{
    CUnitSim::Options o = Variant(GetParam());
    o.busyAnswers = 1;
    o.busyInterval = 900;
    o.answerDelay = 1900; // after the plain time-out, before the extended one
    LinkRig busy(o);
    ASSERT_TRUE(busy.Connect());
    busy.link.SetScope(SCOPE_MEMORY);
    busy.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    EXPECT_EQ(busy.link.TransferStore(busy.store), 1);
    EXPECT_EQ(busy.Sent(0x93).size(), 1u);

    o.busyAnswers = 2;
    o.answerDelay = 2900;
    LinkRig twice(o);
    ASSERT_TRUE(twice.Connect());
    twice.link.SetScope(SCOPE_MEMORY);
    twice.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    EXPECT_EQ(twice.link.TransferStore(twice.store), 1);
    EXPECT_EQ(twice.Sent(0x93).size(), 1u);

    o.busyAnswers = 0;
    o.answerDelay = 1900;
    LinkRig plain(o);
    ASSERT_TRUE(plain.Connect());
    plain.link.SetScope(SCOPE_MEMORY);
    plain.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    plain.link.TransferStore(plain.store);
    EXPECT_EQ(plain.Sent(0x93).size(), 2u); // resent after the plain second
}

TEST_P(EngineByVariant, EachPollRowIsRequestedAtItsOwnInterval)
{
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.unit.ClearRequests();
    const DWORD start = GetTickCount();
    rig.RunFor(12000);
    const LinkBlockTable& t = rig.link.GetBlockTable();
    std::vector<std::vector<DWORD>> times(static_cast<std::size_t>(t.PollRowCount()));
    for (const auto& req : rig.unit.Requests()) {
        int items[4];
        const int row = t.MatchAnswerRow(req.payload.data(), static_cast<int>(req.payload.size()), items);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, t.PollRowCount());
        times[static_cast<std::size_t>(row)].push_back(req.time - start);
    }
    for (int row = 0; row < t.PollRowCount(); ++row) {
        const auto& ts = times[static_cast<std::size_t>(row)];
        const DWORD interval = static_cast<DWORD>(LinkPollIntervals[row]);
        ASSERT_GE(ts.size(), 2u) << "row " << row;
        for (std::size_t i = 1; i < ts.size(); ++i) {
            EXPECT_GE(ts[i] - ts[i - 1], interval) << "row " << row;
            EXPECT_LE(ts[i] - ts[i - 1], interval + 60) << "row " << row;
        }
    }
    EXPECT_EQ(rig.link.GetMissCount(1), 0);
}

TEST_P(EngineByVariant, OnlyTheOutputLevelAnswerTellsTheViews)
{
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    for (int i = 0; i < 8; ++i)
        rig.unit.SetValue(942 + i, 0x00410000u * static_cast<DWORD>(i + 1));
    rig.RunFor(1000);
    EXPECT_GE(rig.host.Count(UM_LEVELSRECEIVED), 8);
    EXPECT_LE(rig.host.Count(UM_LEVELSRECEIVED), 11);
    EXPECT_EQ(rig.store->SystemRecord(37 + 2).value, 0x00C30000u & 0xFFFF0000u);
    EXPECT_GE(rig.host.Count(UM_GATESTATUSRECEIVED), 1);
    const bool fbsNotifies = GetParam() != LinkBlockTable::VARIANT_OLDEST;
    EXPECT_EQ(rig.host.Count(UM_FBSDATARECEIVED) > 0, fbsNotifies);
}

TEST_P(EngineByVariant, FeedbackSuppressorIsNotPolledWhileSynchronising)
{
    ASSERT_TRUE(rig.Connect());
    rig.RunFor(5000);
    EXPECT_EQ(rig.Sent(0xB2).size(), 0u);
    EXPECT_TRUE(rig.host.posted.empty());
    rig.GoOnline();
    rig.RunFor(3500);
    EXPECT_GE(rig.Sent(0xB2).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllFirmware, EngineByVariant,
                         ::testing::Values(LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE,
                                           LinkBlockTable::VARIANT_NEWEST),
                         VariantName);

// --- handshake and link control ------------------------------------------------------------

TEST(EngineHandshake, ConnectAnswerPathSetsThePresenceBit)
{
    CUnitSim::Options o;
    o.handshake = CUnitSim::HANDSHAKE_CONNECT_ANSWER;
    LinkRig rig(o);
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.link.GetAddressWord() & (1U << 29), 1U << 29);
}

TEST(EngineHandshake, CloseSaysGoodbyeOnceOnlyWhenTheLinkIsUp)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.link.Open("sim", 115200), 0); // already open: the link stays
    EXPECT_GE(rig.link.GetState(), LS_READY);
    rig.unit.ClearRequests();
    EXPECT_EQ(rig.link.Close(), 1);
    const auto goodbyes = rig.Sent(0xE0);
    ASSERT_EQ(goodbyes.size(), 1u);
    EXPECT_EQ(goodbyes[0].control & 0x70, 0x20);
    EXPECT_EQ(goodbyes[0].unit, LINK_ALL_UNITS);
    EXPECT_FALSE(rig.unit.IsLinked());
    EXPECT_EQ(rig.link.GetState(), LS_IDLE);
    EXPECT_EQ(rig.link.Close(), 0);

    LinkRig idle;
    idle.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    ASSERT_TRUE(idle.link.Open("sim", 115200));
    idle.link.PollOnce();
    EXPECT_EQ(idle.link.Close(), 1);
    EXPECT_TRUE(idle.unit.Requests().empty());
}

TEST(EngineHandshake, RestartedUnitIsAcknowledgedOnItsFourthIdenticalAnnouncement)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.unit.InjectFault(CUnitSim::FAULT_DROP_ANSWER);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    rig.unit.Restart();
    rig.unit.ClearRequests();
    EXPECT_EQ(rig.link.TransferStore(rig.store), 0);
    EXPECT_EQ(rig.link.GetState(), LS_RESYNC);
    EXPECT_EQ(rig.link.GetLastResult(), LR_RETRY);
    // The write that was out when the unit restarted is pending again.
    EXPECT_TRUE(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & PRF_SEND);

    int announcementsSeen = 1; // the one that started the resync
    while (rig.Sent(0xE0).empty() && announcementsSeen < 10) {
        const DWORD start = GetTickCount();
        while (!HasTimeElapsed(start, 200))
            rig.link.PollOnce();
        ++announcementsSeen;
    }
    EXPECT_EQ(announcementsSeen, 5);
    EXPECT_EQ(rig.Sent(0xE0).size(), 1u);
    rig.RunFor(300);
    EXPECT_GE(rig.link.GetState(), LS_READY);
    EXPECT_EQ(rig.link.TransferStore(rig.store), 1);
    EXPECT_EQ(rig.Sent(0x93).size(), 2u); // the one lost in the restart, then its repeat
    EXPECT_EQ(rig.store->CountFlagged(SCOPE_MEMORY, PRF_SEND), 0);
}

TEST(EngineHandshake, StrayFrameBeforeTheHandshakeDoesNotOpenTheLink)
{
    LinkRig rig;
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    ASSERT_TRUE(rig.link.Open("sim", 115200));
    BYTE frame[64];
    const BYTE levels[] = {0xE2, 0x02, 0x00, 0x00, 0x12, 0x34};
    const int n = LinkFrame::Build(0x00, 0x01, levels, 6, frame, sizeof frame);
    rig.port->Inject(Bytes(frame, frame + n));
    rig.link.PollOnce();
    EXPECT_EQ(rig.link.GetState(), LS_IDLE);
}

TEST(EngineHandshake, AnAnnouncementWithoutItsWordReadsAsZerosAndIsAcknowledged)
{
    LinkRig rig;
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    ASSERT_TRUE(rig.link.Open("sim", 115200));
    BYTE frame[64];
    const BYTE announcement[] = {0xE0, 0x00};
    const int n = LinkFrame::Build(0x00, LINK_ALL_UNITS, announcement, 2, frame, sizeof frame);
    rig.port->Inject(Bytes(frame, frame + n));
    rig.link.PollOnce();
    EXPECT_EQ(rig.link.GetState(), LS_CONNECTED);
    const auto acknowledgements = rig.Sent(0xE0);
    ASSERT_EQ(acknowledgements.size(), 1u);
    EXPECT_EQ(acknowledgements[0].payload, (Bytes{0xE0, 4, 0x40, 0, 0, 0}));
}

TEST(EngineHandshake, CloseSaysGoodbyeAfterALateFrameWhateverItWas)
{
    // The unit's last word is a refused connect answer, which takes the link down; the program
    // still says goodbye.
    CUnitSim::Options o;
    o.handshake = CUnitSim::HANDSHAKE_CONNECT_ANSWER;
    LinkRig rig(o);
    ASSERT_TRUE(rig.Connect());
    rig.link.SetPollingDisabled(TRUE); // the connect frame stays the last one sent
    rig.link.PollOnce();
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    rig.unit.ClearRequests();
    BYTE frame[64];
    const BYTE refused[] = {0xE0, 4, 0, 0, 0, 0};
    const int n = LinkFrame::Build(LINK_CTRL_LINK, LINK_ALL_UNITS, refused, 6, frame, sizeof frame);
    rig.port->Inject(Bytes(frame, frame + n));
    EXPECT_EQ(rig.link.Close(), 1);
    const auto goodbyes = rig.Sent(0xE0);
    ASSERT_EQ(goodbyes.size(), 1u);
    EXPECT_EQ(goodbyes[0].control & 0x70, 0x20);
    EXPECT_EQ(rig.link.GetState(), LS_IDLE);
}

// --- faults ------------------------------------------------------------------------------

TEST(EngineFaults, ShortAnswerIsAMissNeverZeroValues)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.link.SetTransferMode(LTM_READ);
    for (int p = 0; p < 60; ++p) {
        rig.store->TransferRecord(p).value = 0x11111100;
        rig.store->TransferRecord(p).flags |= PRF_READ;
        rig.unit.SetValue(p, 0x22222200);
    }
    rig.unit.InjectFault(CUnitSim::FAULT_SHORT_ANSWER);
    ASSERT_EQ(rig.link.TransferStore(rig.store), 1); // answered by the resend
    const auto reads = rig.Sent(0x93);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_GE(reads[1].time - reads[0].time, 1000u);
    for (int p = 0; p < 60; ++p)
        EXPECT_EQ(rig.store->TransferRecord(p).value, 0x22222200u) << p;

    // Three short answers in a row give the link up; the store keeps its values and the read
    // marks come back.
    LinkRig lost;
    ASSERT_TRUE(lost.Connect());
    lost.link.SetScope(SCOPE_MEMORY);
    lost.link.SetTransferMode(LTM_READ);
    for (int p = 0; p < 60; ++p) {
        lost.store->TransferRecord(p).value = 0x11111100;
        lost.store->TransferRecord(p).flags |= PRF_READ;
    }
    lost.unit.InjectFault(CUnitSim::FAULT_SHORT_ANSWER, 3);
    EXPECT_EQ(lost.link.TransferStore(lost.store), 0);
    EXPECT_EQ(lost.host.linkLost, 1);
    for (int p = 0; p < 60; ++p) {
        EXPECT_EQ(lost.store->TransferRecord(p).value, 0x11111100u);
        EXPECT_EQ(lost.store->TransferRecord(p).flags & PRF_INFLIGHT, 0);
    }
    EXPECT_EQ(lost.store->CountFlagged(SCOPE_MEMORY, PRF_READ), 60);
}

TEST(EngineFaults, ShortPollAnswerStoresNothing)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    for (int i = 0; i < 12; ++i)
        rig.store->SystemRecord(25 + i).value = 0x55550000;
    rig.unit.InjectFault(CUnitSim::FAULT_SHORT_ANSWER, 1000);
    rig.RunFor(3500);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rig.store->SystemRecord(25 + i).value, 0x55550000u);
    EXPECT_EQ(rig.host.Count(UM_LEVELSRECEIVED), 0);
    EXPECT_EQ(rig.host.linkLost, 1);
}

// An answer that names no item of its block stores nothing; the exchange goes on at once,
// a poll with the next request, a read as answered (its records stay in flight).
TEST(EngineFaults, AnAnswerNamingNoItemStoresNothingAndTheExchangeGoesOn)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.RunFor(300);
    for (int i = 0; i < 12; ++i)
        rig.store->SystemRecord(25 + i).value = 0x55550000;
    rig.unit.InjectFault(CUnitSim::FAULT_UNKNOWN_ITEM, 1000);
    rig.unit.ClearRequests();
    rig.RunFor(3500);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rig.store->SystemRecord(25 + i).value, 0x55550000u);
    EXPECT_EQ(rig.host.linkLost, 0);
    EXPECT_EQ(rig.link.GetMissCount(1), 0);
    // Every row keeps its own interval: the input levels go out about every 100 ms.
    EXPECT_GE(rig.Sent(0xE2).size(), 40u);

    rig.unit.InjectFault(CUnitSim::FAULT_NONE);
    rig.unit.InjectFault(CUnitSim::FAULT_UNKNOWN_ITEM);
    rig.link.SetScope(SCOPE_MEMORY);
    rig.link.SetTransferMode(LTM_READ);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).value = 0x11111100;
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_READ;
    rig.unit.ClearRequests();
    EXPECT_EQ(rig.link.TransferStore(rig.store), 1);
    EXPECT_EQ(rig.Sent(0x93).size(), 1u);
    EXPECT_EQ(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).value, 0x11111100u);
    EXPECT_EQ(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & (PRF_READ | PRF_INFLIGHT), PRF_INFLIGHT);
}

TEST(EngineFaults, GarbledAnswerIsDroppedAndTheRequestResent)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).value = 0xABCDEF00;
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    rig.unit.InjectFault(CUnitSim::FAULT_GARBLE_BYTE);
    const int purges = rig.port->PurgeCount();
    EXPECT_EQ(rig.link.TransferStore(rig.store), 1);
    EXPECT_GT(rig.port->PurgeCount(), purges);
    EXPECT_EQ(rig.Sent(0x93).size(), 2u);
    EXPECT_EQ(rig.unit.Value(TRIM_INPUT6_ITEM3), 0xABCDEF00u);
}

TEST(EngineFaults, MissedChangeListPollIsResentOnceNotForEver)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.RunFor(200);
    // Drop the answer to the next change-list poll only.
    while (true) {
        const std::size_t before = rig.Sent(0xF0).size();
        rig.link.PollOnce();
        if (rig.Sent(0xF0).size() == before)
            continue;
        break;
    }
    rig.unit.ClearRequests();
    // The answer to the poll just sent arrives normally; force a miss on the next one.
    const DWORD wait = GetTickCount();
    while (!HasTimeElapsed(wait, 1200))
        rig.link.PollOnce();
    const std::size_t baseline = rig.Sent(0xF0).size();
    rig.unit.InjectFault(CUnitSim::FAULT_DROP_ANSWER);
    while (rig.Sent(0xF0).size() == baseline)
        rig.link.PollOnce();
    rig.RunFor(3000);
    // One miss, one resend, then the ordinary one-second rhythm: never a string of resends.
    const auto polls = rig.Sent(0xF0);
    EXPECT_LE(polls.size(), baseline + 5);
    EXPECT_EQ(rig.link.GetMissCount(1), 0);
    EXPECT_EQ(rig.host.linkLost, 0);
    const std::size_t everything = rig.unit.Requests().size();
    EXPECT_GT(everything, polls.size() * 5); // the other rows keep their turns
}

TEST(EngineFaults, CancelDuringAWriteMarksItsRecordsAgain)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.link.OpenStatusDialog();
    rig.prompts.status.pumpsUntilCancel = 0; // Cancel pressed before the answer arrives
    for (int p = 0; p < 60; ++p)
        rig.store->TransferRecord(p).flags |= PRF_SEND;
    EXPECT_EQ(rig.link.TransferStore(rig.store), 0);
    ASSERT_EQ(rig.Sent(0x93).size(), 1u);
    EXPECT_EQ(rig.store->CountFlagged(SCOPE_MEMORY, PRF_SEND), 60);
}

TEST(EngineFaults, FrontPanelChangesArePostedAndTheListIsNotPolledUntilTakenOver)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.unit.FrontPanelChange(0xA2, 462, 0x01000000);
    rig.unit.FrontPanelChange(0xF1);
    rig.RunFor(1500);
    ASSERT_EQ(rig.host.changeLists.size(), 1u);
    EXPECT_EQ(rig.host.changeLists[0], (Bytes{0xA2, 0xF1, 0xFF}));
    EXPECT_EQ(rig.host.remoteState, 1);
    EXPECT_EQ(rig.host.Count(UM_REMOTECHANGES), 0); // the list goes to the main frame, not the views
    const std::size_t polled = rig.Sent(0xF0).size();
    rig.RunFor(3000);
    EXPECT_EQ(rig.Sent(0xF0).size(), polled);
    rig.host.remoteState = 0;
    rig.RunFor(1100);
    EXPECT_GT(rig.Sent(0xF0).size(), polled);

    // The front panel's change list names commands; the engine lists their parameters.
    int params[64];
    EXPECT_EQ(rig.link.GetBlockParams(0xA2, params, 64), 8 * 6);
    EXPECT_EQ(params[0], 462);
    EXPECT_EQ(params[6], 480);
}

// A unit that says it is busy again and again moves the time-out on for ever: the standby window
// still comes up three seconds after the request, and its Disconnect ends the wait.
TEST(EngineFaults, AUnitBusyForEverStillGetsTheStandbyWindow)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.unit.InjectFault(CUnitSim::FAULT_ENDLESS_BUSY);
    rig.link.SetScope(SCOPE_MEMORY);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    rig.prompts.pressDisconnect = true;
    const DWORD start = GetTickCount();
    EXPECT_EQ(rig.link.TransferStore(rig.store), 0);
    EXPECT_EQ(rig.prompts.standbyShown, 1);
    EXPECT_GE(rig.prompts.standbyShownAt - start, 3000u);
    EXPECT_LE(rig.prompts.standbyShownAt - start, 3100u);
    EXPECT_EQ(rig.link.GetLastResult(), LR_ABANDONED);
    EXPECT_EQ(rig.host.linkLost, 1);
    EXPECT_TRUE(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & PRF_SEND); // sent again later
}

TEST(EngineFaults, StandbyDisconnectAbandonsAWaitWithoutTimeOut)
{
    CUnitSim::Options o;
    LinkRig rig(o);
    ASSERT_TRUE(rig.Connect());
    rig.link.SetAnswerTimeout(0);
    rig.link.SetScope(SCOPE_MEMORY);
    rig.link.SetTransferMode(LTM_READ);
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_READ;
    rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
    rig.prompts.pressDisconnect = true;
    const DWORD start = GetTickCount();
    EXPECT_EQ(rig.link.TransferStore(rig.store), 0);
    EXPECT_EQ(rig.prompts.standbyShown, 1);
    EXPECT_GE(rig.prompts.standbyShownAt - start, 3000u);
    EXPECT_FALSE(rig.prompts.standbyVisible);
    EXPECT_EQ(rig.prompts.asked, 0);
    EXPECT_EQ(rig.link.GetLastResult(), LR_ABANDONED);
    EXPECT_EQ(rig.host.linkLost, 1);
    EXPECT_EQ(rig.Sent(0x93).size(), 1u); // no resends without a time-out
    EXPECT_TRUE(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & PRF_READ);
    EXPECT_FALSE(rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags & PRF_INFLIGHT);
}

// A change about to be made while a poll's request is out lets the exchange finish first, in a
// step of its own: answered, the link is free for the change; unanswered, the poll is sent
// again and the unit given up there, before the change is in the store. With nothing out there
// is nothing to wait for.
TEST(EngineFaults, AwaitingThePollOutEndsWithItsAnswerOrTheUnitGivenUp)
{
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent unit" : "unit answers");
        LinkRig rig;
        ASSERT_TRUE(rig.Connect());
        rig.GoOnline();
        const std::size_t before = rig.unit.Requests().size();
        rig.link.AwaitAnswer();
        EXPECT_EQ(rig.unit.Requests().size(), before) << "nothing out, nothing sent";
        if (silent)
            rig.unit.InjectFault(CUnitSim::FAULT_SILENCE);
        rig.link.PollOnce();
        ASSERT_EQ(rig.link.GetState(), LS_WAIT_ANSWER);
        const Bytes poll = rig.unit.Requests().back().payload;
        bool stepInside = false;
        rig.prompts.onAsk = [&] { stepInside = rig.link.IsInStep(); };
        rig.link.AwaitAnswer();
        EXPECT_FALSE(rig.link.IsInStep());
        std::size_t polled = 0;
        for (std::size_t i = before; i < rig.unit.Requests().size(); ++i)
            polled += rig.unit.Requests()[i].payload == poll ? 1 : 0;
        if (silent) {
            EXPECT_EQ(polled, 3u) << "the poll, and nothing else, three times";
            EXPECT_EQ(rig.unit.Requests().size() - before, 3u);
            EXPECT_EQ(rig.prompts.asked, 1);
            EXPECT_TRUE(stepInside) << "the error window asks inside the wait's own step";
            EXPECT_EQ(rig.host.linkLost, 1);
        } else {
            EXPECT_EQ(polled, 1u);
            EXPECT_EQ(rig.link.GetState(), LS_READY);
            EXPECT_EQ(rig.prompts.asked, 0);
        }
    }
}

// --- special requests ----------------------------------------------------------------------

TEST(EngineRequests, SlotCodesAndMemoryOperations)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_SYSTEM);
    rig.link.SetTransferMode(LTM_READ);
    rig.unit.SetSlotCodes({0, 1, 5, 8, 9, 0, 0, 0, 3});
    rig.store->SystemRecord(263).flags |= PRF_READ;
    ASSERT_EQ(rig.Flush(PRF_READ | PRF_INFLIGHT), 1);
    EXPECT_EQ(rig.Sent(0xE1)[0].payload, (Bytes{0xE1, 1, 0x7F}));
    EXPECT_EQ(rig.store->UnitSlotWord(0), 0x71479777u);
    EXPECT_EQ(rig.store->UnitSlotWord(1) >> 28, 3u);
    EXPECT_EQ(rig.store->UnitSlotCodes()[3], 8);

    rig.unit.SetMemoryEvent(1, 9);
    rig.store->SystemRecord(7).flags |= PRF_READ;
    ASSERT_EQ(rig.Flush(PRF_READ | PRF_INFLIGHT), 1);
    EXPECT_EQ(rig.link.GetMemoryEventKind(), 1);
    EXPECT_EQ(rig.link.GetMemoryEventNumber(), 8);

    rig.link.SetTransferMode(LTM_SEND);
    rig.store->SystemRecord(7).attr = 1;
    rig.store->SystemRecord(7).value = 5;
    rig.store->SystemRecord(7).flags |= PRF_SEND;
    ASSERT_EQ(rig.Flush(PRF_SEND), 1);
    ASSERT_EQ(rig.Sent(0xF1).size(), 2u);
    EXPECT_EQ(rig.Sent(0xF1)[1].payload, (Bytes{0xF1, 2, 1, 4}));
}

TEST(EngineRequests, UnknownParametersAreDroppedQuietly)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.link.SetScope(SCOPE_MEMORY);
    rig.store->TransferRecord(156).flags |= PRF_SEND;
    rig.store->TransferRecord(TRIM_INPUT6_ITEM3).flags |= PRF_SEND;
    ASSERT_EQ(rig.Flush(PRF_SEND), 1);
    EXPECT_EQ(rig.Sent(0x93).size(), 1u);
    EXPECT_EQ(rig.store->CountFlagged(SCOPE_MEMORY, PRF_SEND), 0);
}

TEST(EngineRequests, CompareStoresLooksOnlyAtTravellingBytes)
{
    CCommLink link;
    link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
    auto base = [](int p) { return static_cast<DWORD>(p) << 8; };
    EXPECT_EQ(link.CompareStores(base, base, 0, FALSE), 0);
    auto lowByteOfTrim = [&](int p) { return p == 27 ? base(p) | 0x01 : base(p); };
    EXPECT_EQ(link.CompareStores(base, lowByteOfTrim, 0, FALSE), 0); // trim sends three bytes
    auto highByteOfTrim = [&](int p) { return p == 27 ? base(p) ^ 0x01000000 : base(p); };
    EXPECT_EQ(link.CompareStores(base, highByteOfTrim, 0, FALSE), 1);
    EXPECT_EQ(link.CompareStores(base, highByteOfTrim, 1, FALSE), 0);
    auto route739 = [&](int p) { return p == 739 ? base(p) ^ 0x10000000 : base(p); };
    EXPECT_EQ(link.CompareStores(base, route739, 0, FALSE), 1);
    EXPECT_EQ(link.CompareStores(base, route739, 0, TRUE), 0);
    auto lock = [&](int p) { return p == 1111 ? base(p) ^ 0x10000000 : base(p); };
    EXPECT_EQ(link.CompareStores(base, lock, 1, FALSE), 1);
}

// What the program's next wake-up is timed by: the answer time-out while a request is out (none
// without a time-out), else the next poll row falling due.
TEST(EnginePace, SaysWhenItNextHasSomethingDue)
{
    LinkRig rig;
    EXPECT_EQ(rig.link.MsUntilDue(), -1) << "closed";
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.RunFor(3000);
    // A request is out: its time-out.
    while (rig.link.GetState() != LS_WAIT_ANSWER)
        rig.link.PollOnce();
    EXPECT_LE(rig.link.MsUntilDue(), rig.link.GetAnswerTimeout());
    EXPECT_GT(rig.link.MsUntilDue(), rig.link.GetAnswerTimeout() - 100);
    rig.link.SetAnswerTimeout(0);
    EXPECT_EQ(rig.link.MsUntilDue(), -1);
    rig.link.SetAnswerTimeout(1000);
    // Answered and nothing due: the soonest row, which a poll step then sends at once.
    for (int i = 0; i < 50 && !(rig.link.GetState() == LS_READY && rig.link.MsUntilDue() > 0); ++i)
        rig.link.PollOnce();
    ASSERT_EQ(rig.link.GetState(), LS_READY);
    const int due = rig.link.MsUntilDue();
    EXPECT_GT(due, 0);
    EXPECT_LE(due, 100);
    rig.clock.Advance(static_cast<DWORD>(due));
    EXPECT_EQ(rig.link.MsUntilDue(), 0);
    rig.unit.ClearRequests();
    rig.link.PollOnce();
    EXPECT_EQ(rig.unit.Requests().size(), 1u);
}

// A step that finds no frame waits first for a byte. Run by the program's event loop, which the
// reader wakes for any frame, the line's silence counts toward that wait, and the step is timed
// to start once the line has been silent that long: the row goes out as it falls due, at its
// interval, not one wait later. A wait loop that runs step after step is still paced by the wait.
TEST(EnginePace, AStepStartedWhenDueAsksForTheRowAtItsInterval)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.GoOnline();
    rig.RunFor(1000);
    // Until a step found no frame and sent nothing, with the next row some waits away.
    int due = 0;
    for (int i = 0; i < 500 && due <= CCommLink::FirstByteWaitMs; ++i) {
        const std::size_t asked = rig.unit.Requests().size();
        const bool idleStep = rig.link.PollOnce(true) == 1 && rig.unit.Requests().size() == asked;
        due = idleStep && rig.link.GetState() == LS_READY ? rig.link.MsUntilDue() : 0;
    }
    ASSERT_GT(due, CCommLink::FirstByteWaitMs);
    // A wait loop's step on the silent line waits for a byte all the same.
    DWORD before = GetTickCount();
    rig.link.PollOnce();
    EXPECT_GE(GetTickCount() - before, DWORD(CCommLink::FirstByteWaitMs));
    due = rig.link.MsUntilDue();
    ASSERT_GT(due, 0);

    const std::vector<CUnitSim::Request> asked = rig.unit.Requests();
    rig.clock.Advance(static_cast<DWORD>(due));
    EXPECT_EQ(rig.link.MsUntilDue(), 0);
    rig.unit.ClearRequests();
    before = GetTickCount();
    rig.link.PollOnce(true);
    EXPECT_LE(GetTickCount() - before, 1u) << "held in a wait the line's silence had served";
    ASSERT_EQ(rig.unit.Requests().size(), 1u);
    const CUnitSim::Request& sent = rig.unit.Requests()[0];
    const auto last = std::find_if(asked.rbegin(), asked.rend(),
                                   [&sent](const CUnitSim::Request& r) { return r.payload == sent.payload; });
    ASSERT_NE(last, asked.rend());
    int items[4];
    const LinkBlockTable& table = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    const int row = table.MatchAnswerRow(sent.payload.data(), static_cast<int>(sent.payload.size()), items);
    ASSERT_GE(row, 0);
    // The look at the ring costs the simulated port a millisecond.
    EXPECT_GE(sent.time - last->time, DWORD(LinkPollIntervals[row]));
    EXPECT_LE(sent.time - last->time, DWORD(LinkPollIntervals[row]) + 1);
}
