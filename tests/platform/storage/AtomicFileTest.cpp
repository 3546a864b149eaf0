/*
 * Checks that files are replaced whole, that broken ones are moved aside, and that temporaries
 * left by finished processes are cleared away. The tests work on real files in a ScratchFolder of
 * their own and compare both the contents and the names left in it. The helpers supply what cannot
 * be written down in advance: the id of a process that is gone, and UTC clock readings to set
 * around the stamp that MoveAside puts in a name.
 */
#include "platform/storage/AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <set>

namespace {

// Uses the same fixed-width layout as the stamps, largest unit first, so comparing two of these
// strings as text compares their times.
std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The id of a process that has exited and been reaped.
pid_t DeadPid() {
    pid_t pid = fork();
    // _exit skips exit handlers and the flushing of inherited buffers, so the child cannot repeat
    // output of the test program.
    if (pid == 0) _exit(0);
    // Until it is reaped, an exited child keeps its id and would still look like an existing
    // process.
    waitpid(pid, nullptr, 0);
    return pid;
}

// The stamp of "<base>.broken-yyyymmdd-hhmmss[-n]", or "" when the name has another form.
// (No std::regex: GCC 12 warns inside it under the sanitizers.)
std::string BrokenStamp(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".broken-";
    if (name.rfind(prefix, 0) != 0) return "";
    const std::string rest = name.substr(prefix.size());
    // substr stops at the end of a short name, so the length has to be checked first below, before
    // stamp[8] is read.
    const std::string stamp = rest.substr(0, 15);
    auto digits = [](std::string_view text) {
        // all_of is true for an empty range; without this test a name ending in a bare "-" would
        // pass as numbered.
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (stamp.size() != 15 || stamp[8] != '-' || !digits(stamp.substr(0, 8)) ||
        !digits(stamp.substr(9)))
        return "";
    if (rest.size() > 15 && (rest[15] != '-' || !digits(rest.substr(16)))) return "";
    return stamp;
}

}  // namespace

TEST(AtomicFileTest, WriteCreatesAndReplacesWithExactBytesAndNoLeftovers) {
    ScratchFolder folder;
    const auto file = folder / "data.bin";
    // The length is given because the text holds a zero byte, where a plain C string would end:
    // five letters and three more bytes make 8.
    const std::string first("first\0\xff\n", 8);
    std::string second(300000, 'x');
    second[12345] = '\0';

    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, first, &error)) << error;
    EXPECT_EQ(AtomicFile::Read(file, &error), first);
    ASSERT_TRUE(AtomicFile::Write(file, second, &error)) << error;
    EXPECT_EQ(AtomicFile::Read(file, &error), second);
    // Empty contents are valid and must read back as an empty string, not as the nullopt that
    // stands for failure.
    ASSERT_TRUE(AtomicFile::Write(file, "", &error)) << error;
    EXPECT_EQ(AtomicFile::Read(file, &error), "");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFileTest, WriteKeepsThePermissionsOfTheFileItReplaces) {
    ScratchFolder folder;
    const auto file = folder / "secret.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old", nullptr));
    // A rename puts a new file in place of the old one, so the narrower mode survives only if
    // Write carries it over.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(AtomicFile::Write(file, "new", nullptr));
    struct stat info;
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFileTest, FailedWriteReportsWhyAndLeavesNoTemporary) {
    ScratchFolder folder;
    // The rename step fails: a folder with contents cannot be replaced by a file.
    const auto occupied = folder / "occupied";
    std::filesystem::create_directories(occupied / "inside");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(occupied, "data", &error));
    EXPECT_NE(error.find(occupied.string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
    // The target is untouched and no temporary remains beside it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"occupied"});

    // The first step fails: there is no folder to put the temporary in.
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(folder / "missing" / "data.json", "data", &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(AtomicFileTest, ReadOfMissingFileOrFolderFailsWithReason) {
    ScratchFolder folder;
    std::string error;
    EXPECT_EQ(AtomicFile::Read(folder / "absent.json", &error), std::nullopt);
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

    // On Linux a folder can be opened for reading and fails only at the read itself, so it gets a
    // reason of its own.
    std::filesystem::create_directory(folder / "dir.json");
    error.clear();
    EXPECT_EQ(AtomicFile::Read(folder / "dir.json", &error), std::nullopt);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(AtomicFileTest, MoveAsideKeepsEveryBrokenCopyUnderAStampedName) {
    ScratchFolder folder;
    const auto file = folder / "prefs.json";
    std::set<std::string> names;
    // The rounds normally fall within the same second, so stamps can be equal and the -n ending
    // has to keep the names apart.
    for (int i = 0; i < 3; ++i) {
        const std::string bytes = "broken copy " + std::to_string(i);
        ScratchFolder::WriteBytes(file, bytes);
        // Read before and after the move, so the stamp must lie between the two, whatever second
        // it falls in.
        const std::string before = UtcNow();
        std::string error;
        std::optional<std::filesystem::path> moved = AtomicFile::MoveAside(file, &error);
        const std::string after = UtcNow();
        ASSERT_TRUE(moved) << error;
        EXPECT_EQ(moved->parent_path(), folder.path());
        const std::string name = moved->filename().string();
        const std::string stamp = BrokenStamp(name, "prefs.json");
        ASSERT_FALSE(stamp.empty()) << name;
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        EXPECT_EQ(ScratchFolder::ReadBytes(*moved), bytes);
        EXPECT_FALSE(std::filesystem::exists(file));
        names.insert(name);
    }
    // A set drops duplicates, so three entries mean three different names.
    EXPECT_EQ(names.size(), 3u);
    // Earlier copies are still intact after later moves.
    EXPECT_EQ(folder.NamesStartingWith("prefs.json.broken-").size(), 3u);

    std::string error;
    // The last round moved the file away, so there is nothing left to move.
    EXPECT_EQ(AtomicFile::MoveAside(file, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileTest, TemporariesOfDeadWritersAreIgnoredAndRemoved) {
    ScratchFolder folder;
    const auto file = folder / "prefs.json";
    const std::string prefix = AtomicFile::TemporaryPrefix(file);
    // The process id in the name decides what happens to a temporary. One whose process has ended
    // is removed, one of a running process is kept because it may still be being written, and a
    // name without an id is left alone.
    const std::string dead = prefix + std::to_string(DeadPid()) + "-1";
    const std::string live = prefix + std::to_string(getpid()) + "-999";
    const std::string foreign = prefix + "notours";
    for (const std::string& name : {dead, live, foreign})
        ScratchFolder::WriteBytes(folder / name, "half a fil");

    ASSERT_TRUE(AtomicFile::Write(file, "complete", nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder / dead));
    EXPECT_TRUE(std::filesystem::exists(folder / live));
    EXPECT_TRUE(std::filesystem::exists(folder / foreign));

    // Read clears leftovers as well, and returns the complete file, not the half-written one
    // beside it.
    ScratchFolder::WriteBytes(folder / dead, "half a fil");
    EXPECT_EQ(AtomicFile::Read(file, nullptr), "complete");
    EXPECT_FALSE(std::filesystem::exists(folder / dead));
}
