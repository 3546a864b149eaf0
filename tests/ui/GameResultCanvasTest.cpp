/*
 * Checks the result screen of the HUD: how rewards are formatted, which of the four panels a
 * result and mode show, when the next-level button is hidden, and which button a key presses. The
 * formatting test calls a static function and needs no engine. The others build a level with
 * MakeLevel, set the controller's levelID where it matters, call ShowGameResult and let the fades
 * end before looking at the panels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "platform/input/Input.h"

namespace {

TEST(GetFormatedDigitTest, GroupsOfThreeFromTheRight) {
    struct Case {
        int reward;
        const char* separator;
        const char* expected;
    };
    // The edges are a count of digits that divides by three (999, 100000), where no separator may
    // lead; a minus sign, which must not count as a digit (-999 stays whole); separators of two
    // characters or none; and both ends of int. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int, and its negation does not either, so code that flips
    // the sign in int would overflow.
    const Case cases[] = {
        {1234567, ".", "1.234.567"},
        {1000, ".", "1.000"},
        {999, ".", "999"},
        {1500, ".", "1.500"},
        {15, ".", "15"},
        {0, ".", "0"},
        {100000, ".", "100.000"},
        {1234, ", ", "1, 234"},
        {1000000, "", "1000000"},
        {-1234, ".", "-1.234"},
        {-999, ".", "-999"},
        {2147483647, ".", "2.147.483.647"},
        {-2147483647 - 1, ".", "-2.147.483.648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameResultCanvas::GetFormatedDigit(c.reward, c.separator), c.expected)
            << c.reward << " with \"" << c.separator << "\"";
}

class GameResultTest : public HudTest {
protected:
    struct Panels {
        bool parkourWin, parkourLose, killerWin, killerLose;
    };
    // Reads each panel's own active flag, in the order of the fields of Panels.
    Panels Shown() {
        GameResultCanvas& r = *hub->gameResultCanvas;
        return {r.parkourWinGroup->activeSelf(), r.parkourLoseGroup->activeSelf(),
                r.killerWinGroup->activeSelf(), r.killerLoseGroup->activeSelf()};
    }
};

TEST_F(GameResultTest, EachResultShowsOnlyItsPanel) {
    struct Case {
        GameResult result;
        GameType type;
        Panels expected;
    };
    // The last two rows have no result or no mode, and then no panel may appear.
    const Case cases[] = {
        {GameResult::win, GameType::parkour, {true, false, false, false}},
        {GameResult::lose, GameType::parkour, {false, true, false, false}},
        {GameResult::win, GameType::killer, {false, false, true, false}},
        {GameResult::lose, GameType::killer, {false, false, false, true}},
        {GameResult::none, GameType::parkour, {false, false, false, false}},
        {GameResult::win, GameType::none, {false, false, false, false}},
    };
    MakeLevel<ParkourGC>();
    ASSERT_NE(hub, nullptr);
    GameResultCanvas& r = *hub->gameResultCanvas;
    for (const Case& c : cases) {
        // The cases share one HUD, so the panel of the case before is switched off first;
        // otherwise it would count as shown here too.
        for (GameObject* panel : {r.parkourWinGroup.get(), r.parkourLoseGroup.get(),
                                  r.killerWinGroup.get(), r.killerLoseGroup.get()})
            panel->SetActive(false);
        hub->ShowGameResult(c.result, c.type);
        FinishFades();
        Panels shown = Shown();
        SCOPED_TRACE(testing::Message() << "result " << static_cast<int>(c.result) << " type "
                                        << static_cast<int>(c.type));
        EXPECT_EQ(shown.parkourWin, c.expected.parkourWin);
        EXPECT_EQ(shown.parkourLose, c.expected.parkourLose);
        EXPECT_EQ(shown.killerWin, c.expected.killerWin);
        EXPECT_EQ(shown.killerLose, c.expected.killerLose);
    }
}

TEST_F(GameResultTest, WinWritesTheRewardAndHidesNextLevelOnlyOnTheLastLevel) {
    struct Case {
        int levelID;
        bool nextLevelShown;
    };
    // ParkourGC's last level is levelID 19.
    for (Case c : {Case{5, true}, Case{18, true}, Case{19, false}}) {
        SCOPED_TRACE(c.levelID);
        ParkourGC* gc = MakeLevel<ParkourGC>();
        ASSERT_NE(hub, nullptr);
        // Set after the HUD exists, so the screen has to read level and reward when the result is
        // shown, not when it wakes.
        gc->levelID = c.levelID;
        gc->levelReward = 1500;
        hub->ShowGameResult(GameResult::win, GameType::parkour);
        FinishFades();
        GameResultCanvas& r = *hub->gameResultCanvas;
        EXPECT_TRUE(r.parkourWinGroup->activeSelf());
        EXPECT_EQ(r.parkourWinRewardText->text(), "1.500");
        EXPECT_EQ(r.parkourNextLevelButton->gameObject()->activeSelf(), c.nextLevelShown);
        EXPECT_TRUE(r.killerNextLevelButton->gameObject()->activeSelf())
            << "the other mode's panel is left alone";
        // Controller and HUD go at once, so that the next round's MakeLevel does not meet a second
        // set of them.
        DestroyImmediate(gc->gameObject());
        DestroyImmediate(hudRoot);
    }
}

// Return presses the panel's last shown button, Escape its first; Space, the start key,
// presses none. On the last level's win Next level is hidden, so Return is Restart.
TEST_F(GameResultTest, ReturnPressesTheLastShownButtonAndEscapeTheFirst) {
    struct Case {
        GameResult result;
        int levelID;
        KeyCode key;
        const char* pressed;  // "" for none
    };
    const Case cases[] = {
        {GameResult::win, 4, KeyCode::Return, "NextLevelButton"},
        {GameResult::win, 19, KeyCode::Return, "RestartButton"},
        {GameResult::lose, 4, KeyCode::Return, "RestartButton"},
        {GameResult::lose, 4, KeyCode::Escape, "MenuButton"},
        {GameResult::win, 4, KeyCode::Space, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Input::KeyName(c.key)) + " " + std::to_string(c.levelID));
        ParkourGC* gc = MakeLevel<ParkourGC>();
        ASSERT_NE(hub, nullptr);
        gc->levelID = c.levelID;
        hub->ShowGameResult(c.result, GameType::parkour);
        FinishFades();
        GameResultCanvas& r = *hub->gameResultCanvas;
        GameObject* panel = c.result == GameResult::win ? r.parkourWinGroup.get()
                                                        : r.parkourLoseGroup.get();
        std::vector<std::string> pressed;
        for (Button* button : panel->GetComponentsInChildren<Button>()) {
            // Only the record: the buttons' own calls would change the scene.
            button->onClick().persistentCalls().clear();
            // The name is copied into the listener, since it ends with this loop pass; the list is
            // captured by reference and lives until after the HUD is destroyed below.
            const std::string name = button->gameObject()->name();
            button->onClick().AddListener(
                Callback<>::From([&pressed, name] { pressed.push_back(name); }));
        }
        // Press and release are both queued before the single Step, so the whole tap is handled in
        // one frame.
        InputEvent key{};
        key.kind = InputEvent::Kind::key_down;
        key.key = c.key;
        Input::Queue(key);
        key.kind = InputEvent::Kind::key_up;  // a tap
        Input::Queue(key);
        Step(1);
        // Comparing with a list of one name also fails when the right button is pressed twice or
        // another one answers as well.
        if (*c.pressed)
            EXPECT_EQ(pressed, std::vector<std::string>{c.pressed});
        else
            EXPECT_TRUE(pressed.empty());
        DestroyImmediate(gc->gameObject());
        DestroyImmediate(hudRoot);
    }
}

TEST_F(GameResultTest, KillerWinUsesItsOwnPanelTextAndButton) {
    KillerGC* gc = MakeLevel<KillerGC>();
    ASSERT_NE(hub, nullptr);
    gc->levelID = 29;  // the last killer level
    gc->levelReward = 1234567;
    // The mirror of the parkour win: level 29 hides the killer button, and 1234567 becomes
    // 1.234.567 in the killer text.
    hub->ShowGameResult(GameResult::win, GameType::killer);
    FinishFades();
    GameResultCanvas& r = *hub->gameResultCanvas;
    EXPECT_EQ(r.killerWinRewardText->text(), "1.234.567");
    EXPECT_FALSE(r.killerNextLevelButton->gameObject()->activeSelf());
    // A reward written to the wrong panel would replace this 0, and a button hidden on the wrong
    // panel would fail the next check.
    EXPECT_EQ(r.parkourWinRewardText->text(), "0");
    EXPECT_TRUE(r.parkourNextLevelButton->gameObject()->activeSelf());
}

}  // namespace
