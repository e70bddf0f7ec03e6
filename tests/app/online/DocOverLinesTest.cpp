// The document against the simulated unit at the far end of a pseudo-terminal paced at the
// line speed and of a loopback TCP connection; real time, every wait bounded.
#include "../link/HardTimeout.h"
#include "AppFixture.h"
#include "CCommLink.h"
#include "CLinkPort.h"
#include "CMiraDoc.h"
#include "OnlineTestSupport.h"
#include "TickSource.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"
#include "UserMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <tuple>

using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 10000;

using LineAndFirmware = std::tuple<SimLine, LinkBlockTable::Variant>;

class DocOverLines : public CleanProfileTest, public ::testing::WithParamInterface<LineAndFirmware>
{
protected:
    HardTimeout hardTimeout{150s, "document over real lines"};
    std::unique_ptr<UnitSimulator> sim;
    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    ScriptedOnlinePrompts prompts;
    ScriptedLinkPrompts linkPrompts;

    SimLine Line() const { return std::get<0>(GetParam()); }
    LinkBlockTable::Variant Variant() const { return std::get<1>(GetParam()); }
    const LinkBlockTable& Table() const { return LinkBlockTable::Get(Variant()); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        CUnitSim::Options options;
        options.variant = Variant();
        // The simulated unit reports the firmware of its variant.
        sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(options));
        ASSERT_TRUE(sim->Start(UnitSimulator::Options{}));
        profile = std::make_unique<CProfile>();
        const QString settings = QStringLiteral("Settings");
        profile->WriteProfileInt(settings, QStringLiteral("Socket IP Address"), 0x7F000001);
        profile->WriteProfileInt(settings, QStringLiteral("Socket Port Number"), sim->TcpPort());
        profile->WriteProfileInt(settings, QStringLiteral("Use Stream Socket"), Line() == SimLine::Tcp ? 1 : 0);
        profile->WriteProfileString(settings, QStringLiteral("Extra Serial Ports"),
                                    QString::fromStdString(sim->SerialPath()));
        doc = std::make_unique<CMiraDoc>(*profile);
        // Only the simulator's line: no real port of the machine is ever opened.
        static_cast<CLinkPort*>(doc->GetLink().GetPort())
            ->SetSerialPortList(CSerialPortList("/nonexistent/sys", "/nonexistent/dev"));
        doc->SetSerialPortLister([this] {
            return Line() == SimLine::Serial ? std::vector<std::string>{"COM201"} : std::vector<std::string>{};
        });
        doc->SetOnlinePrompts(&prompts);
        doc->SetLinkPrompts(&linkPrompts);
    }

    void TearDown() override
    {
        doc.reset();
        profile.reset();
        sim.reset();
        CleanProfileTest::TearDown();
    }

    void WithUnit(const std::function<void(CUnitSim&)>& f)
    {
        sim->WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    }

    std::string Difference(const std::function<bool(int)>& compared = [](int) { return true; })
    {
        std::string result;
        WithUnit([&](CUnitSim& unit) { result = FirstDifference(doc->GetUnit()->GetDataMan(), unit, Table(), true, compared); });
        return result;
    }

    void FillUnit(DWORD seed)
    {
        WithUnit([&](CUnitSim& unit) { unit.FillWithPattern(seed, 60000); });
    }

    // A new line for the next try, as after a cable was plugged in again.
    void ReopenLine()
    {
        if (Line() == SimLine::Serial) {
            ASSERT_TRUE(sim->ReopenSerialLine());
            profile->WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Extra Serial Ports"),
                                        QString::fromStdString(sim->SerialPath()));
        }
    }
};

// On line needs firmware 3.00 or later: the whole session runs on the newest firmware only.
class DocSessionOverLines : public DocOverLines
{
};

} // namespace

TEST_P(DocOverLines, BulkReceivingTakesEveryRecord)
{
    FillUnit(21);
    ASSERT_EQ(doc->Connect(3), 1);
    ASSERT_TRUE(doc->HasUnit());
    const bool newest = Variant() == LinkBlockTable::VARIANT_NEWEST;
    EXPECT_EQ(Difference([newest](int p) { return newest || (p < 740 && (p < 240 || p > 263)); }), "");
    EXPECT_EQ(doc->IsOnline() != FALSE, newest);
    doc->Disconnect(TRUE);
}

TEST_P(DocSessionOverLines, SendEditReadBackLoseRetryDisconnect)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    CDataMan& store = doc->GetUnit()->GetDataMan();

    // Everything to the unit.
    ASSERT_EQ(doc->Connect(2), 1);
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_EQ(Difference(), "");

    // An edit goes out at once.
    store.SetParam(27, 0x12345600, PRF_SEND, FALSE);
    ASSERT_TRUE(store.FlushPending());
    DWORD onUnit = 0;
    WithUnit([&](CUnitSim& unit) { onUnit = unit.Value(27); });
    EXPECT_EQ(onUnit >> 8, 0x123456u);

    // A change on the front panel comes back.
    WithUnit([](CUnitSim& unit) { unit.FrontPanelChange(0x93, 27, 0x0ABCDE00); });
    const DWORD start = GetTickCount();
    while (doc->GetRemoteChangeState() != 1 && !HasTimeElapsed(start, kWaitMs))
        doc->OnIdle();
    ASSERT_EQ(doc->GetRemoteChangeState(), 1);
    doc->ReflectRemoteChanges(doc->GetChangeList().data());
    doc->SetRemoteChangeState(0);
    EXPECT_EQ(store.MemoryRecord(0, 27).value >> 8, 0x0ABCDEu);

    // The line dies while memories come in; Retry on a fresh line finishes the job.
    doc->Disconnect(TRUE);
    FillUnit(5);
    bool dropped = false;
    linkPrompts.status.onRowState = [&](int item, int state) {
        if (item == 4 && state == 7 && !dropped) {
            dropped = true;
            sim->Drop(Line());
        }
    };
    linkPrompts.retryAnswers = {TRUE};
    linkPrompts.onAsk = [&] { ReopenLine(); };
    // Seen to fail once in a loaded CI run and never since: say what the run went through.
    const auto story = [&] {
        std::string text = "Retry asked " + std::to_string(linkPrompts.asked) + " times, line dropped "
            + (dropped ? "yes" : "no") + "; unit states";
        for (const int state : linkPrompts.status.unitStates)
            text += " " + std::to_string(state);
        for (const std::string& message : linkPrompts.status.messages)
            text += "; message \"" + message + "\"";
        for (const QString& message : prompts.messages)
            text += "; said \"" + message.toStdString() + "\"";
        return text;
    };
    ASSERT_EQ(doc->Connect(3), 1) << story();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(linkPrompts.asked, 1);
    EXPECT_EQ(Difference(), "");

    // Goodbye.
    doc->Disconnect(FALSE);
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_TRUE(sim->WaitForResponder(
        [](IUnitResponder& r) { return !static_cast<UnitSimResponder&>(r).Unit().IsLinked(); }, kWaitMs));
}

// A unit slow to read its line still hears the goodbye when the program opens the port again at
// once: a search that found the unit still linked would hear no announcement and give up.
TEST_P(DocSessionOverLines, AGoodbyeTheUnitHasNotReadYetIsHeardBeforeTheNextSearch)
{
    ASSERT_NE(MakeTestUnit(*doc, 5000), nullptr);
    ASSERT_EQ(doc->Connect(2), 1);

    sim->Freeze();
    doc->Disconnect(TRUE);
    bool thawed = false;
    prompts.onScanPump = [&] {
        if (!thawed) {
            thawed = true;
            sim->Thaw();
        }
    };
    FillUnit(5);
    const int result = doc->Connect(3);
    if (!thawed)
        sim->Thaw();
    std::string said;
    for (const QString& message : prompts.messages)
        said += "\"" + message.toStdString() + "\" ";
    EXPECT_EQ(result, 1) << said;
    EXPECT_TRUE(prompts.messages.empty()) << said;
    EXPECT_EQ(Difference(), "");
    doc->Disconnect(TRUE);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DocSessionOverLines,
    ::testing::Combine(::testing::Values(SimLine::Serial, SimLine::Tcp), ::testing::Values(LinkBlockTable::VARIANT_NEWEST)),
    [](const ::testing::TestParamInfo<LineAndFirmware>& info) {
        return std::string(std::get<0>(info.param) == SimLine::Serial ? "Serial" : "Tcp");
    });

INSTANTIATE_TEST_SUITE_P(
    Lines, DocOverLines,
    ::testing::Combine(::testing::Values(SimLine::Serial, SimLine::Tcp),
                       ::testing::Values(LinkBlockTable::VARIANT_OLDEST, LinkBlockTable::VARIANT_MIDDLE,
                                         LinkBlockTable::VARIANT_NEWEST)),
    [](const ::testing::TestParamInfo<LineAndFirmware>& info) {
        const LinkBlockTable::Variant v = std::get<1>(info.param);
        return std::string(std::get<0>(info.param) == SimLine::Serial ? "Serial" : "Tcp")
               + (v == LinkBlockTable::VARIANT_NEWEST ? "Newest" : v == LinkBlockTable::VARIANT_MIDDLE ? "Middle" : "Oldest");
    });
