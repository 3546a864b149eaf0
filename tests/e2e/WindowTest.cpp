/*
 * Starts the game as a separate process through the shell and checks its exit code, its error
 * output and the screenshots it writes. RunGame builds the command line and collects the result;
 * WindowPrefix supplies a virtual display for the tests that open a window, which are skipped when
 * HaveXvfb finds none. IsSky and DarkPixelsInRow turn a screenshot into simple yes-or-no checks.
 * The remaining tests run headless or expect the game to refuse to start.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Image.h"
#include "support/EngineTest.h"

namespace {

struct GameRun {
    // Stays -1 unless the shell that ran the command exited normally.
    int exitCode = -1;
    std::string errors;  // what the program wrote to standard error
};

// Runs the game with `arguments` (already quoted), under `prefix` (a wrapper such as
// xvfb-run), killing it if it outlives `timeoutSeconds`.
GameRun RunGame(const TempFolder& folder, const std::string& arguments,
                const std::string& prefix = "", int timeoutSeconds = 60) {
    std::string errFile = (folder.path() / "stderr.txt").string();
    // The shell parses this string, so paths stand in single quotes and must not contain one
    // themselves. The prefix stays unquoted because it has to split into a command and its
    // options. On expiry timeout itself exits with 124, which none of the tests expects, so a hang
    // shows up as a failure. The data folder lies inside the test's own folder and is shared by
    // the runs of one test.
    std::string command = "timeout " + std::to_string(timeoutSeconds) + " " + prefix + " '" +
                          STICKFALL_BINARY + "' --assets-dir '" + STICKFALL_TEST_ASSETS +
                          "' --data-dir '" + (folder.path() / "data").string() + "' " + arguments +
                          " > /dev/null 2> '" + errFile + "'";
    int status = std::system(command.c_str());
    GameRun run;
    // system() returns a wait status, not an exit code: an exit with 2 has to be unpacked before
    // it compares equal to 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

// The shell's own lookup exits with 0 when the command is on the PATH; its output is discarded to
// keep the test log short.
bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// xvfb-run with a screen the game's window fits on, and a server number of its own so
// parallel tests do not meet. Under AddressSanitizer the window draws without GL and the
// leak checker gets the suppressions for SDL's video stack (see tests/sanitizer/lsan.supp).
#if defined(__SANITIZE_ADDRESS__)  // g++
#define STICKFALL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)     // clang
#if __has_feature(address_sanitizer)
// The feature check has an #if of its own because a preprocessor without __has_feature could not
// parse the call, even behind a defined() in the same condition.
#define STICKFALL_ADDRESS_SANITIZER 1
#endif
#endif

std::string WindowPrefix() {
    std::string prefix = "xvfb-run -a -s '-screen 0 1280x720x24'";
#if defined(STICKFALL_ADDRESS_SANITIZER)
    // The shell expands ${LSAN_OPTIONS:+...} when the command runs: with a=1 already set the
    // result is a=1:suppressions=..., and with nothing set it is just suppressions=.... Options
    // from the caller therefore survive. env comes before xvfb-run so that the game inherits the
    // variables through it.
    prefix = std::string(
                 "env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
                 "LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=") +
             STICKFALL_SOURCE_DIR + "/tests/sanitizer/lsan.supp\" " + prefix;
#endif
    return prefix;
}

// Allows a difference of 5 per channel, so red passes from 233 to 243 around 0xEE (238). The small
// margin absorbs rounding between renderers.
bool IsSky(Rgba8 p) {
    return std::abs(p.r - 0xEE) < 6 && std::abs(p.g - 0xF1) < 6 && std::abs(p.b - 0xF5) < 6;
}

// Dark pixels across the row of the demo's title.
int DarkPixelsInRow(const Image& image, int row) {
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) {
        Rgba8 p = image.At(x, row);
        // All three channels must be low, so a strong colour such as (200, 20, 20) does not count
        // as dark.
        if (p.r < 80 && p.g < 80 && p.b < 80) ++dark;
    }
    return dark;
}

TEST(WindowTest, TheDemoRunsInAWindowAndExitsCleanly) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb; the README's set-up "
                        "command installs it)";
    TempFolder folder;
    GameRun run = RunGame(folder, "--scene RenderDemo --seconds 2", WindowPrefix());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("[error]"), std::string::npos) << run.errors;
    // The frame count is left out of the match because this run is bounded by seconds, not by
    // frames.
    EXPECT_NE(run.errors.find("frames of scene \"RenderDemo\""), std::string::npos) << run.errors;
}

TEST(WindowTest, AWindowedScreenshotShowsTheLastFrame) {
    if (!HaveXvfb())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb; the README's set-up "
                        "command installs it)";
    TempFolder folder;
    std::string shot = (folder.path() / "window.png").string();
    GameRun run = RunGame(folder, "--scene RenderDemo --frames 20 --screenshot '" + shot + "'",
                          WindowPrefix());
    // Stops here on failure, since there may be no screenshot to load.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::optional<Image> image = Image::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    EXPECT_TRUE(IsSky(image->At(4, 4)));
    EXPECT_GT(DarkPixelsInRow(*image, 100), 50) << "the title";
}

// Needs no xvfb-run and so is not skipped: both display variables are removed from the game's
// environment, even on a desktop. The message also has to point the user to --headless.
TEST(WindowTest, WithoutADisplayTheWindowIsRefusedClearly) {
    TempFolder folder;
    GameRun run =
        RunGame(folder, "--scene RenderDemo --frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("cannot open the game window"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--headless"), std::string::npos) << run.errors;
}

TEST(WindowTest, AHeadlessScreenshotNeedsNoDisplay) {
    TempFolder folder;
    std::string shot = (folder.path() / "out.png").string();
    std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
    GameRun run = RunGame(
        folder, "--headless --scene RenderDemo --seconds 1 --screenshot '" + shot + "'", noDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::optional<Image> image = Image::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    EXPECT_TRUE(IsSky(image->At(4, 4)));
    EXPECT_GT(DarkPixelsInRow(*image, 100), 50) << "the title";

    // Drawing every frame gives the same last picture.
    std::string every = (folder.path() / "every.png").string();
    // Reuses the data folder of the first run but writes to a second file, so both pictures are
    // there to compare.
    run = RunGame(folder,
                  "--headless --draw-every-frame --scene RenderDemo --seconds 1 "
                  "--screenshot '" +
                      every + "'",
                  noDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::optional<Image> same = Image::LoadPng(every);
    ASSERT_TRUE(same);
    // Compares the pixel data exactly, without the tolerance that IsSky grants.
    EXPECT_TRUE(
        std::equal(image->data(), image->data() + image->pitch() * image->height(), same->data()));
}

TEST(WindowTest, ReplaysPlayHeadlessAndBrokenOnesStopWithTheirField) {
    TempFolder folder;
    std::string good = folder
                           .Write("good.json", R"({"screen": [640, 360], "events": [
        {"frame": 3, "pointer": "down", "at": [320, 180]},
        {"frame": 9, "pointer": "up", "at": [320, 180]}]})")
                           .string();
    std::string shot = (folder.path() / "replay.png").string();
    GameRun run = RunGame(folder, "--headless --scene RenderDemo --replay '" + good +
                                      "' --screenshot '" + shot + "'");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The last event is at frame 9 and one more second adds 60 frames: 9 + 60 = 69.
    EXPECT_NE(run.errors.find("Ran 69 frames"), std::string::npos)
        << "last event and a second: " << run.errors;
    std::optional<Image> image = Image::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 640) << "the replay's screen size";

    std::string broken =
        folder.Write("broken.json", R"({"events": [{"frame": 4, "key": "down"}]})").string();
    run = RunGame(folder, "--headless --scene RenderDemo --replay '" + broken + "'");
    EXPECT_EQ(run.exitCode, 2);
    // The message has to lead to the fault: the file, the events list, the index of the entry and
    // the missing field.
    EXPECT_NE(run.errors.find(broken + ": events / [0]: missing \"name\""), std::string::npos)
        << run.errors;

    std::string element = folder
                              .Write("element.json", R"({"events": [
        {"frame": 4, "pointer": "down", "element": "JumpButton"}]})")
                              .string();
    run = RunGame(folder, "--headless --scene RenderDemo --replay '" + element + "'");
    EXPECT_EQ(run.exitCode, 2);
    // This entry has its fields, but the scene has no such element, so the message names the frame
    // instead of the index in the list.
    EXPECT_NE(run.errors.find("frame 4: no user-interface element \"JumpButton\""),
              std::string::npos)
        << run.errors;

    run = RunGame(folder, "--scene RenderDemo --replay '" + good + "'");
    EXPECT_EQ(run.exitCode, 2) << "a replay needs the headless loop";
}

}  // namespace
