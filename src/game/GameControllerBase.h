#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameAction.h"
#include "game/GameEvent.h"
#include "game/GameResult.h"
#include "game/GameState.h"
#include "game/GameType.h"
#include "game/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class IEnemyFigure;
class ILevelCamera;
class ILevelHud;
class ILevelPlayer;
class ILevelSoundPlayer;
class IRatingDialog;
class IRewardedAdProvider;
class IRunZoneTrigger;
class ISlowmotionControl;

// The one level controller of a playable scene: which level of which mode is loaded, the
// level's state, result and lives, the rewards of a win, and the scene-level commands of the
// heads-up display (soft and hard restart, next level, skip, main menu).
//
// The scene objects it drives (player, camera, display, run zone, grab points, ziplines,
// rating dialog) and the managers above this folder (slow motion, sounds, rewarded
// advertisements) are reached through the small interfaces of this folder. Each is looked up
// the first time it is needed, again whenever the one found has gone, and a call to one the
// scene does not have does nothing.
class GameControllerBase : public Component {
public:
    // The scene's controller; looked up again whenever the stored one has gone (after a scene
    // change). Null when the scene has none.
    static GameControllerBase* instance();

    // levelType and levelID from a scene name: "Parkour_7" is (0, 7), "Killer_12" is (1, 12);
    // a name whose part before the first "_" is neither gives type -1, and one without a
    // number after the "_" gives id 0.
    struct LevelName {
        int levelType = -1;
        int levelID = 0;
    };
    static LevelName ParseLevelName(const std::string& sceneName);

    GameState gameState = GameState::before_start;
    GameResult gameResult = GameResult::none;
    GameType gameType = GameType::none;
    bool canUseWeapon = false;
    int levelID = 0;
    int levelType = 0;
    LevelData levelData;
    int maxPlayerLifesCount = 3;  // each level's scene sets its own
    int playerLifesCount = 0;
    int levelReward = 0;     // coins paid by the last win, shown by the result screen
    bool firstPass = false;  // whether the last win was the level's first completion

    template <class V>
    void Fields(V& v) {
        v("maxPlayerLifesCount", maxPlayerLifesCount);
        v("canUseWeapon", canUseWeapon);
    }

    virtual IRunZoneTrigger* runZoneTrigger();
    virtual ILevelPlayer* stickmanPlayer();
    // The creation step: lives, the on_start_gameplay listener, the level from the scene
    // name and its rewards from the level table.
    void Awake() override;
    void Start() override {}
    virtual void SkipLevel() {}
    virtual void SetGameType(GameType type) { gameType = type; }
    virtual GameType GetGameType() { return gameType; }
    virtual bool CurrentLevelIsLast() { return true; }
    virtual void SetGameResult(GameResult result) { gameResult = result; }
    virtual GameResult GetGameResult() { return gameResult; }
    virtual void SetGameState(GameState state) { gameState = state; }
    virtual GameState GetGameState() { return gameState; }
    virtual bool IsFirstLife() { return playerLifesCount == maxPlayerLifesCount; }
    // Loads the next level of this mode ("Parkour_7" goes to "Parkour_8").
    virtual void NextLevel();
    virtual void GotoMainMenu() {}
    virtual void RestartLevelHard() {}
    // The shared first step of a soft restart: the run zone back to its start, and the attempt
    // that ended given up (its result cleared, its pending result screen cancelled).
    virtual void RestartLevel();
    virtual void OnStartGameplay();
    virtual void OnPlayerDeath() {}
    virtual void OnEnemyDeath(IEnemyFigure* /*enemy*/) {}
    virtual void ReachFinish() {}

    void OnDestroy() override;

protected:
    // Every scene change of a controller: stop fades, stop slow motion, empty the game-event
    // bus, stop the shared scheduler's routines when asked, then load `sceneName` under the
    // scene cover.
    void ChangeScene(const std::string& sceneName, bool stopRoutines);
    // The active scene again.
    void ReloadScene(bool stopRoutines);
    // Asks for a rewarded advertisement; when it completes, the next level is unlocked under
    // the keys that `levelKey` makes and loads (the active scene again on the last level).
    // A skip is no win: the skipped level is not completed, pays nothing and counts no win.
    void SkipWithRewardedAd(std::function<std::string(int)> levelKey);
    // Uses one life; on the last one the scene reloads and this returns true.
    bool UseLifeOrReload(bool stopRoutines);

    // Registers `action` on the bus and remembers it, so that a controller destroyed without
    // the bus being emptied first leaves nothing behind that would call it.
    void RegisterGameEvent(GameEvent gameEvent, GameAction action);

    // `action` after `seconds` of real time, on the shared scheduler; skipped if this
    // controller has gone by then.
    RoutineHandle AfterRealSeconds(float seconds, std::function<void()> action);
    // The end of a level: after `hideAfter` real seconds the display fades out (and
    // `onHide` runs), after a further `showAfter` the result screen shows `result`.
    void ScheduleResultScreen(float hideAfter, float showAfter, GameType resultType,
                              std::function<void()> onHide = {});
    // A soft restart gives up the attempt that ended: no result, and none of its result
    // screen still to come.
    void ClearResult();
    // Whether another attempt could still decide the level; when not, a soft restart keeps
    // the result and its screen.
    virtual bool CanPlayAgain() { return true; }

    // Pays the win: first or later reward, the level stored as completed and the next one
    // unlocked under the keys that `levelKey` makes, one more win counted, the rating dialog
    // offered from the fifth win of the run on.
    void PayWin(const std::function<std::string(int)>& levelKey);
    // Stores the level after this one as unlocked unless it is completed already (the key is
    // written after the last level too). Does not save.
    void UnlockNextLevel(const std::function<std::string(int)>& levelKey);

    // OnLevelRestart on every restartable component of the scene, once each: those on grab
    // points first, then those on ziplines, then every other (map events, ...).
    void RestartLevelObjects();
    // The figure, the display and the level objects back to the start, state before_start,
    // and on_restart raised: what a soft restart of a parkour level does once a life is used.
    void StartAnotherAttempt();
    void PlaySwoosh(float minVolume, float maxVolume);
    void DeactivateWeaponIfActivated();

    // One of the scene's objects that provides `I`, found again when the cached one has gone.
    // Hidden objects count too: a screen that is faded out is still the screen.
    template <class I>
    static I* FindLazily(Ref<I>& cache) {
        if (!cache) cache = FindObjectOfType<I>(true);
        return cache.get();
    }

    ILevelHud* hud();
    ILevelCamera* levelCamera();
    IRatingDialog* ratingDialog();
    ISlowmotionControl* slowmotion();
    ILevelSoundPlayer* soundPlayer();
    IRewardedAdProvider* rewardedAds();

    Ref<IRunZoneTrigger> runZoneTrigger_;
    Ref<ILevelPlayer> stickmanPlayer_;

private:
    Ref<ILevelHud> hud_;
    Ref<ILevelCamera> camera_;
    Ref<IRatingDialog> ratingDialog_;
    Ref<ISlowmotionControl> slowmotion_;
    Ref<ILevelSoundPlayer> soundPlayer_;
    Ref<IRewardedAdProvider> rewardedAds_;
    std::vector<std::uint32_t> eventIDs_;
    // The pending steps of the result screen on the shared scheduler.
    std::vector<RoutineHandle> resultScreenRoutines_;

    static inline Ref<GameControllerBase> instance_;
};
