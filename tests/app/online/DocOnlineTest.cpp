#include "AppFixture.h"
#include "CBlockManagerFactory.h"
#include "CCommLink.h"
#include "CMiraDoc.h"
#include "CUndoHistory.h"
#include "CWndMan.h"
#include "FakeClock.h"
#include "IEditorFrame.h"
#include "OnlineTestSupport.h"
#include "UserMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

CUnitSim::Options SimOptions(LinkBlockTable::Variant variant)
{
    CUnitSim::Options options;
    options.variant = variant;
    return options;
}

// The document against the simulated unit in memory, on the fake clock.
class DocOnlineBase : public CleanProfileTest
{
protected:
    explicit DocOnlineBase(LinkBlockTable::Variant variant = LinkBlockTable::VARIANT_NEWEST)
        : variant(variant), sim(SimOptions(variant))
    {
        clock.SetAutoAdvance(1); // the simulated unit reports its variant's firmware
    }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
        auto simPort = std::make_unique<RestartingSimPort>(sim, &clock);
        port = simPort.get();
        doc->GetLink().SetPort(std::move(simPort));
        doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        doc->SetOnlinePrompts(&prompts);
        doc->SetLinkPrompts(&linkPrompts);
        QObject::connect(doc.get(), &CMiraDoc::viewsUpdated, [this](int hint, void*) { hints.push_back(hint); });
    }

    void TearDown() override
    {
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }

    CDataMan& Store() { return doc->GetUnit()->GetDataMan(); }
    const LinkBlockTable& Table() const { return LinkBlockTable::Get(variant); }
    int Count(int hint) const { return static_cast<int>(std::count(hints.begin(), hints.end(), hint)); }

    // Different data in every memory of the unit, and stamps newer than the PC's.
    void FillUnit(DWORD seed, DWORD stampBase)
    {
        sim.FillWithPattern(seed, stampBase);
        sim.SetValue(905 + 48, 2); // Memory 3
    }

    // Idle passes until the engine delivered a change list (bounded).
    bool IdleUntilChangeList()
    {
        for (int i = 0; i < 20000 && doc->GetRemoteChangeState() != 1; ++i)
            doc->OnIdle();
        return doc->GetRemoteChangeState() == 1;
    }

    LinkBlockTable::Variant variant;
    FakeClock clock{100000};
    CUnitSim sim;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    RestartingSimPort* port = nullptr;
    ScriptedOnlinePrompts prompts;
    ScriptedLinkPrompts linkPrompts;
    std::vector<int> hints;
};

class DocOnline : public DocOnlineBase
{
};

} // namespace

TEST_F(DocOnline, BulkTransmissionSendsEverythingAndGoesOnLine)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_TRUE(doc->GetLink().IsOpen());
    EXPECT_EQ(FirstDifference(Store(), sim, Table()), "");
    EXPECT_EQ(sim.Value(905 + 50), 0u);  // transfer active again off
    EXPECT_EQ(sim.Value(905 + 48), Store().SystemRecord(7).value - 1);
    EXPECT_EQ(Count(UM_ONLINE), 1);
    // Every memory was selected, sent and stored on the unit.
    int stores = 0;
    for (const auto& op : sim.MemoryOperations())
        stores += op[0] == 1 ? 1 : 0;
    EXPECT_EQ(stores, 16);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocOnline, ConnectTakesTheNewerSideOfEachMemory)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    doc->Disconnect(TRUE);
    // On the unit memory 3 is newer; on the PC memory 5.
    sim.SetValue(913 + 3, 9000);
    sim.SetValue(5, 0x11223344, 3);
    Store().MemoryRecord(0, 5).value = 0x55660000;
    doc->GetUnit()->StoreMemory(5, 9500);
    sim.ClearRequests();

    ASSERT_EQ(doc->Connect(1), 1);
    EXPECT_EQ(Store().GetItemDecision(3), 2);
    EXPECT_EQ(Store().GetItemDecision(5), 1);
    EXPECT_EQ(Store().GetItemDecision(4), 3); // identical rows stay fixed
    EXPECT_EQ(FirstDifference(Store(), sim, Table()), "");
    EXPECT_EQ(Store().MemoryRecord(3, 5).value >> 8, 0x112233u);
    EXPECT_EQ(Store().SystemRecord(8 + 3).value, 9000u);
}

TEST_F(DocOnline, IdenticalUnitGoesOnLineWithoutTransfer)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    doc->Disconnect(TRUE);
    sim.ClearRequests();
    ASSERT_EQ(doc->Connect(1), 1);
    for (int item = 0; item < 19; ++item)
        EXPECT_EQ(Store().ItemCompare(item), 1) << "item " << item;
    EXPECT_EQ(sim.MemoryOperations().size(), 16u * 2u); // only those of the first transmission
}

TEST_F(DocOnline, OnLineEditsReachTheUnitAndFrontPanelChangesComeBack)
{
    doc->OnNewDocument(); // with its undo histories
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);

    // An edit: the store's writer marks the record, the flush sends it at once.
    Store().SetParam(27, 0x12345600, PRF_SEND, FALSE);
    ASSERT_TRUE(Store().FlushPending());
    EXPECT_EQ(sim.Value(27) >> 8, 0x123456u);

    // A change on the front panel: the trim of input 6, item 3.
    sim.FrontPanelChange(0x93, 27, 0x0ABCDE00);
    ASSERT_TRUE(IdleUntilChangeList());
    doc->ReflectRemoteChanges(doc->GetChangeList().data());
    doc->SetRemoteChangeState(0);
    EXPECT_EQ(Store().MemoryRecord(0, 27).value >> 8, 0x0ABCDEu);
    EXPECT_TRUE(Store().IsEdited());
    EXPECT_EQ(prompts.reflectingShown, 1);

    // A memory recalled on the front panel: as a recall on the PC, the edits before it can no
    // longer be undone.
    doc->GetUndoHistory()->BeginStep(0, doc->GetUnit(), 6, 1, 0);
    doc->GetUndoHistory()->EndStep();
    sim.SetMemoryEvent(0, 4);
    sim.FrontPanelChange(0xF1);
    ASSERT_TRUE(IdleUntilChangeList());
    doc->ReflectRemoteChanges(doc->GetChangeList().data());
    EXPECT_EQ(doc->GetCurrentMemory(), 4);
    EXPECT_EQ(Store().MemoryRecord(0, 5).value, Store().MemoryRecord(4, 5).value);
    EXPECT_TRUE(doc->GetUndoHistory()->IsEmpty());
}

// A change list heard while an edit's step waits (its error window turns the event loop) is
// told only once the step has ended: no read-back starts inside the edit's send.
TEST_F(DocOnline, FrontPanelChangesAreToldOnceTheStepUnderWayHasEnded)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    sim.FrontPanelChange(0x93, 27, 0x0ABCDE00);
    ASSERT_TRUE(IdleUntilChangeList());
    int told = 0;
    QObject::connect(doc.get(), &CMiraDoc::mainWindowMessage, [&told](unsigned message, quintptr, qintptr) {
        told += message == UM_REMOTECHANGES ? 1 : 0;
    });
    // The next edit meets a silent unit; while the error window asks, the event loop delivers
    // what is due.
    int toldInside = -1;
    linkPrompts.onAsk = [&] {
        doc->DeliverLinkPosts();
        toldInside = told;
    };
    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    Store().SetParam(28, 0x12345600, PRF_SEND, FALSE);
    Store().FlushPending();
    EXPECT_EQ(linkPrompts.asked, 1);
    EXPECT_EQ(toldInside, 0) << "held back while the step waits";
    doc->DeliverLinkPosts();
    EXPECT_EQ(told, 1) << "told once the step has ended";
}

TEST_F(DocOnline, ReadBackChecksWhatTheUnitReports)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    const int before = doc->GetCurrentMemory();
    // Memory number 0 reported as "0 - 1": no memory of the unit.
    sim.SetMemoryEvent(0, 0);
    const BYTE list[] = {0xF1, 0xFF};
    doc->ReflectRemoteChanges(list);
    EXPECT_EQ(doc->GetCurrentMemory(), before);
    EXPECT_TRUE(doc->IsOnline());

    // A list without its end marker ends with the buffer.
    std::vector<BYTE> endless(256, 0x77); // a command no row has
    doc->ReflectRemoteChanges(endless.data());
    EXPECT_TRUE(doc->IsOnline());
}

// A new document while on line ends the link quietly: no disconnecting window, but the views
// hear that the document is off line.
TEST_F(DocOnline, NewDocumentWhileOnLineDisconnectsSilently)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    hints.clear();
    std::vector<unsigned> toFrame;
    QObject::connect(doc.get(), &CMiraDoc::mainWindowMessage,
                     [&toFrame](unsigned message, quintptr, qintptr) { toFrame.push_back(message); });
    doc->OnNewDocument();
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_FALSE(sim.IsLinked());
    EXPECT_EQ(prompts.disconnectingShown, 0);
    EXPECT_EQ(Count(UM_OFFLINE), 1);
    EXPECT_EQ(Count(UM_LEVELSRECEIVED), 1);
    EXPECT_EQ(std::count(toFrame.begin(), toFrame.end(), UM_OFFLINE), 1);
    EXPECT_EQ(doc->GetConnectionMode(), -1);
}

TEST_F(DocOnline, DisconnectSaysGoodbyeAndKeepsItsWindowUp)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    hints.clear();
    sim.ClearRequests();
    doc->Disconnect(FALSE);
    ASSERT_FALSE(sim.Requests().empty());
    EXPECT_GE(GetTickCount() - sim.Requests().back().time, 1500u); // from the goodbye on
    EXPECT_EQ(prompts.disconnectingShown, 1);
    EXPECT_FALSE(sim.IsLinked());
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(Count(UM_OFFLINE), 1);
    EXPECT_EQ(Count(UM_LEVELSRECEIVED), 1);
    EXPECT_EQ(doc->GetConnectionMode(), -1);
}

TEST_F(DocOnline, LinkLostWhileReceivingLosesNothingAndRetryCompletes)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    FillUnit(7, 20000);
    std::vector<ParamRecord> before;
    for (int memory = 0; memory <= 16; ++memory)
        before.insert(before.end(), Store().GetMemoryImage(memory), Store().GetMemoryImage(memory) + 905);
    before.insert(before.end(), Store().GetSystemBlock(), Store().GetSystemBlock() + 512);

    bool injected = false;
    linkPrompts.status.onRowState = [&](int item, int state) {
        if (item == 5 && state == 7 && !injected) {
            injected = true;
            sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER, 3);
        }
    };
    // First: Cancel in the error prompt.
    EXPECT_EQ(doc->Connect(3), 0);
    EXPECT_TRUE(injected);
    EXPECT_EQ(linkPrompts.asked, 1);
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(Count(UM_ONLINE), 0);
    ASSERT_TRUE(doc->HasUnit());
    std::vector<ParamRecord> after;
    for (int memory = 0; memory <= 16; ++memory)
        after.insert(after.end(), Store().GetMemoryImage(memory), Store().GetMemoryImage(memory) + 905);
    after.insert(after.end(), Store().GetSystemBlock(), Store().GetSystemBlock() + 512);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        if (i < 17 * 905 + 256 || i > 17 * 905 + 259) { // the document's link settings go with the unit
            ASSERT_EQ(std::memcmp(&before[i], &after[i], sizeof(ParamRecord)), 0) << "record " << i;
        }

    // Then: Retry, and the second run takes everything.
    injected = false;
    linkPrompts.asked = 0;
    linkPrompts.retryAnswers = {TRUE};
    EXPECT_EQ(doc->Connect(3), 1);
    EXPECT_EQ(linkPrompts.asked, 1);
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_EQ(FirstDifference(Store(), sim, Table()), "");
}

// Cancel while memories come in: selecting them recalled each into the unit's edit data, so the
// unit gets its own edit data and memory number back, and its stored memories stay untouched.
TEST_F(DocOnline, CancelWhileReceivingMemoriesGivesTheUnitItsOwnEditDataBack)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    doc->Disconnect(TRUE);
    for (int memory : {3, 5}) {
        sim.SetValue(913 + memory, 9000 + static_cast<DWORD>(memory)); // newer on the unit
        sim.SetValue(5, 0x11220000 + (static_cast<DWORD>(memory) << 8), memory); // bytes that travel
    }
    const int unitMemory = sim.CurrentMemory();
    auto unitMemories = [this] {
        std::vector<DWORD> values;
        for (int memory = 0; memory <= 16; ++memory)
            for (int p = 0; p < 905; ++p)
                values.push_back(sim.Value(p, memory));
        return values;
    };
    const std::vector<DWORD> before = unitMemories();
    linkPrompts.status.onRowState = [&](int item, int state) {
        if (item == 5 && state == 7)
            linkPrompts.status.cancelled = true;
    };
    EXPECT_EQ(doc->Connect(1), 0);
    const auto& rows = linkPrompts.status.rowStates;
    ASSERT_NE(std::find(rows.begin(), rows.end(), std::make_pair(3, 8)), rows.end()) << "memory 3 came in first";
    const std::vector<DWORD> after = unitMemories();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << "memory " << i / 905 << " param " << i % 905;
    EXPECT_EQ(sim.CurrentMemory(), unitMemory);
    EXPECT_FALSE(doc->IsOnline());
}

TEST_F(DocOnline, FailedReceptionIntoANewDocumentLeavesItEmpty)
{
    FillUnit(3, 30000);
    bool injected = false;
    linkPrompts.status.onRowState = [&](int item, int state) {
        if (item == 2 && state == 7 && !injected) {
            injected = true;
            sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER, 3);
        }
    };
    EXPECT_EQ(doc->Connect(3), 0);
    EXPECT_TRUE(injected);
    EXPECT_FALSE(doc->HasUnit());
    EXPECT_EQ(Count(UM_ONLINE), 0);
}

// A link lost while the firmware is read: the engine asks about it, the run goes on to the
// comparison, which finds no unit on line; no further message, and the document off line.
TEST_F(DocOnline, FailedFirmwareReadEndsAtTheComparison)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER, 3);
    EXPECT_EQ(doc->Connect(1), 0);
    EXPECT_EQ(linkPrompts.asked, 1);
    EXPECT_EQ(linkPrompts.opened, 1) << "the run went on to the comparison";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(doc->GetLink().IsOpen());
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_TRUE(doc->HasUnit());
    EXPECT_EQ(Count(UM_ONLINE), 0);
}

TEST_F(DocOnline, ModuleCodeTheUnitCannotHoldIsRefused)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    sim.SetSlotCodes({7, 7, 7, 7, 7, 7, 7, 7, 0x42});
    const DWORD slotWord = Store().SystemRecord(263).value;
    EXPECT_EQ(doc->Connect(3), 0);
    EXPECT_EQ(Store().SystemRecord(263).value, slotWord);
    EXPECT_FALSE(doc->IsOnline());
}

// Bulk receiving into an empty document: the unit made for it is gone again by the time the
// status window says that no unit could be used.
TEST_F(DocOnline, ReceivingFromAUnitThatCannotBeUsedDropsTheNewUnitBeforeSayingSo)
{
    sim.SetSlotCodes({7, 7, 7, 7, 7, 7, 7, 7, 0x42});
    bool unitWhileSaying = true;
    linkPrompts.status.onPump = [&] {
        if (!linkPrompts.status.messages.empty())
            unitWhileSaying = doc->HasUnit();
    };
    EXPECT_EQ(doc->Connect(3), 0);
    ASSERT_EQ(linkPrompts.status.messages, std::vector<std::string>{"Cannot find any valid units."});
    EXPECT_FALSE(unitWhileSaying);
    EXPECT_FALSE(doc->HasUnit());
}

TEST_F(DocOnline, AutomaticConnectionConnectsAsTheDocumentAsks)
{
    // Without a unit in the document the run finds none on line and says so in its window.
    doc->SetAutoConnection(TRUE);
    EXPECT_EQ(doc->AutoConnect(), 0);
    EXPECT_FALSE(port->opened.empty());
    EXPECT_EQ(linkPrompts.opened, 1);
    ASSERT_FALSE(linkPrompts.status.messages.empty());
    EXPECT_EQ(linkPrompts.status.messages.back(), "Cannot find any valid units.");

    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    doc->SetAutoConnection(FALSE);
    port->opened.clear();
    EXPECT_EQ(doc->AutoConnect(), 0);
    EXPECT_TRUE(port->opened.empty());
    doc->SetAutoConnection(TRUE);
    EXPECT_EQ(doc->AutoConnect(), 1);
    EXPECT_EQ(doc->GetConnectionMode(), 1);
    port->opened.clear();
    EXPECT_EQ(doc->AutoConnect(), 0) << "on line already";
    EXPECT_TRUE(port->opened.empty());
}

TEST_F(DocOnline, NothingAnsweringSaysSo)
{
    port->failOpen = true;
    EXPECT_EQ(doc->Connect(1), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], QStringLiteral("Cannot find any valid units."));
}

TEST_F(DocOnline, SearchOrderOfAutoMode)
{
    profile->WriteProfileString(QStringLiteral("Settings"), QStringLiteral("StdCommPort"), QStringLiteral("COM3"));
    profile->WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("StdCommSpeed"), 1);
    profile->WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Use Stream Socket"), 1);
    doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1", "COM3"}; });
    port->failOpen = true;
    EXPECT_EQ(doc->SearchPort(), 0);
    const std::vector<std::string> expected{
        "COM3@38400", "Socket@-1", "Socket@-1", "COM1@115200", "COM3@115200", "COM1@38400",
        "COM1@19200", "COM3@19200", "COM1@9600", "COM3@9600"};
    EXPECT_EQ(port->opened, expected);
    EXPECT_FALSE(prompts.scanShown);
}

TEST_F(DocOnline, ManualModeTriesOnePortAndASuccessInTheListIsRemembered)
{
    CommSettingsValues manual;
    manual.connectMode = 1;
    manual.portIndex = 0;
    manual.speedIndex = 3;
    doc->SetCommSettings(manual);
    port->failOpen = true;
    EXPECT_EQ(doc->SearchPort(), 0);
    EXPECT_EQ(port->opened, std::vector<std::string>{"COM1@9600"});

    doc->SetCommSettings(CommSettingsValues{});
    port->failOpen = false;
    port->opened.clear();
    doc->SetSerialPortLister([] { return std::vector<std::string>{"COM4"}; });
    EXPECT_EQ(doc->SearchPort(), 1);
    EXPECT_EQ(profile->GetProfileString(QStringLiteral("Settings"), QStringLiteral("StdCommPort")), QStringLiteral("COM4"));
    EXPECT_EQ(profile->GetProfileInt(QStringLiteral("Settings"), QStringLiteral("StdCommSpeed"), -1), 0);
    EXPECT_EQ(prompts.scanTexts.back(), QStringLiteral("COM4:115200 bps"));
    doc->Disconnect(TRUE);
}

// After a reception the edit data counts as edited exactly when it differs from the unit's
// current memory.
TEST_F(DocOnline, BulkReceivingMarksTheEditDataEditedWhenItDiffersFromTheCurrentMemory)
{
    for (const bool sameAsMemory : {false, true}) {
        SCOPED_TRACE(sameAsMemory);
        doc->OnNewDocument();
        FillUnit(7, 20000);
        if (sameAsMemory) {
            for (int r = 0; r < Table().RowCount(); ++r) {
                const LinkBlockEntry& e = Table().Row(r);
                if (e.first >= CDataMan::kSystemLinkBase)
                    continue;
                for (int p = e.first; p < e.first + e.ParamCount(); ++p)
                    sim.SetValue(p, sim.Value(p, 3), 0);
            }
        }
        ASSERT_EQ(doc->Connect(3), 1);
        EXPECT_EQ(doc->GetCurrentMemory(), 3);
        EXPECT_EQ(doc->IsBufferEdited() != FALSE, !sameAsMemory);
        doc->Disconnect(TRUE);
    }
}

// A search with no port to try ends the run as off line as one whose tries all failed: the
// diagram, the unit view and the meters draw again (nothing is drawn while a whole setup is
// being received).
TEST_F(DocOnline, ASearchWithNothingToTryLeavesTheDocumentOffLine)
{
    doc->SetSerialPortLister([] { return std::vector<std::string>{}; });
    EXPECT_EQ(doc->Connect(CONNECT_RECEIVE_ALL), 0);
    EXPECT_TRUE(port->opened.empty());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(doc->GetConnectionMode(), CONNECT_NONE);
}

namespace {

// The editor bars as the unit opens them: the pages asked for, none made.
class RequestedPages final : public IEditorFrame, public ITabBar
{
public:
    RequestedPages() : m_previous(SetEditorFrame(this)) {}
    ~RequestedPages() override { SetEditorFrame(m_previous); }
    ITabBar* GetContentsBar() override { return this; }
    ITabBar* GetResponseBar() override { return nullptr; }
    bool HasWindow() const override { return true; }
    bool IsVisible() const override { return true; }
    void Hide() override {}
    void Show() override {}
    void ShowBar(int) override {}
    void RemoveAllTabs() override {}
    void AddTab(const ViewOpenRequest& request) override { titles.push_back(request.title); }
    int RemoveTab(int) override { return 0; }

    std::vector<std::string> titles;

private:
    IEditorFrame* m_previous;
};

class DocOnlineEditors : public DocOnline
{
protected:
    CBlockManagerFactory factory;
};

} // namespace

// While the whole setup comes from the unit no editor opens on the data being replaced; once
// the run is on line they open again.
TEST_F(DocOnlineEditors, NoEditorOpensWhileTheWholeSetupIsReceived)
{
    CDev0853* unit = MakeTestUnit(*doc, 5000);
    ASSERT_NE(unit, nullptr);
    FillUnit(7, 20000);
    RequestedPages pages;
    std::vector<CWndMan*> openedWhileReceiving;
    linkPrompts.status.onRowState = [&](int, int state) {
        if (state == 7 && openedWhileReceiving.empty())
            openedWhileReceiving.push_back(unit->OpenElementEditor(0, ET_TRIM, 0));
    };
    ASSERT_EQ(doc->Connect(3), 1);
    ASSERT_EQ(openedWhileReceiving.size(), 1u);
    EXPECT_EQ(openedWhileReceiving[0], nullptr);
    EXPECT_TRUE(pages.titles.empty());

    EXPECT_NE(unit->OpenElementEditor(0, ET_TRIM, 0), nullptr);
    EXPECT_EQ(pages.titles, std::vector<std::string>{"Trim"});
    doc->Disconnect(TRUE);
}

TEST_F(DocOnline, AbortInTheScanWindowEndsSilently)
{
    prompts.abortAfterScanPumps = 0;
    EXPECT_EQ(doc->Connect(1), 0);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(doc->GetLink().IsOpen());
}

// Each firmware: bulk receiving into an empty document takes every memory.
class DocOnlineVariants : public DocOnlineBase, public ::testing::WithParamInterface<LinkBlockTable::Variant>
{
protected:
    DocOnlineVariants() : DocOnlineBase(GetParam()) {}
};

TEST_P(DocOnlineVariants, BulkReceivingTakesEverything)
{
    FillUnit(11, 40000);
    ASSERT_EQ(doc->Connect(3), 1);
    ASSERT_TRUE(doc->HasUnit());
    // With older firmware the fields the old layout did not have (gate mode, leveler flag,
    // crosspoints) are put back to their defaults afterwards.
    const bool newest = GetParam() == LinkBlockTable::VARIANT_NEWEST;
    EXPECT_EQ(FirstDifference(Store(), sim, Table(), true,
                              [newest](int p) { return newest || (p < 740 && (p < 240 || p > 263)); }),
              "");
    if (GetParam() == LinkBlockTable::VARIANT_NEWEST) {
        EXPECT_TRUE(doc->IsOnline());
        EXPECT_TRUE(prompts.messages.empty());
    } else {
        // Older firmware: the data is taken, then the link ends with a word about it.
        EXPECT_FALSE(doc->IsOnline());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("The firmware for the connected")));
    }
}

TEST_P(DocOnlineVariants, ConnectNeedsFirmware3)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    const int result = doc->Connect(1);
    if (GetParam() == LinkBlockTable::VARIANT_NEWEST) {
        EXPECT_EQ(result, 1);
    } else {
        EXPECT_EQ(result, 0);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(prompts.messages[0].endsWith(QStringLiteral("Bulk reception can be executed.")));
    }
}

INSTANTIATE_TEST_SUITE_P(Firmware, DocOnlineVariants,
                         ::testing::Values(LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE,
                                           LinkBlockTable::VARIANT_NEWEST),
                         [](const ::testing::TestParamInfo<LinkBlockTable::Variant>& info) {
                             return std::string(info.param == LinkBlockTable::VARIANT_NEWEST   ? "Newest"
                                                : info.param == LinkBlockTable::VARIANT_MIDDLE ? "Middle"
                                                                                               : "Oldest");
                         });

TEST_F(DocOnline, LinkLostOnLineAsksAndRetryConnectsAgain)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    hints.clear();
    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    linkPrompts.retryAnswers = {TRUE};
    linkPrompts.onAsk = [&] { sim.InjectFault(CUnitSim::FAULT_NONE); };
    for (int i = 0; i < 20000 && linkPrompts.asked == 0; ++i)
        doc->OnIdle();
    ASSERT_EQ(linkPrompts.asked, 1);
    EXPECT_GE(Count(UM_OFFLINE), 1);
    // The idle pass that met the loss has connected again, once.
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_EQ(doc->GetConnectionMode(), 1);
    EXPECT_TRUE(doc->GetPollingFlag());
    EXPECT_EQ(linkPrompts.opened, 2);
    EXPECT_EQ(prompts.disconnectingShown, 1);
    for (int i = 0; i < 500; ++i)
        doc->OnIdle();
    EXPECT_EQ(linkPrompts.opened, 2);
    EXPECT_TRUE(doc->IsOnline());
}

// Retry after a loss asks for one new connection. When that one finds no port it can open (the
// adapter was pulled with the cable), the user is told once and the program stays off line: the
// Retry answered before is not taken as asking again and again.
TEST_F(DocOnline, RetryWhoseConnectionFindsNoPortEndsAfterThatConnection)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    int searches = 0;
    doc->SetSerialPortLister([&] {
        // Bounds the test on a program that would search for ever: the adapter comes back.
        if (++searches >= 3)
            port->failOpen = false;
        return std::vector<std::string>{"COM1"};
    });
    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    linkPrompts.retryAnswers = {TRUE};
    linkPrompts.onAsk = [&] {
        sim.InjectFault(CUnitSim::FAULT_NONE);
        port->failOpen = true;
    };
    for (int i = 0; i < 20000 && linkPrompts.asked == 0; ++i)
        doc->OnIdle();
    ASSERT_EQ(linkPrompts.asked, 1);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(prompts.messages, std::vector<QString>{QStringLiteral("Cannot find any valid units.")});
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(linkPrompts.opened, 1) << "no second status window";
    for (int i = 0; i < 500; ++i)
        doc->OnIdle();
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(doc->IsOnline());
}

TEST_F(DocOnline, UnitThatRestartsWhileOnLineIsComparedInANewConnection)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1); // the whole setup went to the unit
    for (int i = 0; i < 200; ++i)
        doc->OnIdle();
    ASSERT_EQ(linkPrompts.opened, 1);
    linkPrompts.status.unitStates.clear();
    port->opened.clear();

    sim.InjectFault(CUnitSim::FAULT_RESTART); // while it is polled
    for (int i = 0; i < 20000 && linkPrompts.opened < 2; ++i)
        doc->OnIdle();
    EXPECT_EQ(prompts.disconnectingShown, 1);
    EXPECT_EQ(port->opened.size(), 1u);
    ASSERT_EQ(linkPrompts.opened, 2) << "a new connection with its status window";
    EXPECT_EQ(linkPrompts.status.unitStates.back(), ICommStatusDialog::kStateIdentical);
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_EQ(doc->GetConnectionMode(), 1);

    // The restart is acted on once: the new connection stays, polled as before.
    sim.ClearRequests();
    for (int i = 0; i < 2000; ++i)
        doc->OnIdle();
    EXPECT_EQ(linkPrompts.opened, 2);
    EXPECT_EQ(prompts.disconnectingShown, 1);
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_TRUE(doc->GetPollingFlag());
    EXPECT_GT(sim.CountRequests(0xE2), 0);
}

// The status window waits for the user: to choose the directions (the unit differs), or, pinned,
// to press Complete (the unit is identical).
class DocOnlineRestartWhileWaiting : public DocOnlineBase, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DocOnlineRestartWhileWaiting, UnitIsComparedAgainInOneNewConnection)
{
    const bool differs = GetParam();
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    doc->Disconnect(TRUE);
    if (differs)
        sim.SetValue(913 + 3, 9000); // memory 3 newer on the unit
    ScriptedStatusWindow& status = linkPrompts.status;
    status.pinned = !differs;
    status.looksBeforePress = 3000;
    status.beforeUpdate = [&] { sim.InjectFault(CUnitSim::FAULT_RESTART); };
    const int opened = linkPrompts.opened;

    EXPECT_EQ(doc->Connect(1), 1);
    EXPECT_EQ(linkPrompts.opened, opened + 2) << "the run that met the restart, and one more";
    EXPECT_EQ(prompts.disconnectingShown, 1);
    EXPECT_TRUE(doc->IsOnline());
}

INSTANTIATE_TEST_SUITE_P(Window, DocOnlineRestartWhileWaiting, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ChoosingDirections" : "PinnedComplete");
                         });

TEST_F(DocOnline, LinkLostOnLineAndCancelStaysOffLine)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    // The main window hears of the loss with the link closed already.
    std::vector<bool> onlineWhenTold;
    const QMetaObject::Connection told =
        QObject::connect(doc.get(), &CMiraDoc::mainWindowMessage, [&](unsigned message, quintptr, qintptr) {
            if (message == UM_OFFLINE)
                onlineWhenTold.push_back(doc->IsOnline() != FALSE);
        });
    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    for (int i = 0; i < 20000 && linkPrompts.asked == 0; ++i)
        doc->OnIdle();
    QObject::disconnect(told);
    ASSERT_EQ(linkPrompts.asked, 1);
    ASSERT_FALSE(onlineWhenTold.empty());
    EXPECT_FALSE(onlineWhenTold.front());
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_FALSE(doc->GetPollingFlag());
    EXPECT_EQ(doc->GetUnit()->GetOnlineState(), 0);
    // The main window hears it once, not on every idle pass after.
    int offline = 0;
    QObject::connect(doc.get(), &CMiraDoc::mainWindowMessage, [&offline](unsigned message, quintptr, qintptr) {
        offline += message == UM_OFFLINE ? 1 : 0;
    });
    for (int i = 0; i < 50; ++i)
        doc->OnIdle();
    EXPECT_EQ(offline, 0);
    EXPECT_EQ(linkPrompts.opened, 1);
}

TEST_F(DocOnline, LinkLostDuringAnEditAndRetryReconnectsAndSendsTheEdit)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);
    ASSERT_TRUE(doc->GetPollingFlag());
    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    linkPrompts.retryAnswers = {TRUE};
    bool onLineWhileAsking = false;
    linkPrompts.onAsk = [&] {
        sim.InjectFault(CUnitSim::FAULT_NONE);
        // The prompt's event loop runs idle passes: they must not act before the answer.
        for (int i = 0; i < 5; ++i)
            doc->OnIdle();
        onLineWhileAsking = doc->IsOnline();
    };

    // The edit's own send meets the dead line; the engine asks there, outside any idle pass.
    Store().SetParam(27, 0x00ABCD00, PRF_SEND, FALSE);
    EXPECT_FALSE(Store().FlushPending());
    ASSERT_EQ(linkPrompts.asked, 1);
    EXPECT_FALSE(onLineWhileAsking);
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(linkPrompts.opened, 1);

    // The next idle pass acts on Retry: on line again, and the edit is on the unit.
    for (int i = 0; i < 100 && !doc->IsOnline(); ++i)
        doc->OnIdle();
    ASSERT_TRUE(doc->IsOnline());
    EXPECT_EQ(doc->GetConnectionMode(), 1);
    EXPECT_TRUE(doc->GetPollingFlag());
    EXPECT_EQ(sim.Value(27) >> 8, 0x00ABCDu);
    // One new connection for the one answer.
    for (int i = 0; i < 500; ++i)
        doc->OnIdle();
    EXPECT_EQ(linkPrompts.opened, 2);
    EXPECT_EQ(prompts.disconnectingShown, 1);
}
