/*
 * Builds the shared block-test fixture and its helpers. The constructor fills the store with the
 * default memory layout for six slots of code 1, writes the I/O configuration and unit number
 * system records, and packs the slot codes. It then clears every send flag, so a test starts with
 * nothing pending. Undo and Redo replay the document's histories through a chosen manager.
 * OnlineLog puts the unit on line through a scripted link that records, at each step, the memory
 * records flagged for sending. Writer, Row and Specs support the print-out checks.
 */
#include "BlockTestSupport.h"

#include <ostream>

BlockFixture::BlockFixture()
{
    CDataMan& store = Store();
    const int codes[Layout0853::kInputSlots] = {1, 1, 1, 1, 1, 1};
    for (const Layout0853::Entry& e : Layout0853::DefaultMemoryLayout(codes)) {
        // A one-record entry takes only values[0]; a run passes all four values to InitParamRun.
        if (e.count == 1)
            store.InitParam(e.index, e.type, e.values[0], 0);
        else
            store.InitParamRun(e.index, e.count, e.type, e.values[0], e.values[1], e.values[2], e.values[3], 0);
    }
    store.SystemRecord(Layout0853::kSysIoConfig).value = 0x0C800000; // 12 inputs, 8 outputs
    store.SystemRecord(Layout0853::kSysUnitNumber).value = 1;
    SetSlotCodes({1, 1, 1, 1, 1, 1});
    // Cleared last, so a test sees only the send flags that its own edits set.
    ClearSendFlags();
}

void BlockFixture::SetSlotCodes(const std::vector<int>& codes)
{
    DWORD word = 0;
    // Slot s takes four bits at shift 28 - 4s, with slot 0 in the top nibble. For example, codes
    // {1, 3} give 0x13000000, and six codes fill bits 31 down to 8.
    for (std::size_t s = 0; s < codes.size(); ++s)
        word |= static_cast<DWORD>(codes[s] & 0xF) << (28 - 4 * s);
    Store().SystemRecord(CDataMan::kSysSlotWord).value = word;
}

void BlockFixture::ClearSendFlags()
{
    // Only PRF_SEND is cleared; the other flag bits of each record are kept.
    for (int r = 0; r < CDataMan::kMemoryRecords; ++r)
        Store().MemoryRecord(-1, r).flags &= static_cast<BYTE>(~PRF_SEND);
}

void BlockFixture::Undo(CWndMan* manager)
{
    // The editor is set first, so the replayed step goes through that manager. The undo history
    // replays with the redo history as its partner, and Redo mirrors this.
    unit.unit->editor = manager;
    unit.document.undo.Replay(&unit.document.redo);
}

void BlockFixture::Redo(CWndMan* manager)
{
    unit.unit->editor = manager;
    unit.document.redo.Replay(&unit.document.undo);
}

OnlineLog::OnlineLog(BlockFixture& fixture) : m_fixture(fixture)
{
    // Each link step opens a new exchange, lists every memory record flagged for sending with its
    // value word, and only then hands the store to Drain. The flags are therefore read as they
    // stand when the exchange begins.
    m_link.step = [this](CDataMan* store) {
        Exchange& taken = exchanges.emplace_back();
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r)
            if (store->MemoryRecord(-1, r).flags & PRF_SEND)
                taken.emplace_back(r, store->MemoryRecord(-1, r).value);
        return m_link.Drain(store);
    };
    m_fixture.Store().SetLink(&m_link);
    // The link is installed before the unit goes on line; the destructor undoes these two steps in
    // reverse order.
    m_fixture.unit.unit->SetOnlineState(1);
}

OnlineLog::~OnlineLog()
{
    m_fixture.unit.unit->SetOnlineState(0);
    m_fixture.Store().SetLink(nullptr);
}

CPageWriter& BlockFixture::Writer(int variant, BOOL skipDefaults)
{
    // The old writer goes first because it holds a raw pointer to the old surface, which is
    // replaced on the next line.
    writer.reset();
    surface = std::make_unique<CRecordingSurface>();
    const PrintRect margins{0, 0, 0, 0};
    writer = std::make_unique<CPageWriter>(nullptr, surface.get(), nullptr, &margins, skipDefaults);
    writer->m_printVariant = variant;
    return *writer;
}

std::vector<CRecordingSurface::Cell> BlockFixture::Row(int index) const
{
    const std::vector<int> tops = surface->RowTops();
    // Rows are picked by their position among the surface's row tops. An index out of range gives
    // an empty row rather than failing.
    if (index < 0 || index >= static_cast<int>(tops.size()))
        return {};
    return surface->RowAt(tops[static_cast<std::size_t>(index)]);
}

std::vector<CellSpec> Specs(const std::vector<CRecordingSurface::Cell>& row)
{
    std::vector<CellSpec> specs;
    for (const CRecordingSurface::Cell& cell : row)
        specs.push_back({cell.text, cell.Columns(), cell.borders});
    return specs;
}

// gtest calls this to show a CellSpec in failure messages, as {"text", columns, borders}.
void PrintTo(const CellSpec& spec, std::ostream* os)
{
    *os << "{\"" << spec.text << "\", " << spec.columns << ", " << spec.borders << "}";
}
