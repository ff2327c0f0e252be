// The store against a real disk at its worst: the process killed while it writes, and a disk
// that fills up.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/Support.h"

namespace booster {
namespace {

namespace fs = std::filesystem;

// Every kill -9 leaves the old file or the new one, whole, and never one older than a write
// that had already finished.
TEST(StoreOnDisk, AKillDuringWritesLeavesACompleteFile) {
    test::TempDir dir;
    std::mt19937 rng(7);
    std::int32_t lastSeen = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            log::Capture quiet([](log::Level, std::string_view) {});
            Store store(dir.path());
            for (std::int32_t i = store.getInt("Score") + 1;; ++i) {
                store.setInt("Score", i);
                for (int k = 0; k < 40; ++k) store.setInt("Key" + std::to_string(k), i + k);
                store.endFrame();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<std::string> warnings;
        log::Capture capture([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
        Store after(dir.path());
        ASSERT_TRUE(warnings.empty()) << "round " << round << ": " << warnings[0];
        const std::int32_t score = after.getInt("Score");
        EXPECT_GE(score, lastSeen) << "round " << round;
        if (score > 0) {
            for (int k = 0; k < 40; ++k) ASSERT_EQ(after.getInt("Key" + std::to_string(k)), score + k);
        }
        lastSeen = score;
    }
    EXPECT_GT(lastSeen, 0) << "some writes got through";
}

// Run in a child with a mount namespace of its own, so the small file system vanishes with it.
// Exit codes: 0 passed, 77 no mount allowed here, others a failed check.
int fullDiskChild(const fs::path& mountPoint) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (mount("booster-test", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
    log::Capture quiet([](log::Level, std::string_view) {});
    Store store(mountPoint);
    store.setInt("Score", 1);
    if (!store.flush()) return 10;
    // Fill the disk.
    int fd = ::open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    for (int k = 0; k < 200; ++k) store.setInt("Key" + std::to_string(k), k);
    store.setInt("Score", 2);
    if (store.flush()) return 11;  // a full disk cannot look like success
    if (store.failures() != 1) return 12;
    if (Store(mountPoint).getInt("Score") != 1) return 13;  // the old file is untouched
    if (test::temporaryFilesIn(mountPoint) != 0) return 14;
    if (store.getInt("Score") != 2) return 15;  // the game goes on with what it has
    fs::remove(mountPoint / "filler");
    store.setInt("Score", 3);
    if (!store.flush()) return 16;
    if (Store(mountPoint).getInt("Score") != 3 || Store(mountPoint).getInt("Key199") != 199) return 17;
    return 0;
}

TEST(StoreOnDisk, AFullDiskFailsLoudlyAndKeepsTheOldFile) {
    test::TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(fullDiskChild(dir.path()));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine does not allow mounting a small tmpfs";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status) << " of the full-disk child failed";
}

}  // namespace
}  // namespace booster
