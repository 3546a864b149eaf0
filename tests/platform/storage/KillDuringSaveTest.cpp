#include "ScratchFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

// A child process saves a growing counter with a large payload derived from it, over and over,
// and is killed at a random moment. Whatever the moment, the file must load and hold one
// complete save: the counter and exactly its payload.

namespace {

struct KillState {
    int counter = -1;
    std::string payload;
};

void to_json(nlohmann::json& j, const KillState& state) {
    j = {{"counter", state.counter}, {"payload", state.payload}};
}

void from_json(const nlohmann::json& j, KillState& state) {
    j.at("counter").get_to(state.counter);
    j.at("payload").get_to(state.payload);
}

constexpr int rounds = 300;
constexpr size_t payloadSize = 256 * 1024;

std::string Payload(int counter) {
    std::string text(payloadSize, ' ');
    uint32_t x = static_cast<uint32_t>(counter) * 2654435761u + 12345u;
    for (char& c : text) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (x >> 24) % 26);
    }
    return text;
}

struct KillTally {
    int advanced = 0;       // rounds in which at least one save finished
    int caughtMidWrite = 0;  // rounds killed while a temporary was on disk
    long long longestDelayUs = 0;
};

pid_t StartChild(const std::function<void()>& saveForever) {
    pid_t pid = fork();
    if (pid == 0) {
        // Never outlive the test, whatever happens to it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        saveForever();
        _exit(3);
    }
    return pid;
}

// How long a child takes to start and finish two saves: the longest kill delay, so that the
// kills land all over the save cycle whatever this machine's speed (sanitizers, slow disks).
std::chrono::microseconds TimeTwoSaves(const std::function<void()>& saveForever,
                                         const std::function<int()>& loadCounter) {
    using Clock = std::chrono::steady_clock;
    const int before = loadCounter();
    const auto start = Clock::now();
    pid_t pid = StartChild(saveForever);
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    // Reading while the child writes is safe by design; the loads check each file too.
    while (loadCounter() < before + 2 && Clock::now() - start < std::chrono::seconds(20))
        usleep(1000);
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return elapsed;
}

// Runs `saveForever` in a child and kills it after a random delay, `rounds` times. After each
// kill, `loadCounter` loads the file in this process, checks it and returns its counter.
// Stops at the first failing round: one broken file is enough to know.
void KillWhileSaving(const ScratchFolder& folder, const std::string& fileName,
                     const std::function<void()>& saveForever,
                     const std::function<int()>& loadCounter, KillTally* tally) {
    const std::chrono::microseconds maxDelay = TimeTwoSaves(saveForever, loadCounter);
    const std::string prefix = AtomicFile::TemporaryPrefix(folder / fileName);
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", longest delay " +
                 std::to_string(maxDelay.count()) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delay(0, maxDelay.count());
    tally->longestDelayUs = maxDelay.count();
    int counter = loadCounter();

    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartChild(saveForever);
        ASSERT_GT(pid, 0) << "fork failed";
        usleep(static_cast<useconds_t>(delay(random)));
        kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended by itself, exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << " (2: a save failed)";

        tally->caughtMidWrite += !folder.NamesStartingWith(prefix).empty();
        LogCapture log;
        const int now = loadCounter();
        for (const LogLine& line : log.lines()) ADD_FAILURE() << "logged: " << line.text;
        EXPECT_GE(now, counter) << "the file went back to an older save";
        tally->advanced += now > counter;
        counter = now;
        // Loading cleared away what the killed writer left, and nothing was found broken.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{fileName});
    }
}

class KillDuringSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetOverride(folder_.path());
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        PlayerPrefs::Reload();
        DataFolder::SetOverride("");
    }
    // Without these the test could pass without ever killing a save in progress.
    void ExpectKillsLandedEverywhere(const KillTally& tally) {
        EXPECT_GT(tally.advanced, 0);
        EXPECT_GT(tally.caughtMidWrite, 0);
        RecordProperty("advanced", tally.advanced);
        RecordProperty("caughtMidWrite", tally.caughtMidWrite);
        RecordProperty("longestDelayUs", std::to_string(tally.longestDelayUs));
    }

    ScratchFolder folder_;
};

// The child starts from the state this process has just loaded and checked (fork copies it),
// so every moment of its life is spent saving.
TEST_F(KillDuringSaveTest, PlayerPrefsFileIsAlwaysOneWholeSave) {
    PlayerPrefs::SetInt("counter", 0);
    PlayerPrefs::SetString("payload", Payload(0));
    ASSERT_TRUE(PlayerPrefs::Save());

    auto saveForever = [] {
        int counter = PlayerPrefs::GetInt("counter", -1);
        for (int i = 0; i < 1000000; ++i) {
            ++counter;
            PlayerPrefs::SetInt("counter", counter);
            PlayerPrefs::SetString("payload", Payload(counter));
            if (!PlayerPrefs::Save()) _exit(2);
        }
    };
    auto loadCounter = [] {
        PlayerPrefs::Reload();
        const int counter = PlayerPrefs::GetInt("counter", -1);
        const std::string payload = PlayerPrefs::GetString("payload");
        EXPECT_GE(counter, 0);
        // Not EXPECT_EQ: a failure would print 256 KB twice.
        EXPECT_TRUE(payload == Payload(counter))
            << "counter " << counter << " with a payload of " << payload.size() << " bytes";
        return counter;
    };
    KillTally tally;
    ASSERT_NO_FATAL_FAILURE(
        KillWhileSaving(folder_, "prefs.json", saveForever, loadCounter, &tally));
    ExpectKillsLandedEverywhere(tally);
}

TEST_F(KillDuringSaveTest, SaveFileIsAlwaysOneWholeSave) {
    SaveFile file("kill.json");
    ASSERT_TRUE(file.Save("state", KillState{0, Payload(0)}));

    auto saveForever = [&file] {
        int counter = file.Load<KillState>("state", {}).counter;
        for (int i = 0; i < 1000000; ++i) {
            ++counter;
            if (!file.Save("state", KillState{counter, Payload(counter)})) _exit(2);
        }
    };
    auto loadCounter = [&file] {
        file.Reload();
        const KillState state = file.Load<KillState>("state", {});
        EXPECT_GE(state.counter, 0);
        EXPECT_TRUE(state.payload == Payload(state.counter))
            << "counter " << state.counter << " with a payload of " << state.payload.size()
            << " bytes";
        return state.counter;
    };
    KillTally tally;
    ASSERT_NO_FATAL_FAILURE(
        KillWhileSaving(folder_, "kill.json", saveForever, loadCounter, &tally));
    ExpectKillsLandedEverywhere(tally);
}

}  // namespace
