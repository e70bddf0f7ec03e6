#pragma once
// A Q-530 unit laid out as a new unit, in a document with undo and redo, for the tests of the
// block managers; and the page writer on a recording surface for their print-outs.
#include "CDataMan.h"
#include "CPageWriter.h"
#include "CRecordingSurface.h"
#include "DataManFixture.h"
#include "Layout0853.h"
#include "UnitTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct BlockFixture : ::testing::Test
{
    BlockFixture();

    CDataMan& Store() { return unit.Store(); }
    DWORD Value(int record) { return Store().MemoryRecord(-1, record).value; }
    void SetValue(int record, DWORD value) { Store().MemoryRecord(-1, record).value = value; }
    void LinkInputPair(int input) { SetValue(Layout0853::InputPairLink(input), 0x01000000); }
    void LinkOutputPair(int output) { SetValue(Layout0853::OutputPairLink(output), 0x01000000); }
    // slotCodes of the six input slots into the unit's slot word.
    void SetSlotCodes(const std::vector<int>& codes);
    void ClearSendFlags();
    bool IsMarkedForSending(int record) { return (Store().MemoryRecord(-1, record).flags & PRF_SEND) != 0; }
    int UndoSteps() { return unit.document.undo.GetStepCount(); }
    // Undo (and redo) through the document's histories, with the unit opening manager.
    void Undo(CWndMan* manager);
    void Redo(CWndMan* manager);

    bool DocumentGot(const SentMessage& m) const
    {
        const auto& all = unit.document.viewMessages;
        return std::find(all.begin(), all.end(), m) != all.end();
    }
    bool ViewGot(const SentMessage& m) const
    {
        return std::find(view.messages.begin(), view.messages.end(), m) != view.messages.end();
    }
    // A page writer on a fresh recording surface.
    CPageWriter& Writer(int variant = 0, BOOL skipDefaults = FALSE);
    std::vector<CRecordingSurface::Cell> Row(int index) const;
    std::vector<std::vector<std::string>> Rows() const { return surface->TextRows(); }

    UnitInDocument unit;
    FakeView view;
    std::unique_ptr<CRecordingSurface> surface;
    std::unique_ptr<CPageWriter> writer;
};

// Puts the fixture's unit on line through a scripted link that logs what each exchange carries:
// the (record, value word) of every memory record it takes. Off line again when it goes.
class OnlineLog
{
public:
    using Exchange = std::vector<std::pair<int, DWORD>>;
    explicit OnlineLog(BlockFixture& fixture);
    ~OnlineLog();
    OnlineLog(const OnlineLog&) = delete;
    OnlineLog& operator=(const OnlineLog&) = delete;
    std::vector<Exchange> exchanges;

private:
    BlockFixture& m_fixture;
    ScriptedLink m_link;
};

// Texts, widths and borders of a row, to compare with a table.
struct CellSpec
{
    std::string text;
    int columns;
    int borders;
    bool operator==(const CellSpec&) const = default;
};
std::vector<CellSpec> Specs(const std::vector<CRecordingSurface::Cell>& row);
void PrintTo(const CellSpec& spec, std::ostream* os);
