/*
 * Checks the window manager's part in block editing: tracking views and the current channel,
 * opening its tab page, forwarding messages, and applying reset and pasted blocks to the store
 * with undo steps. RecordingManager logs each hook the CWndMan base calls and, when writeValues is
 * set, writes values back into the store. The fixture lays out input 0's four fader items in a
 * unit held by a document. Paste feeds PasteElement a hand-built archive of type 5 and records, so
 * each test controls exactly what arrives.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "IBlockInfo.h"
#include "ParamRecordArchive.h"
#include "UserMessages.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

// A manager that notes the hooks the base calls and, like the real managers, writes the
// values in its OnRecordChanged and WriteValues.
class RecordingManager : public CWndMan
{
public:
    explicit RecordingManager(CDataMan* store) : CWndMan(store)
    {
        SetViewClass("CGainTabView");
        SetName("Fader");
    }
    // Logs the record and, only when writeValues is set, stores the value with PRF_SEND. This lets
    // a test tell a paste that merely reached the hook from one that changed the store.
    void OnRecordChanged(int index, int record, const ParamRecord* rec, int kind) override
    {
        calls.push_back("changed " + std::to_string(record));
        (void)index, (void)kind;
        if (writeValues)
            GetDataMan()->SetParam(record, rec->value, PRF_SEND, FALSE);
    }
    void OnGroupChanged(int, int oldGroup, BOOL, int newGroup) override
    {
        calls.push_back("group " + std::to_string(oldGroup) + "->" + std::to_string(newGroup));
    }
    // A pasted run arrives here instead of at OnRecordChanged; the group is copied so its values
    // can be checked after the paste returns.
    void WriteValues(int, int record, const CParamGroup* group, int) override
    {
        calls.push_back("values " + std::to_string(record));
        lastGroup = *group;
    }
    std::vector<std::string> calls;
    CParamGroup lastGroup;
    bool writeValues = false;
};

class BlockManagerTest : public ::testing::Test
{
protected:
    // u is declared before manager, so the unit exists when Store() runs here. Clearing PRF_SEND
    // on the edit data leaves only the marks a test makes itself.
    BlockManagerTest() : manager(&Store())
    {
        for (int k = 0; k < 4; ++k)
            Store().InitParamItem(289 + 12 * k, k, 5, 0x100u + k, 0); // input 0's fader
        Store().ClearMemoryFlags(0, PRF_SEND);
    }
    CDataMan& Store() { return u.Store(); }
    CUndoHistory& Undo() { return u.document.undo; }

    // Writes type 5, then the number of records given, then each record as WriteParamRecord writes
    // it.
    std::vector<BYTE> Archive(std::initializer_list<ParamRecord> records)
    {
        CMemFile file;
        CArchive ar(file, CArchive::store);
        ar << 5 << static_cast<int>(records.size());
        for (const ParamRecord& r : records)
            WriteParamRecord(ar, r);
        return file.Bytes();
    }
    BOOL Paste(const std::vector<BYTE>& bytes, int kind)
    {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        return manager.PasteElement(0, 5, ar, kind);
    }

    UnitInDocument u;
    RecordingManager manager;
};

// Puts type 5 in the low bits of word 1 and the link group from bit 8 up.
ParamRecord Record(DWORD value, int group = 0, BYTE attr = 0, BYTE flags = 0)
{
    ParamRecord r;
    r.value = value;
    r.word1 = 5u | static_cast<DWORD>(group) << 8;
    r.attr = attr;
    r.flags = flags;
    return r;
}

} // namespace

TEST_F(BlockManagerTest, CurrentChannelChangesAreAnnounced)
{
    FakeView view;
    manager.AddView(&view);
    // Neither -1 nor 0 sends anything; the move to 3 sends one UM_CHANNELCHANGED with zero
    // parameters.
    manager.SetCurrentChannel(-1);
    manager.SetCurrentChannel(0);
    EXPECT_TRUE(view.messages.empty());
    manager.SetCurrentChannel(3);
    EXPECT_EQ(manager.GetCurrentChannel(), 3);
    EXPECT_EQ(view.messages, (std::vector<SentMessage>{{UM_CHANNELCHANGED, 0, 0}}));
    manager.RemoveView(&view); // a view leaves its manager when it goes
}

TEST_F(BlockManagerTest, TabPageRequestAndTheCurrentManager)
{
    FakeTabBar bar;
    FakeView view;
    bar.viewToOpen = &view;
    // The bar sees the manager as g_pCurrentWndMan during AddTab. Afterwards it is null again,
    // also after a bar that opens no view and after an AddTab that throws.
    EXPECT_TRUE(manager.CreateTabPages(&bar));
    EXPECT_EQ(bar.managerDuringAdd, &manager);
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
    ASSERT_EQ(bar.requests.size(), 1u);
    EXPECT_EQ(bar.requests[0].document, &u.document);
    EXPECT_EQ(bar.requests[0].viewClass, "CGainTabView");
    EXPECT_EQ(bar.requests[0].title, "Fader");
    EXPECT_EQ(bar.requests[0].tabIndex, 0);
    EXPECT_EQ(bar.requests[0].activate, 1);
    EXPECT_EQ(manager.GetViews(), (std::vector<IBlockView*>{&view}));

    EXPECT_FALSE(manager.CreateTabPages(&bar)); // a view is open: refused
    EXPECT_EQ(bar.requests.size(), 1u);

    manager.RemoveView(&view);
    FakeTabBar empty; // a bar that creates no view
    EXPECT_TRUE(manager.CreateTabPages(&empty));
    EXPECT_EQ(g_pCurrentWndMan, nullptr);

    class ThrowingBar : public FakeTabBar
    {
    public:
        void AddTab(const ViewOpenRequest&) override { throw std::runtime_error("no page"); }
    } throwing;
    EXPECT_THROW(manager.CreateTabPages(&throwing), std::runtime_error);
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
}

TEST_F(BlockManagerTest, SendToViewsAnswersWithTheLastView)
{
    // With no views the answer is 0. With views it is the answer of the last view added, and a
    // view added twice gets the message once.
    EXPECT_EQ(manager.SendToViews(4068, 0, 0), 0);
    FakeView a, b;
    a.answer = 1;
    b.answer = 2;
    manager.AddView(&a);
    manager.AddView(&b);
    manager.AddView(&a); // enters once
    EXPECT_EQ(manager.SendToViews(4068, 0, 0), 2);
    EXPECT_EQ(a.messages.size(), 1u);
    // SendToDocViews reaches the document's views, not the manager's own list.
    manager.SendToDocViews(UM_LINKCHANGED, 7, 0);
    EXPECT_EQ(u.document.viewMessages, (std::vector<SentMessage>{{UM_LINKCHANGED, 7, 0}}));
    manager.RemoveView(&a);
    manager.RemoveView(&b);
}

TEST_F(BlockManagerTest, ResetRecordsUndoAndWritesNothingItself)
{
    // The reset takes an undo step for 289 and calls the hook. Because writeValues is off, the
    // value stays the same.
    const ParamRecord before = Store().MemoryRecord(0, 289);
    EXPECT_TRUE(manager.ResetElement(0, 5));
    EXPECT_EQ(Store().MemoryRecord(0, 289).value, before.value);
    ASSERT_EQ(Undo().GetStepCount(), 1);
    EXPECT_EQ(Undo().GetNewestStep()->GetIndexList(), (std::vector<int>{289}));
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"changed 289"}));
}

TEST_F(BlockManagerTest, PasteWithLinkKindOntoAGroupChangesNothingButRecordsUndo)
{
    // Kind 1 from group 4 onto group 3 still returns TRUE and leaves an undo step, but all bytes
    // of the record stay the same and no hook runs.
    Store().MemoryRecord(0, 289).word1 |= 3u << 8;
    const ParamRecord before = Store().MemoryRecord(0, 289);
    manager.writeValues = true;
    EXPECT_TRUE(Paste(Archive({Record(0x999, 4)}), 1));
    EXPECT_EQ(std::memcmp(&Store().MemoryRecord(0, 289), &before, sizeof before), 0);
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_EQ(Undo().GetStepCount(), 1);
}

TEST_F(BlockManagerTest, PasteTakesOverLinkAttributesByKind)
{
    manager.writeValues = true;
    // Plain target, plain source: link attributes by kind, then the manager writes the value.
    EXPECT_TRUE(Paste(Archive({Record(0x555, 0, 0, 0)}), 0));
    EXPECT_EQ(Store().MemoryRecord(0, 289).value, 0x555u);
    // Plain target, grouped source with the linked bit: the manager first, then the group.
    manager.calls.clear();
    // PRA_LINKED on the source makes kind 1 take over group 9 and the linked bit. The value goes
    // through OnRecordChanged before OnGroupChanged reports the change from 0 to 9.
    EXPECT_TRUE(Paste(Archive({Record(0x666, 9, PRA_LINKED)}), 1));
    EXPECT_EQ(Store().MemoryRecord(0, 289).LinkGroup(), 9);
    EXPECT_TRUE(Store().MemoryRecord(0, 289).attr & PRA_LINKED);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"changed 289", "group 0->9"}));
    // Grouped target, values only: the group stays.
    manager.calls.clear();
    // Kind 0 ignores the source's group 2, so group 9 survives; each of the three pastes left its
    // own undo step.
    EXPECT_TRUE(Paste(Archive({Record(0x777, 2)}), 0));
    EXPECT_EQ(Store().MemoryRecord(0, 289).LinkGroup(), 9);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"changed 289"}));
    EXPECT_EQ(Undo().GetStepCount(), 3);
}

TEST_F(BlockManagerTest, PastedRunBecomesAValueGroup)
{
    // A run head with attribute 0x08, four continuations, and a plain 0xEE record after them.
    const std::vector<BYTE> bytes = Archive({Record(1, 0, 0x08, PRF_RUNHEAD), Record(2, 0, 0, PRF_RUNCONT),
                                             Record(3, 0, 0, PRF_RUNCONT), Record(4, 0, 0, PRF_RUNCONT),
                                             Record(5, 0, 0, PRF_RUNCONT), Record(0xEE)});
    EXPECT_TRUE(Paste(bytes, 0));
    // The whole run reaches the manager as one WriteValues call for its head record 289.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"values 289"}));
    // A damaged run of five: the fifth value is read past, not stored.
    EXPECT_EQ(manager.lastGroup.values[0], 1u);
    EXPECT_EQ(manager.lastGroup.values[3], 4u);
    // The group's attr and flags come from the head record.
    EXPECT_EQ(manager.lastGroup.attr, 0x08);
    EXPECT_EQ(manager.lastGroup.flags, PRF_RUNHEAD);
    EXPECT_EQ(Undo().GetStepCount(), 1);
}

TEST_F(BlockManagerTest, BlockWithoutRecordsAppliesNothing)
{
    ParamRecord rec = Record(1);
    // Only the fader is laid out for input 0, so type 3 finds no record; both apply calls return
    // FALSE and take no undo step.
    EXPECT_FALSE(manager.ApplyRecord(0, 3, &rec, 0)); // input 0 has no compressor record here
    CParamGroup group;
    EXPECT_FALSE(manager.ApplyValues(0, 3, &group, 0));
    EXPECT_TRUE(Undo().IsEmpty());
    // Without a store, even a type that exists is refused.
    CWndMan storeless(nullptr);
    EXPECT_FALSE(storeless.ApplyRecord(0, 5, &rec, 0));
}

TEST_F(BlockManagerTest, ShortPasteArchivePassesItsException)
{
    // A head and one continuation with nothing after them make the reader hit the end; no hook
    // runs before the exception.
    auto bytes = Archive({Record(1, 0, 0, PRF_RUNHEAD), Record(2, 0, 0, PRF_RUNCONT)});
    EXPECT_THROW(Paste(bytes, 0), CArchiveException); // the run never closes
    EXPECT_TRUE(manager.calls.empty());
}

TEST_F(BlockManagerTest, NamesComeFromTheUnit)
{
    // The manager reads names from the unit's name strings: input 1 from index 98 + 3 and output 0
    // from 134.
    u.unit->SetNameString(98 + 3, "Vocal");
    u.unit->SetNameString(134, "Main L");
    EXPECT_EQ(manager.GetInputName(1), "Vocal");
    EXPECT_EQ(manager.GetOutputName(0), "Main L");
    // The same names for plug-ins, through the manager's automation part.
    IBlockInfo* info = manager.GetBlockInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, manager.GetBlockInfo());
    EXPECT_EQ(info->GetInputName(1), "Vocal");
    EXPECT_EQ(info->GetOutputName(0), "Main L");
}
