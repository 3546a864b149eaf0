/*
 * Runs the program on the trap demo scenes and judges it by its exit code and printed text alone.
 * Play joins the two output streams into one string, and Matches pulls the interesting lines out
 * of it. One test holds four replays to the ending quoted in their own JSON comments; the other
 * runs the combined scene for a fixed number of frames.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/EngineTest.h"

namespace {

struct GameOutput {
    int exitCode = -1;
    std::string output;  // the log, then standard output
};

GameOutput Play(const TempFolder& folder, const std::string& arguments) {
    const ProgramRun run = RunProgram(folder.path(), arguments);
    return {run.exitCode, run.err + run.out};
}

// Collects capture group 1 of each match in text order, so a pattern needs a group; no match gives
// an empty vector. The iterator keeps a pointer to the pattern, which has to live until the loop
// ends.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// Each replay names the lines it ends with in its comment; two runs must both end so.
TEST(TrapsDemoTest, EveryTrapReplayEndsWithTheLinesItDocumentsOnEveryRun) {
    for (const char* trap : {"Spring", "Piston", "Saw", "Barrels"}) {
        SCOPED_TRACE(trap);
        const std::string scene = std::string("TrapsDemo") + trap;
        const std::string replay =
            std::string(STICKFALL_SOURCE_DIR) + "/replays/objects/" + scene + ".json";
        std::ifstream in(replay);
        ASSERT_TRUE(in) << replay;
        const std::string comment = nlohmann::json::parse(in).at("comment");
        const std::vector<std::string> documented =
            Matches(comment, std::regex("\"(Figure at [^\"]+)\""));
        // With none, documented[0] below would be out of range; with two, it would be unclear
        // which one is the ending.
        ASSERT_EQ(documented.size(), 1u) << comment;
        EXPECT_NE(comment.find("\"result: none\""), std::string::npos);
        for (int run = 0; run < 2; ++run) {
            // A new folder for each run keeps files left by the first from reaching the second.
            TempFolder folder;
            const GameOutput played =
                Play(folder, "--scene " + scene + " --replay '" + replay + "'");
            ASSERT_EQ(played.exitCode, 0) << played.output;
            const std::vector<std::string> figure =
                Matches(played.output, std::regex("(Figure at [^\n]+)"));
            ASSERT_FALSE(figure.empty()) << played.output;
            // Figure lines may be printed more than once, so the last one counts. The comparison
            // is by text: each printed digit has to agree.
            EXPECT_EQ(figure.back(), documented[0]);
            const std::vector<std::string> result =
                Matches(played.output, std::regex("(result: [a-z]+)"));
            ASSERT_FALSE(result.empty());
            EXPECT_EQ(result.back(), "result: none");
        }
    }
}

TEST(TrapsDemoTest, TheRowOfEveryTrapRunsWithoutAnError) {
    TempFolder folder;
    const GameOutput played = Play(folder, "--scene TrapsDemo --frames 240");
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("[error]"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find("Ran 240 frames of scene \"TrapsDemo\""), std::string::npos);
}

}  // namespace
