/*
 * Checks that replay files are parsed strictly and that their events reach Input on the frame they
 * name. Text goes through Replay::Parse or Replay::Load, which yields a replay or an error message
 * naming the source and the faulty field. A parsed replay is then played by queueing the events of
 * the coming frame and running the engine for that frame, after which Input is inspected. Events
 * that name an element get their position from a locator function shared by all replays, which has
 * to be installed before their frame is queued.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace {

class ReplayTest : public EngineTest {
protected:
    void TearDown() override {
        // The locator is static and may hold references to a test's local variables, so it must
        // not outlive the test.
        Replay::SetElementLocator(nullptr);
        EngineTest::TearDown();
    }

    static Replay MustParse(const std::string& text) {
        std::string error;
        // The path is only a label for messages here; nothing is read from it. A later test looks
        // for it in the error from QueueFrame.
        std::optional<Replay> replay = Replay::Parse(text, "replays/test.json", &error);
        EXPECT_TRUE(replay) << error;
        // A failed parse has already been recorded by the EXPECT, so an empty replay is returned
        // in place of dereferencing an empty optional.
        return replay ? *replay : Replay();
    }

    // Runs frames one by one as the program does, queueing each frame's events first.
    static void Play(Replay& replay, int frames) {
        for (int i = 0; i < frames; ++i) {
            std::string error;
            // The counter still shows the last finished frame, so the events to queue are those of
            // the next one. They must be queued before Frame runs, or Input would not see them on
            // that frame. A failed ASSERT leaves only Play, not the test that called it.
            ASSERT_TRUE(replay.QueueFrame(Time::frameCount() + 1, &error)) << error;
            Engine::instance().Frame(1.0 / 60.0);
        }
    }
};

TEST_F(ReplayTest, AGoodFileListsItsEventsInFrameOrder) {
    Replay replay = MustParse(R"({
        "screen": [1280, 720],
        "events": [
            {"frame": 30, "pointer": "up", "element": "JumpButton"},
            {"frame": 12, "pointer": "down", "at": [640, 360]},
            {"frame": 5, "key": "down", "name": "Escape"},
            {"frame": 12, "pointer": "move", "at": [700.5, 20], "button": 1}
        ]})");
    ASSERT_EQ(replay.events().size(), 4u);
    // An ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(replay.screen());
    EXPECT_EQ(*replay.screen(), glm::ivec2(1280, 720));
    EXPECT_EQ(replay.lastFrame(), 30);
    // Events are sorted by frame and keep file order within one: the file's 30, 12, 5, 12 becomes
    // 5, 12, 12, 30, with "down" before "move" on frame 12.
    const auto& e = replay.events();
    EXPECT_EQ(e[0].frame, 5);
    EXPECT_EQ(e[0].input.kind, InputEvent::Kind::key_down);
    EXPECT_EQ(e[0].input.key, KeyCode::Escape);
    EXPECT_EQ(e[1].input.kind, InputEvent::Kind::pointer_down);
    EXPECT_EQ(e[1].input.position, glm::vec2(640, 360));
    EXPECT_EQ(e[2].input.kind, InputEvent::Kind::pointer_move) << "same frame: file order";
    EXPECT_EQ(e[2].input.button, 1);
    // The event keeps the element's name; its position is not looked up while parsing.
    EXPECT_EQ(e[3].element, "JumpButton");
    EXPECT_FALSE(replay.frames()) << "run length not given";
    // A run may end on the very frame of its last event; only a shorter one is refused.
    EXPECT_EQ(MustParse(R"({"frames": 30, "events": [{"frame": 30, "key": "up", "name": "A"}]})")
                  .frames(),
              30);
    EXPECT_FALSE(MustParse(R"({"events": []})").screen());
    // Frames are numbered from 1, so 0 stands for a replay without events.
    EXPECT_EQ(MustParse(R"({"events": []})").lastFrame(), 0);
}

TEST_F(ReplayTest, BrokenFilesNameTheFileAndTheField) {
    // A faulty replay and a piece of text its error must contain. The match is partial, so some
    // cases check only the path to the field and others the wording too.
    struct Case {
        const char* text;
        const char* field;  // must appear in the message
    };
    // Several numbers sit just past a limit. 4294967297 is 2^32 + 1 and would turn into a valid 1
    // if cut to 32 bits, so the range must be checked before narrowing. 1e400 is too large for a
    // double, while 1e39 fits a double but not a float and so is caught by the check for finite
    // positions.
    const Case cases[] = {
        {"{\"events\": [", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"frame": []})", "unknown field \"frame\""},
        {R"({"frames": 2.5, "events": []})", "frames: expected a whole number"},
        {R"({"frames": 0, "events": []})", "frames: expected a whole number"},
        {R"({"frames": 20, "events": [{"frame": 21, "key": "down", "name": "A"}]})",
         "frames: ends at frame 20, before its last event (frame 21)"},
        {R"({})", "missing \"events\""},
        {R"({"events": {}})", "events"},
        {R"({"screen": [0, 720], "events": []})", "screen"},
        {R"({"events": [{"pointer": "down", "at": [1, 2]}]})", "events / [0]: missing \"frame\""},
        {R"({"events": [{"frame": 0, "key": "down", "name": "A"}]})", "events / [0] / frame"},
        {R"({"events": [{"frame": 1.5, "key": "down", "name": "A"}]})", "events / [0] / frame"},
        {R"({"events": [{"frame": 1}]})", "exactly one of \"pointer\", \"key\" and \"text\""},
        {R"({"events": [{"frame": 1, "text": "Hi", "pointer": "down"}]})",
         "unknown field \"pointer\" for a text event"},
        {R"({"events": [{"frame": 1, "key": "down", "name": "Q"}]})", "events / [0] / name"},
        {R"({"events": [{"frame": 1, "key": "press", "name": "A"}]})", "events / [0] / key"},
        {R"({"events": [{"frame": 1, "key": "up"}]})", "missing \"name\""},
        {R"({"events": [{"frame": 2, "pointer": "tap", "at": [1, 2]}]})", "events / [0] / pointer"},
        {R"({"events": [{"frame": 2, "pointer": "down", "at": [1]}]})", "events / [0] / at"},
        {R"({"events": [{"frame": 2, "pointer": "down"}]})",
         "exactly one of \"at\" and \"element\""},
        {R"({"events": [{"frame": 2, "pointer": "down", "at": [1, 2], "element": "X"}]})",
         "exactly one of \"at\" and \"element\""},
        {R"({"events": [{"frame": 2, "pointer": "down", "element": ""}]})",
         "events / [0] / element"},
        {R"({"events": [{"frame": 2, "pointer": "down", "at": [1, 2], "button": 3}]})",
         "events / [0] / button"},
        {R"({"events": [{"frame": 1, "key": "down", "name": "A"}, {"frame": 2, "key": "down", "name": "A", "at": [1, 1]}]})",
         "events / [1]: unknown field \"at\""},
        // Event frames keep to the same range as "frames".
        {R"({"events": [{"frame": 2147483647, "key": "down", "name": "A"}]})",
         "events / [0] / frame: expected a whole number of frames from 1 to 1000000"},
        {R"({"events": [{"frame": 1000001, "key": "down", "name": "A"}]})",
         "events / [0] / frame: expected a whole number of frames from 1 to 1000000"},
        {R"({"events": [{"frame": 4294967297, "key": "down", "name": "A"}]})",
         "events / [0] / frame: expected a whole number from"},
        {R"({"events": [{"frame": 1e9, "key": "down", "name": "A"}]})",
         "events / [0] / frame: expected a whole number"},
        {R"({"frames": 1e400, "events": []})", "frames: number overflow"},
        {R"({"events": [{"frame": 1, "pointer": "down", "at": [1e400, 0]}]})",
         "events / [0] / at / [0]: number overflow"},
        {R"({"events": [{"frame": 1, "pointer": "down", "at": [1e39, 0]}]})",
         "events / [0] / at: must be finite"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, "replays/broken.json", &error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name.
        EXPECT_EQ(error.rfind("replays/broken.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << "message: " << error;
    }
    std::string error;
    TempFolder folder;
    std::string missing = (folder.path() / "nowhere.json").string();
    EXPECT_FALSE(Replay::Load(missing, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    std::string file = folder.Write("r.json", R"({"events": [{"frame": "3"}]})").string();
    EXPECT_FALSE(Replay::Load(file, &error));
    // Load reports the real path in front of the same field path that Parse gives. The frame is
    // the string "3", which is not accepted as a number.
    EXPECT_NE(error.find(file + ": events / [0] / frame"), std::string::npos) << error;
}

TEST_F(ReplayTest, OnlyRegularFilesOfASaneSizeAreRead) {
    TempFolder folder;
    std::string huge = folder.Write("huge.json", "").string();
    // Growing the empty file gives it a size of 64 MiB without the test having to write that much
    // data.
    std::filesystem::resize_file(huge, 64u * 1024u * 1024u);
    // The device never reaches an end, the folder is not a regular file, and the last one is too
    // large. Load must refuse each with a message and not try to read it all.
    for (const std::string& file : {std::string("/dev/zero"), folder.path().string(), huge}) {
        std::string error;
        EXPECT_FALSE(Replay::Load(file, &error)) << file;
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    }
}

TEST_F(ReplayTest, EventsReachInputOnTheirFrame) {
    Replay replay = MustParse(R"({"events": [
        {"frame": 2, "key": "down", "name": "D"},
        {"frame": 3, "pointer": "down", "at": [100, 50]},
        {"frame": 5, "pointer": "up", "at": [120, 50]},
        {"frame": 5, "key": "up", "name": "D"},
        {"frame": 2, "text": "Test"}]})");
    // Frame 1 has no events, so the key must still be up; this would catch events delivered a
    // frame early.
    Play(replay, 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    Play(replay, 1);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    // The text event is last in the file but belongs to frame 2, so it arrives together with the
    // key.
    EXPECT_EQ(Input::inputString(), "Test");
    Play(replay, 1);
    EXPECT_EQ(Input::inputString(), "") << "typed once";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 50, 0));
    // Nothing is queued for frame 4. The button and the key must stay held from earlier frames
    // until their "up" events on frame 5.
    Play(replay, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    Play(replay, 1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

TEST_F(ReplayTest, ElementsAreFoundWhenTheirFrameComes) {
    Replay replay = MustParse(R"({"events": [
        {"frame": 1, "pointer": "down", "element": "JumpButton"},
        {"frame": 2, "pointer": "up", "element": "ShopButton"}]})");
    std::vector<std::string> asked;
    // Knows one element only and notes each name it is asked for, which shows when a lookup
    // happens as well as what it returns.
    Replay::SetElementLocator([&](std::string_view name) -> std::optional<glm::vec2> {
        asked.emplace_back(name);
        if (name == "JumpButton") return glm::vec2(1700, 150);
        return std::nullopt;
    });
    Play(replay, 1);
    EXPECT_EQ(asked, std::vector<std::string>{"JumpButton"}) << "looked up on its frame only";
    EXPECT_EQ(Input::mousePosition(), glm::vec3(1700, 150, 0));
    std::string error;
    // Called directly because Play asserts success. The locator has no position for this element,
    // so queueing must fail with a message giving the element, the frame and the file.
    EXPECT_FALSE(replay.QueueFrame(2, &error));
    EXPECT_NE(error.find("\"ShopButton\""), std::string::npos) << error;
    EXPECT_NE(error.find("frame 2"), std::string::npos) << error;
    EXPECT_NE(error.find("replays/test.json"), std::string::npos) << error;

    // Without a locator the lookup fails with a different message, so a run without an interface
    // can be told apart from a misspelt element name.
    Replay::SetElementLocator(nullptr);
    Replay again = MustParse(R"({"events": [{"frame": 1, "pointer": "down", "element": "A"}]})");
    EXPECT_FALSE(again.QueueFrame(1, &error));
    EXPECT_NE(error.find("no user interface"), std::string::npos) << error;
}

}  // namespace
