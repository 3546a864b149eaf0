/*
 * Checks that a data folder serves one game at a time, and that a game without the folder still
 * reads it but changes nothing in it. The rival game is a forked child, which reports over a pipe
 * whether it got the lock, so the tests can compare both sides. The lock, the saving switch, the
 * folder override and the loaded prefs are process-wide, so the fixture resets them after each
 * test.
 */
#include "platform/storage/DataFolderLock.h"

#include "ScratchFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another game: a child process that takes the lock of `folder`, says so through a pipe and
// then waits to be killed.
class OtherGame {
public:
    explicit OtherGame(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // A forked child shares the parent's open lock file; a new game would not.
            DataFolderLock::Release();
            char ok = DataFolderLock::Acquire(folder, nullptr) ? '1' : '0';
            (void)!write(fds[1], &ok, 1);
            for (;;) pause();
        }
        // With the parent's write end closed, the read below returns 0 instead of blocking forever
        // if the child dies before it answers.
        close(fds[1]);
        char ok = 0;
        holds_ = read(fds[0], &ok, 1) == 1 && ok == '1';
        close(fds[0]);
    }
    ~OtherGame() { Kill(); }

    bool holds() const { return holds_; }
    pid_t pid() const { return pid_; }
    // The way a crash ends it: no cleanup, the lock file stays behind.
    void Kill() {
        // kill() with -1 or 0 would signal whole groups of processes. The check also makes the
        // destructor's call harmless after an explicit Kill().
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        // Waits until the child is gone and its descriptors are closed, so a following Acquire
        // does not race with its exit.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

class DataFolderLockTest : public ::testing::Test {
protected:
    void TearDown() override {
        DataFolderLock::Release();
        DataFolder::SetSavingAllowed(true);
        PlayerPrefs::Reload();
        DataFolder::SetOverride("");
    }
    ScratchFolder folder_;
};

TEST_F(DataFolderLockTest, ASecondGameIsRefusedAndACrashedGameBlocksNobody) {
    OtherGame other(folder_.path());
    ASSERT_TRUE(other.holds());
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(folder_.path(), &error));
    EXPECT_NE(error.find((folder_ / DataFolderLock::fileName).string()), std::string::npos)
        << error;
    EXPECT_NE(error.find("process " + std::to_string(other.pid())), std::string::npos) << error;

    other.Kill();
    // The leftover file alone must not count as a held lock.
    ASSERT_TRUE(std::filesystem::exists(folder_ / DataFolderLock::fileName));
    EXPECT_TRUE(DataFolderLock::Acquire(folder_.path(), &error)) << error;
    // Held now by this process: the next game is refused in turn.
    OtherGame next(folder_.path());
    EXPECT_FALSE(next.holds());
    next.Kill();

    DataFolderLock::Release();
    OtherGame after(folder_.path());
    EXPECT_TRUE(after.holds());
}

TEST_F(DataFolderLockTest, WithoutTheFolderNothingIsWrittenOrMoved) {
    DataFolder::SetOverride(folder_.path());
    const std::string broken = "{ not json";
    ScratchFolder::WriteBytes(folder_ / "worlds.json", broken);
    ScratchFolder::WriteBytes(folder_ / "prefs.json", R"({"version": 1, "ints": {"coins": 4}})");
    DataFolder::SetSavingAllowed(false);
    PlayerPrefs::Reload();

    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4) << "the other game's progress is still read";
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    SaveFile worlds("worlds.json");
    EXPECT_FALSE(worlds.KeyExists("world"));
    EXPECT_FALSE(worlds.Save("world", 1));
    EXPECT_TRUE(log.Contains("another game is using the data folder"));

    // The exact list rules out a moved-aside copy as well as a leftover temporary.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"prefs.json", "worlds.json"}));
    EXPECT_EQ(ScratchFolder::ReadBytes(folder_ / "worlds.json"), broken);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
}

}  // namespace
