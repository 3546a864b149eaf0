/*
 * Runs the built program on temporary data folders and checks the worlds it leaves in worlds.json.
 * One test replays an editing session twice and compares the stored files; the others import and
 * export worlds on the command line, with good and bad input. Results are read from the exit code,
 * the program's output and the stored file.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

// The quotes keep a path with spaces together as one argument; the path itself must not contain a
// single quote.
std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A missing key yields null here, which then fails the caller's comparison, while a file that is
// not valid JSON makes the parse throw.
json StoredWorlds(const std::filesystem::path& folder) {
    return json::parse(ReadText(folder / "data" / "worlds.json"))["values"]["worldList"];
}

// The editor replay builds a world from nothing, plays it to the flag and goes back to
// editing; what is stored is that world, the same on every run.
TEST(EditorReplayTest, BuildsPlaysAndStoresTheSameWorldEveryRun) {
    const std::string replay =
        Quote(std::string(STICKFALL_SOURCE_DIR) + "/replays/editor/test_world.json");
    std::string firstFile;
    for (int run = 0; run < 2; ++run) {
        // A new folder for each run, or the second would start with the first one's world already
        // stored.
        TempFolder folder;
        ProgramRun result = RunProgram(folder.path(), "--scene Editor_0 --replay " + replay);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("result: win"), std::string::npos) << result.out;
        // The raw text is kept for comparing the runs, since parsed objects would hide differences
        // in key order or layout.
        const std::string file = ReadText(folder.path() / "data" / "worlds.json");
        json worlds = StoredWorlds(folder.path());
        ASSERT_EQ(worlds.size(), 1u) << file;
        EXPECT_EQ(worlds[0]["worldName"], "Test");
        const json& items = worlds[0]["saveItems"];
        ASSERT_EQ(items.size(), 2u) << file;
        // The box was tapped in at about (-5, 3) and dragged one unit right; the saw was
        // tapped in at about (11, 4).
        EXPECT_EQ(items[0]["itemType"], "Box");
        EXPECT_NEAR(items[0]["itemPosition"][0].get<double>(), -4.0, 0.05);
        EXPECT_NEAR(items[0]["itemPosition"][1].get<double>(), 3.0, 0.05);
        EXPECT_EQ(items[1]["itemType"], "CircularSaw");
        EXPECT_NEAR(items[1]["itemPosition"][0].get<double>(), 11.0, 0.05);
        EXPECT_NEAR(items[1]["itemPosition"][1].get<double>(), 4.0, 0.05);
        if (run == 0)
            firstFile = file;
        else
            EXPECT_EQ(file, firstFile);
    }
}

// The coordinates are exact binary fractions, so they can be compared for equality after the round
// trip. The items list their keys in different orders, which the parsed comparison ignores.
const char* kWorld = R"({"version": 1, "world": {"worldName": "Bridge", "saveItems": [
    {"itemPosition": [1.5, 2, 0], "itemType": "Box"},
    {"itemType": "ExplosionGasolin", "itemPosition": [-3.25, 0.5, 0]}]}})";

TEST(WorldTransferRunTest, ExportedWorldImportsIntoAFreshDataFolder) {
    TempFolder source, target, files;
    const auto given = files.Write("given.json", kWorld);
    ASSERT_EQ(RunProgram(source.path(), "--import-world " + Quote(given)).exitCode, 0);
    const auto exported = files.path() / "exported.json";
    ProgramRun out = RunProgram(source.path(), "--export-world Bridge " + Quote(exported));
    ASSERT_EQ(out.exitCode, 0) << out.err;
    ProgramRun in = RunProgram(target.path(), "--import-world " + Quote(exported));
    ASSERT_EQ(in.exitCode, 0) << in.err;
    // Equal stores alone would also pass if both imports had dropped the same field, so the next
    // line compares with the text given.
    EXPECT_EQ(StoredWorlds(target.path()), StoredWorlds(source.path()));
    EXPECT_EQ(StoredWorlds(target.path())[0], json::parse(kWorld)["world"]);
}

TEST(WorldTransferRunTest, MalformedImportExitsTwoNamingTheFieldAndKeepsTheStoredWorlds) {
    TempFolder folder, files;
    ASSERT_EQ(RunProgram(folder.path(), "--import-world " + Quote(files.Write("w.json", kWorld)))
                  .exitCode,
              0);
    const std::string before = ReadText(folder.path() / "data" / "worlds.json");
    // The first item is valid and 1e30 is well-formed JSON, so the refusal comes from checking the
    // second item's y. By then a world has been partly read, and none of it may reach the store.
    const auto bad =
        files.Write("bad.json", R"({"version": 1, "world": {"worldName": "X", "saveItems": [
        {"itemPosition": [1, 2, 0], "itemType": "Box"},
        {"itemPosition": [1, 1e30, 0], "itemType": "Box"}]}})");
    ProgramRun run = RunProgram(folder.path(), "--import-world " + Quote(bad));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bad.json: world.saveItems[1].itemPosition[1]"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText(folder.path() / "data" / "worlds.json"), before);

    // A world that does not exist exits with 1, unlike the 2 of a malformed file.
    ProgramRun missing =
        RunProgram(folder.path(), "--export-world Nobody " + Quote(files.path() / "none.json"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no world named \"Nobody\""), std::string::npos) << missing.err;
}

}  // namespace
