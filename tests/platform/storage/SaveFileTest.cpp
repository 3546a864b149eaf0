/*
 * Exercises SaveFile, a store of named values in one JSON file, against real files on disk. The
 * fixture points DataFolder at a new ScratchFolder for each test, so a bare name such as
 * "worlds.json" lands there. Values go in through Save and come back through the same object,
 * through a second one, or after Reload, which separates what is held in memory from what reached
 * the disk. Where logging matters, a LogCapture is opened just before the calls under test, so its
 * line count belongs to them.
 */
#include "platform/storage/SaveFile.h"

#include "ScratchFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace {

// nlohmann::json finds the two conversions below by argument-dependent lookup, so they must stay
// in this type's namespace. The defaulted operator== compares floats exactly, which makes a round
// trip fail on any rounding. Tests fill the struct with positional braces, so the order of the
// fields matters.
struct SavedItem {
    std::string name;
    float x = 0;
    float y = 0;
    int rotation = 0;
    std::vector<std::string> tags;
    bool operator==(const SavedItem&) const = default;
};

void to_json(nlohmann::json& j, const SavedItem& item) {
    // Each inner pair starts with a string, which is what makes nlohmann build an object here and
    // not an array of arrays.
    j = {{"name", item.name},
         {"x", item.x},
         {"y", item.y},
         {"rotation", item.rotation},
         {"tags", item.tags}};
}

void from_json(const nlohmann::json& j, SavedItem& item) {
    // at() throws when the name is absent and get_to throws on a wrong type, so a bad entry cannot
    // pass as a half-filled item. For {"name": 1} this first line already throws, since a number
    // is not a string.
    j.at("name").get_to(item.name);
    j.at("x").get_to(item.x);
    j.at("y").get_to(item.y);
    j.at("rotation").get_to(item.rotation);
    j.at("tags").get_to(item.tags);
}

class SaveFileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so folder_ already exists and is empty here.
    void SetUp() override { DataFolder::SetOverride(folder_.path()); }
    // Runs before the fixture's members are destroyed, so the override stops naming the folder
    // before folder_ deletes it.
    void TearDown() override { DataFolder::SetOverride(""); }

    // A file that could not be read is renamed to its own name plus ".broken-" and a suffix. An
    // empty result means that nothing was moved aside.
    std::vector<std::string> BrokenFiles(const std::string& name) const {
        return folder_.NamesStartingWith(name + ".broken-");
    }

    ScratchFolder folder_;
};

// Saves `value`, then reads it back through a new SaveFile that loads from disk.
template <class T>
void ExpectRoundTrip(const std::string& key, const T& value, const T& fallback) {
    SCOPED_TRACE(key);
    {
        // The inner block ends this object before the second read. Objects of one file share their
        // values, so a living writer could answer from memory and hide a failed write.
        SaveFile file("worlds.json");
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // value.
        ASSERT_TRUE(file.Save(key, value));
        EXPECT_TRUE(file.KeyExists(key));
        // The fallback has to differ from the value, or a lost key would pass this check.
        EXPECT_EQ(file.Load<T>(key, fallback), value);
    }
    SaveFile reread("worlds.json");
    EXPECT_TRUE(reread.KeyExists(key));
    EXPECT_EQ(reread.Load<T>(key, fallback), value);
}

TEST_F(SaveFileTest, EveryKindOfValueSurvivesAReload) {
    ExpectRoundTrip<int>("int", -123456, 0);
    // 2^60 needs more than 32 bits: cut down to an int it would come back as 0.
    ExpectRoundTrip<int64_t>("int64", int64_t{1} << 60, 0);
    ExpectRoundTrip<uint8_t>("byte", 255, 0);
    ExpectRoundTrip<bool>("bool", true, false);
    // 0.1f has no exact binary form, so its stored digits must be enough to give back the very
    // same float.
    ExpectRoundTrip<float>("float", 0.1f, 0.0f);
    ExpectRoundTrip<double>("double", 1.0 / 3.0, 0.0);
    // The ends of the float range must pass the check that refuses 1e300 as a float further down,
    // and the smallest denormal must not turn into 0.
    ExpectRoundTrip<std::vector<float>>(
        "floatEdges",
        {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
         std::numeric_limits<float>::denorm_min()},
        {});
    ExpectRoundTrip<std::string>("string", "héllo \"world\"\n", "");
    ExpectRoundTrip<std::vector<int>>("ints", {3, 1, 2}, {});
    ExpectRoundTrip<std::vector<std::string>>("names", {"a", "", "c"}, {});
    ExpectRoundTrip<std::vector<std::vector<float>>>("grid", {{1.5f, 2.5f}, {}, {-3.0f}}, {});
    ExpectRoundTrip<std::map<std::string, int>>("counts", {{"stars", 3}, {"deaths", 0}}, {});
    // JSON object keys are strings, so nlohmann stores a map with int keys as an array of pairs:
    // [[-1, "minus"], [7, "seven"]].
    ExpectRoundTrip<std::map<int, std::string>>("byId", {{7, "seven"}, {-1, "minus"}}, {});
    ExpectRoundTrip<SavedItem>("item", {"Crate", 1.25f, -4.0f, 90, {"wood", "push"}}, {});
    ExpectRoundTrip<std::vector<SavedItem>>(
        "world", {{"Start", 0, 0, 0, {}}, {"Finish", 30.5f, 2.0f, 180, {"goal"}}}, {});

    // All of them live side by side in the one file.
    SaveFile file("worlds.json");
    // Each helper call above saved through its own SaveFile, so a save that wrote only its own key
    // would have erased "int" long before this line.
    EXPECT_EQ(file.Load<int>("int", 0), -123456);
    EXPECT_EQ(file.Load<SavedItem>("item", {}).name, "Crate");
}

TEST_F(SaveFileTest, MissingKeyGivesFallbackQuietly) {
    SaveFile file("worlds.json");
    LogCapture log;
    EXPECT_FALSE(file.KeyExists("nothing"));
    EXPECT_EQ(file.Load<int>("nothing", 9), 9);
    EXPECT_EQ(file.Load<std::string>("nothing", "fallback"), "fallback");
    EXPECT_TRUE(log.lines().empty());
    // Asking for values must not create the file; only a save does.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "worlds.json"));
}

TEST_F(SaveFileTest, WrongShapeGivesFallbackAndWarningNamingFileAndKey) {
    SaveFile file("worlds.json");
    ASSERT_TRUE(file.Save("text", std::string("twelve")));
    ASSERT_TRUE(file.Save("fraction", 2.5));
    ASSERT_TRUE(file.Save("big", 300));
    ASSERT_TRUE(file.Save("negative", -1));
    ASSERT_TRUE(file.Save("one", 1));
    ASSERT_TRUE(file.Save("mixed", nlohmann::json::array({1, "a"})));
    ASSERT_TRUE(file.Save("item", nlohmann::json{{"name", 1}}));
    ASSERT_TRUE(file.Save("huge", 1e300));

    // Load's type is fixed at compile time, so each row wraps its own call in a lambda. The key is
    // repeated as data for the trace and for the expected log text.
    struct Case {
        const char* key;
        std::function<bool(SaveFile&)> loadGivesFallback;
    };
    // Plain conversions would let several of these through with a wrong number: 2.5 as an int
    // becomes 2, 300 as a uint8_t wraps to 44, and -1 as a 32-bit unsigned becomes 4294967295.
    // Load must return the whole fallback instead, and 1 counts neither as true nor as "1".
    const Case cases[] = {
        {"text", [](SaveFile& f) { return f.Load<int>("text", -7) == -7; }},
        {"fraction", [](SaveFile& f) { return f.Load<int>("fraction", -7) == -7; }},
        {"big", [](SaveFile& f) { return f.Load<uint8_t>("big", 7) == 7; }},
        {"negative", [](SaveFile& f) { return f.Load<unsigned>("negative", 7u) == 7u; }},
        {"one", [](SaveFile& f) { return f.Load<bool>("one", false) == false; }},
        {"one", [](SaveFile& f) { return f.Load<std::string>("one", "x") == "x"; }},
        {"mixed",
         [](SaveFile& f) { return f.Load<std::vector<int>>("mixed", {5}) == std::vector{5}; }},
        {"item",
         [](SaveFile& f) {
             return f.Load<SavedItem>("item", {"fb", 0, 0, 0, {}}).name == "fb";
         }},
        {"huge", [](SaveFile& f) { return f.Load<float>("huge", 1.0f) == 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each case, so the single line expected below belongs to this load
        // alone.
        LogCapture log;
        EXPECT_TRUE(c.loadGivesFallback(file));
        // ASSERT and not EXPECT, because the next lines index the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::warning);
        EXPECT_NE(log.lines()[0].text.find((folder_ / "worlds.json").string()), std::string::npos)
            << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("\"" + std::string(c.key) + "\""), std::string::npos)
            << log.lines()[0].text;
    }
    // A mismatch is not a broken file: the value stays for a reader of the right type.
    EXPECT_EQ(file.Load<std::string>("text", ""), "twelve");
    EXPECT_TRUE(BrokenFiles("worlds.json").empty());
}

TEST_F(SaveFileTest, DeleteKeyIsWrittenAtOnce) {
    {
        SaveFile file("worlds.json");
        ASSERT_TRUE(file.Save("keep", 1));
        ASSERT_TRUE(file.Save("drop", 2));
        ASSERT_TRUE(file.DeleteKey("drop"));
        // Deleting a key that does not exist counts as success.
        ASSERT_TRUE(file.DeleteKey("never there"));
        EXPECT_FALSE(file.KeyExists("drop"));
    }
    // No Flush was called, so the missing "drop" shows that DeleteKey itself wrote the file.
    SaveFile reread("worlds.json");
    EXPECT_TRUE(reread.KeyExists("keep"));
    EXPECT_FALSE(reread.KeyExists("drop"));
}

TEST_F(SaveFileTest, FilesAreSeparateAndObjectsOfOneFileShareValues) {
    SaveFile first("worlds.json");
    SaveFile second("worlds.json");
    SaveFile other("items.json");
    // Both have loaded before either saves: a private copy would make the second save erase
    // the first one's key.
    EXPECT_FALSE(first.KeyExists("a"));
    EXPECT_FALSE(second.KeyExists("b"));
    ASSERT_TRUE(first.Save("a", 1));
    ASSERT_TRUE(second.Save("b", 2));
    ASSERT_TRUE(other.Save("a", 3));
    // The second object sees the first one's save without a Reload.
    EXPECT_EQ(second.Load<int>("a", 0), 1);

    // Rereads the disk, where the second save must have written both keys: a = 1 and b = 2.
    first.Reload();
    EXPECT_EQ(first.Load<int>("a", 0), 1);
    EXPECT_EQ(first.Load<int>("b", 0), 2);
    EXPECT_EQ(other.Load<int>("a", 0), 3);
    EXPECT_FALSE(other.KeyExists("b"));
    EXPECT_EQ(first.FilePath(), folder_ / "worlds.json");
    EXPECT_EQ(other.FilePath(), folder_ / "items.json");
}

TEST_F(SaveFileTest, FileNameWithAFolderIsRefused) {
    for (const char* name : {"../escape.json", "sub/worlds.json", "", ".."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        SaveFile file(name);
        EXPECT_FALSE(file.Save("a", 1));
        EXPECT_FALSE(log.lines().empty());
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::error);
    }
    EXPECT_TRUE(folder_.Names().empty());
    // Names() lists only the scratch folder itself, so a file that escaped to its parent needs a
    // check of its own.
    EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "escape.json"));
}

TEST_F(SaveFileTest, ValuesJsonCannotHoldAreRefused) {
    SaveFile file("worlds.json");
    LogCapture log;
    // JSON has no form for NaN or infinity, and nlohmann would write them as null. The lone byte
    // e9 further down is not valid UTF-8, which its dump rejects.
    EXPECT_FALSE(file.Save("nan", std::nan("")));
    EXPECT_FALSE(file.Save("nested", std::vector<float>{1.0f, INFINITY}));
    EXPECT_FALSE(file.Save("latin1", std::string("caf\xe9")));
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_FALSE(file.KeyExists("nan"));
    EXPECT_FALSE(file.KeyExists("nested"));
    EXPECT_FALSE(file.KeyExists("latin1"));
    // A refused value must not linger in memory either, or it would spoil this later write of the
    // whole file.
    EXPECT_TRUE(file.Save("fine", 1));
}

// `what` becomes part of the gtest name, so it must be unique and made of letters, digits and
// underscores. `bytes` is a std::string because some cases contain NUL bytes.
struct BrokenSave {
    const char* what;
    std::string bytes;
};

class SaveFileBrokenTest : public SaveFileTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(SaveFileBrokenTest, IsMovedAsideAndValuesStartEmpty) {
    const std::string bytes = GetParam().bytes;
    const auto path = folder_ / "worlds.json";
    ScratchFolder::WriteBytes(path, bytes);
    LogCapture log;
    {
        SaveFile file("worlds.json");
        EXPECT_FALSE(file.KeyExists("world"));
        EXPECT_EQ(file.Load<int>("world", 5), 5);
        // Two lookups but one log line: the file is moved aside once and the values then count as
        // empty.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::error);
        EXPECT_NE(log.lines()[0].text.find(path.string()), std::string::npos)
            << log.lines()[0].text;
        ASSERT_EQ(BrokenFiles("worlds.json").size(), 1u);
        EXPECT_TRUE(file.Save("world", 6));
    }
    const std::vector<std::string> broken = BrokenFiles("worlds.json");
    ASSERT_EQ(broken.size(), 1u);
    // The moved file must keep its exact bytes, so that nothing in it is lost when Save writes a
    // new one.
    EXPECT_EQ(ScratchFolder::ReadBytes(folder_ / broken[0]), bytes);
    SaveFile reread("worlds.json");
    EXPECT_EQ(reread.Load<int>("world", 0), 6);
    // Still the one line from before: the newly written file loads without complaint.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The explicit lengths 5 and 8 keep the NUL bytes, at which a plain literal would end. The last
// two cases are valid JSON holding "world": 1, yet the test expects the fallback 5: a file with
// another version or an extra entry is refused whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileBrokenTest,
    ::testing::Values(
        BrokenSave{"garbage", std::string("\xde\xad\0\xbe\xef", 5)}, BrokenSave{"empty", ""},
        BrokenSave{"truncated", R"({"version": 1, "values": {"world": [1, 2)"},
        BrokenSave{"top_is_string", R"("worlds")"},
        BrokenSave{"nul_then_garbage",
                   std::string(R"({"version": 1, "values": {}})") + std::string("\0garbage", 8)},
        BrokenSave{"nested_100000_deep", R"({"version": 1, "values": {"world": )" +
                                             std::string(100000, '[') + std::string(100000, ']') +
                                             "}}"},
        BrokenSave{"values_not_object", R"({"version": 1, "values": [1]})"},
        BrokenSave{"no_values", R"({"version": 1})"},
        BrokenSave{"newer_version", R"({"version": 2, "values": {"world": 1}})"},
        BrokenSave{"unknown_entry", R"({"version": 1, "values": {"world": 1}, "extra": 0})"}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) { return std::string(info.param.what); });

TEST_F(SaveFileTest, FileThatIsAFifoIsRefusedWithoutOpeningIt) {
    const auto path = folder_ / "worlds.json";
    // Opening a FIFO to read blocks until a writer appears, so a loader that opened it would hang
    // here. Renaming needs no open, which lets it be moved aside and the save below succeed.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    LogCapture log;
    SaveFile file("worlds.json");
    EXPECT_EQ(file.Load<int>("world", 5), 5);
    EXPECT_TRUE(log.Contains("not a regular file"));
    ASSERT_EQ(BrokenFiles("worlds.json").size(), 1u);
    EXPECT_TRUE(file.Save("world", 6));
}

TEST_F(SaveFileTest, ValueNestedTooDeepIsRefusedWithoutOverflowingTheStack) {
    // Built and torn down without recursion; only a recursive check or dump would overflow.
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    SaveFile file("worlds.json");
    LogCapture log;
    // Moved, since copying a json value recurses once per level and would itself overflow the
    // stack.
    EXPECT_FALSE(file.Save("world", std::move(deep)));
    EXPECT_TRUE(log.Contains("nested deeper than"));
    EXPECT_FALSE(file.KeyExists("world"));

    // The deepest value the file can hold: its top object and "values" are two levels.
    nlohmann::json deepest = nlohmann::json::array();
    // Starts from one array and wraps it maxDepth - 3 times, giving maxDepth - 2 levels. Were the
    // limit 10, seven wraps would make 8 levels, and the two outer ones bring it to 10.
    for (int i = 1; i < JsonFile::maxDepth - 2; ++i)
        deepest = nlohmann::json::array({std::move(deepest)});
    EXPECT_TRUE(file.Save("world", deepest));
    // Makes the loader parse the file again, so writing and reading must agree on the limit.
    file.Reload();
    EXPECT_EQ(file.Load<nlohmann::json>("world", nullptr), deepest);
}

TEST_F(SaveFileTest, FailedWriteKeepsTheValueAndFlushRetries) {
    // A plain file where a parent folder is needed makes the write fail even for root, whom
    // read-only permissions would not stop.
    ScratchFolder::WriteBytes(folder_ / "blocker", "");
    const auto dataFolder = folder_ / "blocker" / "saves";
    DataFolder::SetOverride(dataFolder);
    SaveFile file("worlds.json");
    LogCapture log;
    EXPECT_FALSE(file.Save("world", std::vector<int>{1, 2, 3}));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, LogLevel::error);
    EXPECT_NE(log.lines().back().text.find((dataFolder / "worlds.json").string()),
              std::string::npos)
        << log.lines().back().text;
    EXPECT_EQ(file.Load<std::vector<int>>("world", {}), (std::vector<int>{1, 2, 3}));
    // The value is still unwritten, so Flush tries again and reports the failure.
    EXPECT_FALSE(file.Flush());

    std::filesystem::remove(folder_ / "blocker");
    std::filesystem::create_directories(dataFolder);
    EXPECT_TRUE(file.Flush());
    // Drops the copy in memory, so the next check proves that Flush wrote the file.
    file.Reload();
    EXPECT_EQ(file.Load<std::vector<int>>("world", {}), (std::vector<int>{1, 2, 3}));
}

}  // namespace
