#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game program with `args`; standard output and error are kept apart.
RunResult RunProgram(const std::string& args) {
    TempFolder folder;
    std::string errFile = (folder.path() / "stderr.txt").string();
    // A save folder of its own, so that no other run's lock on the default folder adds a line.
    std::string command = "XDG_DATA_HOME=" + (folder.path() / "xdg").string() + " " +
                          std::string(STICKFALL_BINARY) + " " + args + " 2>" + errFile;
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::FILE* err = std::fopen(errFile.c_str(), "r");
    if (err) {
        while ((n = fread(buffer.data(), 1, buffer.size(), err)) > 0) result.err.append(buffer.data(), n);
        std::fclose(err);
    }
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ProgramTest, ListScenesPrintsTheBuildListInOrder) {
    RunResult r = RunProgram("--list-scenes");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> expected = {"Startup", "menu"};
    for (int i = 0; i < 20; ++i) expected.push_back("Parkour_" + std::to_string(i));
    for (int i = 0; i < 30; ++i) expected.push_back("Killer_" + std::to_string(i));
    expected.push_back("Editor_0");
    EXPECT_EQ(Lines(r.out), expected);
}

TEST(ProgramTest, HeadlessRunOfAScene) {
    TempFolder saves;
    RunResult r = RunProgram("--headless --scene menu --frames 10 --data-dir " +
                             saves.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(ProgramTest, BadInputExitsWithTwoAndOneLineNamingIt) {
    TempFolder assets;
    assets.Write("layers.json", R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "",
        "Water", "UI", "", "", "Ground", "Player", "Enemy", "Grab", "PlayerLimb", "EnemyLimb",
        "Trigger", "Editor"]})");
    assets.Write("scenes/build.json", R"({"scenes": ["Broken"]})");
    assets.Write("scenes/Broken.json",
                 R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    assets.Write("scenes/Huge.json",
                 R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0]}}]})");
    assets.Write("resources/Box.json", R"({"name": "Box"})");
    assets.Write("scenes/Override.json",
                 R"({"objects": [{"prefab": "Box", "set": {"BoxCollider": 1}}]})");
    std::string brokenAssets = " --assets-dir " + assets.path().string();
    std::string replay = assets
                             .Write("far.json", R"({"events": [{"frame": 2147483647,
        "key": "down", "name": "A"}]})")
                             .string();
    std::string saves = " --data-dir " + assets.path().string();
    struct Case {
        std::string args;
        std::vector<std::string> mention;
    };
    const Case cases[] = {
        {"--headless --scene Nope --frames 1", {"Nope"}},
        {"--headless --frames abc", {"--frames", "abc"}},
        {"--headless --seconds -1", {"--seconds"}},
        {"--bogus", {"--bogus"}},
        {"--headless --frames 3 --seconds 2", {"--frames", "--seconds"}},
        {"--headless --scene Broken" + brokenAssets,
         {"Broken", "scenes/Broken.json", "NoSuchThing"}},
        {"--headless --scene Huge" + brokenAssets + saves,
         {"scenes/Huge.json", "transform / position", "1e400"}},
        {"--headless --scene Override" + brokenAssets + saves,
         {"scenes/Override.json", "set / BoxCollider"}},
        // Neither runs for ever nor for zero frames.
        {"--headless --seconds inf", {"--seconds", "inf"}},
        {"--headless --seconds 1e300", {"--seconds", "1e300"}},
        {"--headless --seconds nan", {"--seconds", "nan"}},
        {"--headless --frames 3000000000", {"--frames"}},
        // An empty folder is not the user's own save folder.
        {"--headless --frames 1 --data-dir ''", {"--data-dir"}},
        {"--headless --frames 1 --assets-dir ''", {"--assets-dir"}},
        {"--headless --replay /dev/zero" + saves, {"/dev/zero", "not a regular file"}},
        {"--headless --replay " + replay + saves, {"far.json", "events / [0] / frame"}},
        {"--headless --frames 1 --size 800", {"--size", "800"}},
        {"--headless --frames 1 --size 800x", {"--size", "800x"}},
        {"--headless --frames 1 --size 0x600", {"--size", "0x600"}},
        {"--headless --frames 1 --size 800x-600", {"--size", "800x-600"}},
        {"--headless --frames 1 --size 99999x600", {"--size", "99999x600"}},
        {"--headless --frames 1 --size 8x6", {"--size", "8x6"}},
        {"--headless --frames 1 --renderer fast", {"--renderer", "fast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = RunProgram(c.args);
        EXPECT_EQ(r.exitCode, 2);
        std::vector<std::string> lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        for (const std::string& m : c.mention) EXPECT_NE(lines[0].find(m), std::string::npos) << lines[0];
    }
}

// The picture has the size asked for, also over a replay that names another screen.
TEST(ProgramTest, SizeSetsThePictureEvenOverAReplaysScreen) {
    TempFolder folder;
    std::string replay =
        folder.Write("r.json", R"({"screen": [1280, 720], "frames": 2, "events": []})").string();
    struct Case {
        std::string args;
        unsigned width, height;
    } cases[] = {
        {"--frames 2 --size 800x600", 800, 600},
        {"--frames 2 --size 1080X1920", 1080, 1920},
        {"--replay " + replay + " --size 2560x1080", 2560, 1080},
        {"--replay " + replay, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string png = (folder.path() / "shot.png").string();
        RunResult r = RunProgram("--headless --scene menu --data-dir " + folder.path().string() +
                                 " --screenshot " + png + " " + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::FILE* f = std::fopen(png.c_str(), "rb");
        ASSERT_TRUE(f);
        unsigned char header[24] = {};
        ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
        std::fclose(f);
        auto be32 = [&](int at) {
            return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 |
                   unsigned(header[at + 2]) << 8 | unsigned(header[at + 3]);
        };
        EXPECT_EQ(be32(16), c.width);
        EXPECT_EQ(be32(20), c.height);
    }
}

TEST(ProgramTest, HelpListsEveryFlag) {
    RunResult r = RunProgram("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--scene", "--frames", "--seconds", "--seed",
                             "--data-dir", "--replay", "--screenshot", "--size", "--list-scenes"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

}  // namespace
