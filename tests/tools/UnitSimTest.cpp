#include "CDataMan.h"
#include "CUnitSim.h"
#include "UnitSimConsole.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "LinkFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Frame(BYTE control, BYTE unit, const Bytes& payload)
{
    BYTE out[LINK_TX_BUFFER];
    const int n = LinkFrame::Build(control, unit, payload.data(), static_cast<int>(payload.size()), out, sizeof out);
    return Bytes(out, out + n);
}

// Splits the unit's output into frames; invalid ones come back with payloadLength -1.
std::vector<LinkFrame> Frames(const Bytes& bytes)
{
    std::vector<LinkFrame> frames;
    std::size_t start = bytes.size();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != LINK_FLAG)
            continue;
        if (start == bytes.size() || i - start < 8) {
            start = i;
            continue;
        }
        Bytes one(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(i) + 1);
        LinkFrame f;
        if (!LinkFrame::Parse(one.data(), static_cast<int>(one.size()), true, f))
            f.payloadLength = -1;
        frames.push_back(f);
        start = bytes.size();
    }
    return frames;
}

struct SimFixture : ::testing::Test
{
    FakeClock clock{50000};
    CUnitSim sim;

    explicit SimFixture(const CUnitSim::Options& o = {}) : sim(o) {}

    std::vector<LinkFrame> Take()
    {
        Bytes out;
        sim.Collect(out);
        return Frames(out);
    }
    void Send(BYTE control, BYTE unit, const Bytes& payload)
    {
        const Bytes f = Frame(control, unit, payload);
        sim.Feed(f.data(), static_cast<int>(f.size()));
    }
    void Link()
    {
        Take();
        Send(0x60, LINK_ALL_UNITS, {0xE0, 4, 0x60, 0, 0, 0});
        Take();
        ASSERT_TRUE(sim.IsLinked());
    }
};

} // namespace

TEST_F(SimFixture, AnnouncesItselfUntilTheLinkIsUpAndIgnoresRequestsBefore)
{
    auto first = Take();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Bytes(first[0].payload, first[0].payload + 6), (Bytes{0xE0, 4, 0x20, 0, 0, 0}));
    EXPECT_EQ(first[0].control & LINK_CTRL_LINK, 0);
    clock.Advance(100);
    EXPECT_TRUE(Take().empty());
    clock.Advance(100);
    EXPECT_EQ(Take().size(), 1u);

    Send(0x00, 1, {0xE3, 0});
    EXPECT_TRUE(Take().empty());

    Send(0x60, LINK_ALL_UNITS, {0xE0, 4, 0x60, 0, 0, 0});
    auto reply = Take();
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_EQ(reply[0].Data()[0], 0x60); // the link bit, seen by the unit
    clock.Advance(1000);
    EXPECT_TRUE(Take().empty()); // no more announcements while linked

    Send(0x20, LINK_ALL_UNITS, {0xE0, 4, 0x20, 0, 0, 0}); // goodbye
    EXPECT_FALSE(sim.IsLinked());
    clock.Advance(200);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(SimFixture, ReadsAndWritesGoThroughTheBlockTable)
{
    Link();
    sim.SetValue(942 + 3, 0x11223344);
    Send(0x05, 1, {0xE2, 2, 1, 3});
    auto answer = Take();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].control, 0x05); // sequence number copied
    EXPECT_EQ(Bytes(answer[0].payload, answer[0].payload + answer[0].payloadLength),
              (Bytes{0xE2, 4, 1, 3, 0x11, 0x22}));

    // A write into the transfer memory named by the memory operation.
    Send(0x20, 1, {0xF1, 2, 0x03, 4});
    Take();
    EXPECT_EQ(sim.GetTransferMemory(), 5);
    sim.SetValue(27, 0x000000AA, 5);
    Send(0x31, 1, {0x93, 6, 0, 5, 2, 0x12, 0x34, 0x56});
    auto ack = Take();
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_EQ(ack[0].control, 0x31);
    EXPECT_EQ(sim.Value(27, 5), 0x123456AAu); // only the bytes that travel change
    EXPECT_EQ(sim.Value(27, 0), 0u);
}

TEST_F(SimFixture, SelectingAMemoryRecallsItStoringKeepsTheEditDataAndEitherMakesItCurrent)
{
    Link();
    // What the program reads as the unit's current memory: record 48, the memory minus 1.
    const auto currentMemoryRead = [&] {
        Send(0x00, 1, {0xD5, 0});
        auto answer = Take();
        return answer.size() == 1 && answer[0].ReceivedData() == 1 ? answer[0].Data()[0] + 1 : -1;
    };
    EXPECT_EQ(currentMemoryRead(), 1);
    sim.SetValue(27, 0x11000000, 3);
    sim.SetValue(27, 0x22000000, 0);
    Send(0x20, 1, {0xF1, 2, 0, 2}); // recall memory 3
    Take();
    EXPECT_EQ(sim.Value(27, 0), 0x11000000u);
    EXPECT_EQ(sim.CurrentMemory(), 3);
    EXPECT_EQ(currentMemoryRead(), 3);

    sim.SetValue(27, 0x33000000, 0);
    Send(0x21, 1, {0xF1, 2, 1, 6}); // store into memory 7
    Take();
    EXPECT_EQ(sim.Value(27, 7), 0x33000000u);
    EXPECT_EQ(currentMemoryRead(), 7);
    // The edit data back to the unit (transfer memory 0) leaves the unit on its memory, and the
    // program sets the current memory itself.
    Send(0x22, 1, {0xF1, 2, 0, 0xFF});
    Take();
    EXPECT_EQ(currentMemoryRead(), 7);
    Send(0x23, 1, {0xD5, 1, 11});
    Take();
    EXPECT_EQ(sim.CurrentMemory(), 12);

    // Records written straight into the memory are what the store keeps.
    Send(0x22, 1, {0xF1, 2, 0, 4});
    Take();
    Send(0x33, 1, {0x93, 6, 0, 5, 2, 0x12, 0x34, 0x56});
    Take();
    Send(0x24, 1, {0xF1, 2, 1, 4});
    Take();
    EXPECT_EQ(sim.Value(27, 5) >> 8, 0x123456u);
}

// The unit keeps no clock: a memory stored on its panel holds no stamp, which the program's
// comparison then finds, while a memory the program stores keeps the stamp the program gave it.
// What changed on the panel while no program was linked waits for that comparison, not on the
// change list of the next link.
TEST_F(SimFixture, AMemoryStoredOnThePanelHoldsNoStampAndANewLinkStartsWithAnEmptyChangeList)
{
    const auto stamp = [](int memory) { return CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + memory; };
    Link();
    for (const int memory : {3, 7})
        sim.SetValue(stamp(memory), 5000u + static_cast<DWORD>(memory));
    sim.SetValue(27, 0x44000000, 0);
    Send(0x21, 1, {0xF1, 2, 1, 6}); // the program stores into memory 7
    Take();
    EXPECT_EQ(sim.Value(27, 7), 0x44000000u);
    EXPECT_EQ(sim.Value(stamp(7)), 5007u);

    Send(0x00, LINK_ALL_UNITS, {0xE0, 4, 0, 0, 0, 0}); // goodbye
    ASSERT_FALSE(sim.IsLinked());
    sim.SetValue(27, 0x55000000, 0);
    EXPECT_EQ(UnitSimConsole::Execute(sim, "store 3"), "stored Memory 3 on the unit");
    EXPECT_EQ(sim.Value(27, 3), 0x55000000u);
    EXPECT_EQ(sim.Value(stamp(3)), CDataMan::kNoStamp);
    EXPECT_EQ(sim.Value(stamp(7)), 5007u) << "other memories keep theirs";

    Link();
    Send(0x00, 1, {0xF0, 0});
    auto list = Take();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].LengthByte(), 0) << "the store before the link is not on its change list";
    // On line, the panel's store is reported as before, and it too leaves the memory unstamped.
    sim.SetValue(stamp(3), 6003);
    sim.FrontPanelMemory(1, 3);
    Send(0x01, 1, {0xF0, 0});
    list = Take();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Bytes(list[0].payload, list[0].payload + list[0].payloadLength), (Bytes{0xF0, 2, 0xF1, 0xFF}));
    EXPECT_EQ(sim.Value(stamp(3)), CDataMan::kNoStamp);
}

TEST_F(SimFixture, AnswerDelayAndBusyFramesFollowTheClock)
{
    CUnitSim::Options o;
    o.answerDelay = 700;
    o.busyAnswers = 1;
    o.busyInterval = 300;
    CUnitSim slow(o);
    auto take = [&] {
        Bytes out;
        slow.Collect(out);
        return Frames(out);
    };
    take();
    const Bytes connect = Frame(0x60, LINK_ALL_UNITS, {0xE0, 4, 0x60, 0, 0, 0});
    slow.Feed(connect.data(), static_cast<int>(connect.size()));
    clock.Advance(700);
    take();
    const Bytes poll = Frame(0x02, 1, {0xE3, 0});
    slow.Feed(poll.data(), static_cast<int>(poll.size()));
    clock.Advance(299);
    EXPECT_TRUE(take().empty());
    clock.Advance(1);
    auto busy = take();
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0].control, 0x82);
    clock.Advance(399);
    EXPECT_TRUE(take().empty());
    clock.Advance(1);
    EXPECT_EQ(take().size(), 1u);
}

TEST_F(SimFixture, InjectedFaults)
{
    Link();
    sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER);
    Send(0x00, 1, {0xE3, 0});
    EXPECT_TRUE(Take().empty());

    sim.InjectFault(CUnitSim::FAULT_GARBLE_BYTE);
    Send(0x01, 1, {0xE2, 2, 0, 127});
    auto garbled = Take();
    ASSERT_EQ(garbled.size(), 1u);
    EXPECT_EQ(garbled[0].payloadLength, -1);

    sim.InjectFault(CUnitSim::FAULT_SHORT_ANSWER);
    Send(0x02, 1, {0xE2, 2, 0, 127});
    auto shortAnswer = Take();
    ASSERT_EQ(shortAnswer.size(), 1u);
    ASSERT_GT(shortAnswer[0].payloadLength, 0); // CRC-valid
    EXPECT_LT(shortAnswer[0].LengthByte(), 2 + 12 * 2);
    EXPECT_EQ(shortAnswer[0].LengthByte(), shortAnswer[0].ReceivedData());

    Send(0x03, 1, {0xE2, 2, 0, 127});
    auto whole = Take();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].LengthByte(), 2 + 12 * 2);

    sim.InjectFault(CUnitSim::FAULT_SILENCE);
    Send(0x04, 1, {0xE3, 0});
    clock.Advance(5000);
    EXPECT_TRUE(Take().empty());
    sim.InjectFault(CUnitSim::FAULT_NONE);
    Send(0x05, 1, {0xE3, 0});
    EXPECT_EQ(Take().size(), 1u);

    // A restart while polled: no answer, the link is down on its side and it announces itself.
    sim.InjectFault(CUnitSim::FAULT_RESTART);
    Send(0x06, 1, {0xE3, 0});
    auto announced = Take();
    EXPECT_FALSE(sim.IsLinked());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].Command(), 0xE0);
    EXPECT_EQ(announced[0].control & LINK_CTRL_LINK, 0);
}

TEST_F(SimFixture, FramesSplitAcrossFeedsAndGarbageBetweenThem)
{
    Link();
    Bytes stream{0x00, 0x13, 0x7E, 0x7E}; // noise and an empty frame
    const Bytes poll = Frame(0x07, 1, {0xE3, 0});
    stream.insert(stream.end(), poll.begin(), poll.end());
    for (BYTE b : stream)
        sim.Feed(&b, 1);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_EQ(sim.CountRequests(0xE3), 1);
}

TEST_F(SimFixture, ChangeListOnlyFromTheNewestFirmware)
{
    Link();
    Send(0x00, 1, {0xF0, 0});
    auto empty = Take();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].LengthByte(), 0);
    sim.FrontPanelChange(0xA6, 192, 0x01020304);
    sim.FrontPanelChange(0xA6);
    Send(0x01, 1, {0xF0, 0});
    auto list = Take();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Bytes(list[0].payload, list[0].payload + list[0].payloadLength), (Bytes{0xF0, 2, 0xA6, 0xFF}));
    EXPECT_EQ(sim.Value(192), 0x01020304u);

    CUnitSim::Options old;
    old.variant = LinkBlockTable::VARIANT_MIDDLE;
    CUnitSim middle(old);
    Bytes out;
    middle.Collect(out);
    const Bytes connect = Frame(0x60, LINK_ALL_UNITS, {0xE0, 4, 0x60, 0, 0, 0});
    middle.Feed(connect.data(), static_cast<int>(connect.size()));
    out.clear();
    middle.Collect(out);
    const Bytes poll = Frame(0x00, 1, {0xF0, 0});
    middle.Feed(poll.data(), static_cast<int>(poll.size()));
    out.clear();
    middle.Collect(out);
    EXPECT_TRUE(out.empty());
}

TEST(UnitSimContents, ANewUnitHoldsItsDefaultsAndTheTestPatternIsAnOption)
{
    FakeClock clock{50000};
    CUnitSim::Options options;
    options.contents = CUnitSim::CONTENTS_NEW_UNIT;
    const CUnitSim fresh(options);
    options.contents = CUnitSim::CONTENTS_TEST_PATTERN;
    options.patternSeed = 4;
    options.patternStampBase = 900;
    const CUnitSim patterned(options);
    CUnitSim filled;
    filled.FillWithPattern(4, 900);
    const CUnitSim blank;

    const auto system = [](int record) { return CDataMan::kSystemLinkBase + record; };
    // A new unit: a working setup, not a field of zeros.
    for (int input = 0; input < 12; ++input)
        EXPECT_NE(fresh.Value(60 + 2 * input), 0u) << "high-pass filter of input " << input + 1;
    bool routed = false;
    for (int p = 740; p <= 868; ++p)
        routed = routed || fresh.Value(p) != 0;
    EXPECT_TRUE(routed) << "the matrix routes something";
    EXPECT_EQ(fresh.CurrentMemory(), 1);
    for (int memory = 1; memory <= 16; ++memory) {
        EXPECT_EQ(fresh.Value(system(CDataMan::kSysStampFirst + memory)) >> 24,
                  fresh.Value(system(CDataMan::kSysStampFirst + 1)) >> 24)
            << "every memory stamped when the unit was made";
        for (const int p : {0, 60, 289, 753})
            EXPECT_EQ(fresh.Value(p, memory), fresh.Value(p, 0)) << "memory " << memory << " param " << p;
    }
    EXPECT_NE(fresh.Value(system(Layout0853::SysMemoryName(1))), 0u) << "memories have their names";
    EXPECT_EQ(fresh.Value(system(Layout0853::kSysCpuVersion)),
              CUnitSim::FirmwareWord(LinkBlockTable::VARIANT_NEWEST));

    // The test pattern is the pattern, whichever way it is asked for.
    for (int memory = 0; memory <= 16; ++memory)
        for (const int p : {0, 60, 289, 462, 753, 904})
            EXPECT_EQ(patterned.Value(p, memory), filled.Value(p, memory)) << "memory " << memory << " param " << p;
    EXPECT_EQ(patterned.Value(system(CDataMan::kSysStampFirst + 16)), 916u);
    EXPECT_EQ(blank.Value(60), 0u);
}

// What a person types while on line: the unit does it, and the next change list and memory
// event tell the program; a line that makes no sense changes nothing and says how it is done.
TEST_F(SimFixture, ConsoleReportsFrontPanelChangesOnTheChangeList)
{
    Link();
    sim.SetValue(300, 0x11111111, 3);
    EXPECT_EQ(UnitSimConsole::Execute(sim, "recall 3\n"), "recalled Memory 3 on the unit");
    EXPECT_EQ(sim.CurrentMemory(), 3);
    EXPECT_EQ(sim.Value(300), 0x11111111u);
    EXPECT_EQ(UnitSimConsole::Execute(sim, "set 192 0x01020304"), "parameter 192 set on the unit");
    // A level is measured, not set on the panel: the poll's answer has it, the change list not.
    EXPECT_EQ(UnitSimConsole::Execute(sim, "set 930 0x40000000"), "parameter 930 set on the unit, reported by its poll");
    Send(0x00, 1, {0xE2, 2, 0, 0});
    auto levels = Take();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(Bytes(levels[0].Data(), levels[0].Data() + 4), (Bytes{0, 0, 0x40, 0}));
    Send(0x00, 1, {0xF0, 0});
    auto list = Take();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Bytes(list[0].payload, list[0].payload + list[0].payloadLength), (Bytes{0xF0, 3, 0xF1, 0xA6, 0xFF}));
    Send(0x00, 1, {0xF1, 0});
    auto event = Take();
    ASSERT_EQ(event.size(), 1u);
    EXPECT_EQ(Bytes(event[0].Data(), event[0].Data() + 2), (Bytes{0, 2})); // recalled, Memory 3
    EXPECT_EQ(UnitSimConsole::RecallNext(sim), "recalled Memory 4 on the unit");
    sim.FrontPanelMemory(0, 16);
    EXPECT_EQ(UnitSimConsole::RecallNext(sim), "recalled Memory 1 on the unit");

    for (const char* wrong : {"recall 17", "recall 0", "store x", "set 99999 1", "set 192 0x1FFFFFFFF", "jump"}) {
        const std::string reply = UnitSimConsole::Execute(sim, wrong);
        EXPECT_TRUE(reply.rfind("no ", 0) == 0 || reply.rfind("not ", 0) == 0 || reply == UnitSimConsole::Help())
            << wrong << ": " << reply;
    }
    EXPECT_EQ(sim.CurrentMemory(), 1);
    EXPECT_EQ(UnitSimConsole::Execute(sim, ""), "");
}
