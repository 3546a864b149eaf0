#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/EngineTest.h"

namespace {

std::string Replay(const std::string& name) {
    return std::string(STICKFALL_SOURCE_DIR) + "/replays/" + name;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

struct Ending {
    std::string figure;  // "Figure at (x, y)"
    std::string result;  // "result: ..."
    std::string log;
};

// `replay` is a file name under replays/ or, with a '/', a path of its own.
Ending Play(const std::string& scene, const std::string& replay) {
    TempFolder folder;
    const std::string path = replay.find('/') == std::string::npos ? Replay(replay) : replay;
    const ProgramRun run =
        RunProgram(folder.path(), "--scene " + scene + " --replay '" + path + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Ending ending;
    ending.log = run.err;
    const auto figures = Matches(run.err, std::regex("(Figure at \\([^)]+\\))"));
    const auto results = Matches(run.out, std::regex("(result: [a-z]+)"));
    if (!figures.empty()) ending.figure = figures.back();
    if (!results.empty()) ending.result = results.back();
    return ending;
}

// The replays of the pause, the figure at rest and the flag grazed in a fall: each ends with
// the lines its comment documents, on two runs, and says on the way what decided it.
TEST(GameFeelRunTest, ReplaysEndAsDocumentedOnEveryRun) {
    const struct {
        const char* replay;
        const char* scene;
        const char* result;
        const char* logLine;  // what decided the ending, as the log says it
    } cases[] = {
        {"Parkour_0_pause_win.json", "Parkour_0", "result: win", "Game resumed"},
        {"Parkour_2_rest_lose.json", "Parkour_2", "result: lose",
         "The figure lies still short of the finish"},
        {"Parkour_17_graze_flag_fall.json", "Parkour_17", "result: lose",
         "touched the finish falling past its landing surface: no win"},
        {"Parkour_17_lip_tumble_lose.json", "Parkour_17", "result: lose",
         "touched the finish falling past its landing surface: no win"},
        {"Parkour_0_lip_fall_lose.json", "Parkour_0", "result: lose",
         "touched the finish falling past its landing surface: no win"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replay);
        const nlohmann::json replay =
            nlohmann::json::parse(ReadText(Replay(c.replay)), nullptr, false);
        ASSERT_FALSE(replay.is_discarded());
        const std::string comment = replay.value("comment", "");
        const auto documented = Matches(comment, std::regex("\"(Figure at \\([^)]+\\))\""));
        ASSERT_EQ(documented.size(), 1u) << comment;
        EXPECT_NE(comment.find(std::string("\"") + c.result + "\""), std::string::npos);
        for (int run = 0; run < 2; ++run) {
            const Ending ending = Play(c.scene, c.replay);
            EXPECT_EQ(ending.figure, documented[0]);
            EXPECT_EQ(ending.result, c.result);
            EXPECT_NE(ending.log.find(c.logLine), std::string::npos) << ending.log;
        }
    }
}

// Three seconds in the in-game menu in mid-air change nothing: the figure ends where the
// same jump without the pause ends, its frames counted 180 later.
TEST(GameFeelRunTest, APauseInMidAirLeavesTheFlightAsItWas) {
    const Ending plain = Play("Parkour_0", "Parkour_0.json");
    const Ending paused = Play("Parkour_0", "Parkour_0_pause_win.json");
    ASSERT_FALSE(plain.figure.empty()) << plain.log;
    EXPECT_EQ(paused.figure, plain.figure);
    EXPECT_EQ(paused.result, "result: win");
    const nlohmann::json a = nlohmann::json::parse(ReadText(Replay("Parkour_0.json")));
    const nlohmann::json b = nlohmann::json::parse(ReadText(Replay("Parkour_0_pause_win.json")));
    EXPECT_EQ(b.value("frames", 0) - a.value("frames", 0), 180);
}

// Wherever the flight is paused, from the take-off to the fall, the menu changes nothing:
// the figure's joints must not go on following the animation through the paused frames.
TEST(GameFeelRunTest, APauseAnywhereInTheFlightLeavesItAsItWas) {
    const Ending plain = Play("Parkour_0", "Parkour_0.json");
    ASSERT_FALSE(plain.figure.empty()) << plain.log;
    const nlohmann::json replay = nlohmann::json::parse(ReadText(Replay("Parkour_0_pause_win.json")));
    TempFolder folder;
    for (int pauseFrame : {70, 95, 100, 106, 130}) {
        SCOPED_TRACE(pauseFrame);
        nlohmann::json moved = replay;
        nlohmann::json& events = moved["events"];
        ASSERT_EQ(events.size(), 6u);
        events[2]["frame"] = pauseFrame - 1;  // MenuButton down, up
        events[3]["frame"] = pauseFrame;
        events[4]["frame"] = pauseFrame + 179;  // ResumeButton down, up
        events[5]["frame"] = pauseFrame + 180;
        const std::filesystem::path path =
            folder.Write("pause_" + std::to_string(pauseFrame) + ".json", moved.dump());
        const Ending paused = Play("Parkour_0", path.string());
        EXPECT_EQ(paused.figure, plain.figure);
        EXPECT_EQ(paused.result, "result: win");
    }
}

}  // namespace
