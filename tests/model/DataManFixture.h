/*
 * Test doubles and a fixture that let the parameter store run without a window, device or live
 * link. StoreTest owns one unit, ties it to a FakeDocument and registers its store; GoOnline then
 * attaches the ScriptedLink and marks the unit online. ScriptedLink answers Transfer by running a
 * test's step or by draining the store's send or read list, and it keeps every list it took.
 * RecordingMainWindow captures main-window messages while it lives, and LayOutTypes gives the edit
 * data the element types and runs of a laid-out unit.
 */
#pragma once
// Fakes around the parameter store: the document, the main window, a scripted link engine and
// a unit that records its hooks.
#include "CDataMan.h"
#include "CDataManRegistry.h"
#include "CDeviceMan.h"
#include "IMainWindowSink.h"
#include "IUnitDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeDocument : public IUnitDocument
{
public:
    void SetModifiedFlag(BOOL modified) override
    {
        ++calls;
        this->modified = modified;
    }
    int calls = 0;
    BOOL modified = FALSE;
};

class RecordingMainWindow : public IMainWindowSink
{
public:
    // Keeps the sink it replaced and puts it back on destruction, so nested instances must be
    // destroyed in reverse order of creation.
    RecordingMainWindow() { m_previous = SetMainWindowSink(this); }
    ~RecordingMainWindow() override { SetMainWindowSink(m_previous); }
    std::intptr_t SendMessage(unsigned message, std::uintptr_t, std::intptr_t) override
    {
        messages.push_back(message);
        return 0;
    }
    std::vector<unsigned> messages;

private:
    IMainWindowSink* m_previous = nullptr;
};

// A link engine whose Transfer runs a scripted step; by default it drains the store's send or
// read list the way the real engine takes records, and keeps what it took.
class ScriptedLink : public ILinkEngine
{
public:
    bool IsOpen() const override { return open; }
    int GetTransferMode() const override { return mode; }
    void SetTransferMode(int m) override
    {
        mode = m;
        modeChanges.push_back(m);
    }
    int GetScope() const override { return scope; }
    void SetScope(int s) override { scope = s; }
    // Counts every call; a test's step replaces the default drain completely.
    int Transfer(CDataMan* store) override
    {
        ++transfers;
        if (step)
            return step(store);
        return Drain(store);
    }
    // compareCalls is mutable so this const method can log each call.
    BOOL CompareStores(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const override
    {
        compareCalls.push_back({a, b, part, skipRow739});
        return compareResult;
    }

    // Takes every entry of the list of the current mode, as one exchange would.
    int Drain(CDataMan* store)
    {
        BYTE buffer[CDataMan::kSendListMax];
        // LTM_READ builds the read list and any other mode builds the send list. The loop ends
        // only when a build returns 0, and each non-empty list becomes one entry of sent.
        for (;;) {
            const int n = mode == LTM_READ ? store->BuildReadList(buffer, scope) : store->BuildSendList(buffer, scope);
            // Returns TRUE as the int result of Transfer.
            if (n == 0)
                return TRUE;
            sent.emplace_back(buffer, buffer + n);
        }
    }

    struct CompareCall
    {
        const ParamRecord* a;
        const ParamRecord* b;
        int part;
        BOOL skipRow739;
    };
    bool open = true;
    int mode = LTM_SEND;
    int scope = SCOPE_SYSTEM | SCOPE_MEMORY;
    int transfers = 0;
    BOOL compareResult = FALSE;
    std::function<int(CDataMan*)> step;
    std::vector<std::vector<BYTE>> sent;
    std::vector<int> modeChanges;
    mutable std::vector<CompareCall> compareCalls;
};

class TestUnit : public CDeviceMan
{
public:
    void OnLinkedParameterChanged(int type, int group, int index) override
    {
        linkedHooks.push_back({type, group, index});
    }
    // Sibling changes are logged with c = 0 so both hooks share the Hook shape.
    void OnParameterChanged(int type, int item) override { siblingHooks.push_back({type, item, 0}); }
    struct Hook
    {
        int a, b, c;
    };
    std::vector<Hook> linkedHooks;
    std::vector<Hook> siblingHooks;
};

// One unit with its document, registered, off line and without a link.
class StoreTest : public ::testing::Test
{
protected:
    // The document is set before the store is registered. The destructor empties the registry in
    // its body, before any member, including the unit, is destroyed.
    StoreTest()
    {
        unit->SetDocument(&document);
        registry.Add(&store());
    }
    ~StoreTest() override { registry.RemoveAll(); }

    CDataMan& store() { return unit->GetDataMan(); }
    ParamRecord& edit(int index) { return store().MemoryRecord(0, index); }
    void GoOnline()
    {
        store().SetLink(&link);
        unit->SetOnlineState(1);
    }
    // Replaces bits 0–15 of word 1: the type goes in bits 0–5 and the group from bit 8, and bits 6
    // and 7 are cleared. The attribute keeps its low 3 bits and takes the item from bit 3. For
    // example, type 5, item 2 and group 3 give a low half of 0x0305 and attribute bits 0x10.
    static void SetType(ParamRecord& record, int type, int item = 0, int group = 0)
    {
        record.word1 = (record.word1 & 0xFFFF0000u) | static_cast<DWORD>(type & 0x3F) | (static_cast<DWORD>(group) << 8);
        record.attr = static_cast<BYTE>((record.attr & 0x07) | (item << 3));
    }

    FakeDocument document;
    // Declared after document, so the unit is destroyed first.
    std::unique_ptr<TestUnit> unit = std::make_unique<TestUnit>();
    CDataManRegistry registry;
    ScriptedLink link;
};

// The element types and runs of the Q-530 memory map in the edit data, without send marks,
// so that tests start from a laid-out unit.
inline void LayOutTypes(CDataMan& store)
{
    // For each input i: five type-1 records at 5i, runs of types 2, 3 and 4, and the four fader
    // items at 289 + 12·set + i.
    for (int i = 0; i < 12; ++i) {
        for (int line = 0; line < 5; ++line)
            store.InitParam(5 * i + line, 1, 0, 0);
        store.InitParamRun(60 + 2 * i, 2, 2, 0x42700000, 0x00110007, 0, 0, 0);
        store.InitParamRun(84 + 6 * i, 3, 2, 0x441D8000, 0x50, 0x01000000, 0, 0);
        store.InitParamRun(87 + 6 * i, 3, 2, 0x449C4000, 0x50, 0x01000000, 0, 0);
        store.InitParamRun(869 + 3 * i, 3, 3, 9, 0x000A0000, 0, 0, 0);
        store.InitParamRun(192 + 4 * i, 4, 4, 0xFFD80000, 0xFFEC0000, 0, 0, 0);
        store.InitParamRun(240 + 2 * i, 2, 4, 0x00090007, 0, 0, 0, 0);
        store.InitParamRun(264 + 2 * i, 2, 4, 0xFFEC0000, 7, 0, 0, 0);
        for (int set = 0; set < 4; ++set)
            store.InitParam(289 + 12 * set + i, 5, 0, 0);
    }
    store.InitParam(288, 4, 0x0A0A0A0A, 0);
    // For each output j: four type-7 items and six three-record filter bands at 462 + 18j. Records
    // 382 + j and 454 + j get type 21 + j, as do the two four-record runs at 390 + 8j and 394 +
    // 8j. Then come a type-9 run and a type-10 record.
    for (int j = 0; j < 8; ++j) {
        for (int set = 0; set < 4; ++set)
            store.InitParam(350 + 8 * set + j, 7, 0, 0);
        for (int band = 0; band < 6; ++band)
            store.InitParamRun(462 + 18 * j + 3 * band, 3, 8, 0x447A0000, 0, 0, 0, 0);
        store.InitParam(382 + j, 21 + j, 0, 0);
        store.InitParam(454 + j, 21 + j, 0, 0);
        store.InitParamRun(390 + 8 * j, 4, 21 + j, 0x447A0000, 0, 0, 0, 0);
        store.InitParamRun(394 + 8 * j, 4, 21 + j, 0x447A0000, 0, 0, 0, 0);
        store.InitParamRun(606 + 3 * j, 3, 9, 9, 0x000A0000, 0, 0, 0);
        store.InitParam(638 + j, 10, 0, 0);
    }
    store.InitParamRun(646, 4, 11, 0x456A6000, 0xF00, 0x1680FF9C, 0x1E000000, 0);
    store.InitParam(650, 12, 0x0007000A, 0);
    for (int n = 0; n < 12; ++n)
        store.InitParamRun(651 + 4 * n, 4, 16, 0x447A0000, 0, 0x420A7E71, 0, 0);
    // Records 740 to 752 are type 6, and the 13th gets a different value from the first 12.
    for (int r = 0; r < 13; ++r)
        store.InitParam(740 + r, 6, r < 12 ? 0x0100000A : 0x00FF000A, 0);
    // 739 stays type 0, and 753 to 868 complete the type-6 range.
    store.InitParam(739, 0, 0, 0);
    for (int i = 753; i <= 868; ++i)
        store.InitParam(i, 6, 0, 0);
}
