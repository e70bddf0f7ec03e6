/*
 * Tests a unit held in a test document. The unit sends flagged system records through a link,
 * packs names and bit fields into store records, deletes its managers and clears the frame's bars
 * on memory commands, and recalls memory after loading. The file also tests CDeviceArray.
 * CountedManager reports each deletion through a counter it shares with the test. DrainingLink
 * empties the store's send list and keeps the system record numbers it carried, in the order they
 * were sent.
 */
#include "CArchive.h"
#include "CDeviceArray.h"
#include "CMemFile.h"
#include "UserMessages.h"
#include "UnitTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own UnitInDocument, and Store and Unit reach into it.
class UnitBaseTest : public ::testing::Test
{
protected:
    CDataMan& Store() { return u.Store(); }
    CTestUnit& Unit() { return *u.unit; }
    UnitInDocument u;
};

// A manager that notes its destruction.
class CountedManager : public CWndMan
{
public:
    CountedManager(CDataMan* store, int& deaths) : CWndMan(store), m_deaths(deaths) {}
    // Counting destructor calls lets a test see which managers the unit deleted, without keeping
    // pointers to freed objects.
    ~CountedManager() override { ++m_deaths; }

private:
    // A reference to the test's counter, so that counter must outlive every manager that holds it.
    int& m_deaths;
};

// A link that takes the store's send list and notes the system records it carried.
class DrainingLink : public ILinkEngine
{
public:
    bool IsOpen() const override { return true; }
    int GetTransferMode() const override { return LTM_SEND; }
    void SetTransferMode(int) override {}
    int GetScope() const override { return scope; }
    void SetScope(int) override {}
    // The loop calls BuildSendList until it returns 0. For each list of at least two bytes, the
    // first two bytes are read as a big-endian number and kSystemLinkBase is taken off; a list
    // that starts with kSystemLinkBase + 95 is noted as 95.
    int Transfer(CDataMan* store) override
    {
        BYTE buffer[CDataMan::kSendListMax];
        while (int n = store->BuildSendList(buffer, GetScope())) {
            if (n >= 2)
                sentSystem.push_back((buffer[0] << 8 | buffer[1]) - CDataMan::kSystemLinkBase);
        }
        return TRUE;
    }
    BOOL CompareStores(const ParamRecord*, const ParamRecord*, int, BOOL) const override { return FALSE; }
    std::vector<int> sentSystem;
    // Without SCOPE_SYSTEM in the scope, BuildSendList is asked for no system records at all,
    // which is what the second test relies on.
    int scope = SCOPE_SYSTEM | SCOPE_MEMORY;
};

} // namespace

TEST_F(UnitBaseTest, PendingSystemRecordsGoWithoutTheNamesStampUnlessAsked)
{
    DrainingLink link;
    Store().SetLink(&link);
    Unit().SetOnlineState(1);
    // Record 8 is flagged as well, to show that a plain pending send drops its flag without
    // sending it.
    Store().SystemRecord(95).flags |= PRF_SEND;
    Store().SystemRecord(8).flags |= PRF_SEND;
    Unit().SendPendingSystemRecords();
    EXPECT_EQ(link.sentSystem, (std::vector<int>{95}));
    EXPECT_FALSE(Store().SystemRecord(8).flags & PRF_SEND);

    link.sentSystem.clear();
    Store().SystemRecord(343).flags |= PRF_SEND;
    Unit().SendMemoryAttributes();
    // SendMemoryAttributes sends the flagged 343 first, then 8 and 47 in that order, and it sets
    // record 47 to 1.
    EXPECT_EQ(link.sentSystem, (std::vector<int>{343, 8, 47}));
    EXPECT_EQ(Store().SystemRecord(47).value, 1u);
    // The link is detached before the local link is destroyed, so the store holds no pointer to it
    // afterwards.
    Store().SetLink(nullptr);
}

TEST_F(UnitBaseTest, SystemSendsReturnOverALinkThatNeverTakesTheSystemRecords)
{
    DrainingLink link;
    link.scope = SCOPE_MEMORY;
    Store().SetLink(&link);
    Unit().SetOnlineState(1);
    Store().SystemRecord(95).flags |= PRF_SEND;
    Unit().SendPendingSystemRecords();
    Unit().SendMemoryAttributes();
    EXPECT_TRUE(link.sentSystem.empty());
    // When the link takes no system records, records 95, 8 and 47 stay flagged and can go out on a
    // later send.
    for (int record : {95, 8, 47})
        EXPECT_TRUE(Store().SystemRecord(record).flags & PRF_SEND) << record;
    Store().SetLink(nullptr);
}

// A name takes three records of seven bytes each, 21 bytes in all. Twenty characters fill all but
// the last byte, and that byte is always written as 0.
TEST_F(UnitBaseTest, TwentyCharacterNameSurvivesAndTheTerminatorIsForced)
{
    const std::string name = "ABCDEFGHIJKLMNOPQRST";
    Unit().SetNameString(Layout0853::kSysUnitName, name);
    EXPECT_EQ(Unit().GetUnitName(), name);
    // Characters sit in bytes 12, 5, 4, 3, 2, 1, 0 of each record.
    const ParamRecord& first = Store().SystemRecord(95);
    EXPECT_EQ(first.attr, 'A');
    EXPECT_EQ((first.word1 >> 8) & 0xFF, static_cast<DWORD>('B'));
    EXPECT_EQ(first.word1 & 0xFF, static_cast<DWORD>('C'));
    // Record 95 gets D, E, F and G in that order.
    EXPECT_EQ(first.value, 0x44454647u); // "DEFG"
    EXPECT_EQ(Store().SystemRecord(97).value & 0xFF, 0u); // the 21st byte
    for (int r = 95; r <= 97; ++r)
        EXPECT_TRUE(Store().SystemRecord(r).flags & PRF_SEND) << r;

    // Reading stops after twenty characters, so a non-zero 21st byte does not reach the name.
    Store().SystemRecord(97).value |= 'Z'; // a 21st character in the records is not read
    EXPECT_EQ(Unit().GetUnitName(), name);

    // Input, output and memory names start at records 98, 134 and 158, with three records per
    // index, so input 2 starts at record 104.
    Unit().SetNameString(98 + 3 * 2, "In 3");
    EXPECT_EQ(Unit().GetInputName(2), "In 3");
    // The text is cut to its first twenty characters.
    Unit().SetNameString(134 + 3 * 7, "a name far longer than twenty");
    EXPECT_EQ(Unit().GetOutputName(7), "a name far longer th");
    Unit().SetNameString(158 + 3 * 15, "");
    EXPECT_EQ(Unit().GetMemoryName(15), "");
}

TEST_F(UnitBaseTest, ChannelCountsUseOnlyTheirBits)
{
    Store().SystemRecord(5).value = 0xF00FFFFF;
    Unit().SetChannelCounts(12, 8);
    // Inputs go in bits 24 to 27 and outputs in bits 20 to 23. With 12 and 8, the empty bits of
    // 0xF00FFFFF become 0xC and 0x8, and every other bit is kept.
    EXPECT_EQ(Store().SystemRecord(5).value, 0xFC8FFFFFu);
    // 28 is 0x1C, and its low four bits are 0xC, so the input count reads back as 12.
    Unit().SetChannelCounts(28, 8); // only the low 4 bits count
    int inputs = 0, outputs = 0;
    Unit().GetChannelCounts(&inputs, &outputs);
    EXPECT_EQ(inputs, 12);
    EXPECT_EQ(outputs, 8);
}

TEST_F(UnitBaseTest, CrossfadeTimeKeepsOtherBitsAndRefreshesTheNamesStamp)
{
    Store().SystemRecord(343).value = 0x00ABCDEF;
    const DWORD before = CDeviceMan::CurrentTimeStamp();
    const int tenths = 25;
    Unit().SetCrossfadeTime(0, &tenths);
    // 25 tenths is 0x19 and goes in the top byte; the lower 24 bits are kept.
    EXPECT_EQ(Store().SystemRecord(343).value, 0x19ABCDEFu);
    EXPECT_TRUE(Store().SystemRecord(343).flags & PRF_SEND);
    EXPECT_EQ(Unit().GetCrossfadeTime(0), 25);
    const ParamRecord& stamp = Store().SystemRecord(8);
    // Record 8 takes a time stamp taken between the two readings in its value, and the names
    // checksum in the low 16 bits of word1.
    EXPECT_GE(stamp.value, before);
    EXPECT_LE(stamp.value, CDeviceMan::CurrentTimeStamp());
    EXPECT_EQ(stamp.word1 & 0xFFFF, Store().GetNamesChecksum());
}

TEST_F(UnitBaseTest, OnlineStateAndViewsWithoutDocument)
{
    // A negative state counts as offline.
    Unit().SetOnlineState(-3);
    EXPECT_FALSE(Unit().IsOnline());
    Unit().SetOnlineState(1);
    EXPECT_TRUE(Unit().IsOnline());

    Unit().SendToViews(UM_MEMORYCHANGED, 1, 2);
    EXPECT_EQ(u.document.viewMessages, (std::vector<SentMessage>{{UM_MEMORYCHANGED, 1, 2}}));
    CTestUnit lonely;
    lonely.SendToViews(UM_MEMORYCHANGED, 0, 0); // no document: nothing, no crash
}

// Each memory command deletes every manager in the list, so the counter rises by the number of
// managers added before it.
TEST_F(UnitBaseTest, MemoryCommandsCloseEditorsBeforeTheirManagersGo)
{
    FakeFrame frame;
    int deaths = 0;
    Unit().GetManagers().AddTail(new CountedManager(&Store(), deaths));
    Unit().GetManagers().AddTail(new CountedManager(&Store(), deaths));
    Store().MemoryRecord(4, 10).value = 44;
    // The recall copies memory 4 into memory 0, here record 10, and writes 4 into system record 7.
    Unit().RecallMemory(4);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(frame.contents.removeAlls, 1);
    EXPECT_EQ(frame.response.removeAlls, 1);
    EXPECT_EQ(Store().MemoryRecord(0, 10).value, 44u);
    EXPECT_EQ(Store().SystemRecord(7).value, 4u);

    Unit().GetManagers().AddTail(new CountedManager(&Store(), deaths));
    Unit().SetCurrentMemory(3);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(Store().GetShownMemory(), 3);
    Unit().SetCurrentMemory(0);

    Store().MemoryRecord(0, 11).value = 55;
    Unit().GetManagers().AddTail(new CountedManager(&Store(), deaths));
    // StoreMemory copies memory 0 into memory 6, here record 11, and writes its second argument
    // into system record 8 + 6.
    Unit().StoreMemory(6, 1234);
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(Store().MemoryRecord(6, 11).value, 55u);
    EXPECT_EQ(Store().SystemRecord(8 + 6).value, 1234u);
}

TEST_F(UnitBaseTest, BarsAreClearedOnlyWhenThereIsAWindow)
{
    // With no frame present, the call must simply return.
    Unit().ClearContentsBar(); // no frame installed: nothing
    FakeFrame frame;
    frame.response.window = false;
    Unit().ClearResponseBar(TRUE);
    EXPECT_EQ(frame.response.removeAlls, 0);
    frame.response.window = true;
    Unit().ClearResponseBar(TRUE);
    EXPECT_EQ(frame.response.hides, 1);
    EXPECT_EQ(frame.response.removeAlls, 1);
    // The bar is already hidden, so the hide count stays at 1.
    Unit().ClearResponseBar(TRUE); // hidden already: no second hide
    EXPECT_EQ(frame.response.hides, 1);
}

TEST_F(UnitBaseTest, RemoveManagerDeletesOnlyItsOwn)
{
    int deaths = 0;
    auto* own = new CountedManager(&Store(), deaths);
    Unit().GetManagers().AddTail(own);
    // This manager is on the stack and not in the list, so deleting it would free memory never
    // allocated; the counter stays 0.
    CountedManager stranger(&Store(), deaths);
    Unit().RemoveManager(&stranger);
    EXPECT_EQ(deaths, 0);
    Unit().RemoveManager(own);
    EXPECT_EQ(deaths, 1);
    // Removing a manager the unit owns deletes it and takes it off the list.
    EXPECT_TRUE(Unit().GetManagers().IsEmpty());
}

TEST_F(UnitBaseTest, LoadRecallsTheCurrentMemoryUnlessAWholeUnitIsPasted)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        Store().SystemRecord(7).value = 2;
        Store().MemoryRecord(2, 5).value = 22;
        // The unit is saved with system record 7 set to 2, so memory 2 is current.
        Unit().SerializeUnitData(ar, 0x30000);
    }
    // Each load starts a fresh unit with the same current memory and the same memory 2 content.
    // Memory 0 therefore shows whether memory 2 was recalled into it after the load.
    auto load = [&](BOOL pasting) {
        CTestUnit other;
        other.GetDataMan().SystemRecord(7).value = 2;
        other.GetDataMan().MemoryRecord(2, 5).value = 22;
        file.SeekToBegin();
        CArchive ar(file, CArchive::load);
        CDeviceMan::SetPastingWholeUnit(pasting);
        other.SerializeUnitData(ar, 0x30000);
        // The pasting flag is static, so it is set back here to keep it from reaching later loads
        // and tests.
        CDeviceMan::SetPastingWholeUnit(FALSE);
        return other.GetDataMan().MemoryRecord(0, 5).value;
    };
    EXPECT_EQ(load(FALSE), 22u);
    // When a whole unit is pasted, no recall happens, so memory 0 keeps its 0.
    EXPECT_EQ(load(TRUE), 0u);
}

// An empty array still has one slot. Group-range calls go to the unit in that slot and fail while
// the slot is empty.
TEST(CDeviceArray, OneSlotOwnedUnitsAndGroupRanges)
{
    // A unit that answers group-range questions.
    class RangeUnit : public CDeviceMan
    {
    public:
        // Any group asked for gives min = group and max = group + 10, so group 3 gives 3 and 13.
        BOOL GetGroupRange(int group, int* min, int* max) override
        {
            *min = group;
            *max = group + 10;
            return TRUE;
        }
        void SetGroupRange(int group, int, int) override { lastSet = group; }
        int lastSet = 0;
    };
    CDeviceArray array;
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetUnitCount(), 0);
    int min = 0, max = 0;
    EXPECT_FALSE(array.GetGroupRange(3, &min, &max));
    auto* unit = new RangeUnit;
    // The unit is handed to the array and is not deleted by the test.
    array.SetUnit(0, unit);
    EXPECT_EQ(unit->GetDeviceArray(), &array);
    EXPECT_EQ(array.GetUnitCount(), 1);
    EXPECT_TRUE(array.GetGroupRange(3, &min, &max));
    EXPECT_EQ(max, 13);
    array.SetGroupRange(5, 0, 1);
    EXPECT_EQ(unit->lastSet, 5);
    EXPECT_EQ(array.GetUnit(1), nullptr);
    EXPECT_EQ(array.GetUnit(-1), nullptr);
}
