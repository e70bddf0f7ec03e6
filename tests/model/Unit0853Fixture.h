#pragma once
#include "Layout0853.h"
#include "UnitTestFixture.h"

#include <utility>
#include <vector>

// A document as the unit sees it: histories, connection, user level and the rights the
// user level grants, and a log of the messages sent to the views.
class FakeUnitDocument : public HistoryTestDocument
{
public:
    BOOL IsConnected() const override { return connected; }
    int GetUserLevel() const override { return userLevel; }
    BOOL CanChangeUnitConfiguration() const override { return rights; }
    BOOL CanChangeXoverCombination() const override { return rights; }
    BOOL CanChangeStereoLink() const override { return rights; }
    BOOL CanEditNames() const override { return rights; }
    BOOL CanStoreMemory(int) const override { return rights; }
    BOOL CanEditNomAttenuation() const override { return nomAttenuation; }
    void SendToViews(unsigned msg, std::uintptr_t wParam, std::intptr_t) override
    {
        messages.push_back({msg, static_cast<int>(wParam)});
    }
    void BeginWaitCursor() override
    {
        ++waitDepth;
        ++waitCursorsShown;
    }
    void EndWaitCursor() override { --waitDepth; }

    int CountMessages(unsigned msg) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m.first == msg;
        return n;
    }

    BOOL connected = FALSE;
    int userLevel = 2;
    BOOL rights = TRUE;
    BOOL nomAttenuation = FALSE;
    int waitDepth = 0;        // wait cursors shown and not yet taken down
    int waitCursorsShown = 0;
    std::vector<std::pair<unsigned, int>> messages;
};

// A new unit as the document creates it: 12 inputs, 8 outputs, the given slot modules, the
// default layout, registered with the document's registry.
class Unit0853Test : public UnitTestFixture<CDev0853, FakeUnitDocument>
{
protected:
    ParamRecord& Sys(int index) { return Store().SystemRecord(index); }
};
