/*
 * Plays recorded replays of the killer levels with the built program and reads the outcome from
 * three places: the verdict on standard output, the figure's last report in the log and the
 * progress saved in prefs.json. Winning replays are run twice and must end identically, and the
 * losing one must leave no progress for its level.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/EngineTest.h"

// The first ten killer levels as a player's script plays them with the built program.
namespace {

std::string ReplayPath(const std::string& name) {
    return std::string(STICKFALL_SOURCE_DIR) + "/replays/" + name;
}

// Where the figure ended and its health, as the log's last report of it says.
std::string FigureLine(const ProgramRun& run) {
    // The search runs from the back because the figure may be reported more than once. If no
    // newline follows, the count is larger than the rest and substr stops at the end of the text.
    const std::size_t start = run.err.rfind("Figure at (");
    if (start == std::string::npos) return "";
    return run.err.substr(start, run.err.find('\n', start) - start);
}

// The verdict, the last line of a replay's run.
std::string Ending(const ProgramRun& run) {
    // The trailing newlines have to go first, or the text after the last newline would be empty.
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const std::size_t last = out.rfind('\n');
    return last == std::string::npos ? out : out.substr(last + 1);
}

// An int of the saved store, or -1 when it holds none of that name.
int StoredInt(const std::filesystem::path& data, const std::string& key) {
    std::ifstream in(data / "prefs.json");
    // With exceptions off, a missing or broken file gives a discarded value, which ends as -1 like
    // a missing key.
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (prefs.is_discarded() || !prefs.contains("ints")) return -1;
    const nlohmann::json& ints = prefs["ints"];
    // contains must come first, as reading a missing key of a const object is undefined.
    return ints.contains(key) && ints[key].is_number_integer() ? ints[key].get<int>() : -1;
}

TEST(KillerLevelsTest, EachLevelIsWonTheSameWayTwiceAndOpensTheNext) {
    for (int level = 0; level < 30; ++level) {
        const std::string scene = "Killer_" + std::to_string(level);
        SCOPED_TRACE(scene);
        std::string endings[2];
        std::string figures[2];
        for (int run = 0; run < 2; ++run) {
            // Each run starts from an empty store, so the values read below were written by that
            // run.
            TempFolder folder;
            const ProgramRun played =
                RunProgram(folder.path(),
                           "--scene " + scene + " --replay '" + ReplayPath(scene + ".json") + "'");
            ASSERT_EQ(played.exitCode, 0) << played.err;
            endings[run] = Ending(played);
            figures[run] = FigureLine(played);
            EXPECT_EQ(endings[run], "result: win");
            EXPECT_FALSE(figures[run].empty());
            const std::filesystem::path data = folder.path() / "data";
            // A stored 2 means completed and 1 means open: winning Killer_5 leaves killer_level_5
            // at 2 and killer_level_6 at 1.
            EXPECT_EQ(StoredInt(data, "killer_level_" + std::to_string(level)), 2) << "completed";
            EXPECT_EQ(StoredInt(data, "killer_level_" + std::to_string(level + 1)), 1)
                << "the next one is open";
        }
        EXPECT_EQ(endings[1], endings[0]);
        EXPECT_EQ(figures[1], figures[0]) << "the figure ends exactly where it did before";
    }
}

TEST(KillerLevelsTest, TheGunmanShootsTheFigureDeadInTheLosingReplay) {
    for (int run = 0; run < 2; ++run) {
        TempFolder folder;
        const ProgramRun played = RunProgram(
            folder.path(), "--scene Killer_5 --replay '" + ReplayPath("Killer_5_lose.json") + "'");
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(Ending(played), "result: lose");
        // The minus sign matches only a health below zero, so a loss with health left fails here.
        EXPECT_NE(played.err.find("health -"), std::string::npos) << "killed, not just stopped";
        EXPECT_EQ(StoredInt(folder.path() / "data", "killer_level_5"), -1) << "nothing stored";
    }
}

}  // namespace
