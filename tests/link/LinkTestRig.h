#pragma once
#include "ArrayLinkStore.h"
#include "CCommLink.h"
#include "CUnitSim.h"
#include "CUnitSimPort.h"
#include "FakeClock.h"
#include "ILinkHost.h"
#include "ILinkPrompts.h"

#include <functional>
#include <memory>
#include <vector>

// The document's side of the engine, recording what the engine tells it.
struct RecordingHost : ILinkHost
{
    CCommLink* link = nullptr;
    int linkLost = 0;
    int remoteState = 0;
    std::vector<int> posted;
    std::vector<std::vector<BYTE>> changeLists;

    void OnLinkLost() override
    {
        ++linkLost;
        if (link)
            link->Close(); // as the document does: the engine is idle, no goodbye goes out
    }
    int GetRemoteChangeState() override { return remoteState; }
    void SetRemoteChangeState(int state) override { remoteState = state; }
    void PostToViews(int message) override { posted.push_back(message); }
    void PostRemoteChanges(const BYTE* list) override
    {
        std::vector<BYTE> l;
        for (int i = 0; i < 256; ++i) {
            l.push_back(list[i]);
            if (list[i] == 0xFF)
                break;
        }
        changeLists.push_back(l);
    }
    int Count(int message) const
    {
        int n = 0;
        for (int m : posted)
            n += m == message ? 1 : 0;
        return n;
    }
};

struct ScriptedStatus : ICommStatusDialog
{
    int pumpsUntilCancel = -1; // -1: never cancelled
    int pumps = 0;
    BOOL Pump() override { return pumpsUntilCancel < 0 || ++pumps <= pumpsUntilCancel; }
    BOOL IsOkEnabled() override { return FALSE; }
    void ShowOk() override {}
    BOOL IsPinned() override { return TRUE; }
    void ShowComplete() override {}
    void ShowMessage(BOOL, const std::string&) override {}
    void AddUnit(int) override {}
    void SetUnitState(int, int, const SlotModules&) override {}
    void SetUnitDirection(int, int) override {}
    void ExpandUnit(int) override {}
    void AddDataRow(int, int) override {}
    void SetRowDates(int, int, long long, long long) override {}
    void CompareRow(int, int, long long, long long, int) override {}
    void SetRowState(int, int, int) override {}
};

struct ScriptedPrompts : ILinkPrompts
{
    BOOL retry = FALSE;
    int asked = 0;
    DWORD askedAt = 0;
    int standbyShown = 0;
    DWORD standbyShownAt = 0;
    bool pressDisconnect = false;
    bool standbyVisible = false;
    ScriptedStatus status;

    std::function<void()> onAsk; // looks around while the error window asks

    BOOL AskRetryAfterFailure() override
    {
        ++asked;
        askedAt = GetTickCount();
        if (onAsk)
            onAsk();
        return retry;
    }
    void ShowStandby() override
    {
        ++standbyShown;
        standbyShownAt = GetTickCount();
        standbyVisible = true;
    }
    BOOL PumpStandby() override { return pressDisconnect ? TRUE : FALSE; }
    void HideStandby() override { standbyVisible = false; }
    ICommStatusDialog* OpenStatusDialog() override { return &status; }
    void CloseStatusDialog(ICommStatusDialog*) override {}
};

// One engine talking to one simulated unit, in memory, on the fake clock.
struct LinkRig
{
    FakeClock clock{100000};
    CUnitSim unit;
    CUnitSimPort* port = nullptr;
    ArrayLinkStore* store = nullptr;
    RecordingHost host;
    ScriptedPrompts prompts;
    CCommLink link;

    explicit LinkRig(const CUnitSim::Options& options = {})
        : unit(options)
    {
        auto p = std::make_unique<CUnitSimPort>(unit, &clock);
        port = p.get();
        link.SetPort(std::move(p));
        auto s = std::make_unique<ArrayLinkStore>();
        store = s.get();
        link.AttachStore(std::move(s));
        host.link = &link;
        link.SetHost(&host);
        link.SetPrompts(&prompts);
        link.SetBlockTable(LinkBlockTable::Get(options.variant));
    }

    // Opens the link and polls until the handshake ends; FALSE when it did not in time.
    bool Connect(DWORD within = 5000)
    {
        if (!link.Open("sim", 115200))
            return false;
        const DWORD start = GetTickCount();
        while (link.GetState() < LS_READY && !HasTimeElapsed(start, within))
            link.PollOnce();
        return link.GetState() >= LS_READY;
    }

    // Ends the synchronising phase so that poll answers notify and 0xB2 is polled.
    void GoOnline()
    {
        link.OpenStatusDialog();
        link.CloseStatusDialog();
    }

    void RunFor(DWORD ms)
    {
        const DWORD start = GetTickCount();
        while (!HasTimeElapsed(start, ms) && link.IsOpen())
            link.PollOnce();
    }

    // Runs transfer steps as the store's flush does, until nothing is marked or a step fails.
    int Flush(BYTE bits, int maxSteps = 2000)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (store->CountFlagged(link.GetScope(), bits) == 0)
                return 1;
            if (!link.TransferStore(store))
                return 0;
        }
        return 0;
    }

    // Reads as the document's read loop does: a transfer step, then whatever is still in flight
    // marked to be read again, until nothing is marked; the steps taken, or -1 when a step
    // failed or maxSteps did not end it.
    int ReadUntilDone(int maxSteps = 200)
    {
        for (int step = 0; step < maxSteps; ++step) {
            if (store->CountFlagged(SCOPE_SYSTEM | SCOPE_MEMORY, PRF_READ | PRF_INFLIGHT) == 0)
                return step;
            if (!link.TransferStore(store))
                return -1;
            for (int i = 0; i < LINK_PARAM_COUNT; ++i) {
                ParamRecord& r = store->LinkRecord(i);
                if (r.flags & PRF_INFLIGHT)
                    r.flags = static_cast<BYTE>((r.flags & ~PRF_INFLIGHT) | PRF_READ);
            }
        }
        return -1;
    }

    // Requests the unit received, by command.
    std::vector<CUnitSim::Request> Sent(BYTE command) const
    {
        std::vector<CUnitSim::Request> out;
        for (const auto& r : unit.Requests())
            if (!r.payload.empty() && r.payload[0] == command)
                out.push_back(r);
        return out;
    }
};
