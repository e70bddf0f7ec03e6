#pragma once
// What the unit tests of the model and of the editors' managers share: a document with undo and
// redo histories, and a Q-530 unit in it as the document creates it (12 inputs, 8 outputs, no slot
// modules, the default layout, registered with the document's registry), with helpers to read
// and compare its edit data.
#include "CDataManRegistry.h"
#include "CDev0853.h"
#include "CUndoHistory.h"
#include "IUnitDocument.h"
#include "UndoGates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

class HistoryTestDocument : public IUnitDocument
{
public:
    HistoryTestDocument() : undo(this, -1), redo(this, -1) {}

    void SetModifiedFlag(BOOL value) override { modified = value; }
    CUndoHistory* GetUndoHistory() override { return &undo; }
    CUndoHistory* GetRedoHistory() override { return &redo; }

    CUndoHistory undo;
    CUndoHistory redo;
    BOOL modified = FALSE;
};

template <class Unit, class Document>
class UnitTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        unit = std::make_unique<Unit>();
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

    // Records whose contents, send flag aside, differ between two snapshots.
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

    Document doc;
    CDataManRegistry registry;
    std::unique_ptr<Unit> unit;
};
