#include "ScratchFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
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

// Unoptimised and sanitizer builds parse JSON many times slower; a smaller payload keeps the
// same number of rounds within a minute there. Aimed kills (below) make sure they still land
// inside writes.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr size_t payloadSize = 64 * 1024;
#else
constexpr size_t payloadSize = 256 * 1024;
#endif

std::string Payload(int counter) {
    std::string text(payloadSize, ' ');
    uint32_t x = static_cast<uint32_t>(counter) * 2654435761u + 12345u;
    for (char& c : text) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (x >> 24) % 26);
    }
    return text;
}

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

// Reports the writer's temporaries appearing and going away.
class TemporaryWatch {
public:
    TemporaryWatch(const std::filesystem::path& folder, std::string prefix)
        : prefix_(std::move(prefix)) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_CREATE | gone) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~TemporaryWatch() {
        if (fd_ >= 0) close(fd_);
    }
    TemporaryWatch(const TemporaryWatch&) = delete;
    TemporaryWatch& operator=(const TemporaryWatch&) = delete;

    // A temporary goes away by its rename over the file, or by removal after a failure.
    static constexpr uint32_t gone = IN_MOVED_FROM | IN_DELETE;

    bool ok() const { return fd_ >= 0; }

    void Forget() {
        ReadEvents();
        pending_.clear();
    }

    // Waits for the next event of `mask` (IN_CREATE or gone); false on timeout.
    bool WaitFor(uint32_t mask, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        for (;;) {
            while (!pending_.empty()) {
                const uint32_t event = pending_.front();
                pending_.pop_front();
                if (event & mask) return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{fd_, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(left.count()) + 1);
            ReadEvents();
        }
    }

private:
    void ReadEvents() {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string_view(event->name).starts_with(prefix_))
                    pending_.push_back(event->mask);
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int fd_ = -1;
    std::string prefix_;
    std::deque<uint32_t> pending_;
};

struct KillTally {
    int advanced = 0;        // rounds in which at least one save finished
    int caughtMidWrite = 0;  // rounds killed while a temporary was on disk
    long long cycleUs = 0;   // a child's time to finish two saves
    long long writeUs = 0;   // the longest time a temporary existed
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

// Times a child's first two saves: how long until they are done, and how long a temporary
// lives (from its creation to its rename). This machine's speed sets the kill delays.
void TimeTwoSaves(TemporaryWatch& watch, const std::function<void()>& saveForever,
                  KillTally* tally) {
    watch.Forget();
    const auto start = Clock::now();
    pid_t pid = StartChild(saveForever);
    ASSERT_GT(pid, 0) << "fork failed";
    Micros longestWrite{0};
    bool seen = true;
    for (int save = 0; save < 2 && seen; ++save) {
        seen = watch.WaitFor(IN_CREATE, std::chrono::seconds(20));
        const auto created = Clock::now();
        seen = seen && watch.WaitFor(TemporaryWatch::gone, std::chrono::seconds(20));
        longestWrite =
            std::max(longestWrite, std::chrono::duration_cast<Micros>(Clock::now() - created));
    }
    const auto done = Clock::now();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(seen) << "the child did not save twice within 40 s";
    tally->cycleUs = std::chrono::duration_cast<Micros>(done - start).count();
    tally->writeUs = longestWrite.count();
}

// Runs `saveForever` in a child and kills it, `rounds` times: every other round after a
// random delay over two whole saves, the rest a random moment after a temporary appears, so
// that many kills hit the write itself. After each kill `loadCounter` loads the file in this
// process, checks it and returns its counter. Stops at the first failing round.
void KillWhileSaving(const ScratchFolder& folder, const std::string& fileName,
                     const std::function<void()>& saveForever,
                     const std::function<int()>& loadCounter, KillTally* tally) {
    const std::string prefix = AtomicFile::TemporaryPrefix(folder / fileName);
    TemporaryWatch watch(folder.path(), prefix);
    ASSERT_TRUE(watch.ok()) << "inotify is not available";
    int counter = loadCounter();
    ASSERT_NO_FATAL_FAILURE(TimeTwoSaves(watch, saveForever, tally));
    counter = std::max(counter, loadCounter());

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", two saves " + std::to_string(tally->cycleUs) +
                 " us, longest write " + std::to_string(tally->writeUs) + " us");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> anyMoment(0, tally->cycleUs);
    std::uniform_int_distribution<long long> duringWrite(0, tally->writeUs + tally->writeUs / 4);

    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        watch.Forget();
        pid_t pid = StartChild(saveForever);
        ASSERT_GT(pid, 0) << "fork failed";
        if (round % 2 == 0) {
            usleep(static_cast<useconds_t>(anyMoment(random)));
        } else {
            EXPECT_TRUE(watch.WaitFor(IN_CREATE, std::chrono::seconds(20)))
                << "the child never started a save";
            usleep(static_cast<useconds_t>(duringWrite(random)));
        }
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
        RecordProperty("cycleUs", std::to_string(tally.cycleUs));
        RecordProperty("writeUs", std::to_string(tally.writeUs));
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
