/*
 * Plays small levels through the real parkour, killer and menu controllers, with fakes standing in
 * for the objects and services they drive. The fixture writes scene and data files to a temporary
 * folder; a test loads a scene, gives the controller commands or reports, and steps frames. The
 * fakes write what they are asked to do into one shared log with real times, so order, count and
 * delay can all be checked. Loading a scene already writes to that log, so tests clear it before
 * the part they compare. Money and level states are read back from PlayerPrefs.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/CoroutineManager.h"
#include "game/GameControllerBase.h"
#include "game/GameControllerRegistration.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameRegistration.h"
#include "game/IEnemyFigure.h"
#include "game/ILevelCamera.h"
#include "game/ILevelGrabPoint.h"
#include "game/ILevelHud.h"
#include "game/ILevelPlayer.h"
#include "game/ILevelRestartable.h"
#include "game/ILevelSoundPlayer.h"
#include "game/ILevelZipline.h"
#include "game/IRatingDialog.h"
#include "game/IRewardedAdProvider.h"
#include "game/IRunZoneTrigger.h"
#include "game/ISlowmotionControl.h"
#include "game/KillerGC.h"
#include "game/MainMenuGC.h"
#include "game/ParkourGC.h"
#include "game/SceneTransitionCanvas.h"
#include "game/UIFader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Register.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"
#include "support/EngineTest.h"

namespace {

using json = nlohmann::json;

// What the doubles below were asked to do, in order, with the real time of each call.
struct Call {
    // The call and its arguments in one string, such as "hud.SetEnemiesCount 2/3", so a whole
    // sequence can be compared with a list of literals.
    std::string what;
    float at;
};
// Shared by the fakes, most of which are created from scene files by type name and so cannot be
// handed a log of their own.
std::vector<Call> calls;

void Note(std::string what) {
    // Stamped in real time, so the delays measured from it do not stretch when a test slows the
    // time scale.
    calls.push_back({std::move(what), Time::realtimeSinceStartup()});
}

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.what);
    return names;
}

int Count(const std::string& what) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

// Gives the first match, or null if there was none. The pointer goes into the vector, so it holds
// only until the next Note or clear.
const Call* FindCall(const std::string& what) {
    for (const Call& c : calls)
        if (c.what == what) return &c;
    return nullptr;
}

std::string Flag(bool b) {
    return b ? "true" : "false";
}
template <class E>
std::string NameOf(E value) {
    // The enum's value is the index into its table of names, which is how the log comes to read
    // "win parkour" rather than numbers.
    return EnumNames<E>::names[static_cast<int>(value)];
}

// Stand-ins for the game's scene objects and managers that live above src/game.

class FakeHud : public Component, public ILevelHud {
public:
    void ShowPlayerWeaponActivation(bool show) override {
        Note("hud.ShowPlayerWeaponActivation " + Flag(show));
    }
    void SetEnemiesCount(int enemies, int total) override {
        Note("hud.SetEnemiesCount " + std::to_string(enemies) + "/" + std::to_string(total));
    }
    void LevelReset() override { Note("hud.LevelReset"); }
    void SetLifesCount(int current, int total) override {
        Note("hud.SetLifesCount " + std::to_string(current) + "/" + std::to_string(total));
    }
    void SetLevelText(const std::string& text) override { Note("hud.SetLevelText " + text); }
    void ActivateInGameCanvas(bool activate) override {
        Note("hud.ActivateInGameCanvas " + Flag(activate));
    }
    void ShowGameResult(GameResult result, GameType type) override {
        Note("hud.ShowGameResult " + NameOf(result) + " " + NameOf(type));
    }
};

// Tests set weaponActivated to put the player in weapon mode; the controller can turn it off again
// through DeactivatePlayerWeapon, which is logged.
class FakePlayer : public Component, public ILevelPlayer {
public:
    bool weaponActivated = false;
    void ResetPlayer() override { Note("player.ResetPlayer"); }
    void ShowWeapon() override { Note("player.ShowWeapon"); }
    void HideWeapon() override { Note("player.HideWeapon"); }
    void ShowPhysicsWeapon(bool show) override { Note("player.ShowPhysicsWeapon " + Flag(show)); }
    bool isActivatedWeapon() const override { return weaponActivated; }
    void DeactivatePlayerWeapon() override {
        weaponActivated = false;
        Note("player.DeactivatePlayerWeapon");
    }
};

class FakeEnemy : public Component, public IEnemyFigure {
public:
    // Starts false and is not logged; the menu test reads it to see that the controller set it.
    bool jumped = false;
    bool playerJumped() const override { return jumped; }
    void setPlayerJumped(bool value) override { jumped = value; }
};

class FakeCamera : public Component, public ILevelCamera {
public:
    void TempFollowPlayerDeath(ILevelPlayer&) override { Note("camera.TempFollowPlayerDeath"); }
    void TempFollowEnemyDeath(IEnemyFigure& enemy) override {
        // IEnemyFigure has no way to reach the game object, so this casts sideways to Component.
        // It works because FakeEnemy derives from both; a figure that is no Component would throw
        // std::bad_cast.
        Note("camera.TempFollowEnemyDeath " + dynamic_cast<Component&>(enemy).gameObject()->name());
    }
};

class FakeRunZone : public Component, public IRunZoneTrigger {
public:
    void LevelReset() override { Note("runZone.LevelReset"); }
};

class FakeGrab : public Component, public ILevelGrabPoint, public ILevelRestartable {
public:
    void OnLevelRestart() override { Note("restart " + gameObject()->name()); }
};

class FakeZipline : public Component, public ILevelZipline, public ILevelRestartable {
public:
    void OnLevelRestart() override { Note("restart " + gameObject()->name()); }
};

// Restartable without being a grab point or a zipline, as a map event is.
class FakeLevelObject : public Component, public ILevelRestartable {
public:
    // Worded differently from the grab points and ziplines because this component also sits on
    // Grab B, where the log must tell the two components of one object apart.
    void OnLevelRestart() override { Note("restart level object on " + gameObject()->name()); }
};

class FakeRatingDialog : public Component, public IRatingDialog {
public:
    bool voted = false;
    bool PlayerHasVoted() override { return voted; }
    void ShowVoteDialog() override {
        // The flag is kept in GameData and not in the dialog, because the dialog is made anew with
        // each scene. The rating test counts on it staying set from one win to the next.
        GameData::instance()->_isShowDialogRating = true;
        Note("dialog.ShowVoteDialog");
    }
};

class FakeSlowmotion : public Component, public ISlowmotionControl {
public:
    // Runs in the middle of a scene change, at the moment slow motion is stopped, so a test can
    // look at what has already been shut down and what has not.
    std::function<void()> onStop;
    void StopSlowmotion() override {
        Note("slowmotion.StopSlowmotion");
        if (onStop) onStop();
    }
};

class FakeSound : public Component, public ILevelSoundPlayer {
public:
    // The values of the last sound played; -1 means none yet. They stay out of the log because the
    // restart test accepts a range of volumes and pitches, which a fixed string could not match.
    float volume = -1, pitch = -1, delay = -1;
    void PlaySoundOnce(const std::string& name, float v, float p, float d) override {
        volume = v;
        pitch = p;
        delay = d;
        Note("sound " + name);
    }
};

class FakeRewardedAds : public Component, public IRewardedAdProvider {
public:
    // Set to false, this makes ShowRewarded refuse, as when no advertisement is ready.
    bool loaded = true;
    int requests = 0;
    std::function<void()> onDone;
    bool ShowRewarded(std::function<void()> done, std::function<void()>) override {
        ++requests;
        // The callback is kept only when the advertisement is shown, so after a refusal Complete
        // has nothing new to run. The second callback is ignored.
        if (loaded) onDone = std::move(done);
        return loaded;
    }
    // The advertisement was watched to the end.
    void Complete() {
        // Moved out and emptied before it is called, so a second Complete does nothing and the
        // callback may itself ask for another advertisement without losing it. The explicit reset
        // is needed because a moved-from std::function is left in an unspecified state.
        auto done = std::move(onDone);
        onDone = {};
        if (done) done();
    }
};

// The names must match the "type" strings that LevelScene writes. The slow motion, sound and
// advertisement fakes are missing here because the fixture adds them from code, not from a scene
// file.
void RegisterTypes() {
    RegisterGameComponents();
    RegisterComponent<FakeHud>("FakeHud");
    RegisterComponent<FakePlayer>("FakePlayer");
    RegisterComponent<FakeEnemy>("FakeEnemy");
    RegisterComponent<FakeCamera>("FakeCamera");
    RegisterComponent<FakeRunZone>("FakeRunZone");
    RegisterComponent<FakeGrab>("FakeGrab");
    RegisterComponent<FakeZipline>("FakeZipline");
    RegisterComponent<FakeLevelObject>("FakeLevelObject");
    RegisterComponent<FakeRatingDialog>("FakeRatingDialog");
}

json Object(const std::string& name, const std::string& type) {
    return {{"name", name}, {"components", json::array({{{"type", type}}})}};
}

// A level scene with its controller and everything the controller drives. The zipline and a
// map-event-like object come before the grab points in the file, so the restart order is the
// controller's own; the second grab point carries a second restartable component.
json LevelScene(const std::string& controller, json fields, int enemies) {
    // The controller's fields and its type end up in one component object. Callers without fields
    // pass {}, which is a null value; indexing it with a key turns it into an object.
    fields["type"] = controller;
    json objects = json::array();
    objects.push_back({{"name", "GameController"}, {"components", json::array({fields})}});
    objects.push_back(Object("Player", "FakePlayer"));
    objects.push_back(Object("Camera", "FakeCamera"));
    objects.push_back(
        {{"name", "Canvas"},
         {"components", json::array({{{"type", "FakeHud"}}, {{"type", "FakeRatingDialog"}}})}});
    objects.push_back(Object("RunZone", "FakeRunZone"));
    objects.push_back(Object("Map event", "FakeLevelObject"));
    objects.push_back(Object("Zipline A", "FakeZipline"));
    objects.push_back(Object("Grab A", "FakeGrab"));
    objects.push_back(
        {{"name", "Grab B"},
         {"components", json::array({{{"type", "FakeGrab"}}, {{"type", "FakeLevelObject"}}})}});
    // Numbered from 1, so three enemies are "Enemy 1" to "Enemy 3", the names the killer test
    // looks up.
    for (int i = 1; i <= enemies; ++i)
        objects.push_back(Object("Enemy " + std::to_string(i), "FakeEnemy"));
    return {{"objects", objects}};
}

class GameControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTypes();
        // From here on scenes and resources are read from the test's own folder, so this has to
        // come before the first load.
        Assets::setRoot(assets.path());
        assets.Write("resources/UI/SceneTransitionCanvas.json",
                     R"({"name": "SceneTransitionCanvas",
                         "components": [{"type": "SceneTransitionCanvas"}]})");
        // The tests take their rewards from this table. Levels 19 and 29 close their lists and are
        // expected to count as last levels. Parkour_3 and Killer_13 get scenes below but no row
        // here.
        assets.Write("resources/GameData/SerializedGameData.json", R"({
            "name": "SerializedGameData",
            "components": [{
                "type": "SerializedGameData",
                "parkourLevelsData": [
                    {"id": 7, "type": 0, "firstReward": 620, "susequentReward": 206},
                    {"id": 8, "type": 0, "firstReward": 680, "susequentReward": 226},
                    {"id": 19, "type": 0, "firstReward": 1340, "susequentReward": 446}],
                "killerLevelsData": [
                    {"id": 12, "type": 1, "firstReward": 1150, "susequentReward": 460},
                    {"id": 29, "type": 1, "firstReward": 2000, "susequentReward": 800}]
            }]})");
        for (const char* name : {"Parkour_3", "Parkour_7", "Parkour_8", "Parkour_19"})
            WriteLevel(name, "ParkourGC", {}, 0);
        for (const char* name : {"Killer_12", "Killer_13", "Killer_29"})
            WriteLevel(name, "KillerGC", {{"canUseWeapon", true}}, 3);
        WriteLevel("menu", "MainMenuGC", {}, 2);

        // The event bus is shared by the whole process, so listeners left by an earlier test would
        // otherwise answer this test's events.
        GameEvents::UnregisterAllEvents();
        calls.clear();
        // The managers above src/game live across scene loads, as the real ones do.
        slowmotion = Persistent<FakeSlowmotion>("Slowmotion");
        sound = Persistent<FakeSound>("Sounds");
        ads = Persistent<FakeRewardedAds>("Ads");
    }
    void TearDown() override {
        // Empties the bus while the engine is still up, so no listener outlasts the objects it was
        // registered for.
        GameEvents::UnregisterAllEvents();
        EngineTest::TearDown();
    }

    template <class T>
    static T* Persistent(const char* name) {
        GameObject* go = GameObject::Create(name);
        // Without this the first Load would destroy the fake, and the pointer the fixture keeps
        // would dangle.
        DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    void WriteLevel(const std::string& name, const std::string& controller, json fields,
                    int enemies) {
        assets.Write("scenes/" + name + ".json", LevelScene(controller, fields, enemies).dump());
    }

    // Loads the scene and runs its first frame.
    void Load(const std::string& name) {
        std::string error;
        // A failed ASSERT leaves only this helper and the test carries on, which is why several
        // tests check Controller() for null after loading.
        ASSERT_TRUE(SceneManager::LoadSceneNow(name, &error)) << error;
        // The first frame already makes calls on the display, so they are in the log by the time
        // Load returns.
        Step(1);
    }

    template <class T = GameControllerBase>
    static T* Controller() {
        // Null when there is no controller or when it is of another type than the one asked for.
        return dynamic_cast<T*>(GameControllerBase::instance());
    }
    template <class T>
    static T* Find(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static FakePlayer* Player() { return FindObjectOfType<FakePlayer>(); }

    static void KillAllEnemies() {
        // Only reports the deaths to the controller. The fake enemies stay in the scene, so
        // calling this again would report the same ones.
        for (FakeEnemy* enemy : FindObjectsOfType<FakeEnemy>()) Controller()->OnEnemyDeath(enemy);
    }

    TempFolder assets;
    // These belong to their game objects, not to the fixture, and stay valid across scene loads
    // because Persistent keeps the objects.
    FakeSlowmotion* slowmotion = nullptr;
    FakeSound* sound = nullptr;
    FakeRewardedAds* ads = nullptr;
};

TEST_F(GameControllerTest, TheLevelComesFromTheSceneName) {
    struct Case {
        const char* scene;
        int levelType, levelID;
        LevelData data;
        bool last;
        GameType type;
    };
    // The type and number come from the scene's name, the rewards from the table. Parkour_3 shows
    // the two apart: its levelID is still 3, while its data is all zeros because it has no row.
    const Case cases[] = {
        {"Parkour_7", 0, 7, {7, 0, 620, 206}, false, GameType::parkour},
        {"Parkour_19", 0, 19, {19, 0, 1340, 446}, true, GameType::parkour},
        {"Parkour_3", 0, 3, {0, 0, 0, 0}, false, GameType::parkour},  // not in the table
        {"Killer_12", 1, 12, {12, 1, 1150, 460}, false, GameType::killer},
        {"Killer_29", 1, 29, {29, 1, 2000, 800}, true, GameType::killer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        GameControllerBase* gc = Controller();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->levelType, c.levelType);
        EXPECT_EQ(gc->levelID, c.levelID);
        EXPECT_EQ(gc->levelData, c.data);
        EXPECT_EQ(gc->CurrentLevelIsLast(), c.last);
        EXPECT_EQ(gc->GetGameType(), c.type);
        EXPECT_EQ(gc->gameState, GameState::before_start);
        EXPECT_EQ(gc->playerLifesCount, 3);
        EXPECT_TRUE(gc->IsFirstLife());
    }

    struct Name {
        const char* scene;
        int levelType, levelID;
    };
    // Parses bare names, so no such scene has to exist. "Editor_0" ends in a number but has no
    // known prefix, so it gives -1 and 0 just like "menu"; for "Parkour_7_b" the text after the
    // number is ignored.
    for (const Name& n : {Name{"Parkour_7", 0, 7}, Name{"Killer_12", 1, 12}, Name{"menu", -1, 0},
                          Name{"Editor_0", -1, 0}, Name{"Parkour_7_b", 0, 7}}) {
        GameControllerBase::LevelName parsed = GameControllerBase::ParseLevelName(n.scene);
        EXPECT_EQ(parsed.levelType, n.levelType) << n.scene;
        EXPECT_EQ(parsed.levelID, n.levelID) << n.scene;
    }
}

TEST_F(GameControllerTest, TheFirstFrameSetsUpTheDisplayAndLiftsTheCover) {
    struct Case {
        const char* scene;
        bool canUseWeapon;
        std::vector<std::string> firstFrame;
        std::vector<std::string> onStartGameplay;
    };
    // The display counts levels from 1 while scene names count from 0, so Parkour_7 reads
    // "Objective Mode 8" and Killer_12 reads "Destructive Mode 13".
    const Case cases[] = {
        {"Parkour_7",
         false,
         {"hud.ShowPlayerWeaponActivation false", "hud.SetLevelText Objective Mode 8"},
         {}},
        {"Killer_12",
         true,
         {"hud.SetEnemiesCount 3/3", "hud.SetLevelText Destructive Mode 13", "player.ShowWeapon"},
         {"player.ShowPhysicsWeapon true"}},
        {"Killer_12",
         false,
         {"hud.SetEnemiesCount 3/3", "hud.SetLevelText Destructive Mode 13", "player.HideWeapon"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.canUseWeapon ? " with a weapon" : ""));
        // The two killer cases differ only in canUseWeapon, so the scene file is written again
        // before each of them.
        if (std::string(c.scene) == "Killer_12")
            WriteLevel(c.scene, "KillerGC", {{"canUseWeapon", c.canUseWeapon}}, 3);
        SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
        ASSERT_NE(cover, nullptr);
        // Put on by hand, as a scene change would leave it, so that the check after Load shows the
        // first frame lifting it.
        cover->EnableTransition();
        calls.clear();
        Load(c.scene);
        EXPECT_EQ(CallNames(), c.firstFrame);
        EXPECT_FALSE(cover->transitionEnabled());

        calls.clear();
        // Sent through the bus rather than by calling the controller, which also shows that the
        // controller registered its listener while loading.
        GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
        EXPECT_EQ(Controller()->gameState, GameState::gameplay);
        EXPECT_EQ(CallNames(), c.onStartGameplay);
    }
}

// Started by name, with no cover made yet, a level makes none: creating one only to lift it
// would flash the dark cover over the first frames.
TEST_F(GameControllerTest, ALevelStartedWithoutACoverMakesNone) {
    // Asked through existing(), which only looks. instance() would make the cover and spoil the
    // test.
    ASSERT_EQ(SceneTransitionCanvas::existing(), nullptr);
    Load("Parkour_7");
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(SceneTransitionCanvas::existing(), nullptr);
}

TEST_F(GameControllerTest, AWinPaysTheRewardStoresTheLevelAndUnlocksTheNext) {
    // Marks a key that is left out of PlayerPrefs, which is not the same as storing 0.
    constexpr int absent = -1;
    struct Case {
        const char* scene;
        int stateBefore, nextBefore;
        int reward;
        bool firstPass;
        const char* nextKey;
        int nextAfter;
    };
    // State 1 is an open level and 2 a completed one. Only 2 counts as passed before: from state 1
    // Parkour_7 still pays the first reward of 620, from state 2 it pays 206. The next level is
    // raised to 1 if it was lower or absent, and a last level such as Parkour_19 still writes the
    // key of level 20.
    const Case cases[] = {
        {"Parkour_7", absent, absent, 620, true, "parkour_level_8", 1},
        {"Parkour_7", 1, absent, 620, true, "parkour_level_8", 1},
        {"Parkour_7", 2, 2, 206, false, "parkour_level_8", 2},  // never downgraded
        {"Parkour_7", 2, 0, 206, false, "parkour_level_8", 1},
        {"Parkour_19", absent, absent, 1340, true, "parkour_level_20", 1},
        {"Killer_12", absent, absent, 1150, true, "killer_level_13", 1},
        {"Killer_12", 2, 1, 460, false, "killer_level_13", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " from state " + std::to_string(c.stateBefore));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("money", 500);
        Load(c.scene);
        GameControllerBase* gc = Controller();
        const std::string key =
            (gc->GetGameType() == GameType::parkour ? "parkour_level_" : "killer_level_") +
            std::to_string(gc->levelID);
        // Stored after the scene has loaded, so the test passes only if the controller reads these
        // states at the moment of the win and not when the level starts.
        if (c.stateBefore != absent) PlayerPrefs::SetInt(key, c.stateBefore);
        if (c.nextBefore != absent) PlayerPrefs::SetInt(c.nextKey, c.nextBefore);
        int winsBefore = GameData::instance()->_gameplayCount;

        // One write for the coins and both level keys: a kill can then leave all or none.
        int prefsWrites = 0;
        // The hook is used here as a counter. Returning 0 lets each step go ahead, and a rename
        // onto prefs.json is the step that puts a finished write in place.
        AtomicFile::SetFault([&](AtomicFile::Step step, const std::filesystem::path& path) {
            if (step == AtomicFile::Step::rename && path.filename() == "prefs.json") ++prefsWrites;
            return 0;
        });
        // The two modes are won differently: parkour by reaching the finish, killer by the death
        // of the last enemy.
        if (gc->GetGameType() == GameType::parkour)
            gc->ReachFinish();
        else
            KillAllEnemies();
        AtomicFile::SetFault(nullptr);
        EXPECT_EQ(prefsWrites, 1);

        EXPECT_EQ(gc->gameState, GameState::after_gameplay);
        EXPECT_EQ(gc->gameResult, GameResult::win);
        EXPECT_EQ(gc->levelReward, c.reward);
        EXPECT_EQ(gc->firstPass, c.firstPass);
        EXPECT_EQ(GameData::instance()->_gameplayCount, winsBefore + 1);
        PlayerPrefs::Reload();  // what the next start of the game reads
        EXPECT_EQ(PlayerPrefs::GetInt("money"), 500 + c.reward);
        EXPECT_EQ(PlayerPrefs::GetInt(key), 2);
        EXPECT_EQ(PlayerPrefs::GetInt(c.nextKey), c.nextAfter);
    }
}

TEST_F(GameControllerTest, DyingAndFinishingInOneFrameTheFirstReportWins) {
    // The order matters because PlayerPrefs is not cleared between the rounds. The win stores
    // parkour_level_7, and the death round expects that key to be absent.
    for (bool deathFirst : {true, false}) {
        SCOPED_TRACE(deathFirst ? "death first" : "finish first");
        PlayerPrefs::SetInt("money", 500);
        Load("Parkour_7");
        GameControllerBase* gc = Controller();
        calls.clear();
        if (deathFirst) {
            gc->OnPlayerDeath();
            gc->ReachFinish();
        } else {
            gc->ReachFinish();
            gc->OnPlayerDeath();
        }
        // Both reports come once more, whichever was first, to show that repeats change nothing
        // either.
        gc->OnPlayerDeath();
        gc->ReachFinish();
        // Longer than the 2.5 s a lost parkour level takes to show its result, so a wrong second
        // result would have appeared by now.
        RunFor(3);

        EXPECT_EQ(gc->gameResult, deathFirst ? GameResult::lose : GameResult::win);
        // A win adds the first reward once: 500 + 620 = 1120. Paying again for the repeated finish
        // would give more.
        EXPECT_EQ(PlayerPrefs::GetInt("money"), deathFirst ? 500 : 1120);
        EXPECT_EQ(PlayerPrefs::HasKey("parkour_level_7"), !deathFirst);
        EXPECT_EQ(Count("camera.TempFollowPlayerDeath"), deathFirst ? 1 : 0);
        EXPECT_EQ(Count("hud.ActivateInGameCanvas false"), 1);
        EXPECT_EQ(Count("hud.ShowGameResult lose parkour"), deathFirst ? 1 : 0);
        EXPECT_EQ(Count("hud.ShowGameResult win parkour"), deathFirst ? 0 : 1);
    }
}

TEST_F(GameControllerTest, TheEndOfALevelIsTimedInRealSecondsUnderSlowMotion) {
    enum class Report { finish, death, last_enemy };
    struct Case {
        const char* scene;
        Report report;
        float hideAt, showAt;
        const char* result;
        bool deactivatesWeapon;
    };
    // hideAt is when the display fades out and showAt when the result appears, both in real
    // seconds from the report. A death waits longer than a finish, and in the menu its result
    // comes at 2.0 s instead of 2.5 s.
    const Case cases[] = {
        {"Parkour_7", Report::finish, 0.5f, 1.0f, "win parkour", false},
        {"Parkour_7", Report::death, 1.0f, 2.5f, "lose parkour", false},
        {"Killer_12", Report::last_enemy, 1.0f, 2.0f, "win killer", true},
        {"Killer_12", Report::death, 1.0f, 2.5f, "lose killer", true},
        {"menu", Report::finish, 0.5f, 1.0f, "win none", false},
        {"menu", Report::death, 1.0f, 2.0f, "lose none", false},
    };
    constexpr float frame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.result);
        Load(c.scene);
        // At a tenth of the speed, a delay wrongly counted in game time would take ten times as
        // long: 0.5 s would become 5 s and fall outside the 3.5 s that are run.
        Time::setTimeScale(0.1f);
        // Turned on in every case, so that no deactivation in parkour and the menu means the
        // controller did not ask for one, not that there was no weapon to put away.
        Player()->weaponActivated = true;
        GameControllerBase* gc = Controller();
        calls.clear();
        float start = Time::realtimeSinceStartup();
        if (c.report == Report::finish) gc->ReachFinish();
        if (c.report == Report::death) gc->OnPlayerDeath();
        if (c.report == Report::last_enemy) KillAllEnemies();
        RunFor(3.5);

        EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
        const Call* hide = FindCall("hud.ActivateInGameCanvas false");
        const Call* show = FindCall(std::string("hud.ShowGameResult ") + c.result);
        ASSERT_NE(hide, nullptr);
        ASSERT_NE(show, nullptr);
        // Waits end on frames, so a call may be a little late but not early, apart from 1 ms for
        // rounding. For a parkour death the result must come between 2.499 s and 2.55 s, which is
        // three frames after 2.5 s.
        EXPECT_GE(hide->at - start, c.hideAt - 0.001f);
        EXPECT_LE(hide->at - start, c.hideAt + 2 * frame);
        EXPECT_GE(show->at - start, c.showAt - 0.001f);
        EXPECT_LE(show->at - start, c.showAt + 3 * frame);
        EXPECT_EQ(Count("hud.ActivateInGameCanvas false"), 1);
        const Call* deactivate = FindCall("player.DeactivatePlayerWeapon");
        ASSERT_EQ(deactivate != nullptr, c.deactivatesWeapon);
        if (deactivate) {
            // An equal time stamp means the same frame: the weapon goes away together with the
            // display.
            EXPECT_FLOAT_EQ(deactivate->at, hide->at);
        }
        // The next round loads its scene at normal speed again.
        Time::setTimeScale(1);
    }
}

TEST_F(GameControllerTest, ASoftRestartUsesALifeAndKeepsTheScene) {
    struct Case {
        const char* scene;
        std::vector<std::string> restart;
        float minVolume, maxVolume;
    };
    // The exact order is part of the check. Parkour plays the swoosh before it resets the display,
    // killer after it has reset the player, and only parkour sends on_restart. Grab B's second
    // component restarts along with the grab point and is not repeated at the end. A maxVolume of
    // 0 means that no sound is expected.
    const Case cases[] = {
        {"Parkour_7",
         {"runZone.LevelReset", "sound swoosh", "hud.LevelReset", "hud.SetLifesCount 2/3",
          "player.ResetPlayer", "restart Grab A", "restart Grab B",
          "restart level object on Grab B", "restart Zipline A",
          "restart level object on Map event", "event on_restart"},
         0.7f,
         1.0f},
        {"Killer_12",
         {"runZone.LevelReset", "player.DeactivatePlayerWeapon", "hud.LevelReset",
          "hud.SetLifesCount 2/3", "player.ResetPlayer", "sound swoosh", "restart Grab A",
          "restart Grab B", "restart level object on Grab B", "restart Zipline A",
          "restart level object on Map event"},
         0.5f,
         0.8f},
        {"menu",
         {"runZone.LevelReset", "hud.LevelReset", "hud.SetLifesCount 2/3", "player.ResetPlayer"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        GameControllerBase* gc = Controller();
        // A Ref turns false once its object is destroyed, which is how the test tells a reloaded
        // scene from one that was kept.
        Ref<GameControllerBase> first(gc);
        GameEvents::RegisterEvent(GameEvent::on_restart,
                                  GameAction::From([] { Note("event on_restart"); }));
        // One of the three enemies dies before the restart, so two must be left in the list
        // afterwards. For the other controllers the cast gives null and nothing is killed.
        if (auto* killer = dynamic_cast<KillerGC*>(gc))
            killer->OnEnemyDeath(FindObjectOfType<FakeEnemy>());
        size_t enemiesLeft = gc->GetGameType() == GameType::killer ? 2 : 0;
        // Ends the attempt first, so that the restart has a result to give up.
        gc->OnPlayerDeath();
        Player()->weaponActivated = true;
        // Wipes the volume left by the previous round, which could otherwise pass the range check
        // although no sound was played.
        sound->volume = -1;

        calls.clear();
        gc->RestartLevel();
        EXPECT_EQ(CallNames(), c.restart);
        EXPECT_EQ(gc->gameState, GameState::before_start);
        EXPECT_EQ(gc->gameResult, GameResult::none) << "the ended attempt's result is given up";
        EXPECT_EQ(gc->playerLifesCount, 2);
        EXPECT_FALSE(gc->IsFirstLife());
        if (auto* killer = dynamic_cast<KillerGC*>(gc)) {
            EXPECT_EQ(killer->enemies.size(), enemiesLeft) << "dead enemies stay dead";
        }
        if (c.maxVolume > 0) {
            EXPECT_GE(sound->volume, c.minVolume);
            EXPECT_LE(sound->volume, c.maxVolume);
            EXPECT_GE(sound->pitch, 0.6f);
            EXPECT_LE(sound->pitch, 1.0f);
            EXPECT_FLOAT_EQ(sound->delay, 0.1f);
        }

        calls.clear();
        gc->RestartLevel();
        EXPECT_EQ(Count("hud.SetLifesCount 1/3"), 1);

        // The restart that uses the last life reloads the scene, which starts with all lives.
        calls.clear();
        gc->RestartLevel();
        // The run zone is reset on this path as well, but the display and the player are left
        // alone because the whole scene is about to be replaced.
        EXPECT_EQ(Count("hud.LevelReset"), 0);
        EXPECT_EQ(Count("runZone.LevelReset"), 1);
        EXPECT_EQ(Count("slowmotion.StopSlowmotion"), 1);
        // The scene changes half a second after the command, so 0.6 s is enough to be in the new
        // one.
        RunFor(0.6);
        EXPECT_FALSE(first);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(Controller()->playerLifesCount, 3);
        EXPECT_TRUE(Controller()->IsFirstLife());
        EXPECT_EQ(Controller()->gameResult, GameResult::none);
    }
}

// A restart pressed in the second between the end of an attempt and the fading out of the
// display: nothing of the ended attempt's result screen comes any more, and the next attempt
// ends with a result screen of its own.
TEST_F(GameControllerTest, ASoftRestartCancelsTheEndedAttemptsResultScreen) {
    enum class Report { finish, death };
    struct Case {
        const char* scene;
        Report report;
        float restartAfter;  // real seconds, before the display fades out
        const char* nextResult;
    };
    // Each restart falls before the display would fade out: 0.6 s against 1.0 s after a death, 0.3
    // s against 0.5 s after a finish. The next attempt is always ended by a death, so nextResult
    // is a loss even where the first attempt was won.
    const Case cases[] = {
        {"Parkour_7", Report::death, 0.6f, "lose parkour"},
        {"Parkour_7", Report::finish, 0.3f, "lose parkour"},
        {"Killer_12", Report::death, 0.6f, "lose killer"},
        {"menu", Report::death, 0.6f, "lose none"},
        {"menu", Report::finish, 0.3f, "lose none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.report == Report::death ? " death" : " finish"));
        Load(c.scene);
        GameControllerBase* gc = Controller();
        gc->OnStartGameplay();
        if (c.report == Report::death) gc->OnPlayerDeath();
        if (c.report == Report::finish) gc->ReachFinish();
        ASSERT_NE(gc->gameResult, GameResult::none);
        RunFor(c.restartAfter);

        gc->RestartLevel();
        EXPECT_EQ(gc->gameResult, GameResult::none);
        calls.clear();
        // Covers the longest wait for a result, 2.5 s, so a continuation that was not cancelled
        // would show up in the log.
        RunFor(3.0);
        EXPECT_EQ(CallNames(), std::vector<std::string>{})
            << "neither the display fades out nor a result shows";

        // The next life can end, and its own result screen shows.
        gc->OnStartGameplay();
        // Also shows that the first attempt's end no longer blocks a new one. While a result
        // stands, further reports are ignored, so the restart must have cleared it.
        gc->OnPlayerDeath();
        EXPECT_EQ(gc->gameResult, GameResult::lose);
        RunFor(3.0);
        EXPECT_EQ(Count("hud.ActivateInGameCanvas false"), 1);
        EXPECT_EQ(Count(std::string("hud.ShowGameResult ") + c.nextResult), 1);
    }
}

// Dead enemies stay dead through a restart, so a won killer level stays won.
TEST_F(GameControllerTest, ASoftRestartKeepsAKillerWinWithNoEnemyLeft) {
    Load("Killer_12");
    GameControllerBase* gc = Controller();
    gc->OnStartGameplay();
    KillAllEnemies();
    ASSERT_EQ(gc->gameResult, GameResult::win);
    // Half a second is before the 1.0 s at which a won killer level fades its display, so the
    // restart comes while the result is still pending.
    RunFor(0.5);
    gc->RestartLevel();
    EXPECT_EQ(gc->gameResult, GameResult::win);
    calls.clear();
    RunFor(3.0);
    // Exactly one: the restart neither drops the pending result nor starts a second one.
    EXPECT_EQ(Count("hud.ShowGameResult win killer"), 1);
}

TEST_F(GameControllerTest, WithOneLifeEverySoftRestartReloadsTheScene) {
    // With a single life the first restart already uses the last one, so the soft path that resets
    // the display and the player is not taken.
    WriteLevel("Parkour_7", "ParkourGC", {{"maxPlayerLifesCount", 1}}, 0);
    Load("Parkour_7");
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        Ref<GameControllerBase> before(Controller());
        calls.clear();
        before->RestartLevel();
        EXPECT_EQ(Count("hud.LevelReset"), 0);
        EXPECT_EQ(Count("player.ResetPlayer"), 0);
        RunFor(0.6);
        // The old controller is gone, so the life counted below belongs to a new one and was not
        // just left untouched.
        EXPECT_FALSE(before);
        ASSERT_NE(Controller(), nullptr);
        EXPECT_EQ(Controller()->playerLifesCount, 1);
    }
}

TEST_F(GameControllerTest, EverySceneChangeStopsFadesSlowMotionAndTheBusFirst) {
    using Op = std::function<void(GameControllerBase&, FakeRewardedAds&)>;
    struct Case {
        const char* name;
        const char* scene;
        int lives;
        Op op;
        bool stopsRoutines;
        const char* loaded;
    };
    const Op restart = [](GameControllerBase& gc, FakeRewardedAds&) { gc.RestartLevel(); };
    const Op hard = [](GameControllerBase& gc, FakeRewardedAds&) { gc.RestartLevelHard(); };
    const Op next = [](GameControllerBase& gc, FakeRewardedAds&) { gc.NextLevel(); };
    const Op menu = [](GameControllerBase& gc, FakeRewardedAds&) { gc.GotoMainMenu(); };
    // The skip changes the scene only once the advertisement has been watched, so the fake has to
    // complete it here for the change to begin.
    const Op skip = [](GameControllerBase& gc, FakeRewardedAds& a) {
        gc.SkipLevel();
        a.Complete();
    };
    // stopsRoutines tells whether the shared scheduler is emptied too. A hard restart and the way
    // to the menu leave it alone, as does a restart in the menu. Skipping a last level loads the
    // same level again, and one life makes a plain restart take the reloading path.
    const Case cases[] = {
        {"restart on the last life", "Parkour_7", 1, restart, true, "Parkour_7"},
        {"hard restart", "Parkour_7", 3, hard, false, "Parkour_7"},
        {"next level", "Parkour_7", 3, next, true, "Parkour_8"},
        {"skip", "Parkour_7", 3, skip, true, "Parkour_8"},
        {"skip of the last level", "Parkour_19", 3, skip, true, "Parkour_19"},
        {"main menu", "Parkour_7", 3, menu, false, "menu"},
        {"restart on the last life", "Killer_12", 1, restart, true, "Killer_12"},
        {"hard restart", "Killer_12", 3, hard, false, "Killer_12"},
        {"next level", "Killer_12", 3, next, true, "Killer_13"},
        {"skip of the last level", "Killer_29", 3, skip, true, "Killer_29"},
        {"main menu", "Killer_12", 3, menu, false, "menu"},
        {"restart on the last life", "menu", 1, restart, false, "menu"},
        {"hard restart", "menu", 3, hard, false, "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.name);
        // rfind with position 0 can match only at the start, so it serves as a test for the prefix
        // "Killer".
        std::string controller = std::string(c.scene) == "menu"                 ? "MainMenuGC"
                                 : std::string(c.scene).rfind("Killer", 0) == 0 ? "KillerGC"
                                                                                : "ParkourGC";
        WriteLevel(c.scene, controller, {{"maxPlayerLifesCount", c.lives}}, 3);
        Load(c.scene);
        Ref<GameControllerBase> gc(Controller());

        GameObject* panel = GameObject::Create("Panel");
        panel->AddComponent<UIImage>();
        FadeSettings fade;
        fade.fadeGroupRoot = panel;
        // Far longer than the test runs, so if the fade is no longer running it was stopped and
        // did not simply finish. The 100 s routine below serves the same purpose.
        fade.fadeTime = 10;
        UIFader::instance()->Fade(fade);
        RoutineHandle fading = UIFader::instance()->fadingCoroutines.back();
        GameEvents::RegisterEvent(GameEvent::on_start_motion, GameAction::From([] {}));
        // Must be read straight after RegisterEvent: it is the number of the latest registration,
        // and another one in between would replace it.
        std::uint32_t listener = GameEvents::lastEventID();
        RoutineHandle pending = CoroutineManager::instance()->RunActionNonDeltaTime([] {}, 100);
        auto running = [](RoutineHandle h) { return World::instance().routines().IsRunning(h); };
        SceneTransitionCanvas* cover = SceneTransitionCanvas::instance();
        cover->DisableTransition();  // the menu leaves its cover to its own screens

        // Each flag starts with the value that fails its check. If slow motion were not stopped at
        // all, onStop would not run and the checks would fail rather than pass unnoticed.
        bool fadeRunning = true, listenerKept = false, routineKept = false, coverShown = true;
        slowmotion->onStop = [&] {
            fadeRunning = running(fading);
            listenerKept = GameEvents::GameActionExists(listener);
            routineKept = running(pending);
            coverShown = cover->transitionEnabled();
        };
        calls.clear();
        c.op(*gc, *ads);
        // The hook refers to variables of this round, so it must not be left in place for a later
        // stop.
        slowmotion->onStop = {};

        EXPECT_EQ(Count("slowmotion.StopSlowmotion"), 1);
        EXPECT_FALSE(fadeRunning) << "fades stop before slow motion";
        EXPECT_TRUE(listenerKept) << "the bus empties after slow motion stops";
        EXPECT_TRUE(routineKept) << "routines stop after slow motion";
        EXPECT_FALSE(coverShown) << "the cover comes last";
        EXPECT_FALSE(GameEvents::GameActionExists(listener));
        // After the command the routine may be gone, but inside the hook it was still there;
        // together the two checks place the stop after slow motion.
        EXPECT_EQ(running(pending), !c.stopsRoutines);
        EXPECT_TRUE(cover->transitionEnabled());

        // The change comes at 0.5 s. The old controller must still exist at 0.4 s and be gone at
        // 0.6 s.
        RunFor(0.4);
        EXPECT_TRUE(gc) << "the scene changes under the cover, half a second later";
        RunFor(0.2);
        EXPECT_FALSE(gc);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.loaded);
        EXPECT_NE(Controller(), nullptr);
    }
}

// The display's buttons are bound in scene data to a controller type and a command name.
TEST_F(GameControllerTest, TheDisplayButtonsReachTheCommandsByName) {
    // Looked up through the registry, as scene data would do it, for each of the three types. A
    // command missing from a type's registration fails here by name.
    for (const char* type : {"ParkourGC", "KillerGC", "MainMenuGC"})
        for (const char* command :
             {"RestartLevel", "RestartLevelHard", "NextLevel", "SkipLevel", "GotoMainMenu"})
            EXPECT_NE(ComponentRegistry::instance().Find(type)->FindMethod(command), nullptr)
                << type << "." << command;

    Load("Parkour_7");
    GameObject* controller = Controller()->gameObject();
    // The fake shows the advertisement but does not complete it, so the level stays and the next
    // commands still reach the same controller.
    controller->SendMessage("SkipLevel");
    EXPECT_EQ(ads->requests, 1) << "the parkour skip, not the base's empty one";
    controller->SendMessage("RestartLevel");
    // One life of three is used, so this was the soft restart, which keeps the scene.
    EXPECT_EQ(Controller()->playerLifesCount, 2);
    EXPECT_EQ(Count("player.ResetPlayer"), 1);
    controller->SendMessage("NextLevel");
    RunFor(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Parkour_8");
}

// A change that keeps the shared scheduler's routines leaves the old scene's end-of-level
// continuations pending; they must not reach the display of the scene that follows.
TEST_F(GameControllerTest, AHardRestartRightAfterADeathShowsNoOldResultInTheNewScene) {
    Load("Parkour_7");
    // Schedules the fading of the display for 1.0 s and the result for 2.5 s. The hard restart
    // swaps the scene before either and does not cancel them in the scheduler.
    Controller()->OnPlayerDeath();
    Controller()->RestartLevelHard();
    RunFor(0.6);
    calls.clear();
    // Runs from 0.6 s to 3.6 s after the death, past both scheduled moments, with the new scene's
    // display listening.
    RunFor(3);
    EXPECT_EQ(Count("hud.ActivateInGameCanvas false"), 0);
    EXPECT_EQ(Count("hud.ShowGameResult lose parkour"), 0);
    EXPECT_EQ(Controller()->gameResult, GameResult::none);
}

TEST_F(GameControllerTest, KillerCountsEnemyDeathsAndTheLastOneWins) {
    PlayerPrefs::SetInt("money", 500);
    Load("Killer_12");
    auto* gc = Controller<KillerGC>();
    ASSERT_NE(gc, nullptr);
    auto* e1 = Find<FakeEnemy>("Enemy 1");
    auto* e2 = Find<FakeEnemy>("Enemy 2");
    auto* e3 = Find<FakeEnemy>("Enemy 3");
    EXPECT_EQ(gc->startEnemiesCount, 3);
    calls.clear();

    gc->ReachFinish();
    EXPECT_EQ(gc->gameResult, GameResult::none) << "a killer level is not won at the finish";

    // The attempt was not started by an event first; a killer level counts deaths before that as
    // well.
    gc->OnEnemyDeath(e1);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"camera.TempFollowEnemyDeath Enemy 1",
                                                     "hud.SetEnemiesCount 2/3"}));
    Player()->weaponActivated = true;  // a kill in weapon mode gets no death shot
    calls.clear();
    gc->OnEnemyDeath(e2);
    gc->OnEnemyDeath(e2);  // not in the list any more: only the count is shown again
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"hud.SetEnemiesCount 1/3", "hud.SetEnemiesCount 1/3"}));
    EXPECT_EQ(gc->gameResult, GameResult::none);

    // Out of weapon mode again, so the last kill must get its death shot. The win does not replace
    // it.
    Player()->weaponActivated = false;
    calls.clear();
    gc->OnEnemyDeath(e3);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"camera.TempFollowEnemyDeath Enemy 3",
                                                     "hud.SetEnemiesCount 0/3"}));
    EXPECT_EQ(gc->gameState, GameState::after_gameplay);
    EXPECT_EQ(gc->gameResult, GameResult::win);
    // PlayerPrefs held no state for this level, so the win pays the first reward of 1150.
    EXPECT_EQ(PlayerPrefs::GetInt("money"), 500 + 1150);

    calls.clear();
    // Once the level is over, neither a death already counted nor the player's own may move the
    // camera, touch the display or turn the win into a loss.
    gc->OnEnemyDeath(e1);
    gc->OnPlayerDeath();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gc->gameResult, GameResult::win);
}

// A skip is bought with an advertisement, not won: the next level opens, the skipped one
// stays open but not completed, and neither coins nor a win are counted.
TEST_F(GameControllerTest, ASkipUnlocksTheNextLevelWithoutCompletingOrPaying) {
    struct Case {
        const char* scene;
        const char* skippedKey;
        const char* nextKey;
        const char* loaded;
    };
    const Case cases[] = {
        {"Killer_12", "killer_level_12", "killer_level_13", "Killer_13"},
        {"Parkour_7", "parkour_level_7", "parkour_level_8", "Parkour_8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameData::instance()->_gameplayCount = 0;
        PlayerPrefs::SetInt("money", 500);
        // The skipped level starts open, state 1. A win would raise it to 2, so finding 1
        // afterwards shows that the skip did not complete it.
        PlayerPrefs::SetInt(c.skippedKey, 1);
        Load(c.scene);
        calls.clear();
        Controller()->SkipLevel();
        EXPECT_EQ(ads->requests, 1);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.nextKey)) << "nothing happens before the ad ends";
        RunFor(0.5);
        ads->Complete();
        // Read before time moves on: the keys must be right as soon as the advertisement ends, not
        // only after the scene has changed.
        EXPECT_EQ(PlayerPrefs::GetInt(c.skippedKey), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(c.nextKey), 1);

        // Long enough for the scene change at 0.5 s and also for a win's result screen, which must
        // not come.
        RunFor(3);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.loaded);
        EXPECT_EQ(PlayerPrefs::GetInt("money"), 500);
        EXPECT_EQ(GameData::instance()->_gameplayCount, 0);
        EXPECT_EQ(Count("hud.ShowGameResult win killer"), 0);
        EXPECT_EQ(Count("hud.ShowGameResult win parkour"), 0);
        PlayerPrefs::DeleteKey(c.nextKey);
        ads->requests = 0;
    }
}

TEST_F(GameControllerTest, TheRatingDialogComesOnTheFifthWinAndOncePerRun) {
    for (bool voted : {false, true}) {
        SCOPED_TRACE(voted ? "the player has voted" : "the player has not voted");
        GameData::instance()->_gameplayCount = 0;
        // The first round leaves this set to true. Without the reset the second round would offer
        // nothing for that reason alone and prove nothing about the vote.
        GameData::instance()->_isShowDialogRating = false;
        std::vector<int> offered;
        for (int win = 1; win <= 7; ++win) {
            // Each win needs a fresh scene, because a controller whose level has ended ignores
            // further reports. The dialog is new as well, so its vote is set again after the load.
            Load("Parkour_7");
            FindObjectOfType<FakeRatingDialog>()->voted = voted;
            calls.clear();
            Controller()->ReachFinish();
            offered.push_back(Count("dialog.ShowVoteDialog"));
        }
        const std::vector<int> never(7, 0);
        // Wins six and seven offer nothing: the fake dialog set the GameData flag on the fifth,
        // and that outlasts the scenes.
        const std::vector<int> onTheFifth = {0, 0, 0, 0, 1, 0, 0};
        EXPECT_EQ(offered, voted ? never : onTheFifth);
    }
}

TEST_F(GameControllerTest, ARefusedRewardedAdLeavesTheLevelAsItWas) {
    for (bool withService : {true, false}) {
        SCOPED_TRACE(withService ? "nothing loaded" : "no advertisement service");
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("money", 500);
        Load("Parkour_7");
        ads->loaded = false;
        ads->requests = 0;
        // This has to happen in the last round. The fixture's pointer refers to a destroyed
        // component from here on, and another round would write through it.
        if (!withService) DestroyImmediate(ads->gameObject());
        Ref<GameControllerBase> gc(Controller());
        calls.clear();
        gc->SkipLevel();
        RunFor(1);

        if (withService) {
            EXPECT_EQ(ads->requests, 1);
        }
        // A second has passed, twice the delay of a scene change, so a change begun by mistake
        // would have destroyed the controller.
        EXPECT_TRUE(gc);
        EXPECT_EQ(gc->gameState, GameState::before_start);
        EXPECT_EQ(gc->gameResult, GameResult::none);
        EXPECT_EQ(PlayerPrefs::GetInt("money"), 500);
        EXPECT_FALSE(PlayerPrefs::HasKey("parkour_level_7"));
        EXPECT_TRUE(calls.empty());
        // A scene change empties the bus, so a controller that still answers this event shows that
        // the refused skip did not begin one.
        GameEvents::TriggerEvent(GameEvent::on_start_gameplay);
        EXPECT_EQ(gc->gameState, GameState::gameplay) << "the level's listeners are still there";
    }
}

TEST_F(GameControllerTest, TheMenuIsLiveFromTheStartWandersAndDropsItemsWhereTapped) {
    // Values starting with "@" name objects of the same scene. Follow Target and Crate are added
    // below, after the objects that LevelScene makes.
    json scene = LevelScene("MainMenuGC",
                            {{"playerFollowTarget", "@Follow Target"},
                             {"motionRadius", 2},
                             {"positionUpdateRate", 1},
                             {"randomSpawnables", json::array({"@Crate"})}},
                            2);
    scene["objects"].push_back({{"name", "Follow Target"}, {"transform", {{"position", {2, 1}}}}});
    // Far from where the test taps, so an item that was copied but not moved to the tap would fail
    // the position check.
    scene["objects"].push_back({{"name", "Crate"}, {"transform", {{"position", {50, 50}}}}});
    assets.Write("scenes/menu.json", scene.dump());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // Made before the scene is loaded, so it must be kept through the load for the controller to
    // turn taps into places with it.
    DontDestroyOnLoad(cameraObject);
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();

    // Has to exist before the load, because the line it looks for is written while the scene
    // starts.
    LogCapture log;
    std::string error;
    // Loaded without the frame that Load would run, so the checks below see the state right after
    // creation.
    ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
    auto* gc = Controller<MainMenuGC>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->gameState, GameState::gameplay) << "from creation on";
    for (FakeEnemy* enemy : FindObjectsOfType<FakeEnemy>()) EXPECT_TRUE(enemy->jumped);
    EXPECT_EQ(log.Count(LogLevel::info, "Time scale: 1"), 1);
    EXPECT_EQ(gc->GetGameType(), GameType::none);
    EXPECT_TRUE(gc->CurrentLevelIsLast());

    Step(1);
    const glm::vec3 start(2, 1, 0);
    EXPECT_EQ(gc->startPosition, start);
    Transform* target = GameObject::Find("Follow Target")->transform();
    glm::vec3 previous = gc->targetPlayerPosition;
    // Looked at halfway between two changes of the wander target.
    RunFor(0.5);
    for (int change = 0; change < 4; ++change) {
        RunFor(1.0);
        glm::vec3 aim = gc->targetPlayerPosition;
        EXPECT_NE(aim, previous) << "a new place every second";
        // motionRadius is 2, so the wander target must stay within that distance of the start at
        // (2, 1), not of its own last place.
        EXPECT_LE(glm::length(aim - start), 2.0f + 1e-4f);
        EXPECT_FLOAT_EQ(aim.z, 0);
        previous = aim;
    }
    // The clock stands at about 4.9 s, 0.9 s after the last change and just before the next, when
    // the target has had the most time to arrive.
    RunFor(0.4);
    EXPECT_LT(glm::length(target->position() - gc->targetPlayerPosition), 0.05f)
        << "the target eases to its place well within a second";

    // Taken from world to screen here and back again by the controller, so the item must land
    // where the test began, at (3, -1).
    glm::vec3 screen = camera->WorldToScreenPoint({3, -1, 0});
    Input::Queue({InputEvent::Kind::pointer_down, glm::vec2(screen)});
    // Press and release go into separate frames, so the controller sees a press in one and its end
    // in the next.
    Step(1);
    Input::Queue({InputEvent::Kind::pointer_up, glm::vec2(screen)});
    Step(1);
    const auto& children = gc->transform()->children();
    ASSERT_EQ(children.size(), 1u);
    glm::vec3 dropped = children[0]->position();
    EXPECT_NEAR(dropped.x, 3, 1e-3);
    EXPECT_NEAR(dropped.y, -1, 1e-3);
    EXPECT_FLOAT_EQ(dropped.z, 0);
}

TEST_F(GameControllerTest, TheMenuKeepsAtMostItsCapOfTappedItemsAndLetsTheOldestGo) {
    // Five is the cap and eight the number of taps, so the last three each push out the oldest
    // item.
    json scene = LevelScene("MainMenuGC",
                            {{"randomSpawnables", json::array({"@Crate"})}, {"maxSpawnedItems", 5}},
                            2);
    scene["objects"].push_back({{"name", "Crate"}, {"transform", {{"position", {50, 50}}}}});
    assets.Write("scenes/menu.json", scene.dump());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    DontDestroyOnLoad(cameraObject);
    cameraObject->setTag("MainCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("menu", &error)) << error;
    auto* gc = Controller<MainMenuGC>();
    ASSERT_NE(gc, nullptr);
    Step(1);

    // Each tap a little further right, so every item says when it was dropped.
    for (int tap = 0; tap < 8; ++tap) {
        // The taps land at x = -4, -3 and so on up to 3, one unit apart.
        glm::vec3 screen = camera->WorldToScreenPoint({-4.0f + tap, 0, 0});
        Input::Queue({InputEvent::Kind::pointer_down, glm::vec2(screen)});
        Step(1);
        Input::Queue({InputEvent::Kind::pointer_up, glm::vec2(screen)});
        Step(1);
        // The expected sizes are 1, 2, 3, 4, 5 and then 5 for the remaining taps: the cap holds
        // after each tap, not just at the end.
        EXPECT_EQ(gc->SpawnedItems().size(), std::min<std::size_t>(tap + 1, 5));
    }
    EXPECT_EQ(gc->transform()->childCount(), 5) << "the oldest are gone from the scene too";
    std::vector<GameObject*> alive = gc->SpawnedItems();
    // Taps 3 to 7 survive, which were made at x = -1 to 3, so item i must lie at -1 + i. Removing
    // the newest instead would leave -4 to 0.
    for (std::size_t i = 0; i < alive.size(); ++i)
        EXPECT_NEAR(alive[i]->transform()->position().x, -1.0f + static_cast<float>(i), 1e-3)
            << "the last five taps are kept, oldest first";
}

}  // namespace
