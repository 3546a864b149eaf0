#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "support/EngineTest.h"

namespace {

struct Landing {
    std::string figureLine;  // "Figure at (x, y), health h of m"
    float health = 0;
    std::string lastLine;
    nlohmann::json prefs;
};

// A replay that starts in the menu, as the player would: the shop there, then the level.
Landing PlayFromMenu(const char* replay) {
    TempFolder folder;
    ProgramRun run =
        RunProgram(folder.path(), std::string("--scene menu --replay '") + STICKFALL_SOURCE_DIR +
                                      "/replays/outfit/" + replay + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    Landing landing;
    std::smatch match;
    static const std::regex figure(R"(Figure at \([^)]*\), health ([-0-9.]+) of [0-9.]+)");
    if (std::regex_search(run.err, match, figure)) {
        landing.figureLine = match[0];
        landing.health = std::stof(match[1]);
    }
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    landing.lastLine = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
    landing.prefs =
        nlohmann::json::parse(ReadText(folder.path() / "data" / "prefs.json"), nullptr, false);
    return landing;
}

// The same jump, once with the hat bought and worn, once with nothing: the same flight and the
// same hits, and the hat takes some of them off the health. Twice each: the same every run.
TEST(OutfitRunTest, AWornHelmetMakesTheSameLandingCostLessHealth) {
    Landing bare = PlayFromMenu("no_outfit_Parkour_0.json");
    Landing hat = PlayFromMenu("helmet_Parkour_0.json");
    ASSERT_FALSE(bare.figureLine.empty());
    ASSERT_FALSE(hat.figureLine.empty());
    EXPECT_EQ(bare.lastLine, "result: win");
    EXPECT_EQ(hat.lastLine, "result: win");
    EXPECT_LT(bare.health, 10.0f) << "the landing must hurt for the hat to matter";
    EXPECT_GT(hat.health, bare.health);
    EXPECT_EQ(hat.figureLine.substr(0, hat.figureLine.find("health")),
              bare.figureLine.substr(0, bare.figureLine.find("health")))
        << "the pieces change nothing of the flight";

    ASSERT_FALSE(hat.prefs.is_discarded());
    const nlohmann::json& ints = hat.prefs["ints"];
    EXPECT_EQ(ints.value("outfit_items_1", -1), 2);
    EXPECT_EQ(ints.value("type_item_0", -1), 1);
    EXPECT_EQ(ints.value("money", -1), bare.prefs["ints"].value("money", -1) - 300)
        << "the hat's price and nothing else";

    EXPECT_EQ(PlayFromMenu("helmet_Parkour_0.json").figureLine, hat.figureLine);
    EXPECT_EQ(PlayFromMenu("no_outfit_Parkour_0.json").figureLine, bare.figureLine);
}

}  // namespace
