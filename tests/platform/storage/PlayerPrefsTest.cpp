/*
 * Checks that preferences survive a save and reload, and that neither bad values, damaged files
 * nor failing disks lose data silently. PlayerPrefs is process-wide state: setters change memory,
 * Save writes prefs.json, and Reload drops memory so that the next access reads the file again.
 * The tests therefore write a file or set values, reload, and compare what the getters, the folder
 * listing and the captured log show. Any change of data folder needs a Reload after it, or values
 * from the previous folder would remain.
 */
#include "platform/storage/PlayerPrefs.h"

#include "InjectedFault.h"
#include "ScratchFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetOverride(folder_.path());
        // Drops what an earlier test left in memory, so the first access reads from this test's
        // folder.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // Lazy: nothing is loaded from the real user folder after the override is gone.
        PlayerPrefs::Reload();
        DataFolder::SetOverride("");
    }

    std::filesystem::path PrefsFile() const { return folder_ / "prefs.json"; }
    // Lists the moved-aside copies by prefix, since the tests do not know the rest of the name in
    // advance.
    std::vector<std::string> BrokenFiles() const {
        return folder_.NamesStartingWith("prefs.json.broken-");
    }

    ScratchFolder folder_;
};

// Runs one check twice: before Save it proves the values in memory, after Reload those in the
// file.
TEST_F(PlayerPrefsTest, EveryTypeSurvivesSaveAndReload) {
    const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},
                                                           {"negative", -1},
                                                           {"min", std::numeric_limits<int>::min()},
                                                           {"max", std::numeric_limits<int>::max()},
                                                           {"", 5},
                                                           {"ключ.with spaces", 7}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"negative", -3.5f},
        {"max", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"third", 1.0f / 3.0f},
        {"whole", 2.0f}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"unicode", "héllo ✓ 世界"},
        {"escapes", "quote \" backslash \\ newline \n tab \t nul-free"},
        {"long", std::string(100000, 'z')}};
    // Names are shared between types on purpose: each type keeps its own keys apart.
    auto set = [&] {
        // The prefix turns "max" into two keys, "i/max" and "f/max". Under one bare key the float
        // would replace the int. The empty name becomes "i/".
        for (const auto& [key, value] : ints) PlayerPrefs::SetInt("i/" + key, value);
        for (const auto& [key, value] : floats) PlayerPrefs::SetFloat("f/" + key, value);
        for (const auto& [key, value] : strings) PlayerPrefs::SetString("s/" + key, value);
    };
    auto check = [&] {
        // The defaults 42, 42.0f and "unset" appear in none of the tables, so a lost key cannot
        // pass for a stored value.
        for (const auto& [key, value] : ints)
            EXPECT_EQ(PlayerPrefs::GetInt("i/" + key, 42), value) << key;
        // Comparing bits demands an exact round trip: the number written to the file needs enough
        // digits to give back 0.1f or the smallest denormal unchanged.
        for (const auto& [key, value] : floats)
            EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f/" + key, 42.0f)),
                      std::bit_cast<uint32_t>(value))
                << key;
        for (const auto& [key, value] : strings)
            EXPECT_EQ(PlayerPrefs::GetString("s/" + key, "unset"), value) << key;
    };
    set();
    check();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    check();
    EXPECT_EQ(PlayerPrefs::FilePath(), PrefsFile());
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "");
    EXPECT_EQ(PlayerPrefs::GetString("name", "Ann"), "Ann");

    PlayerPrefs::SetInt("coins", 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
    // Getters do not convert: the int 3 reads as the default -1.0f, not as 3.0f, although HasKey
    // is true.
    EXPECT_EQ(PlayerPrefs::GetFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("coins", "none"), "none");

    // Setting another type replaces the value, in memory and in the file.
    PlayerPrefs::SetFloat("coins", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllLastAfterSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "three");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("b");
    // Deleting an unknown key does nothing and must not spoil the Save that follows.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // Save has to write the emptied set over the old file; otherwise the Reload below would bring
    // "a" and "c" back.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, ChangesStayInMemoryUntilSave) {
    PlayerPrefs::SetInt("level", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("level", 5);
    PlayerPrefs::SetString("unsaved", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);

    // Only level 4 was saved, so the reload discards both the 5 and the "unsaved" key.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    // Saving straight after a reload must write what the file held, not an empty set.
    PlayerPrefs::Reload();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(PlayerPrefsTest, ReloadFollowsTheDataFolder) {
    PlayerPrefs::SetInt("slot", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    ScratchFolder other;
    // The override alone does not touch values already loaded. The Reload makes the next access
    // look in the new folder, where "slot" does not exist yet.
    DataFolder::SetOverride(other.path());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("slot"));
    PlayerPrefs::SetInt("slot", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), other / "prefs.json");

    DataFolder::SetOverride(folder_.path());
    PlayerPrefs::Reload();
    // The 2 went to the other folder's file, so the 1 saved here is still intact.
    EXPECT_EQ(PlayerPrefs::GetInt("slot"), 1);
    PlayerPrefs::Reload();
}

TEST_F(PlayerPrefsTest, ValuesJsonCannotHoldAreRefusedAndLaterSavesStillWork) {
    LogCapture log;
    // JSON has no notation for NaN or infinity, and its strings must be valid UTF-8. A lone \xe9
    // starts a three-byte sequence that never continues, and \xff occurs nowhere in UTF-8. Each
    // value is refused when set, which keeps it from making every later Save fail.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("infinite", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("latin1", "caf\xe9");
    PlayerPrefs::SetInt("bad key \xff", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
    EXPECT_FALSE(PlayerPrefs::HasKey("infinite"));
    EXPECT_FALSE(PlayerPrefs::HasKey("latin1"));
    // One line for each of the four refused calls, the bad key included.
    EXPECT_EQ(log.lines().size(), 4u);
    for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::error) << line.text;
    EXPECT_TRUE(log.Contains("\"latin1\""));

    PlayerPrefs::SetInt("fine", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fine"), 1);
}

// One damaged file. `what` becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. `bytes` is a std::string because some cases contain NUL bytes.
struct BrokenPrefs {
    const char* what;
    std::string bytes;
};

class PlayerPrefsBrokenFileTest : public PlayerPrefsTest,
                                  public ::testing::WithParamInterface<BrokenPrefs> {};

// Follows one damaged file through its whole life: the first getter loads it, finds it broken and
// moves it aside, defaults apply, and a new save then works beside the kept copy.
TEST_P(PlayerPrefsBrokenFileTest, IsMovedAsideAndPlayGoesOnFromDefaults) {
    const std::string bytes = GetParam().bytes;
    // Must come before the first access, because SetUp's Reload reads nothing itself and the load
    // happens in the GetInt below.
    ScratchFolder::WriteBytes(PrefsFile(), bytes);
    LogCapture log;

    // Several cases hold a readable "coins" of 12. Getting 7 shows that the whole file is
    // rejected, not just its bad part.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));

    // Three lookups but one line: after the failed load, the later calls do not try the file
    // again.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::error);
    EXPECT_NE(log.lines()[0].text.find(PrefsFile().string()), std::string::npos)
        << log.lines()[0].text;
    const std::vector<std::string> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(broken[0]), std::string::npos) << log.lines()[0].text;
    // The parser quotes what it read; a cut-off long string must not flood the log.
    EXPECT_LT(log.lines()[0].text.size(), 1000u);
    // The copy must match byte for byte, so that nothing the player had is lost.
    EXPECT_EQ(ScratchFolder::ReadBytes(folder_ / broken[0]), bytes);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    PlayerPrefs::SetInt("coins", 12);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
    // Still one line and the same copy: the newly saved file loads without complaint, and saving
    // left the evidence alone.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(BrokenFiles(), broken);
    EXPECT_EQ(ScratchFolder::ReadBytes(folder_ / broken[0]), bytes);
}

// A valid file of 92 characters. The "truncated" case keeps the first 46, which end right after
// the "floats" key, so the complete "coins" entry comes before the cut.
const std::string goodPrefs = R"({"version": 1, "ints": {"coins": 12}, "floats": {"volume": 0.5}, )"
                              R"("strings": {"name": "Ann"}})";

// Strings with NUL bytes pass their length, 12 and 8, because a plain literal would end at the
// first NUL. 4294967296 is 2^32 and would wrap to 0 in a 32-bit int; 1e300 fits a double but not a
// float, whose limit is about 3.4e38. The 100000 nested arrays would exhaust the stack of code
// that recurses once per level. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerPrefsBrokenFileTest,
    ::testing::Values(
        BrokenPrefs{"garbage", std::string("\x00\xff\x13garbage\x7f\x80", 12)},
        BrokenPrefs{"empty", ""},
        BrokenPrefs{"truncated", goodPrefs.substr(0, goodPrefs.size() / 2)},
        BrokenPrefs{"truncated_in_long_string",
                    R"({"version": 1, "strings": {"name": ")" + std::string(100000, 'x')},
        BrokenPrefs{"top_is_array", "[1, 2, 3]"},
        BrokenPrefs{"nul_then_garbage", goodPrefs + std::string("\0garbage", 8)},
        BrokenPrefs{"nested_100000_deep", R"({"version": 1, "ints": {"coins": )" +
                                              std::string(100000, '[') + std::string(100000, ']') +
                                              "}}"},
        BrokenPrefs{"no_version", R"({"ints": {"coins": 12}})"},
        BrokenPrefs{"newer_version", R"({"version": 2, "ints": {"coins": 12}})"},
        BrokenPrefs{"unknown_section", R"({"version": 1, "ints": {"coins": 12}, "bools": {}})"},
        BrokenPrefs{"section_not_object", R"({"version": 1, "ints": [12]})"},
        BrokenPrefs{"int_as_string", R"({"version": 1, "ints": {"coins": "12"}})"},
        BrokenPrefs{"int_with_fraction", R"({"version": 1, "ints": {"coins": 12.5}})"},
        BrokenPrefs{"int_too_big", R"({"version": 1, "ints": {"coins": 4294967296}})"},
        BrokenPrefs{"float_as_string", R"({"version": 1, "floats": {"volume": "loud"}})"},
        BrokenPrefs{"float_too_big", R"({"version": 1, "floats": {"volume": 1e300}})"},
        BrokenPrefs{"string_as_number", R"({"version": 1, "strings": {"name": 5}})"},
        BrokenPrefs{"key_in_two_sections",
                    R"({"version": 1, "ints": {"coins": 12}, "strings": {"coins": "x"}})"},
        // Good values before the bad one must not leak into play.
        BrokenPrefs{"bad_after_good",
                    R"({"version": 1, "ints": {"coins": 12}, "strings": {"name": null}})"}),
    [](const ::testing::TestParamInfo<BrokenPrefs>& info) { return std::string(info.param.what); });

TEST_F(PlayerPrefsTest, PrefsPathThatIsAFolderIsMovedAside) {
    // The inner folder makes the directory non-empty, so a file cannot simply be renamed over it,
    // and it shows later that the contents moved along.
    std::filesystem::create_directories(PrefsFile() / "inside");
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(log.Contains(PrefsFile().string()));
    ASSERT_EQ(BrokenFiles().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / BrokenFiles()[0] / "inside"));
    // Moving the folder away has freed the name, so an ordinary save can create the file.
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, PrefsPathThatIsAFifoIsRefusedWithoutOpeningIt) {
    // Opening a FIFO for reading waits for a writer, so a load that opens it never returns.
    ASSERT_EQ(mkfifo(PrefsFile().c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_TRUE(log.Contains("not a regular file"));
    ASSERT_EQ(BrokenFiles().size(), 1u);
    struct stat info;
    // lstat examines the entry itself without opening it, so the test cannot hang on the FIFO
    // either.
    ASSERT_EQ(lstat((folder_ / BrokenFiles()[0]).c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    PlayerPrefs::SetInt("coins", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, UnwritableFolderFailsSaveAndKeepsValues) {
    // A file where the data folder should be stops even root from writing there.
    ScratchFolder::WriteBytes(folder_ / "blocker", "");
    const auto dataFolder = folder_ / "blocker" / "saves";
    DataFolder::SetOverride(dataFolder);
    // Makes the values start from the blocked folder, which holds no file to load.
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("coins", 30);
    PlayerPrefs::SetString("name", "Ann");

    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    // A failed Save must leave memory as it was, so that the game can go on and try again.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    // Other lines may come before it, so only the last one has to be the error that names
    // prefs.json.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::error);
    EXPECT_NE(log.lines().back().text.find((dataFolder / "prefs.json").string()), std::string::npos)
        << log.lines().back().text;

    // Once the folder can be written, the same values go out.
    std::filesystem::remove(folder_ / "blocker");
    std::filesystem::create_directories(dataFolder);
    // Nothing is set again: this Save writes what stayed in memory after the failure.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 30);
}

// Fails the save once while writing and once while renaming. Each pass puts 1 in the file and 2 in
// memory, so the value read later tells which of them survived.
TEST_F(PlayerPrefsTest, FailedWriteOrRenameFailsSaveAndKeepsValues) {
    for (AtomicFile::Step step : {AtomicFile::Step::write, AtomicFile::Step::rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        PlayerPrefs::SetInt("coins", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("coins", 2);
        LogCapture log;
        {
            // The inner scope lifts the fault before the checks and before the next pass has to
            // save successfully.
            InjectedFault fault(step, "prefs.json");
            EXPECT_FALSE(PlayerPrefs::Save());
        }
        EXPECT_TRUE(log.Contains(PrefsFile().string()));
        // This is the system's text for EROFS, the error InjectedFault uses when none is given.
        EXPECT_TRUE(log.Contains("Read-only file system"));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
        // The exact list shows that no temporary stays behind.
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"prefs.json"});
        PlayerPrefs::Reload();
        // Reading 1 proves that the failed save left the old file whole.
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    }
}

TEST_F(PlayerPrefsTest, BrokenFileThatCannotBeMovedIsNeverSavedOver) {
    const std::string bytes = "{ not json";
    ScratchFolder::WriteBytes(PrefsFile(), bytes);
    LogCapture log;
    {
        // The fault lives only through the first lookup, which is when the load finds the file
        // broken and tries to move it.
        InjectedFault fault(AtomicFile::Step::moveAside, "prefs.json");
        EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    }
    EXPECT_TRUE(log.Contains(PrefsFile().string()));
    EXPECT_TRUE(log.Contains("could not move it aside"));
    // Even once the folder is writable again, this session must not destroy the evidence.
    PlayerPrefs::SetInt("coins", 8);
    // Writing would work again here, so the refusal has to come from remembering that the broken
    // file is still in place.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ScratchFolder::ReadBytes(PrefsFile()), bytes);
}

}  // namespace
