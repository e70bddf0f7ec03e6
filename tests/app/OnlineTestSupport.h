#pragma once
// Scripted windows and a simulated unit for the document's connection code.
#include "CCommLink.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "CUnitSim.h"
#include "CUnitSimPort.h"
#include "FakeClock.h"
#include "ILinkPort.h"
#include "ILinkPrompts.h"
#include "IOnlinePrompts.h"
#include "LinkBlockTable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The in-memory line to a simulated unit; opening it is a new line, so the unit starts its
// side of the link afresh, as on a real port.
class RestartingSimPort final : public ILinkPort
{
public:
    RestartingSimPort(CUnitSim& unit, FakeClock* clock) : m_unit(unit), m_port(unit, clock) {}
    BOOL Open(const std::string& name, int speed) override
    {
        opened.push_back(name + "@" + std::to_string(speed));
        if (failOpen)
            return FALSE;
        m_unit.Restart();
        return m_port.Open(name, speed);
    }
    BOOL Close() override { return m_port.Close(); }
    bool IsOpen() const override { return m_port.IsOpen(); }
    int GetAvailable() override { return m_port.GetAvailable(); }
    int GetFrameLength() override { return m_port.GetFrameLength(); }
    int Read(BYTE* buffer, int count) override { return m_port.Read(buffer, count); }
    BOOL Write(const BYTE* data, int length) override
    {
        if (onWrite)
            onWrite();
        return m_port.Write(data, length);
    }
    void Purge() override { m_port.Purge(); }

    std::vector<std::string> opened;
    bool failOpen = false;
    std::function<void()> onWrite; // a frame going out to the unit

private:
    CUnitSim& m_unit;
    CUnitSimPort m_port;
};

struct ScriptedOnlinePrompts final : IOnlinePrompts
{
    std::vector<QString> messages;
    std::vector<QString> scanTexts;
    int abortAfterScanPumps = -1;
    int scanPumps = 0;
    bool scanShown = false;
    int disconnectingShown = 0;
    int reflectingShown = 0;
    std::function<void()> onPump;     // time passing while a window is pumped
    std::function<void()> onScanPump; // the scanning window pumped, its port open

    void ShowMessage(const QString& text) override { messages.push_back(text); }
    void ShowScan() override { scanShown = true; }
    void SetScanText(const QString& text) override { scanTexts.push_back(text); }
    BOOL PumpScan() override
    {
        ++scanPumps;
        if (onScanPump)
            onScanPump();
        return abortAfterScanPumps < 0 || scanPumps <= abortAfterScanPumps;
    }
    void CloseScan() override { scanShown = false; }
    void ShowDisconnecting() override { ++disconnectingShown; }
    void PumpDisconnecting() override
    {
        if (onPump)
            onPump();
    }
    void CloseDisconnecting() override {}
    void ShowReflecting() override { ++reflectingShown; }
    void PumpReflecting() override
    {
        if (onPump)
            onPump();
    }
    void EnableMainWindow() override {}
    void CloseReflecting() override {}
};

// The status window as a user drives it: hooks on what the document shows, and the Update,
// Complete and Cancel buttons pressed by script.
struct ScriptedStatusWindow final : ICommStatusDialog
{
    bool cancelled = false;
    bool okEnabled = true;
    bool pinned = false;
    std::vector<std::pair<int, int>> rowStates; // (item, state)
    std::vector<int> unitStates;
    std::vector<std::string> messages;
    std::function<void(int item, int state)> onRowState;
    std::function<void()> onPump;
    std::function<void()> beforeUpdate; // the user's choice, made before "Update" is pressed
    int looksBeforePress = 0;           // how long the user takes: looks at OK before pressing it
    int looks = 0;
    bool complete = false;

    BOOL Pump() override
    {
        if (onPump)
            onPump();
        return !cancelled;
    }
    BOOL IsOkEnabled() override
    {
        if (okEnabled && beforeUpdate) {
            beforeUpdate();
            beforeUpdate = nullptr;
        }
        const BOOL enabled = okEnabled;
        if (okEnabled && looks++ < looksBeforePress)
            return enabled;
        okEnabled = false; // pressed at the first look, unless told to wait
        return enabled;
    }
    void ShowOk() override {}
    BOOL IsPinned() override { return pinned; }
    void ShowComplete() override
    {
        complete = true;
        okEnabled = pinned;
    }
    void ShowMessage(BOOL, const std::string& text) override
    {
        messages.push_back(text);
        cancelled = true;
    }
    void AddUnit(int) override {}
    void SetUnitState(int, int state, const SlotModules&) override { unitStates.push_back(state); }
    void SetUnitDirection(int, int) override {}
    void ExpandUnit(int) override {}
    void AddDataRow(int, int) override {}
    void SetRowDates(int, int, long long, long long) override {}
    void CompareRow(int, int, long long, long long, int) override {}
    void SetRowState(int, int item, int state) override
    {
        rowStates.emplace_back(item, state);
        if (onRowState)
            onRowState(item, state);
    }
};

struct ScriptedLinkPrompts final : ILinkPrompts
{
    std::vector<BOOL> retryAnswers; // answers in turn; Cancel once they run out
    int asked = 0;
    std::function<void()> onAsk; // runs before the answer is given
    ScriptedStatusWindow status;
    std::function<void(ScriptedStatusWindow&)> onOpen;
    int opened = 0;

    BOOL AskRetryAfterFailure() override
    {
        if (onAsk)
            onAsk();
        const BOOL answer = asked < static_cast<int>(retryAnswers.size()) ? retryAnswers[static_cast<std::size_t>(asked)] : FALSE;
        ++asked;
        return answer;
    }
    void ShowStandby() override {}
    BOOL PumpStandby() override { return FALSE; }
    void HideStandby() override {}
    ICommStatusDialog* OpenStatusDialog() override
    {
        ++opened;
        status.cancelled = false;
        status.okEnabled = true;
        status.complete = false;
        status.looks = 0;
        if (onOpen)
            onOpen(status);
        return &status;
    }
    void CloseStatusDialog(ICommStatusDialog*) override {}
};

// A Q-530 with its default layout, every memory stored, and values that tell memories apart.
inline CDev0853* MakeTestUnit(CMiraDoc& doc, DWORD stamp)
{
    auto* unit = new CDev0853;
    unit->SetChannelCounts(12, 8);
    const int blank[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7}; // what a unit without modules reports
    unit->SetSlotModules(blank);
    unit->InitParameterLayout();
    unit->InitNames();
    for (int memory = 1; memory <= 16; ++memory) {
        unit->GetDataMan().MemoryRecord(0, 5).value = static_cast<DWORD>(0x01000000 * memory) | 0x00120000;
        unit->GetDataMan().MemoryRecord(0, 289).value = static_cast<DWORD>(0x00010000 * memory);
        unit->StoreMemory(memory, stamp + static_cast<DWORD>(memory));
    }
    unit->GetDataMan().MemoryRecord(0, 5).value = 0x7F330000;
    if (!doc.InstallUnit(unit))
        return nullptr;
    return unit;
}

// Every travelling byte of every memory-row parameter of memories 0-16 (or of onlyMemory) and of
// the memory stamps, PC against unit; the first difference as text, empty when all agree.
inline std::string FirstDifference(CDataMan& store, const CUnitSim& sim, const LinkBlockTable& table,
                                   bool stampsToo = true,
                                   const std::function<bool(int)>& compared = [](int) { return true; },
                                   int onlyMemory = -1)
{
    auto memoryCompared = [onlyMemory](int memory) { return onlyMemory < 0 || memory == onlyMemory; };
    for (int r = 0; r < table.RowCount(); ++r) {
        const LinkBlockEntry& e = table.Row(r);
        if (e.first >= 905 || e.ParamCount() <= 0)
            continue;
        for (int p = e.first; p < e.first + e.ParamCount(); ++p) {
            if (!compared(p))
                continue;
            const int m = (p - e.first) % e.perItem;
            for (int memory = 0; memory <= 16; ++memory) {
                if (!memoryCompared(memory))
                    continue;
                const DWORD diff = store.MemoryRecord(memory, p).value ^ sim.Value(p, memory);
                for (int b = 0; b < 4; ++b)
                    if (e.Travels(m, b) && ((diff >> (24 - 8 * b)) & 0xFF))
                        return "memory " + std::to_string(memory) + " param " + std::to_string(p);
            }
        }
    }
    if (stampsToo)
        for (int memory = 1; memory <= 16; ++memory)
            if (memoryCompared(memory) && store.SystemRecord(8 + memory).value != sim.Value(913 + memory))
                return "stamp of memory " + std::to_string(memory);
    return {};
}

// The document's unit sent in bulk to a simulated one and on line with it; the windows of
// the connection answer from a script. Ends with the document's link prompts taken back.
class SimulatedUnit
{
public:
    explicit SimulatedUnit(CMiraDoc& doc) : m_doc(doc)
    {
        clock.SetAutoAdvance(1);
        sim.SetValue(905 + 88, 0x03000000);
        m_doc.GetLink().SetPort(std::make_unique<RestartingSimPort>(sim, &clock));
        m_doc.SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        m_doc.SetOnlinePrompts(&m_onlinePrompts);
        m_doc.SetLinkPrompts(&m_linkPrompts);
    }
    ~SimulatedUnit()
    {
        m_doc.SetOnlinePrompts(nullptr);
        m_doc.SetLinkPrompts(nullptr);
    }
    bool Connect()
    {
        if (!MakeTestUnit(m_doc, 5000))
            return false;
        m_doc.RecallMemory(1, FALSE, FALSE, TRUE);
        return m_doc.Connect(2) == 1;
    }

    FakeClock clock{100000};
    CUnitSim sim;

private:
    CMiraDoc& m_doc;
    ScriptedOnlinePrompts m_onlinePrompts;
    ScriptedLinkPrompts m_linkPrompts;
};
