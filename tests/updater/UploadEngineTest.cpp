/*
 * Tests the text matcher and the firmware upload engine against a simulated unit on an in-memory
 * line, all on a fake clock. Each test builds a Bench, which wires the peer, line, image store,
 * engine and host together and stores a test image before anything runs. Run then drives a whole
 * update through the host. The tests check the host's recorded statuses, steps, progress and saved
 * port, together with what the peer received and what went over the line. Lower-level tests call
 * single waits of the engine on a line opened by hand, to check their time limits and their
 * handling of stray bytes.
 */
#include "CTextMatcher.h"
#include "CUploadEngine.h"
#include "QflashIds.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

namespace {

// 300 full 128-byte blocks plus 45 bytes make 38445 bytes in 301 blocks. Block numbers run 1..255,
// then wrap to 0, so the 301st block carries 301 - 256 = 45. It holds only 45 image bytes before
// the fill.
constexpr size_t kImageLength = 300 * 128 + 45; // 301 blocks: the block number wraps, the last is short

// One engine on an in-memory line to a test unit, on the fake clock.
struct Bench
{
    // Members are built in declaration order, so clock and peer exist before the line that takes
    // them. The engine gets the already-built line and image store. The image is put into the
    // store in the body, before any Run.
    explicit Bench(PeerOptions options = {}, size_t imageLength = kImageLength)
        : peer(std::move(options))
        , line(peer, clock)
        , engine(line, images)
        , image(MakeTestImage(imageLength))
    {
        StoreImage(images, image);
    }

    // Runs one complete update with the host's current settings. Tests change host, line or peer
    // fields before calling it.
    void Run() { engine.RunUpdate(host); }

    // Declared first because members initialise in declaration order and the line is built with a
    // reference to this clock.
    FakeClock clock{1000};
    CUnitPeer peer;
    CFakeLine line;
    CMemoryImages images;
    CUploadEngine engine;
    CTestHost host;
    std::vector<BYTE> image;
};

// Cuts received bytes back to the image length, so the 0xFF fill of the short last block is left
// out of comparisons. A vector already shorter than length keeps its size.
std::vector<BYTE> WithoutFill(std::vector<BYTE> bytes, size_t length)
{
    bytes.resize(std::min(bytes.size(), length));
    return bytes;
}

} // namespace

// Feeds each stream one byte at a time and notes whether any byte came back as Stray. For "abab"
// in "abaabab", the second 'a' breaks "aba", but "a" is still a usable prefix, so matching goes on
// and no stray is reported. In "don.", the '.' breaks the match, which is reported as a stray, and
// "done." is never found.
TEST(TextMatcher, FindsTheTextAfterPartialMatchesAndTellsStrayBytes)
{
    struct Case { const char* text; const char* stream; bool found; bool stray; };
    const Case cases[] = {
        {"checking", "checking", true, false},
        {"checking", "chechecking", true, false},  // the partial "che" must not hide the reply
        {"loading", "lloading", true, false},      // a repeated first letter is no stray byte
        {"loading", "xloading", true, true},
        {"abab", "abaabab", true, false},
        {"done.", "don.", false, true},
        {"\r\n>", "\r\r\n>", true, false},
    };
    for (const Case& c : cases) {
        CTextMatcher matcher(c.text);
        bool found = false, stray = false;
        // Stops at the first Matched, so bytes after the reply cannot count as strays.
        for (const char* p = c.stream; *p && !found; ++p) {
            // The cast keeps bytes above 0x7F from reaching Feed as negative values where char is
            // signed.
            const auto outcome = matcher.Feed(static_cast<unsigned char>(*p));
            found = outcome == CTextMatcher::Matched;
            stray = stray || outcome == CTextMatcher::Stray;
        }
        EXPECT_EQ(found, c.found) << c.text << " in " << c.stream;
        EXPECT_EQ(stray, c.stray) << c.text << " in " << c.stream;
    }
}

// Indexes below 0 or at or past the table size fall back to 0. Through a full run, that makes the
// first open happen at 115200.
TEST(UploadEngine, SpeedIndexOutsideTheTableSelectsTheFirstSpeed)
{
    for (int index : {-1, 4, 7, 1000}) {
        EXPECT_EQ(CUploadEngine::ValidSpeedIndex(index), 0);
        Bench bench;
        bench.host.speedIndex = index;
        bench.Run();
        ASSERT_FALSE(bench.line.opens.empty());
        EXPECT_EQ(bench.line.opens.front(), 115200) << index;
        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << index;
    }
    // Every in-range index passes through unchanged; together with 4 mapping to 0, this bounds the
    // table at four entries.
    for (int index = 0; index < CUploadEngine::kSpeedCount; ++index)
        EXPECT_EQ(CUploadEngine::ValidSpeedIndex(index), index);
}

// For each table speed, the peer answers only at that speed and the search starts at index 0. The
// run must still complete with the image intact and the check record accepted. The port must end
// closed, with its setting saved, and progress must end at the full image length.
TEST(UploadEngine, UploadsAWrappingImageAtEachSpeedFoundBySearch)
{
    for (int speed : CUploadEngine::kSpeedTable) {
        PeerOptions options;
        options.speed = speed;
        Bench bench(options);
        bench.host.speedIndex = 0;
        bench.Run();

        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << speed;
        EXPECT_EQ(WithoutFill(bench.peer.Received(), kImageLength), bench.image) << speed;
        EXPECT_TRUE(bench.peer.RecordAccepted()) << speed;
        // The port stays at the speed that answered: every later open would show here.
        EXPECT_EQ(bench.line.opens.back(), speed);
        EXPECT_FALSE(bench.line.IsOpen());
        // The host keeps the port only after a success; the failure cases below expect savedPort
        // to stay empty.
        EXPECT_EQ(bench.host.savedPort, bench.host.port);
        EXPECT_EQ(bench.host.progressTotal, static_cast<int>(kImageLength));
        EXPECT_EQ(bench.host.progress, static_cast<int>(kImageLength));
        ASSERT_FALSE(bench.host.steps.empty());
        EXPECT_EQ(bench.host.steps.back(), "complete");
    }
}

TEST(UploadEngine, TheSearchTriesTheSpeedsInTurnFromTheChosenOne)
{
    PeerOptions options;
    options.speed = 38400;
    Bench bench(options);
    bench.host.speedIndex = 2; // 19200, 9600, then round to 115200, 38400
    bench.line.unopenableSpeeds = {9600}; // a speed the port refuses is passed over
    bench.Run();
    // The refused 9600 still appears in opens, so the list records every attempt. Nothing is tried
    // after 38400 answers.
    EXPECT_EQ(bench.line.opens, (std::vector<int>{19200, 9600, 115200, 38400}));
    EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE);
}

// The peer logs the number byte of each block. Block 1 carries 1, block 255 carries 255, block 256
// wraps to 0, and block 301 carries 45.
TEST(UploadEngine, BlocksCarryWrappingNumbersFillAndAdditiveChecksum)
{
    Bench bench;
    bench.Run();
    const std::vector<BYTE>& numbers = bench.peer.BlockNumbers();
    ASSERT_EQ(numbers.size(), 301u);
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[254], 255);
    EXPECT_EQ(numbers[255], 0);
    EXPECT_EQ(numbers[300], 45);
    // The short last block is filled with 0xFF; the unit's checksum test covered the fill.
    const std::vector<BYTE>& received = bench.peer.Received();
    // The peer keeps whole blocks: 301 × 128 = 38528 bytes. Every byte from 38445 on must be fill.
    ASSERT_EQ(received.size(), 301u * 128);
    for (size_t i = kImageLength; i < received.size(); ++i)
        ASSERT_EQ(received[i], 0xFF) << i;

    // The first packet on the wire, after ESC, "@ " and "X".
    const size_t first = bench.line.written.find('\x01');
    ASSERT_NE(first, std::string::npos);
    // A packet is 132 bytes: start byte, block number, its complement (255 - 1 = 0xFE for block
    // 1), 128 data bytes, and the data sum kept to one byte.
    const std::string packet = bench.line.written.substr(first, 132);
    EXPECT_EQ(static_cast<BYTE>(packet[1]), 1);
    EXPECT_EQ(static_cast<BYTE>(packet[2]), 0xFE);
    BYTE sum = 0;
    for (size_t i = 0; i < 128; ++i)
        sum = static_cast<BYTE>(sum + bench.image[i]);
    EXPECT_EQ(static_cast<BYTE>(packet[131]), sum);
}

// Each case replaces one expected reply with a noisy version. The noise is a repeated or partial
// prefix, a stray byte before the text, an extra carriage return, or leading bytes. The update
// must still complete.
TEST(UploadEngine, StrayBytesAroundTheRepliesAreSkipped)
{
    const std::map<std::string, std::string> replies[] = {
        {{"checking", "chechecking"}},
        {{"loading", "lloading"}},
        {{"loading", "\r\nxloading"}},
        {{"\r\n:", "\r\r\n>"}},
        {{"\r\n>", "@ \r\n>"}},
        {{"ENTER", "\r\nENTER\r\n"}},
    };
    for (const auto& reply : replies) {
        PeerOptions options;
        options.replies = reply;
        Bench bench(options);
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << reply.begin()->second;
    }
}

// The ENTER reply may come after an ACK (0x06) and blank lines. In each case the engine must send
// exactly one EOT and then the check record.
TEST(UploadEngine, TheTransferEndsWithOneEotAndTheCheckRecordFollowsEnter)
{
    struct Case { const char* name; const char* answer; };
    const Case cases[] = {
        {"ENTER alone", "ENTER"},
        {"ACK before ENTER", "\x06" "ENTER"},
        {"ACK and a blank line before ENTER", "\x06\r\nENTER\r\n"},
    };
    for (const Case& c : cases) {
        PeerOptions options;
        options.replies["ENTER"] = c.answer;
        Bench bench(options);
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << c.name;
        EXPECT_TRUE(bench.peer.RecordAccepted()) << c.name;
        EXPECT_EQ(bench.peer.EotsSeen(), 1) << c.name;
        // After the last block the line carries one EOT and then the 24-byte check record alone.
        const std::string& line = bench.peer.Line();
        const std::string record(bench.images.images[IDR_FIRMWARE_CHECK].begin(), bench.images.images[IDR_FIRMWARE_CHECK].end());
        ASSERT_GE(line.size(), record.size() + 1) << c.name;
        // Comparing the last record-size + 1 bytes checks that 0x04 comes directly before the
        // record and that the record ends the line.
        EXPECT_EQ(line.substr(line.size() - record.size() - 1), std::string(1, '\x04') + record) << c.name;
    }
}

// Each case breaks one step of the exchange. The status separates silence (IDS_NO_REPLY) from a
// wrong answer (IDS_BAD_REPLY). The line ends with a cancel only when the failure falls inside the
// block transfer, from the start signal to the last block.
TEST(UploadEngine, EachFailureEndsWithItsStatusAndCancelsOnlyTheTransfer)
{
    struct Case
    {
        const char* name;
        std::function<void(PeerOptions&)> setUp;
        int status;
        bool cancelled;
    };
    // A peer at 1200 matches none of the table speeds, so the search never finds it. Ten NAKs on
    // block 3 abandon the block, while nine NAKs in the next test still recover. A "C" start
    // signal counts as a bad reply, not as silence.
    const Case cases[] = {
        {"no unit at any speed", [](PeerOptions& o) { o.speed = 1200; }, IDS_NO_REPLY, false},
        {"a line that only echoes", [](PeerOptions& o) { o.echo = true; }, IDS_NO_REPLY, false},
        {"wrong prompt", [](PeerOptions& o) { o.replies["\r\n>"] = "\r\n?"; }, IDS_BAD_REPLY, false},
        {"silent prompt", [](PeerOptions& o) { o.replies["\r\n>"] = ""; }, IDS_NO_REPLY, false},
        {"command refused", [](PeerOptions& o) { o.replies["loading"] = "what?"; }, IDS_BAD_REPLY, false},
        {"no start signal", [](PeerOptions& o) { o.startSignal = ""; }, IDS_NO_REPLY, true},
        {"CRC start signal", [](PeerOptions& o) { o.startSignal = "C"; }, IDS_BAD_REPLY, true},
        {"NAK ten times", [](PeerOptions& o) { o.nakBlock[3] = 10; }, IDS_BAD_REPLY, true},
        {"block never answered", [](PeerOptions& o) { o.silentBlock[257] = 10; }, IDS_NO_REPLY, true},
        // The end of the transfer is sent once and not confirmed: what follows it is the next step's.
        {"no ENTER", [](PeerOptions& o) { o.replies["ENTER"] = ""; }, IDS_NO_REPLY, false},
        {"end answered by NAK only", [](PeerOptions& o) { o.replies["ENTER"] = "\x15"; }, IDS_BAD_REPLY, false},
        {"erase never reported", [](PeerOptions& o) { o.replies["erasing"] = "?"; }, IDS_BAD_REPLY, false},
    };
    for (const Case& c : cases) {
        PeerOptions options;
        c.setUp(options);
        Bench bench(options);
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), c.status) << c.name;
        EXPECT_EQ(bench.peer.LineEndsWithCancel(), c.cancelled) << c.name;
        // Whatever the failure, no port is saved, the line is closed and the wait cursor count is
        // back at 0.
        EXPECT_TRUE(bench.host.savedPort.empty()) << c.name;
        EXPECT_FALSE(bench.line.IsOpen()) << c.name;
        EXPECT_EQ(bench.host.waitCursor, 0) << c.name << ": the wait cursor ends with the update";
    }
}

// Nine NAKs on both the first and the last block (301), and three lost answers on block 256 where
// the number wraps to 0, are all retried until the image arrives intact.
TEST(UploadEngine, RetriesRecoverUpToTheLimit)
{
    struct Case { const char* name; std::function<void(PeerOptions&)> setUp; };
    const Case cases[] = {
        {"nine NAKs", [](PeerOptions& o) { o.nakBlock[1] = 9; o.nakBlock[301] = 9; }},
        {"lost answers", [](PeerOptions& o) { o.silentBlock[256] = 3; }},
    };
    for (const Case& c : cases) {
        PeerOptions options;
        c.setUp(options);
        Bench bench(options);
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_COMPLETE) << c.name;
        EXPECT_EQ(WithoutFill(bench.peer.Received(), kImageLength), bench.image) << c.name;
    }
}

// The check record comes from an image made with a different second argument, so it does not match
// the uploaded image. The run then ends with IDS_BAD_REPLY instead of completing.
TEST(UploadEngine, AWrongCheckRecordIsReportedNotCompleted)
{
    Bench bench;
    const std::vector<BYTE> other = MakeTestImage(kImageLength, 99);
    CMemoryImages otherImages;
    StoreImage(otherImages, other);
    bench.images.images[IDR_FIRMWARE_CHECK] = otherImages.images[IDR_FIRMWARE_CHECK];
    bench.Run();
    EXPECT_FALSE(bench.peer.RecordAccepted());
    EXPECT_EQ(bench.host.LastStatus(), IDS_BAD_REPLY);
}

TEST(UploadEngine, AbortStopsAtTheNextWaitAndCancelsATransfer)
{
    {
        Bench bench;
        // Aborts once progress reaches 20 blocks (2560 bytes). Fewer than 30 blocks may reach the
        // peer, and a transfer was running, so the line must end with a cancel.
        bench.host.abortWhen = [&] { return bench.host.progress >= 20 * 128; };
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_ABORTED);
        EXPECT_TRUE(bench.peer.LineEndsWithCancel());
        EXPECT_LT(bench.peer.BlockNumbers().size(), 30u);
    }
    {
        // Abort during the speed search: nothing was being transferred, nothing to cancel.
        PeerOptions options;
        options.speed = 9600;
        Bench bench(options);
        // The peer sits at 9600, and the abort fires after the second open. Exactly two opens show
        // that the search stops at once and leaves the port closed.
        bench.host.abortWhen = [&] { return bench.line.opens.size() >= 2; };
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_ABORTED);
        EXPECT_EQ(bench.line.opens.size(), 2u);
        EXPECT_FALSE(bench.line.IsOpen());
    }
    {
        // Abort while the unit checks the image.
        Bench bench;
        // Replacing the peer after construction gives one that never sends "done.". The engine
        // stays waiting in the "WD check" step until the abort fires.
        bench.peer = CUnitPeer([] { PeerOptions o; o.replies["done."] = ""; return o; }());
        bench.host.abortWhen = [&] { return !bench.host.steps.empty() && bench.host.steps.back() == "WD check"; };
        bench.Run();
        EXPECT_EQ(bench.host.LastStatus(), IDS_ABORTED);
    }
}

// Each wait runs against a silent peer and must return UPLOAD_NO_REPLY no sooner than its limit
// and no later than one poll slice past it. ReadByteWithin(-5) is expected back within a single
// slice.
TEST(UploadEngine, WaitsKeepTheirTimeLimits)
{
    struct Case { const char* name; DWORD expected; std::function<int(CUploadEngine&)> wait; int result; };
    const Case cases[] = {
        {"start signal", 30000, [](CUploadEngine& e) { return e.XmodemSend({}); }, UPLOAD_NO_REPLY},
        {"reply text", 5000, [](CUploadEngine& e) { return e.WaitForText("done.", 5, 5000); }, UPLOAD_NO_REPLY},
        {"flash reply", 30000, [](CUploadEngine& e) { return e.WaitForText("done.", 5, 30000); }, UPLOAD_NO_REPLY},
        {"prompt", 2000, [](CUploadEngine& e) { return e.WaitPrompt(2000); }, UPLOAD_NO_REPLY},
        {"one byte", 1000, [](CUploadEngine& e) { return e.ReadByteWithin(1000); }, UPLOAD_NO_REPLY},
        {"no limit", 0, [](CUploadEngine& e) { return e.ReadByteWithin(-5); }, UPLOAD_NO_REPLY},
        {"escape handshake", 2000, [](CUploadEngine& e) { return e.SyncWithEscape(); }, UPLOAD_NO_REPLY},
    };
    for (const Case& c : cases) {
        PeerOptions silent;
        silent.speed = 1200;
        Bench bench(silent);
        // Opening the line directly lets these waits run without the speed search in RunUpdate.
        bench.line.Open("ttyTEST0", 115200);
        const DWORD start = GetTickCount();
        EXPECT_EQ(c.wait(bench.engine), c.result) << c.name;
        const DWORD elapsed = GetTickCount() - start;
        EXPECT_GE(elapsed, c.expected) << c.name;
        // Waits poll in slices of kPollSliceMs, so they can overrun the limit by at most one
        // slice.
        EXPECT_LE(elapsed, c.expected + CUploadEngine::kPollSliceMs) << c.name;
    }
}

// With noise on, the line always has bytes, while the clock is set to advance by itself. Each wait
// must still give up with UPLOAD_BAD_REPLY within its limit plus 100.
TEST(UploadEngine, AnEndlessStreamOfStrayBytesStillEndsTheWaits)
{
    struct Case { const char* name; DWORD limit; std::function<int(CUploadEngine&)> wait; };
    const Case cases[] = {
        {"reply text", 5000, [](CUploadEngine& e) { return e.WaitForText("done.", 5, 5000); }},
        {"escape handshake", 2000, [](CUploadEngine& e) { return e.SyncWithEscape(); }},
        {"start signal", 30000, [](CUploadEngine& e) { return e.XmodemSend({}); }},
    };
    for (const Case& c : cases) {
        Bench bench;
        bench.clock.SetAutoAdvance(1);
        bench.line.Open("ttyTEST0", 115200);
        bench.line.noise = true;
        const DWORD start = GetTickCount();
        EXPECT_EQ(c.wait(bench.engine), UPLOAD_BAD_REPLY) << c.name;
        EXPECT_LE(GetTickCount() - start, c.limit + 100) << c.name;
    }
}

// A null text, or a length of zero or below, is refused at once with UPLOAD_BAD_REPLY.
TEST(UploadEngine, WaitForTextRefusesAnEmptyText)
{
    Bench bench;
    EXPECT_EQ(bench.engine.WaitForText(nullptr, 3, 100), UPLOAD_BAD_REPLY);
    EXPECT_EQ(bench.engine.WaitForText("abc", 0, 100), UPLOAD_BAD_REPLY);
    EXPECT_EQ(bench.engine.WaitForText("abc", -1, 100), UPLOAD_BAD_REPLY);
}

// If the line is already open when RunUpdate starts, the engine reports no status and writes
// nothing.
TEST(UploadEngine, AnOpenLinkIsLeftAlone)
{
    Bench bench;
    bench.line.Open("ttyTEST0", 115200);
    bench.Run();
    EXPECT_TRUE(bench.host.statuses.empty());
    EXPECT_TRUE(bench.line.written.empty());
}

// The lengths sit at and around block edges. 0 gives no block, 1 and 127 one short block, and 128
// one full block. 129 gives two blocks, the second one byte long, and 256 two full blocks. (length
// + 127) / 128 rounds up.
TEST(UploadEngine, ImagesAreCutInto128ByteBlocks)
{
    for (size_t length : {size_t{0}, size_t{1}, size_t{127}, size_t{128}, size_t{129}, size_t{256}}) {
        Bench bench({}, length);
        bench.engine.LoadImageBlocks(IDR_FIRMWARE_IMAGE);
        const auto& blocks = bench.engine.Blocks();
        ASSERT_EQ(blocks.size(), (length + 127) / 128) << length;
        size_t total = 0;
        for (const DataBlock& block : blocks) {
            EXPECT_GE(block.length, 1);
            for (int i = block.length; i < DataBlock::kSize; ++i)
                EXPECT_EQ(block.data[i], 0xFF);
            total += static_cast<size_t>(block.length);
        }
        EXPECT_EQ(total, length);
    }
}
