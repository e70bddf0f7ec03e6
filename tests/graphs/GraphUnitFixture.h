#pragma once
// A Q-530 unit in a fake document for the tests of the equaliser-family managers: undo and redo
// histories, a log of the messages to the views, and a unit that hands a chosen manager to undo
// replays as the factories will.
#include "Layout0853.h"
#include "UnitTestFixture.h"

#include <bit>
#include <utility>
#include <vector>

class GraphTestDocument : public HistoryTestDocument
{
public:
    int GetUserLevel() const override { return 2; }
    void SendToViews(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({msg, wParam, lParam});
    }

    struct Message
    {
        unsigned msg;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    bool Sent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const
    {
        for (const Message& m : messages)
            if (m.msg == msg && m.wParam == wParam && m.lParam == lParam)
                return true;
        return false;
    }

    std::vector<Message> messages;
};

// The unit's editor opening, reduced to handing the replay to the manager under test.
class GraphTestUnit : public CDev0853
{
public:
    CWndMan* OpenElementEditor(int, int, int) override { return editor; }
    CWndMan* editor = nullptr;
};

class GraphUnitTest : public UnitTestFixture<GraphTestUnit, GraphTestDocument>
{
protected:
    using L = Layout0853;
    using Base = UnitTestFixture<GraphTestUnit, GraphTestDocument>;

    // Undo recording on, unit number 1, and nothing recorded, sent or modified yet.
    void SetUp() override
    {
        g_bRecordUndo = TRUE;
        Base::SetUp();
        unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
        ClearSendFlags();
        doc.undo.RemoveAll();
        doc.redo.RemoveAll();
        doc.modified = FALSE;
        doc.messages.clear();
    }

    void TearDown() override
    {
        doc.undo.RemoveAll();
        doc.redo.RemoveAll();
        Base::TearDown();
    }

    // Writes a standard band straight into the edit data: frequency, gain (0.1 dB), Q index,
    // filter type and on state.
    void SetBand(int record, float hz, int gainTenths, int qIndex, int type, int on)
    {
        Rec(record).value = std::bit_cast<DWORD>(hz);
        Rec(record + 1).value = (static_cast<DWORD>(gainTenths & 0xFFFF) << 16) | static_cast<DWORD>(qIndex & 0xFFFF);
        Rec(record + 2).value = (static_cast<DWORD>(on & 0xFF) << 24) | (static_cast<DWORD>(type & 0xFF) << 16);
    }

    static DWORD FloatWord(float hz) { return std::bit_cast<DWORD>(hz); }

    // A crossover group of ways outputs at head; highPass/lowPass: the flags (0 none, 1 up to
    // 12 dB, 2 all types) of every way.
    void MakeXoverGroup(int head, int ways, int highPass, int lowPass)
    {
        int sizes[8] = {}, a[8] = {}, b[8] = {}, c[8] = {}, d[8] = {};
        sizes[head] = ways;
        for (int m = head; m < head + ways; ++m) {
            a[m] = highPass == 1 ? 1 : 0;
            c[m] = highPass == 2 ? 1 : 0;
            b[m] = lowPass == 1 ? 1 : 0;
            d[m] = lowPass == 2 ? 1 : 0;
        }
        unit->ApplyXoverGroup(head, sizes, a, b, c, d);
        doc.undo.RemoveAll();
        doc.redo.RemoveAll();
        ClearSendFlags();
    }
};
