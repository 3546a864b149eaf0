/*
 * Plays the shop replays with the built program in Parkour_0 and checks what the purchases did.
 * Play gathers the exit code, output, log, save and final figure position of one run into a
 * ShopRun, and the tests compare two such runs or look for single entries in one. Each run needs a
 * fresh folder, or money and purchases from an earlier run would change its course.
 */
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/EngineTest.h"

namespace {

// The last `count` lines of `text`.
std::vector<std::string> LastLines(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Drops lines from the front: with five lines and a count of 2, the first three go. A shorter
    // text is returned whole.
    if (static_cast<int>(lines.size()) > count) lines.erase(lines.begin(), lines.end() - count);
    return lines;
}

// The save is a discarded value when prefs.json is absent or malformed, so check is_object()
// before looking up keys.
struct ShopRun {
    ProgramRun run;
    nlohmann::json prefs;
    float x = 0, y = 0;  // where the figure ended
};

// One play of replays/shop/`name`.json in Parkour_0 from a fresh data folder.
ShopRun Play(const TempFolder& folder, const std::string& name) {
    ShopRun r;
    r.run = RunProgram(folder.path(), "--scene Parkour_0 --replay '" +
                                          std::string(STICKFALL_SOURCE_DIR) + "/replays/shop/" +
                                          name + ".json'");
    r.prefs =
        nlohmann::json::parse(ReadText(folder.path() / "data" / "prefs.json"), nullptr, false);
    // Tries the last three lines because other lines may follow the position. sscanf stores
    // nothing when the text before the numbers differs, so such lines leave x and y alone, and
    // both stay 0 if none matches.
    for (const std::string& line : LastLines(r.run.err, 3))
        std::sscanf(line.c_str(), "[info] Figure at (%f, %f)", &r.x, &r.y);
    return r;
}

// The parameter is a replay's name without folder or extension, as Play expects it.
class ShopReplaysTest : public ::testing::TestWithParam<const char*> {};

// Each replay ends the same way on every run: the log's last lines and the result.
TEST_P(ShopReplaysTest, EndsTheSameOnTwoRuns) {
    // Two folders, so that the second run does not start with the money and purchases saved by the
    // first.
    TempFolder first, second;
    const ShopRun a = Play(first, GetParam());
    const ShopRun b = Play(second, GetParam());
    ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
    EXPECT_EQ(LastLines(a.run.err, 2), LastLines(b.run.err, 2));
    EXPECT_EQ(a.run.out, b.run.out);
}

INSTANTIATE_TEST_SUITE_P(Replays, ShopReplaysTest,
                         ::testing::Values("Parkour_0_flip_in_slot_1",
                                           "Parkour_0_jump_force_2_levels",
                                           "Parkour_0_jump_force_none"));

TEST(ShopReplays, FlipBoughtIntoSlotOneIsPerformedInTheAir) {
    TempFolder folder;
    const ShopRun r = Play(folder, "Parkour_0_flip_in_slot_1");
    EXPECT_EQ(LastLines(r.run.out, 1), std::vector<std::string>{"result: win"});
    EXPECT_NE(r.run.err.find("StuntShopManager: bought \"stunt_flip_0\" for 300"),
              std::string::npos);
    EXPECT_NE(r.run.err.find("Stunt button: \"stunt_flip_0\""), std::string::npos)
        << "the run's first stunt button performs what the first cell holds";
    ASSERT_TRUE(r.prefs.is_object());
    EXPECT_EQ(r.prefs["ints"]["purchase_stunt_flip_0"], 1);
    EXPECT_EQ(r.prefs["strings"]["cell_0"], "stunt_flip_0");
}

TEST(ShopReplays, TwoJumpForceLevelsJumpFarther) {
    TempFolder bought, plain;
    const ShopRun withLevels = Play(bought, "Parkour_0_jump_force_2_levels");
    const ShopRun without = Play(plain, "Parkour_0_jump_force_none");
    ASSERT_TRUE(withLevels.prefs.is_object());
    EXPECT_FLOAT_EQ(withLevels.prefs["floats"]["jump_force_value"].get<float>(), 1.0625f);
    // Comes to 450. The reward of 200 is written out here, not read from the level table, so a
    // change to that table needs a change here.
    EXPECT_EQ(withLevels.prefs["ints"]["money"], 1000 - 250 - 500 + 200)
        << "two levels paid, then the first win of the level";
    // The margin of 0.2 asks for a clear gain, so a tiny difference in the landing spot does not
    // pass as one.
    EXPECT_GT(withLevels.x, without.x + 0.2f) << "the same jump at the same frame";
    EXPECT_EQ(LastLines(withLevels.run.out, 1), std::vector<std::string>{"result: win"});
    // Without the two levels the replay ends undecided, so the win above depends on the purchase.
    EXPECT_EQ(LastLines(without.run.out, 1), std::vector<std::string>{"result: none"});
}

}  // namespace
