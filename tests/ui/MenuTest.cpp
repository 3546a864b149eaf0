/*
 * Tests the main menu from its stored level grids up to the loading of a chosen level. Progress is
 * written to PlayerPrefs under a key made of the mode and the level ID; the grids turn it into
 * button states, and a click on an open level logs an event, raises the transition cover and loads
 * the scene beneath it. Most tests load the shipped menu scene first, since the menu pointer and
 * everything reached through it belong to that load. Level IDs start at 0 while names and labels
 * on the buttons start at 1, so the button showing 1 opens Parkour_0 or Killer_0.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/CoroutineManager.h"
#include "game/GameEvents.h"
#include "game/SceneTransitionCanvas.h"
#include "outfit/OutfitRegistration.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "player/SlowmotionManager.h"
#include "ui/MenuButtonSortingGroup.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuLevelButton.h"
#include "ui/MenuLevelButtonsGroup.h"
#include "ui/MenuRegistration.h"
#include "ui/SettingsScreen.h"

namespace {

TEST(MenuModifyNumberTest, PadsToThreeDigits) {
    struct Case {
        int input;
        const char* expected;
    };
    // Zeros are added in front up to three digits. 1000 is already wider and comes back whole, not
    // cut.
    const Case cases[] = {{0, "000"},  {7, "007"},   {9, "009"},   {10, "010"},   {42, "042"},
                          {99, "099"}, {100, "100"}, {123, "123"}, {1000, "1000"}};
    for (const Case& c : cases) EXPECT_EQ(MenuCanvas::ModifyNumber(c.input), c.expected) << c.input;
}

// The menu scene as shipped, with the program's component types and the systems that move it
// (fades, the cover's animation) and that the level scenes need to load.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The component types must be registered before LoadMenu, because the scene's objects are
        // built from them.
        RegisterMenuComponents();
        RegisterOutfitComponents();  // the menu's outfit shop
        Engine::instance().AddSystem(std::make_unique<AnimationSystem>());
        Engine::instance().AddSystem(std::make_unique<PhysicsSystem>());
        // The program lets replays press elements by name from the start.
        Replay::SetElementLocator(&UIGeometry::FindElementCenter);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The engine and the element locator are global and outlive the fixture, so what SetUp
        // added is taken out again for the tests that follow.
        Engine::instance().RemoveSystems();
        Replay::SetElementLocator(nullptr);
    }

    // The ASSERT macros need a function that returns nothing, so the canvas is handed over through
    // the menu field. Each load replaces it, and grid or button pointers taken from an earlier
    // load must not be used afterwards.
    void LoadMenu() {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
        GameObject* root = GameObject::Find("Menu");
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<MenuCanvas>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->parkourButtonsGroup && menu->killerButtonsGroup && menu->mainGroup);
    }

    static MenuLevelButton* Button(MenuLevelButtonsGroup* grid, int index) {
        // An index outside the grid throws here instead of reading past the end.
        return grid->group->buttons.at(static_cast<std::size_t>(index))
            ->GetComponent<MenuLevelButton>();
    }

    // What a player sees of a button: the completed parts, the locked part.
    static std::string Shown(const MenuLevelButton& button) {
        // A button counts as completed only if every completed part shows and the lock does not.
        // Some parts without the others, or all of them together with the lock, give "mixed",
        // which no test expects. With no completed parts in the list both all_of and none_of are
        // true, and the lock alone decides between "completed" and "locked".
        auto active = [](const Ref<GameObject>& part) { return part->activeSelf(); };
        const auto& parts = button.completedGroup;
        const bool completed = std::all_of(parts.begin(), parts.end(), active);
        const bool noneCompleted = std::none_of(parts.begin(), parts.end(), active);
        const bool locked = button.lockedGroup->activeSelf();
        if (completed && !locked) return "completed";
        if (noneCompleted) return locked ? "locked" : "unlocked";
        return "mixed";
    }

    MenuCanvas* menu = nullptr;
};

// The buttons are stored with the scene; they must be what the grid's own builder makes.
TEST_F(MenuTest, TheStoredGridsAreWhatCreateButtonsBuilds) {
    LoadMenu();
    struct Grid {
        MenuLevelButtonsGroup* grid;
        int count;
        int type;
    };
    // Type 0 is parkour with 20 levels, type 1 is killer with 30. The same numbers are passed
    // along with a click and decide which keys and scenes are used.
    for (const Grid& g : {Grid{menu->parkourButtonsGroup.get(), 20, 0},
                          Grid{menu->killerButtonsGroup.get(), 30, 1}}) {
        SCOPED_TRACE(g.grid->gameObject()->name());
        ASSERT_EQ(g.grid->buttonsCount, g.count);
        EXPECT_EQ(g.grid->levelType, g.type);
        const MenuButtonSortingGroup& sorting = *g.grid->group;
        ASSERT_EQ(static_cast<int>(sorting.buttons.size()), g.count);
        EXPECT_EQ(g.grid->contentRoot->transform()->childCount(), g.count);
        for (int i = 0; i < g.count; ++i) {
            RectTransform* rect = sorting.buttons[static_cast<std::size_t>(i)].get();
            ASSERT_NE(rect, nullptr) << i;
            MenuLevelButton* button = rect->GetComponent<MenuLevelButton>();
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(button->levelID, i);
            EXPECT_EQ(button->levelType, g.type);
            EXPECT_EQ(button->manager.get(), g.grid);
            EXPECT_EQ(button->levelIDText->text(), std::to_string(i + 1));
            EXPECT_EQ(rect->gameObject()->name(), MenuLevelButtonsGroup::ButtonName(g.type, i + 1));
            // Taken from the group's own layout, so this shows only that the stored positions
            // agree with it. The layout itself is checked against fixed numbers in the
            // SetSortedPosition test.
            glm::vec2 expected = *sorting.SortedPosition(i);
            EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expected.x) << i;
            EXPECT_FLOAT_EQ(rect->anchoredPosition().y, expected.y) << i;
        }
    }
}

TEST_F(MenuTest, CreateButtonsReplacesTheGridWithNumberedCopiesInPlace) {
    LoadMenu();
    MenuLevelButtonsGroup* grid = menu->killerButtonsGroup.get();
    // Count and row length both differ from the stored grid, so buttons left over or positions
    // kept from it would be noticed.
    grid->buttonsCount = 8;
    grid->group->rawLength = 3;
    grid->CreateButtons();
    Transform* content = grid->contentRoot->transform();
    // No frame is stepped before this count, so the old buttons must be destroyed immediately and
    // not at the end of the frame.
    ASSERT_EQ(content->childCount(), 8) << "the 30 stored buttons went at once";
    ASSERT_EQ(grid->group->buttons.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        GameObject* copy = content->GetChild(i)->gameObject();
        EXPECT_TRUE(copy->activeSelf()) << "the template itself is hidden";
        EXPECT_EQ(copy->name(), "KillerLevel_" + std::to_string(i + 1));
        MenuLevelButton* button = copy->GetComponent<MenuLevelButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->levelID, i);
        EXPECT_EQ(button->levelType, 1);
        EXPECT_EQ(button->levelIDText->text(), std::to_string(i + 1));
        // The reference inside the copy must point to the copy's own part. If it still pointed to
        // the template, setting one button's state would change the template and leave the copy as
        // it was.
        EXPECT_EQ(button->lockedGroup->transform()->parent(), copy->transform())
            << "each copy's parts are its own";
        EXPECT_EQ(grid->group->buttons[static_cast<std::size_t>(i)].get(),
                  copy->GetComponent<RectTransform>());
    }
    const MenuButtonSortingGroup& s = *grid->group;
    // Index 4 in rows of 3 is column 4 % 3 = 1 and row 4 / 3 = 1. Its centre lies one button and
    // one gap past the offset plus half a button, hence the factor 1.5. Y is negative because rows
    // run downwards.
    glm::vec2 fifth =
        content->GetChild(4)->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(fifth.x, s.rightOffset + s.gapWidth + s.buttonWidth * 1.5f) << "column 1";
    EXPECT_FLOAT_EQ(fifth.y, -(s.topOffset + s.gapHeight + s.buttonHeight * 1.5f)) << "row 1";
}

TEST_F(MenuTest, SetSortedPositionFillsRowsFromTheTopLeft) {
    GameObject* go = GameObject::Create("Grid");
    auto* sorting = go->AddComponent<MenuButtonSortingGroup>();
    auto* grid = go->AddComponent<MenuLevelButtonsGroup>();
    grid->group = sorting;
    sorting->rawLength = 3;
    sorting->topOffset = 10;
    sorting->rightOffset = 20;
    sorting->buttonWidth = 100;
    sorting->buttonHeight = 50;
    sorting->gapWidth = 5;
    sorting->gapHeight = 8;
    auto* button = GameObject::Create("Button")->AddComponent<RectTransform>();
    struct Case {
        int index;
        glm::vec2 expected;
    };
    // Positions are button centres. For index 7 the column is 1 and the row 2, so x = 20 + 1 *
    // (100 + 5) + 50 = 175 and y = -(10 + 2 * (50 + 8) + 25) = -151.
    const Case cases[] = {
        {0, {70, -35}},    // first column, first row: half a button in from both offsets
        {2, {280, -35}},   // last column of the row
        {3, {70, -93}},    // wraps to the next row
        {7, {175, -151}},  // column 1, row 2
    };
    for (const Case& c : cases) {
        grid->SetSortedPosition(c.index, button);
        EXPECT_FLOAT_EQ(button->anchoredPosition().x, c.expected.x) << c.index;
        EXPECT_FLOAT_EQ(button->anchoredPosition().y, c.expected.y) << c.index;
    }

    // The row length is the divisor for row and column, so 0 must be caught before the
    // calculation. The button keeps the 175 of the last case above.
    sorting->rawLength = 0;
    LogCapture log;
    grid->SetSortedPosition(5, button);
    EXPECT_TRUE(log.Contains("rawLength 0")) << "no division by zero, a line naming the value";
    EXPECT_FLOAT_EQ(button->anchoredPosition().x, 175) << "left where it was";
}

TEST_F(MenuTest, UpdateButtonStatesShowsTheStoredProgress) {
    LoadMenu();
    MenuLevelButtonsGroup* parkour = menu->parkourButtonsGroup.get();
    struct Case {
        int level;
        int stored;  // -100: nothing stored
        MenuLevelButtonState before;
        const char* shown;
    };
    // 0 means locked, 1 unlocked and 2 completed. For levels 0 to 4 the state set beforehand
    // differs from the expected one, so an update that did nothing would fail. 7 and -1 match no
    // state, and those buttons keep what they had.
    const Case cases[] = {
        {0, -100, MenuLevelButtonState::locked, "unlocked"},  // the first level is always open
        {1, 0, MenuLevelButtonState::completed, "locked"},
        {2, -100, MenuLevelButtonState::unlocked, "locked"},
        {3, 2, MenuLevelButtonState::locked, "completed"},
        {4, 1, MenuLevelButtonState::locked, "unlocked"},
        {5, 7, MenuLevelButtonState::completed, "completed"},  // no state: left as it was
        {6, -1, MenuLevelButtonState::unlocked, "unlocked"},
    };
    for (const Case& c : cases) {
        if (c.stored != -100)
            PlayerPrefs::SetInt("parkour_level_" + std::to_string(c.level), c.stored);
        Button(parkour, c.level)->SetState(c.before);
    }
    // Level 2 has no parkour value and must show as locked; if the killer key were read by
    // mistake, it would show as completed.
    PlayerPrefs::SetInt("killer_level_2", 2);  // the other type's keys are not read

    parkour->UpdateButtonStates();
    for (const Case& c : cases) {
        MenuLevelButton* button = Button(parkour, c.level);
        EXPECT_EQ(Shown(*button), c.shown) << "level " << c.level << " stored " << c.stored;
        // Compares the stored state with what is visible. It relies on the names in the enum being
        // the same words that Shown returns.
        EXPECT_EQ(
            std::string(EnumNames<MenuLevelButtonState>::names[static_cast<int>(button->state)]),
            c.shown)
            << "level " << c.level;
    }
    // Reading the values back from storage throws away anything held only in memory, so the raised
    // first levels are found only if the update saved them.
    PlayerPrefs::Reload();  // what was saved, not what is in memory
    EXPECT_EQ(PlayerPrefs::GetInt("parkour_level_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("killer_level_0"), 1) << "both first levels open together";
    EXPECT_EQ(PlayerPrefs::GetInt("parkour_level_3"), 2);
}

TEST_F(MenuTest, TheKillerGridReadsKillerKeysAndACompletedFirstLevelStaysCompleted) {
    LoadMenu();
    PlayerPrefs::SetInt("killer_level_0", 2);
    PlayerPrefs::SetInt("killer_level_7", 1);
    PlayerPrefs::SetInt("killer_level_12", 1);
    PlayerPrefs::SetInt("parkour_level_13", 2);
    MenuLevelButtonsGroup* killer = menu->killerButtonsGroup.get();
    killer->UpdateButtonStates();
    EXPECT_EQ(Shown(*Button(killer, 0)), "completed");
    EXPECT_EQ(PlayerPrefs::GetInt("killer_level_0"), 2) << "only a locked first level is raised";
    EXPECT_EQ(Shown(*Button(killer, 7)), "unlocked");
    EXPECT_EQ(Shown(*Button(killer, 8)), "locked");
    EXPECT_EQ(Shown(*Button(killer, 12)), "unlocked");
    // Ten built levels cover the IDs 0 to 9, so 12 falls outside and is shown as locked. Only the
    // display changes; the stored 1 stays, ready for a build that has the level.
    killer->builtLevelsCount = 10;  // a build with the first ten scenes only
    killer->UpdateButtonStates();
    EXPECT_EQ(Shown(*Button(killer, 12)), "locked") << "unlocked, but its level is not built";
    EXPECT_EQ(PlayerPrefs::GetInt("killer_level_12"), 1) << "the stored progress is kept";
    EXPECT_EQ(PlayerPrefs::GetInt("parkour_level_0"), 1);
}

TEST_F(MenuTest, OpeningAGridFadesItInOverTheMainPanelAndBackAgain) {
    LoadMenu();
    GameObject* grid = menu->parkourButtonsGroup->gameObject();
    EXPECT_FALSE(grid->activeSelf());
    menu->ActivateParkourLevelsGroup(true);
    EXPECT_TRUE(grid->activeSelf()) << "a fade in shows its root at once";
    EXPECT_EQ(Shown(*Button(menu->parkourButtonsGroup.get(), 0)), "unlocked")
        << "the states are read when the grid opens";
    // Longer than the fade, so the main panel is gone and the grid has reached full alpha.
    RunFor(0.4);
    EXPECT_TRUE(grid->activeSelf());
    EXPECT_FALSE(menu->mainGroup->activeSelf());
    EXPECT_FLOAT_EQ(grid->GetComponent<UIImage>()->alpha(), 1);

    menu->ActivateParkourLevelsGroup(false);
    RunFor(0.4);
    EXPECT_FALSE(grid->activeSelf());
    EXPECT_TRUE(menu->mainGroup->activeSelf());
}

// Gives GameAction::Bind an object and a member function to call, and counts the calls.
struct Listener {
    int calls = 0;
    void Hit() { ++calls; }
};

TEST_F(MenuTest, ALockedLevelOrAnUnknownTypeDoesNothing) {
    LoadMenu();
    Step(2);
    SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
    ASSERT_NE(cover, nullptr);
    PlayerPrefs::SetInt("parkour_level_4", 0);
    PlayerPrefs::SetInt("killer_level_0", 1);
    LogCapture log;
    struct Case {
        int id, type;
    };
    // The first is stored as locked and the second has nothing stored. The last two have a type
    // that does not exist, although level 0 is open in killer.
    for (const Case& c : {Case{4, 0}, Case{9, 1}, Case{0, 2}, Case{0, -1}}) {
        menu->HandleButtonClick(c.id, c.type);
        EXPECT_FALSE(cover->transitionEnabled()) << c.id << " of type " << c.type;
    }
    // An opened level is loaded within 0.7 s in the next test, so one second is enough for a
    // wrongly started load to show.
    RunFor(1.0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "menu");
    EXPECT_FALSE(log.Contains("log_game_event"));
}

TEST_F(MenuTest, AnOpenLevelLoadsByNameUnderTheCoverWithItsEvent) {
    struct Case {
        int id, type;
        const char* key;
        const char* scene;
        const char* event;
    };
    // The event pads the ID to three digits while the scene name takes it as it is: 7 gives
    // Objective_007 and Parkour_7. Both use the ID, not the 8 shown on the button.
    const Case cases[] = {
        {7, 0, "parkour_level_7", "Parkour_7", "log_game_event: Objective_007"},
        {12, 1, "killer_level_12", "Killer_12", "log_game_event: Destructive_012"},
        {19, 0, "parkour_level_19", "Parkour_19", "log_game_event: Objective_019"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The row before ended in a level scene, so the menu has to be loaded afresh.
        LoadMenu();
        Step(2);
        PlayerPrefs::SetInt(c.key, 2);
        LogCapture log;
        menu->HandleButtonClick(c.id, c.type);
        EXPECT_EQ(log.Count(LogLevel::info, c.event), 1);
        SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
        EXPECT_TRUE(cover->transitionEnabled());
        RunFor(0.3);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "menu") << "still under the fading cover";
        RunFor(0.4);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    }
}

TEST_F(MenuTest, AKillerLevelWithoutItsSceneStaysShutWhateverIsStored) {
    LoadMenu();
    Step(2);
    MenuLevelButtonsGroup* killer = menu->killerButtonsGroup.get();
    EXPECT_EQ(killer->builtLevelsCount, 30) << "the game ships every killer level";
    // A build that has only the first ten scenes says so, and the rest stay shut.
    killer->builtLevelsCount = 10;
    // Both levels are stored as open, which leaves the number of built levels as the only
    // difference between them.
    PlayerPrefs::SetInt("killer_level_10", 1);
    PlayerPrefs::SetInt("killer_level_9", 1);
    LogCapture log;
    // The refused click has to come first: the accepted one raises the cover, and the check for no
    // transition could no longer be made.
    killer->HandleButtonClick(10, 1);
    EXPECT_EQ(log.Count(LogLevel::info, "log_game_event: Destructive_010"), 0);
    EXPECT_FALSE(SceneTransitionCanvas::instance()->transitionEnabled());
    killer->HandleButtonClick(9, 1);
    EXPECT_EQ(log.Count(LogLevel::info, "log_game_event: Destructive_009"), 1)
        << "the last built level opens";
}

TEST_F(MenuTest, ALevelChosenDuringSlowMotionAndFadesLoadsWithAllOfThemStopped) {
    LoadMenu();
    Step(2);
    PlayerPrefs::SetInt("parkour_level_2", 1);
    // From here to the click, four things are set going that could outlive the menu: slow motion,
    // an event listener, a delayed action and a fade. Choosing the level has to end all of them.
    SlowmotionManager::instance()->CreateSlowmotion({0.1f, 0.1f, 5.0f, 0.1f});
    RunFor(0.2);
    ASSERT_LT(Time::timeScale(), 0.5f);
    Listener listener;
    GameEvents::RegisterEvent(GameEvent::on_start_motion,
                              GameAction::Bind(&listener, &Listener::Hit));
    bool delayedRan = false;
    // Due after 0.5 s, well within the 0.7 s that pass after the click, so it would have run if it
    // had not been stopped.
    CoroutineManager::instance()->RunAction([&delayedRan] { delayedRan = true; }, 0.5f);
    menu->ActivateParkourLevelsGroup(true);
    RunFor(0.05);
    UIImage* panel = menu->parkourButtonsGroup->gameObject()->GetComponent<UIImage>();
    // Kept for the comparison after the click. A fade that went on or jumped to its end would give
    // a higher alpha than this one.
    const float alphaWhenClicked = panel->alpha();
    ASSERT_LT(alphaWhenClicked, 1.0f) << "the grid is still fading in";

    menu->HandleButtonClick(2, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    GameEvents::TriggerEvent(GameEvent::on_start_motion);
    EXPECT_EQ(listener.calls, 0) << "no listener of the menu is left";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->alpha(), alphaWhenClicked) << "the fade was stopped";
    RunFor(0.4);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parkour_2");
    EXPECT_FALSE(delayedRan);
}

// A player with a mouse: the "Parkour" or "Killer" entry, then the button showing 1.
TEST_F(MenuTest, ClickingAModeThenLevelOneEndsInItsFirstLevel) {
    struct Case {
        const char* entry;
        const char* button;
        bool killer;
        const char* scene;
    };
    for (const Case& c : {Case{"ParkourLevelsButton", "ParkourLevel_1", false, "Parkour_0"},
                          Case{"KillerLevelsButton", "KillerLevel_1", true, "Killer_0"}}) {
        SCOPED_TRACE(c.scene);
        LoadMenu();
        std::string error;
        // The entry is clicked at frames 40 to 42 and the level button at 80 to 82. The frames
        // between them give the grid time to fade in, since the button has to be showing to be
        // hit.
        std::optional<Replay> replay = Replay::Parse(
            std::string(R"({"events": [{"frame": 40, "pointer": "down", "element": ")") + c.entry +
                R"("}, {"frame": 42, "pointer": "up", "element": ")" + c.entry +
                R"("}, {"frame": 80, "pointer": "down", "element": ")" + c.button +
                R"("}, {"frame": 82, "pointer": "up", "element": ")" + c.button + R"("}]})",
            "menu replay", &error);
        ASSERT_TRUE(replay) << error;
        // The frames in the replay count from here, because the engine's frame counter does not
        // start at 0 after loading.
        const int first = Time::frameCount();
        auto runTo = [&](int frame) {
            while (Time::frameCount() - first < frame) {
                // Input is queued for the frame about to run, hence the + 1. runTo(79) therefore
                // plays everything up to frame 79 and stops just before the press at 80.
                ASSERT_TRUE(replay->QueueFrame(Time::frameCount() - first + 1, &error)) << error;
                Step(1);
            }
        };
        MenuLevelButtonsGroup* grid =
            c.killer ? menu->killerButtonsGroup.get() : menu->parkourButtonsGroup.get();
        runTo(79);
        EXPECT_TRUE(grid->gameObject()->activeSelf());
        EXPECT_FALSE(menu->mainGroup->activeSelf());
        runTo(82);
        EXPECT_TRUE(SceneTransitionCanvas::instance()->transitionEnabled());
        // Leaves 48 frames after the release for the cover to close and the scene to load.
        runTo(130);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    }
}

}  // namespace

namespace {

// Press and release are queued together, so a single step sees the whole tap and no key stays held
// for later steps.
void TapKey(KeyCode key) {
    InputEvent e{};
    e.kind = InputEvent::Kind::key_down;
    e.key = key;
    Input::Queue(e);
    e.kind = InputEvent::Kind::key_up;
    Input::Queue(e);
}

// From the main panel Return opens the parkour grid; in the grid it plays the newest open
// level and Escape goes back; on the main panel Escape asks before quitting.
TEST_F(MenuTest, KeysWalkTheMenuAndEscapeOnTheMainPanelAsksToQuit) {
    LoadMenu();
    Step(2);
    // Two completed levels followed by one that is merely unlocked: the newest open level is ID 2,
    // not the last completed one.
    PlayerPrefs::SetInt("parkour_level_0", 2);
    PlayerPrefs::SetInt("parkour_level_1", 2);
    PlayerPrefs::SetInt("parkour_level_2", 1);
    GameObject* grid = menu->parkourButtonsGroup->gameObject();

    TapKey(KeyCode::Escape);
    Step(1);
    SettingsScreen* overlay = SettingsScreen::instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->confirmRoot->activeSelf()) << "asked, not quit";
    EXPECT_FALSE(Application::quitRequested());
    TapKey(KeyCode::Escape);  // No
    Step(1);
    EXPECT_FALSE(overlay->confirmRoot->activeSelf());
    EXPECT_FALSE(grid->activeSelf()) << "the question took that Escape";

    TapKey(KeyCode::Return);
    // What Return and Escape do depends on the panel that is showing, so each fade is given time
    // to end before the next key.
    RunFor(0.4);
    EXPECT_TRUE(grid->activeSelf());
    EXPECT_FALSE(menu->mainGroup->activeSelf());
    TapKey(KeyCode::Escape);
    RunFor(0.4);
    EXPECT_FALSE(grid->activeSelf());
    EXPECT_TRUE(menu->mainGroup->activeSelf());

    TapKey(KeyCode::Return);
    RunFor(0.4);
    TapKey(KeyCode::Return);
    RunFor(0.8);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parkour_2") << "the newest open level";

    // The first part ended inside Parkour_2, so the menu is loaded again to reach the main panel.
    LoadMenu();
    Step(2);
    TapKey(KeyCode::Escape);
    Step(1);
    TapKey(KeyCode::Return);  // Yes
    Step(1);
    // Only the request is recorded, so the test can still read it after the answer.
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
