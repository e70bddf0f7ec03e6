#pragma once
#include "CDataManRegistry.h"
#include "CDev0853.h"
#include "CUndoHistory.h"
#include "IUnitDocument.h"
#include "Layout0853.h"
#include "UndoGates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// A document as the unit sees it: histories, connection, user level and the rights the
// user level grants, and a log of the messages sent to the views.
class FakeUnitDocument : public IUnitDocument
{
public:
    FakeUnitDocument() : undo(this, -1), redo(this, -1) {}

    void SetModifiedFlag(BOOL value) override { modified = value; }
    CUndoHistory* GetUndoHistory() override { return &undo; }
    CUndoHistory* GetRedoHistory() override { return &redo; }
    BOOL IsConnected() const override { return connected; }
    int GetUserLevel() const override { return userLevel; }
    BOOL CanChangeUnitConfiguration() const override { return rights; }
    BOOL CanChangeXoverCombination() const override { return rights; }
    BOOL CanChangeStereoLink() const override { return rights; }
    BOOL CanEditNames() const override { return rights; }
    BOOL CanStoreMemory(int) const override { return rights; }
    void SendToViews(unsigned msg, std::uintptr_t wParam, std::intptr_t) override
    {
        messages.push_back({msg, static_cast<int>(wParam)});
    }

    int CountMessages(unsigned msg) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m.first == msg;
        return n;
    }

    CUndoHistory undo;
    CUndoHistory redo;
    BOOL modified = FALSE;
    BOOL connected = FALSE;
    int userLevel = 2;
    BOOL rights = TRUE;
    std::vector<std::pair<unsigned, int>> messages;
};

// A new unit as the document creates it: 12 inputs, 8 outputs, the given slot modules, the
// default layout, registered with the document's registry.
class Unit0853Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unit = std::make_unique<CDev0853>();
        unit->SetDocument(&doc);
        registry.Add(&unit->GetDataMan());
        unit->SetChannelCounts(12, 8);
        const int codes[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        unit->SetSlotModules(codes);
        unit->InitParameterLayout();
        ClearSendFlags();
    }

    void TearDown() override
    {
        registry.Remove(&unit->GetDataMan());
        unit.reset();
    }

    CDataMan& Store() { return unit->GetDataMan(); }
    ParamRecord& Rec(int index, int memory = 0) { return Store().MemoryRecord(memory, index); }
    DWORD Value(int index, int memory = 0) { return Rec(index, memory).value; }
    ParamRecord& Sys(int index) { return Store().SystemRecord(index); }

    void ClearSendFlags()
    {
        for (int i = 0; i < CDataMan::kMemoryRecords; ++i)
            Rec(i).flags &= static_cast<BYTE>(~PRF_SEND);
    }

    // The whole edit data, to compare before and after an operation and its undo.
    std::vector<ParamRecord> Snapshot()
    {
        std::vector<ParamRecord> copy(CDataMan::kMemoryRecords);
        for (int i = 0; i < CDataMan::kMemoryRecords; ++i)
            copy[i] = Rec(i);
        return copy;
    }

    // Records whose contents (ignoring the send flag) differ between two snapshots.
    static std::vector<int> Differences(const std::vector<ParamRecord>& a, const std::vector<ParamRecord>& b)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ParamRecord x = a[i], y = b[i];
            x.flags &= static_cast<BYTE>(~PRF_SEND);
            y.flags &= static_cast<BYTE>(~PRF_SEND);
            if (std::memcmp(&x, &y, sizeof x) != 0)
                out.push_back(static_cast<int>(i));
        }
        return out;
    }

    FakeUnitDocument doc;
    CDataManRegistry registry;
    std::unique_ptr<CDev0853> unit;
};
