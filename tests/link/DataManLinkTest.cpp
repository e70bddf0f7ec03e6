/*
 * Runs CCommLink with a real CDataMan parameter store against the in-process CUnitSim, reached
 * through a CUnitSimPort that runs on a FakeClock. The fixture wires the port, host, prompts and
 * block table into the engine, sets a unit ID in the store and attaches it. A test then calls
 * Connect to poll through the handshake, and Flush calls Transfer until nothing is pending.
 * ClosingHost closes the link when it is lost, and CancelPrompts declines every retry, so a failed
 * transfer ends instead of waiting on a person. The tests cover attaching and detaching, record
 * runs, a link lost in the middle of a write, reads into the transfer memory and comparing store
 * images.
 */
#include "CCommLink.h"
#include "CDataMan.h"
#include "CUnitSim.h"
#include "CUnitSimPort.h"
#include "FakeClock.h"
#include "ILinkHost.h"
#include "ILinkPrompts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ClosingHost : ILinkHost
{
    CCommLink* link = nullptr;
    int lost = 0;
    // Closing from inside the loss callback is what leaves IsOpen false after the failed flush.
    void OnLinkLost() override
    {
        ++lost;
        link->Close();
    }
    int GetRemoteChangeState() override { return 0; }
    void SetRemoteChangeState(int) override {}
    void PostToViews(int) override {}
    void PostRemoteChanges(const BYTE*) override {}
};

struct CancelPrompts : ILinkPrompts
{
    // Returning FALSE declines the retry, so the first failure ends the transfer.
    BOOL AskRetryAfterFailure() override { return FALSE; }
    void ShowStandby() override {}
    BOOL PumpStandby() override { return FALSE; }
    void HideStandby() override {}
    ICommStatusDialog* OpenStatusDialog() override { return nullptr; }
    void CloseStatusDialog(ICommStatusDialog*) override {}
};

// The engine on a real parameter store, talking to the simulated unit.
struct StoreLink : ::testing::Test
{
    FakeClock clock{100000};
    CUnitSim unit;
    CUnitSimPort* port = nullptr;
    std::unique_ptr<CDataMan> store = std::make_unique<CDataMan>();
    ClosingHost host;
    CancelPrompts prompts;
    CCommLink link;

    // The raw port pointer is taken before ownership moves into the link. The unit ID in system
    // record 4 is set before AttachDataMan, which turns down a store for a unit without a slot.
    StoreLink()
    {
        auto p = std::make_unique<CUnitSimPort>(unit, &clock);
        port = p.get();
        link.SetPort(std::move(p));
        link.SetHost(&host);
        link.SetPrompts(&prompts);
        host.link = &link;
        link.SetBlockTable(LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
        store->SystemRecord(4).value = 1; // unit ID
        EXPECT_TRUE(link.AttachDataMan(store.get()));
    }
    ~StoreLink() override { link.DetachDataMan(store.get()); }

    void Connect()
    {
        ASSERT_TRUE(link.Open("sim", 115200));
        const DWORD start = GetTickCount();
        while (link.GetState() < LS_READY && !HasTimeElapsed(start, 2000))
            link.PollOnce();
        ASSERT_GE(link.GetState(), LS_READY);
    }

    // Returns 1 once nothing is pending in the link's current scope, and 0 when Transfer fails or
    // all steps are used without emptying the store. With the default of 500, a store that still
    // has bytes pending after 500 transfers counts as failed.
    int Flush(int steps = 500)
    {
        for (int i = 0; i < steps; ++i) {
            if (store->CountPendingBytes(link.GetScope(), FALSE) == 0)
                return 1;
            if (!link.Transfer(store.get()))
                return 0;
        }
        return 0;
    }
};

} // namespace

TEST_F(StoreLink, AttachingPointsTheStoreAtTheEngine)
{
    EXPECT_EQ(store->GetLink(), &link);
    EXPECT_FALSE(store->IsLinkOpen());
    Connect();
    EXPECT_TRUE(store->IsLinkOpen());
    link.DetachDataMan(store.get());
    EXPECT_EQ(store->GetLink(), nullptr);
    // After DetachDataMan the store no longer points at the engine, and Transfer on it returns 0.
    EXPECT_EQ(link.Transfer(store.get()), 0);

    CDataMan other;
    other.SystemRecord(4).value = 2; // only unit 1 has a slot
    EXPECT_FALSE(link.AttachDataMan(&other));
    EXPECT_EQ(other.GetLink(), nullptr);
}

TEST_F(StoreLink, RunsOfRecordsTravelWithTheirBlock)
{
    Connect();
    link.SetScope(SCOPE_MEMORY);
    // Twelve two-record runs start at records 60, 62 and so on up to 82. All of them go out in one
    // 0xA0 request, and the second record of each run loses its low byte: for c = 5, 0x22334405
    // arrives as 0x22334400.
    for (int c = 0; c < 12; ++c) // high-pass filter of each input: a run of two records
        store->InitParamRun(60 + 2 * c, 2, 2, 0x11000000u + static_cast<DWORD>(c) * 0x100, 0x22334400u + static_cast<DWORD>(c),
                            0, 0, PRF_SEND);
    ASSERT_EQ(Flush(), 1);
    ASSERT_EQ(unit.CountRequests(0xA0), 1);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(unit.Value(60 + 2 * c), 0x11000000u + static_cast<DWORD>(c) * 0x100);
        EXPECT_EQ(unit.Value(61 + 2 * c), (0x22334400u + static_cast<DWORD>(c)) & 0xFFFFFF00u);
    }
    EXPECT_EQ(store->CountPendingBytes(SCOPE_MEMORY, FALSE), 0);
}

TEST_F(StoreLink, LinkLostMidWriteLeavesEveryUnsentEditPending)
{
    Connect();
    link.SetScope(SCOPE_MEMORY);
    store->SetMemoryFlags(0, PRF_SEND);
    const int pending = store->CountPendingBytes(SCOPE_MEMORY, FALSE);
    // The unit falls silent, so the flush fails and the host sees exactly one loss. Record 0 is
    // marked to send again, and the bound allows at most 600 bytes to have counted as sent.
    unit.InjectFault(CUnitSim::FAULT_SILENCE);
    EXPECT_EQ(Flush(), 0);
    EXPECT_EQ(host.lost, 1);
    EXPECT_FALSE(link.IsOpen());
    // The block that was out is marked again, so nothing is lost; the rest never left.
    EXPECT_TRUE(store->MemoryRecord(0, 0).flags & PRF_SEND);
    EXPECT_GT(store->CountPendingBytes(SCOPE_MEMORY, FALSE), pending - 60 * 10);
}

TEST_F(StoreLink, ReadAnswersLandInTheTransferMemoryAndClearTheirMarks)
{
    Connect();
    link.SetScope(SCOPE_SYSTEM);
    // Setting system record 45 and flushing tells the unit that memory 3 is the transfer memory.
    // The read that follows must use it and not memory 0.
    store->SystemRecord(45).value = 3; // reading Memory 3: the unit hears of it first
    store->SystemRecord(45).word1 |= 1;
    store->SystemRecord(45).flags |= PRF_SEND;
    ASSERT_EQ(Flush(), 1);
    ASSERT_EQ(unit.GetTransferMemory(), 3);

    link.SetScope(SCOPE_MEMORY | SCOPE_SYSTEM);
    link.SetTransferMode(LTM_READ);
    // Records 192 to 239 form twelve groups of four, each led by a run head. All 48 records go out
    // in one 0xA6 request with the memory control bit set. The answers come from memory 3, and the
    // last record of each group keeps only its top byte: p = 195 holds 0x010203C3 but is expected
    // as 0x01000000.
    for (int p = 192; p < 240; ++p) {
        // Each gate item is one value of four records, as the unit's layout holds it.
        store->MemoryRecord(3, p).flags |= static_cast<BYTE>(PRF_READ | ((p - 192) % 4 ? PRF_RUNCONT : PRF_RUNHEAD));
        unit.SetValue(p, 0x0A0B0C0Du, 0);
        unit.SetValue(p, 0x01020300u + static_cast<DWORD>(p), 3);
    }
    // The loop runs at most 20 transfers and stops once no memory record is still marked for
    // reading or in flight.
    for (int i = 0; i < 20 && store->CountFlagged(SCOPE_MEMORY, PRF_READ | PRF_INFLIGHT); ++i)
        ASSERT_EQ(link.Transfer(store.get()), 1);
    EXPECT_EQ(unit.CountRequests(0xA6), 1);
    for (const auto& r : unit.Requests())
        if (r.payload[0] == 0xA6) {
            EXPECT_TRUE(r.control & LINK_CTRL_MEMORY);
        }
    for (int p = 192; p < 240; ++p) {
        const DWORD expected = (0x01020300u + static_cast<DWORD>(p)) & ((p - 192) % 4 == 3 ? 0xFF000000u : 0xFFFFFFFFu);
        EXPECT_EQ(store->MemoryRecord(3, p).value, expected) << p;
        EXPECT_EQ(store->MemoryRecord(3, p).flags & (PRF_READ | PRF_INFLIGHT), 0);
        EXPECT_EQ(store->MemoryRecord(0, p).value, 0u);
    }
}

TEST_F(StoreLink, ComparesStoreImagesOverTheBytesThatTravel)
{
    store->SaveMemoryToSpare(0, 0);
    store->MemoryRecord(0, 27).value = 0x000000FF; // trim sends only the upper three bytes
    store->SaveMemoryToSpare(1, 0);
    // CompareStores reports true only when the images differ in bytes that are sent. A change in
    // record 27's low byte therefore compares as equal, while a change in its second byte does
    // not. The fourth argument selects system images.
    EXPECT_FALSE(link.CompareStores(store->GetSpareMemory(0), store->GetSpareMemory(1), 0, FALSE));
    store->MemoryRecord(0, 27).value = 0x0000FF00;
    store->SaveMemoryToSpare(1, 0);
    EXPECT_TRUE(link.CompareStores(store->GetSpareMemory(0), store->GetSpareMemory(1), 0, FALSE));

    store->SaveSystemToSpare(0);
    store->SystemRecord(206).value ^= 0x00010000; // the front-panel lock travels
    store->SaveSystemToSpare(1);
    EXPECT_TRUE(link.CompareStores(store->GetSpareSystem(0), store->GetSpareSystem(1), 1, FALSE));
}
