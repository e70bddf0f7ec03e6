/*
 * FakeBlockFactory installs itself through SetBlockManagerFactory when constructed and puts the
 * previous factory back when destroyed, so its lifetime brackets the code under test. Construct
 * hands out FakeManager objects. Configure, SetPartner and ClearCurrentInput cast the manager back
 * and store their arguments on it, while the trace and chain hooks append a text line to log,
 * which Logged searches. FakeManager itself keeps a static count of live instances and records
 * every paste and reset the unit asks of it.
 */
#pragma once
// A manager factory that knows no real manager class: every manager is a FakeManager that
// remembers how it was made, and every call of the unit is logged.
#include "CArchive.h"
#include "CWndMan.h"
#include "IBlockManagerFactory.h"

#include <functional>
#include <string>
#include <vector>

class FakeManager : public CWndMan
{
public:
    // s_live rises here and falls in the destructor, so a test can compare it before and after to
    // see that every manager made was also deleted.
    FakeManager(CDataMan* store, BlockManagerClass c, int mem, int a) : CWndMan(store), cls(c), memory(mem), arg(a)
    {
        ++s_live;
    }
    ~FakeManager() override { --s_live; }
    // Reads one int, the element type, before calling onPaste, so the callback gets the archive
    // positioned just past that int; always reports success.
    BOOL PasteElement(int, int, CArchive& ar, int) override
    {
        int type = 0;
        ar >> type;
        ++pastes;
        if (onPaste)
            onPaste(ar);
        return TRUE;
    }
    // Keeps every call in order, duplicates included.
    BOOL ResetElement(int index, int type) override
    {
        resets.push_back({index, type});
        return TRUE;
    }

    BlockManagerClass cls;
    int memory;
    int arg;
    std::vector<int> configured; // a, b, memory of the configuration
    CWndMan* partner = nullptr;
    bool currentInputCleared = false;
    int pastes = 0;
    std::function<void(CArchive&)> onPaste; // what a manager does while it reads
    std::vector<std::pair<int, int>> resets;
    static int s_live;
};

class FakeBlockFactory : public IBlockManagerFactory
{
public:
    // Factories nest like a stack: each restores the one it replaced, so they must be destroyed in
    // reverse order of creation.
    FakeBlockFactory() { m_previous = SetBlockManagerFactory(this); }
    ~FakeBlockFactory() override { SetBlockManagerFactory(m_previous); }

    CWndMan* Construct(BlockManagerClass cls, CDataMan* store, int memory, int arg) override
    {
        return new FakeManager(store, cls, memory, arg);
    }
    // Fails only for the class equal to failingClass, so a test chooses one class to fail by
    // setting that field.
    BOOL Configure(CWndMan* manager, BlockManagerClass cls, int a, int b, int memory) override
    {
        // The cast holds only for managers that came from Construct above.
        static_cast<FakeManager*>(manager)->configured = {a, b, memory};
        return cls == failingClass ? FALSE : TRUE;
    }
    void SetPartner(CWndMan* manager, CWndMan* partner) override { static_cast<FakeManager*>(manager)->partner = partner; }
    void ClearCurrentInput(CWndMan* manager) override { static_cast<FakeManager*>(manager)->currentInputCleared = true; }
    CCurveSet* GetCurveSet(CWndMan* manager, int channel) override
    {
        // A distinct fake address per manager and channel, never dereferenced.
        curveSetCalls.push_back({manager, channel});
        // Channel 0 gives manager + 32 and channel 1 gives manager + 48: one manager's channels
        // stay 16 bytes apart and never collide.
        return reinterpret_cast<CCurveSet*>(reinterpret_cast<std::uintptr_t>(manager) + 16 * (channel + 2));
    }
    void InitResponseBlock(CWndMan*, int head) override { log.push_back("InitBlock " + std::to_string(head)); }
    // Logs the output and the chain length, e.g. "AddTrace 3 2" for output 3 with two curve sets.
    void AddTrace(CWndMan*, int output, const CCurveSetList& chain) override
    {
        log.push_back("AddTrace " + std::to_string(output) + " " + std::to_string(chain.size()));
    }
    void AddCombinedTrace(CWndMan*) override { log.push_back("AddCombinedTrace"); }
    void AddTraceSource(CWndMan*, int trace, CGraphPoint*) override { log.push_back("AddSource " + std::to_string(trace)); }
    void AttachScale(CWndMan*) override { log.push_back("AttachScale"); }
    void BuildInputChain(CWndMan*, int i, const CCurveSetList& c) override { Chain("Input", i, c); }
    void BuildMicBusChain(CWndMan*, int i, const CCurveSetList& c) override { Chain("MicBus", i, c); }
    void BuildMatrixColumn(CWndMan*, int i, const CCurveSetList& c) override { Chain("Column", i, c); }
    void BuildOutputChain(CWndMan*, int i, const CCurveSetList& c) override { Chain("Output", i, c); }
    void SetSource(CWndMan*, int source, int output) override
    {
        log.push_back("SetSource " + std::to_string(source) + " " + std::to_string(output));
    }
    void AddInputPoint(CWndMan*, int input, CGraphPoint*) override { log.push_back("AddInputPoint " + std::to_string(input)); }
    void AddOutputPoint(CWndMan*, int output, CGraphPoint*) override { log.push_back("AddOutputPoint " + std::to_string(output)); }
    void RefreshBySource(CWndMan*, int input) override { log.push_back("RefreshBySource " + std::to_string(input)); }
    void RebuildOutput(CWndMan*, int output) override { log.push_back("RebuildOutput " + std::to_string(output)); }
    void ResetStatics() override { ++staticsResets; }

    // Linear search for an exact match of the whole entry, in any position of the log.
    bool Logged(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry)
                return true;
        return false;
    }

    // Stays -1 unless a test sets it, and Configure compares it against every class.
    int failingClass = -1;
    std::vector<std::string> log;
    std::vector<std::pair<CWndMan*, int>> curveSetCalls;
    int staticsResets = 0;

private:
    // Shared format of the four Build hooks, e.g. "Input 4 3" for input 4 with a chain of three
    // curve sets.
    void Chain(const char* what, int index, const CCurveSetList& chain)
    {
        log.push_back(std::string(what) + " " + std::to_string(index) + " " + std::to_string(chain.size()));
    }
    // The factory that was active before this one, put back by the destructor.
    IBlockManagerFactory* m_previous;
};
