// The XMODEM leg against an independent receiver: lrzsz's rx in checksum mode, with the updater
// on a pty.
#include "CSerialLink.h"
#include "CUploadEngine.h"
#include "PtyUnit.h"
#include "QflashIds.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The XMODEM receiver of lrzsz: rx (or lrx), or the general receiver told to speak XMODEM.
struct Receiver
{
    std::string path;
    std::vector<std::string> options;
};

Receiver FindReceiver()
{
    const Receiver candidates[] = {
        {"/usr/bin/rx", {}}, {"/usr/bin/lrx", {}}, {"/usr/bin/lrz", {"--xmodem"}}, {"/usr/bin/rz", {"--xmodem"}},
    };
    for (const Receiver& candidate : candidates) {
        if (::access(candidate.path.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Waits for the child at most limitMs; a child that overstays is killed. Returns its exit status.
int WaitForChild(pid_t pid, int limitMs)
{
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd exited{pidfd, POLLIN, 0};
        const int ready = ::poll(&exited, 1, limitMs);
        ::close(pidfd);
        if (ready <= 0)
            ::kill(pid, SIGKILL);
    } else {
        ::kill(pid, SIGKILL); // cannot wait with a bound: do not wait at all
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// A dialog stand-in that asks to abort once the hard time limit has passed.
struct DeadlineHost : CTestHost
{
    explicit DeadlineHost(std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        abortWhen = [deadline] { return std::chrono::steady_clock::now() > deadline; };
    }
};

} // namespace

TEST(Lrzsz, ReceiverGetsTheImageByteForByte)
{
    const Receiver receiver = FindReceiver();
    if (receiver.path.empty())
        GTEST_SKIP() << "lrzsz rx is not installed";

    CPtyRelay relay;
    ASSERT_TRUE(relay.IsValid());
    const fs::path dir = fs::temp_directory_path() / ("qflash-rx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string output = (dir / "image.bin").string();
    const std::string log = (dir / "rx.log").string();

    const size_t length = 300 * 128 + 45;
    CMemoryImages images;
    StoreImage(images, MakeTestImage(length, 7));
    CSerialLink link;
    link.Create();
    // The line is ready before the receiver starts, as the unit's start signal follows our command.
    ASSERT_TRUE(link.Open(relay.NearPath(), 115200));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, relay.FarEnd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, relay.FarEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // rx refuses to write outside its working folder: run it in the test's folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // Checksum mode (no -c), binary, and rx ends itself after 60 s whatever happens.
    std::vector<std::string> args = {receiver.path};
    args.insert(args.end(), receiver.options.begin(), receiver.options.end());
    args.insert(args.end(), {"-b", "-q", "--stop-at", "+60", "image.bin"});
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, receiver.path.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    CUploadEngine engine(link, images);
    DeadlineHost host(std::chrono::seconds(45));
    engine.SetRunningHost(&host);
    engine.LoadImageBlocks(IDR_FIRMWARE_IMAGE);
    const int result = engine.XmodemSend(engine.Blocks());
    link.Close();
    const int status = WaitForChild(pid, 15000);
    relay.Stop();

    std::ifstream logFile(log);
    const std::string rxLog((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(result, UPLOAD_OK) << rxLog;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "rx status " << status << ": " << rxLog;

    std::ifstream received(output, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(received)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 301u * 128) << "XMODEM keeps the filled last block";
    EXPECT_TRUE(std::equal(images.images[IDR_FIRMWARE_IMAGE].begin(), images.images[IDR_FIRMWARE_IMAGE].end(), bytes.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(length), bytes.end(), [](BYTE b) { return b == 0xFF; }));
    EXPECT_EQ(host.progress, static_cast<int>(length));
    fs::remove_all(dir);
}
