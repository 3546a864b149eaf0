/*
 * Plays replays with the built game and judges each run from outside: by its exit code, by its
 * log, and by the files it leaves under the run's data folder. Settings go the other way, since a
 * test can write ads.json into that folder before the program starts. Every run has a temporary
 * folder of its own, so saves and events never carry over from one run to another.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "publisher/AdsConfig.h"
#include "e2e/ProgramRun.h"
#include "support/EngineTest.h"

// The publisher services as a player's run of the program leaves them in the data folder.
namespace {

// The replay path is wrapped in single quotes because RunProgram hands the arguments to a shell as
// they are. A path with spaces works, but one that itself holds a single quote would end the
// quoting early.
ProgramRun RunReplay(const std::filesystem::path& folder, const std::string& scene,
                     const std::filesystem::path& replay) {
    return RunProgram(folder, "--scene " + scene + " --replay '" + replay.string() + "'");
}

// Parses with exceptions off, so a malformed line stays in the list as a discarded value that
// callers can detect with is_object(). A file that does not exist gives an empty list.
std::vector<nlohmann::json> EventLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line, nullptr, false));
    return events;
}

// The is_object() test has to come first, because value() throws on anything that is not an
// object. An object without an "event" key counts as having an empty name.
int CountEvents(const std::vector<nlohmann::json>& events, const std::string& name) {
    int count = 0;
    for (const nlohmann::json& event : events)
        if (event.is_object() && event.value("event", "") == name) ++count;
    return count;
}

TEST(PublisherRunTest, SkippingParkourTwoOpensLevelThreeWithoutCompletingLevelTwo) {
    TempFolder folder;
    ProgramRun run = RunReplay(folder.path(), "Parkour_2",
                                std::string(STICKFALL_SOURCE_DIR) + "/replays/Parkour_2_skip.json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The scene named here is Parkour_3 although the run was started in Parkour_2, which proves
    // that the skip moved the game on.
    EXPECT_NE(run.err.find("Ran 600 frames of scene \"Parkour_3\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

    const std::string saved = ReadText(folder.path() / "data" / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << saved;
    const nlohmann::json& ints = prefs["ints"];
    EXPECT_EQ(ints.value("parkour_level_3", -1), 1) << saved;
    // A win stores 2 under a level's key, so 1 tells a skipped level from a completed one.
    EXPECT_EQ(ints.value("parkour_level_2", -1), 1) << "open, not completed: " << saved;
    EXPECT_FALSE(ints.contains("money")) << "a skip pays nothing: " << saved;

    // A fresh data folder after a level run holds the settings and the events of the run.
    std::string error;
    AdsConfig config;
    EXPECT_TRUE(AdsConfig::FromJson(ReadText(folder.path() / "data" / "ads.json"), &config, &error))
        << error;
    std::vector<nlohmann::json> events = EventLines(folder.path() / "data" / "events.jsonl");
    ASSERT_FALSE(events.empty());
    for (const nlohmann::json& event : events) {
        // Must stop the test on failure: the lookups by key below are only valid on an object, and
        // a line that did not parse is not one.
        ASSERT_TRUE(event.is_object());
        EXPECT_TRUE(event["time"].is_string());
        EXPECT_TRUE(event["params"].is_object());
    }
    EXPECT_EQ(CountEvents(events, "session_start"), 1);
    EXPECT_EQ(CountEvents(events, "ad_impression_custom_rewarded"), 1);
}

// The in-game menu asks for an interstitial; with a gate of 0 s one shows as soon as it has
// loaded, unless ads.json switches interstitials off.
TEST(PublisherRunTest, InterstitialsSwitchedOffInTheSettingsNeverShowACard) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "interstitials on" : "interstitials off");
        TempFolder folder;
        // Has to be written before the program runs. The gate of 0 s rules out waiting time as a
        // reason for no card, which leaves the switch as the one difference between the two
        // passes.
        folder.Write("data/ads.json", nlohmann::json{{"interstitialsEnabled", enabled},
                                                     {"interstitialGateSeconds", 0}}
                                          .dump());
        // The menu opens at frame 120 to give the interstitial time to load first, and the run
        // goes on for 118 frames after the release so that the outcome reaches the log and the
        // events.
        const std::filesystem::path replay = folder.Write("menu.json", R"({"frames": 240,
            "events": [{"frame": 120, "pointer": "down", "element": "MenuButton"},
                       {"frame": 122, "pointer": "up", "element": "MenuButton"}]})");
        ProgramRun run = RunReplay(folder.path(), "Parkour_0", replay);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<nlohmann::json> events =
            EventLines(folder.path() / "data" / "events.jsonl");
        if (enabled) {
            EXPECT_NE(run.err.find("Show Inter Done!"), std::string::npos) << run.err;
            EXPECT_EQ(CountEvents(events, "ad_impression"), 1);
        } else {
            // The logged refusal shows that the menu did ask for a card, so the zero count below
            // cannot come from a button press that missed.
            EXPECT_NE(run.err.find("Show Inter Fail: Not Loaded!"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("Show Inter Done!"), std::string::npos) << run.err;
            EXPECT_EQ(CountEvents(events, "ad_impression"), 0);
        }
    }
}

}  // namespace
