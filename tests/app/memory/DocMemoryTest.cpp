// The document's memory commands off line and against the simulated unit on the fake clock.
#include "../AppFixture.h"
#include "../OnlineTestSupport.h"
#include "MemoryTestSupport.h"

#include "CCommLink.h"
#include "CMiraDoc.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// System record n sits at simulator address kLink + n, so the stamp of memory 5 (record 13) is
// read at 918 and the power-on record 262 at 1167.
constexpr int kLink = 905; // link address of system record 0

// Each test gets a fresh document and test unit whose link runs over a simulated port on a fake
// clock, with every prompt scripted, so no dialog ever opens.
class DocMemoryTest : public CleanProfileTest
{
protected:
    DocMemoryTest()
    {
        // Both are set in the constructor, before SetUp builds the document and its port, so the
        // simulator already holds them when a test connects.
        clock.SetAutoAdvance(1);
        sim.SetValue(kLink + 88, 0x03000000); // firmware 3.00
    }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
        doc->OnNewDocument();
        // The link takes ownership of the port, which refers to sim and clock; those must outlive
        // the document.
        auto simPort = std::make_unique<RestartingSimPort>(sim, &clock);
        doc->GetLink().SetPort(std::move(simPort));
        // With one listed port, Connect has a single candidate to try.
        doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        doc->SetOnlinePrompts(&onlinePrompts);
        doc->SetLinkPrompts(&linkPrompts);
        doc->SetMemoryPrompts(&prompts);
        // Main-window messages are only collected here; the recall test looks for UM_MEMORYCHANGED
        // among them.
        QObject::connect(doc.get(), &CMiraDoc::mainWindowMessage,
                         [this](unsigned message, quintptr, qintptr) { frameMessages.push_back(message); });
        unit = MakeTestUnit(*doc, 5000);
        ASSERT_NE(unit, nullptr);
    }

    void TearDown() override
    {
        // The document goes before the profile it was built on, and both go before the base class
        // tears down.
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }

    void GoOnline()
    {
        // Written parameters and requests are cleared after connecting, so Received later sees
        // only what the test's own command sent, not the connection traffic.
        ASSERT_EQ(doc->Connect(2), 1);
        ASSERT_TRUE(doc->IsOnline());
        sim.ClearWrittenParams();
        sim.ClearRequests();
    }

    // In the tests, memory record 0 acts as the edit data and records 1 to 16 as the stored
    // memories: after a recall of 3, record 0 equals record 3.
    CDataMan& Store() { return unit->GetDataMan(); }
    // Flips bits of parameter 27 in the edit data, so it always differs from what was there; a
    // second call flips them back.
    void Edit() { Store().SetParam(27, Store().MemoryRecord(0, 27).value ^ 0x11000000u, PRF_SEND, FALSE); }

    // The system records the unit received, in order, among those named.
    std::vector<int> Received(std::initializer_list<int> records) const
    {
        // Walks the written parameters in order and, for each one, every listed record. A record
        // written twice shows twice: two power-on changes give {262, 8, 47, 262, 8, 47}. A record
        // written but not listed is ignored.
        std::vector<int> seen;
        // Record 7 travels as the unit's memory operation.
        for (int param : sim.WrittenParams())
            for (int record : records)
                if (param == (record == 7 ? CUnitSim::kMemoryOperation : kLink + record))
                    seen.push_back(record);
        return seen;
    }

    FakeClock clock{100000};
    // Declared before doc, so the members it is destroyed after would outlive it; TearDown resets
    // doc first in any case.
    CUnitSim sim;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    // Owned by the document; valid only while doc lives.
    CDev0853* unit = nullptr;
    ScriptedOnlinePrompts onlinePrompts;
    ScriptedLinkPrompts linkPrompts;
    ScriptedMemoryPrompts prompts;
    std::vector<unsigned> frameMessages;
};

TEST_F(DocMemoryTest, ANewUnitStartsOnMemoryOne)
{
    // A second document on the same profile, with no simulated port, so only its off-line state is
    // checked.
    CMiraDoc fresh(*profile);
    ASSERT_NE(fresh.CreateUnit(1, TRUE), nullptr);
    EXPECT_EQ(fresh.GetCurrentMemory(), 1);
    // System record 7 holds the current memory counted from 1.
    EXPECT_EQ(fresh.GetUnit()->GetDataMan().SystemRecord(7).value, 1u);
}

TEST_F(DocMemoryTest, RecallReplacesTheEditDataAndAsksOnlyWhenEdited)
{
    ASSERT_EQ(doc->RecallMemory(3, TRUE, TRUE, TRUE), 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(doc->GetCurrentMemory(), 3);
    EXPECT_EQ(Store().MemoryRecord(0, 5).value, Store().MemoryRecord(3, 5).value);

    Edit();
    const DWORD edited = Store().MemoryRecord(0, 27).value;
    // Cancel leaves the memory number and the edited value exactly as they were, and RecallMemory
    // returns 0.
    prompts.answers = {QMessageBox::Cancel};
    EXPECT_EQ(doc->RecallMemory(4, TRUE, TRUE, TRUE), 0);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(doc->GetCurrentMemory(), 3);
    EXPECT_EQ(Store().MemoryRecord(0, 27).value, edited);

    prompts.answers = {QMessageBox::Ok};
    EXPECT_EQ(doc->RecallMemory(4, TRUE, TRUE, TRUE), 1);
    EXPECT_EQ(doc->GetCurrentMemory(), 4);
    EXPECT_FALSE(doc->IsBufferEdited());
    EXPECT_NE(std::find(frameMessages.begin(), frameMessages.end(), UM_MEMORYCHANGED), frameMessages.end());
}

TEST_F(DocMemoryTest, StoringIntoTheCurrentUneditedMemoryAsksNothingAndStoresNothing)
{
    doc->RecallMemory(2, FALSE, FALSE, FALSE);
    // Memory m's stamp is system record 8 + m, here 10; an unchanged stamp shows nothing was
    // stored.
    const DWORD stamp = Store().SystemRecord(8 + 2).value;
    EXPECT_FALSE(doc->StoreMemory(2, TRUE, TRUE));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(Store().SystemRecord(8 + 2).value, stamp);
}

TEST_F(DocMemoryTest, StoreAsksAndCopiesTheEditDataIntoTheMemory)
{
    doc->RecallMemory(2, FALSE, FALSE, FALSE);
    Edit();
    prompts.answers = {QMessageBox::Cancel};
    EXPECT_FALSE(doc->StoreMemory(6, TRUE, TRUE));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0], QStringLiteral("Store to Memory No.6. Are you sure?"));
    prompts.answers = {QMessageBox::Ok};
    EXPECT_TRUE(doc->StoreMemory(6, TRUE, TRUE));
    EXPECT_EQ(doc->GetCurrentMemory(), 6);
    EXPECT_EQ(Store().MemoryRecord(6, 27).value, Store().MemoryRecord(0, 27).value);
    EXPECT_FALSE(doc->IsBufferEdited());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocMemoryTest, OnLineStoreSendsTheStampThenTheStoreEvent)
{
    GoOnline();
    Edit();
    ASSERT_TRUE(doc->StoreMemory(5, FALSE, TRUE));
    // Memory 5's stamp, record 8 + 5 = 13, must reach the unit before record 7, which carries the
    // store operation.
    EXPECT_EQ(Received({13, 7}), (std::vector<int>{13, 7}));
    EXPECT_EQ(sim.Value(kLink + 13), Store().SystemRecord(13).value);
    ASSERT_FALSE(sim.MemoryOperations().empty());
    EXPECT_EQ(sim.MemoryOperations().back()[0], 1); // a store event
    EXPECT_EQ(sim.MemoryOperations().back()[1], 4); // into memory 5
    // Record 7 goes back to a plain current-memory record after the event.
    EXPECT_EQ(Store().SystemRecord(7).attr, 0);
}

TEST_F(DocMemoryTest, OnLineRecallReachesTheUnit)
{
    GoOnline();
    // The operation carries the memory counted from 0: memory 9 is sent as 8.
    ASSERT_EQ(doc->RecallMemory(9, FALSE, TRUE, TRUE), 1);
    EXPECT_EQ(Received({7}), (std::vector<int>{7}));
    ASSERT_FALSE(sim.MemoryOperations().empty());
    EXPECT_EQ(sim.MemoryOperations().back()[0], 0); // a recall
    EXPECT_EQ(sim.MemoryOperations().back()[1], 8); // of memory 9
}

TEST_F(DocMemoryTest, PowerOnMemorySendsItsRecordTheNamesStampAndTheTriggerInOrder)
{
    GoOnline();
    ASSERT_TRUE(doc->SetPowerOnMemory(2));
    ASSERT_TRUE(doc->SetPowerOnMemory(128));
    // Each change sends the power-on record, then record 8, then record 47, whose value 1 is the
    // trigger.
    EXPECT_EQ(Received({262, 8, 47}), (std::vector<int>{262, 8, 47, 262, 8, 47}));
    EXPECT_EQ(sim.Value(kLink + 262), 128u);
    EXPECT_EQ(sim.Value(kLink + 47), 1u);
    EXPECT_EQ(doc->GetPowerOnMemory(), 128);

    sim.ClearWrittenParams();
    // Setting the value already held returns false and sends nothing.
    EXPECT_FALSE(doc->SetPowerOnMemory(128));
    EXPECT_TRUE(sim.WrittenParams().empty());
    EXPECT_FALSE(doc->SetPowerOnMemory(16)); // only 0-15 and 128 exist
    EXPECT_FALSE(doc->SetPowerOnMemory(-1));
}

TEST_F(DocMemoryTest, PowerOnMemoryOffLineWaitsForTheNextConnection)
{
    // Off line the record is only marked PRF_SEND and the document marked modified.
    ASSERT_TRUE(doc->SetPowerOnMemory(4));
    EXPECT_TRUE(Store().SystemRecord(262).flags & PRF_SEND);
    EXPECT_TRUE(doc->IsModified());
}

// The edited-data question: what each answer does, off line and on line.
TEST_F(DocMemoryTest, CheckEditedBufferTable)
{
    struct Case
    {
        bool edited;
        bool mayStore;
        QMessageBox::StandardButton answer;
        BOOL result;
        bool stored;
        bool recalled;
    };
    // Unedited data asks nothing and succeeds. Edited data with the store right asks about
    // storing: Yes stores, No recalls, Cancel fails. Without the right, Ok recalls and Cancel
    // fails.
    const Case cases[] = {
        {false, true, QMessageBox::Cancel, TRUE, false, false},
        {true, true, QMessageBox::Yes, TRUE, true, false},
        {true, true, QMessageBox::No, TRUE, false, true},
        {true, true, QMessageBox::Cancel, FALSE, false, false},
        {true, false, QMessageBox::Ok, TRUE, false, true},
        {true, false, QMessageBox::Cancel, FALSE, false, false},
    };
    GoOnline();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edited " << c.edited << " mayStore " << c.mayStore << " answer " << c.answer);
        doc->SetUserLevel(2);
        // Recalling at level 2 before the store level is set makes memory 3 current in every case.
        doc->RecallMemory(3, FALSE, TRUE, TRUE);
        // Memory 3 needs an administrator ("Mid"); the operator may not store into it.
        Store().SystemRecord(Layout0853::kSysStoreLevels).value = 2u << 4;
        // In kSysStoreLevels each memory has two bits: memory 3 at bits 4 and 5, where 2 needs
        // user level 2.
        doc->SetUserLevel(c.mayStore ? 2 : 0);
        if (c.edited)
            Edit();
        const DWORD edited = Store().MemoryRecord(0, 27).value;
        const DWORD stored = Store().MemoryRecord(3, 27).value;
        const DWORD stamp = Store().SystemRecord(8 + 3).value + 0;
        // The marker 1 is compared afterwards: any value other than 1 means a store happened.
        Store().SystemRecord(8 + 3).value = 1; // any store renews it
        prompts.asked.clear();
        prompts.answers = {c.answer};
        sim.ClearWrittenParams();

        EXPECT_EQ(doc->CheckEditedBuffer(), c.result);
        EXPECT_EQ(prompts.asked.size(), c.edited ? 1u : 0u);
        if (c.edited) {
            EXPECT_EQ(prompts.asked[0].startsWith(QStringLiteral("Data has been edited.")), c.mayStore);
        }
        EXPECT_EQ(Store().SystemRecord(8 + 3).value != 1, c.stored);
        EXPECT_EQ(Store().MemoryRecord(3, 27).value, c.stored ? edited : stored);
        // Edit data stays edited only when it was edited and neither kept nor discarded.
        EXPECT_EQ(doc->IsBufferEdited(), c.edited && !c.stored && !c.recalled);
        if (c.recalled) {
            EXPECT_EQ(Store().MemoryRecord(0, 27).value, stored);
        }
        // What was kept or discarded reached the unit: the stamp and the store event, or the recall.
        if (c.stored)
            EXPECT_EQ(Received({8 + 3, 7}), (std::vector<int>{8 + 3, 7}));
        else if (c.recalled)
            EXPECT_EQ(Received({7}), (std::vector<int>{7}));
        else
            EXPECT_TRUE(Received({8 + 3, 7}).empty());
        // The saved stamp, raised to at least 2, is written back so it never matches the marker.
        Store().SystemRecord(8 + 3).value = std::max<DWORD>(stamp, 2);
    }
}

TEST_F(DocMemoryTest, ComparingShowsAStoredMemoryAndARecallEndsIt)
{
    // Showing a stored memory does not change the current memory; any recall ends the showing.
    doc->ShowMemory(5);
    EXPECT_TRUE(doc->IsShowingStoredMemory());
    EXPECT_EQ(doc->GetShownMemory(), 5);
    doc->RecallMemory(2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(doc->IsShowingStoredMemory());
}

TEST_F(DocMemoryTest, SetCurrentMemoryNumberKeepsTheEditDataAndJudgesItEdited)
{
    doc->RecallMemory(1, FALSE, FALSE, FALSE);
    // Only the number changes; the edit data still holds memory 1's values, so comparing it with
    // memory 2 makes it edited. Asking for the same number again returns false.
    EXPECT_TRUE(doc->SetCurrentMemoryNumber(2));
    EXPECT_EQ(doc->GetCurrentMemory(), 2);
    EXPECT_TRUE(doc->IsBufferEdited()); // memory 2 holds other values
    EXPECT_EQ(Store().MemoryRecord(0, 5).value, Store().MemoryRecord(1, 5).value);
    EXPECT_FALSE(doc->SetCurrentMemoryNumber(2));
}

TEST_F(DocMemoryTest, StoreRightsFollowTheStoreLevelOfEachMemory)
{
    // Bits 30 and 31 hold 3 for the sixteenth memory, and bits 0 and 1 hold 1 for the first;
    // CanStoreMemory counts from 0, so index 1 has level 0 and anyone may store there, while index
    // 16 does not exist.
    Store().SystemRecord(Layout0853::kSysStoreLevels).value = 3u << 30 | 1u << 0;
    doc->SetUserLevel(0);
    EXPECT_FALSE(doc->CanStoreMemory(0));
    EXPECT_TRUE(doc->CanStoreMemory(1));
    EXPECT_FALSE(doc->CanStoreMemory(15));
    EXPECT_FALSE(doc->CanStoreMemory(16));
    doc->SetUserLevel(2);
    EXPECT_TRUE(doc->CanStoreMemory(0));
    EXPECT_FALSE(doc->CanStoreMemory(15)); // "High": nobody
    // Protection bit 6 set: naming needs user level 2.
    Store().SystemRecord(Layout0853::kSysProtection).value = 1u << 6;
    doc->SetUserLevel(0);
    EXPECT_FALSE(doc->CanEditNames());
    doc->SetUserLevel(2);
    EXPECT_TRUE(doc->CanEditNames());
}

TEST_F(DocMemoryTest, NamesAndCrossfadesAreWrittenAndSent)
{
    GoOnline();
    QStringList names;
    for (int m = 0; m < 16; ++m)
        names << QStringLiteral("Scene %1").arg(m + 1);
    doc->ApplyMemoryNames(names);
    EXPECT_EQ(doc->GetMemoryName(15), QStringLiteral("Scene 16"));
    // All names reached the unit, so no system bytes remain pending.
    EXPECT_EQ(Store().CountPendingBytes(SCOPE_SYSTEM, FALSE), 0); // nothing left waiting

    sim.ClearWrittenParams();
    // Times are in tenths of a second: 25 is 2.5 s. Memory 1's time sits in the top byte of record
    // 343.
    std::vector<int> times(16, 25);
    times[3] = 100; // 10.0 s, the longest the dialog and the memory bar give
    doc->ApplyCrossfadeTimes(times);
    EXPECT_EQ(doc->GetCrossfadeTime(0), 25);
    EXPECT_EQ(doc->GetCrossfadeTime(3), 100);
    EXPECT_EQ(sim.Value(kLink + 343) >> 24, 25u);
    // The times first, then the names stamp, then the trigger that makes the unit take them.
    EXPECT_EQ(Received({343, 8, 47}), (std::vector<int>{343, 8, 47}));

    doc->ApplyUnitNames(QStringLiteral("Hall"), {QStringLiteral("Mic 1")}, {QStringLiteral("Main L")});
    EXPECT_EQ(unit->GetUnitName(), "Hall");
    EXPECT_EQ(unit->GetInputName(0), "Mic 1");
    EXPECT_EQ(unit->GetOutputName(0), "Main L");
}

TEST_F(DocMemoryTest, UndoAndRedoMirrorEachOther)
{
    doc->RecallMemory(1, FALSE, FALSE, FALSE);
    EXPECT_FALSE(doc->CanUndo());
    const DWORD before = Store().MemoryRecord(0, 27).value;
    // The undo entry is recorded before the change, so it holds the value that Undo restores.
    unit->RecordUndo(nullptr, 0, 0, 27, 0, FALSE);
    Store().SetParam(27, before ^ 0x22000000u, PRF_SEND, FALSE);
    ASSERT_TRUE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
    doc->Undo();
    EXPECT_EQ(Store().MemoryRecord(0, 27).value, before);
    EXPECT_TRUE(doc->CanRedo());
    doc->Redo();
    EXPECT_EQ(Store().MemoryRecord(0, 27).value, before ^ 0x22000000u);
    // A recall empties both histories.
    doc->RecallMemory(2, FALSE, FALSE, FALSE);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
}

} // namespace
