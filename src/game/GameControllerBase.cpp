/*
 * Carries a level from scene load to scene change. Awake derives mode and number from the scene
 * name and fetches the rewards; play then changes the state, result and lives, a win is paid into
 * GameData and PlayerPrefs, and scene changes go through ChangeScene. Delayed steps run on the
 * shared CoroutineManager, which outlives the controller, so their handles are kept for cancelling
 * and their callbacks first check that the controller still exists. Lookups of scene objects can
 * give null, so their results are tested before use.
 */
#include "game/GameControllerBase.h"

#include <charconv>
#include <set>

#include "game/CoroutineManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GamePause.h"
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
#include "game/SceneTransitionCanvas.h"
#include "game/SerializedGameData.h"
#include "game/UIFader.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"

GameControllerBase* GameControllerBase::instance() {
    // Also covers a call made before the controller's own Awake has stored it.
    if (!instance_) instance_ = FindObjectOfType<GameControllerBase>();
    return instance_.get();
}

GameControllerBase::LevelName GameControllerBase::ParseLevelName(const std::string& sceneName) {
    LevelName parsed;
    std::size_t split = sceneName.find('_');
    // Without a "_" split is npos and the whole name is the mode, so plain "Parkour" still gets
    // its type, with id 0.
    std::string mode = sceneName.substr(0, split);
    if (mode == "Parkour") parsed.levelType = SerializedGameData::parkourLevelType;
    if (mode == "Killer") parsed.levelType = SerializedGameData::killerLevelType;
    if (split == std::string::npos) return parsed;
    // The number stops at a second "_" if there is one: "Parkour_7_b" gives "7".
    std::size_t end = sceneName.find('_', split + 1);
    std::string number =
        sceneName.substr(split + 1, end == std::string::npos ? end : end - split - 1);
    int id = 0;
    auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), id);
    // The whole text has to be a number. "7b" converts to 7 but leaves rest short of the end, so
    // the id stays 0, as it does for empty or overflowing text.
    if (error != std::errc() || rest != number.data() + number.size()) {
        Log::Warning("The scene name \"" + sceneName + "\" has no level number after its \"_\"");
        return parsed;
    }
    parsed.levelID = id;
    return parsed;
}

void GameControllerBase::Awake() {
    instance_ = this;
    playerLifesCount = maxPlayerLifesCount;
    RegisterGameEvent(GameEvent::on_start_gameplay,
                      GameAction::Bind(this, &GameControllerBase::OnStartGameplay));
    LevelName level = ParseLevelName(SceneManager::GetActiveScene().name);
    levelID = level.levelID;
    levelType = level.levelType;
    SerializedGameData* table = SerializedGameData::instance();
    // Without a level table the level still runs, on the default values of LevelData.
    levelData = table ? table->GetLevelData(levelType, levelID) : LevelData{};
}

void GameControllerBase::OnDestroy() {
    // After a scene change the bus is empty and these identifiers are unknown to it.
    for (std::uint32_t id : eventIDs_) GameEvents::UnregisterEvent(id);
    eventIDs_.clear();
    // Another controller may have stored itself here already and must stay reachable.
    if (instance_.get() == this) instance_ = nullptr;
}

void GameControllerBase::RegisterGameEvent(GameEvent gameEvent, GameAction action) {
    GameEvents::RegisterEvent(gameEvent, std::move(action));
    // The bus reports just the latest identifier, so it is read before anything else can register.
    eventIDs_.push_back(GameEvents::lastEventID());
}

IRunZoneTrigger* GameControllerBase::runZoneTrigger() {
    return FindLazily(runZoneTrigger_);
}
ILevelPlayer* GameControllerBase::stickmanPlayer() {
    return FindLazily(stickmanPlayer_);
}
ILevelHud* GameControllerBase::hud() {
    return FindLazily(hud_);
}
ILevelCamera* GameControllerBase::levelCamera() {
    return FindLazily(camera_);
}
IRatingDialog* GameControllerBase::ratingDialog() {
    return FindLazily(ratingDialog_);
}
ISlowmotionControl* GameControllerBase::slowmotion() {
    return FindLazily(slowmotion_);
}
ILevelSoundPlayer* GameControllerBase::soundPlayer() {
    return FindLazily(soundPlayer_);
}
IRewardedAdProvider* GameControllerBase::rewardedAds() {
    return FindLazily(rewardedAds_);
}

// Reached through the on_start_gameplay listener that Awake registers.
void GameControllerBase::OnStartGameplay() {
    gameState = GameState::gameplay;
}

void GameControllerBase::RestartLevel() {
    if (IRunZoneTrigger* zone = runZoneTrigger()) zone->LevelReset();
    if (CanPlayAgain()) ClearResult();
}

void GameControllerBase::ClearResult() {
    gameResult = GameResult::none;
    if (CoroutineManager* scheduler = CoroutineManager::InstanceIfExist())
        for (RoutineHandle handle : resultScreenRoutines_) scheduler->StopRoutine(handle);
    // Handles of steps that have already run also stay in the list until this point.
    resultScreenRoutines_.clear();
}

void GameControllerBase::NextLevel() {
    const std::string& scene = SceneManager::GetActiveScene().name;
    std::string mode = scene.substr(0, scene.find('_'));
    // The number comes from levelID, not from the text again: "Parkour_7" leads to "Parkour_8",
    // and a name without a valid number, whose id is 0, leads to level 1.
    ChangeScene(mode + "_" + std::to_string(levelID + 1), true);
}

void GameControllerBase::ChangeScene(const std::string& sceneName, bool stopRoutines) {
    // The cover's fade and the load wait for game time, which a pause holds.
    GamePause::Resume();
    // Fades, slow motion and event listeners belong to the scene being left, so they end before
    // the load is requested.
    UIFader::instance()->StopFade();
    if (ISlowmotionControl* slow = slowmotion()) slow->StopSlowmotion();
    GameEvents::UnregisterAllEvents();
    // This also drops a pending result screen, which waits on the same scheduler. When the
    // routines are kept, the check in AfterRealSeconds protects against a controller that has
    // gone.
    if (stopRoutines) CoroutineManager::instance()->StopAllRoutines();
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::instance()) {
        cover->LoadScene(sceneName);
        return;
    }
    // Without its cover (the template is broken, which has been logged) the scene still
    // changes: a level nobody can leave would be worse than a change without a fade.
    SceneManager::LoadScene(sceneName);
}

void GameControllerBase::SkipWithRewardedAd(std::function<std::string(int)> levelKey) {
    IRewardedAdProvider* ads = rewardedAds();
    if (!ads) return;
    // The advertisement may complete after this controller has gone, so the callback holds a
    // reference it can test rather than a bare this.
    Ref<GameControllerBase> self(this);
    ads->ShowRewarded(
        [self, levelKey] {
            if (!self) return;
            // The skipped level stays open (it is, since it was played), never completed.
            const std::string key = levelKey(self->levelData.id);
            // Just a locked level is raised to unlocked; one completed earlier keeps its
            // completion.
            if (PlayerPrefs::GetInt(key, SerializedGameData::lockedLevel) ==
                SerializedGameData::lockedLevel)
                PlayerPrefs::SetInt(key, SerializedGameData::unlockedLevel);
            self->UnlockNextLevel(levelKey);
            // UnlockNextLevel does not save, so this has to follow it, and it comes before the
            // scene change.
            PlayerPrefs::Save();
            if (!self->CurrentLevelIsLast())
                self->NextLevel();
            else
                self->ReloadScene(true);
        },
        {});
}

bool GameControllerBase::UseLifeOrReload(bool stopRoutines) {
    // The count from before the decrement decides. Starting with 3 lives, the first two calls
    // leave 2 and 1 and return false; the third finds 1, leaves 0, reloads and returns true.
    int lifesBefore = playerLifesCount;
    playerLifesCount -= 1;
    if (lifesBefore != 1) return false;
    ReloadScene(stopRoutines);
    return true;
}

void GameControllerBase::ReloadScene(bool stopRoutines) {
    ChangeScene(SceneManager::GetActiveScene().name, stopRoutines);
}

RoutineHandle GameControllerBase::AfterRealSeconds(float seconds, std::function<void()> action) {
    Ref<GameControllerBase> self(this);
    // The shared scheduler outlives the scene; a continuation whose controller went with an
    // old scene has nothing left to finish.
    return CoroutineManager::instance()->RunActionNonDeltaTime(
        [self, action = std::move(action)] {
            if (self) action();
        },
        seconds);
}

void GameControllerBase::ScheduleResultScreen(float hideAfter, float showAfter, GameType resultType,
                                              std::function<void()> onHide) {
    // The second step is planned when the first one runs, so the delays add up: hideAfter 1 and
    // showAfter 2 put the result on screen about 3 s after this call. Both handles go into the
    // list so that ClearResult can cancel whichever step is pending. Capturing this is sound
    // because AfterRealSeconds skips the action once the controller has gone. gameResult is read
    // when the screen opens, while resultType is fixed now.
    resultScreenRoutines_.push_back(
        AfterRealSeconds(hideAfter, [this, showAfter, resultType, onHide = std::move(onHide)] {
            if (ILevelHud* display = hud()) display->ActivateInGameCanvas(false);
            if (onHide) onHide();
            resultScreenRoutines_.push_back(AfterRealSeconds(showAfter, [this, resultType] {
                if (ILevelHud* display = hud()) display->ShowGameResult(gameResult, resultType);
            }));
        }));
}

void GameControllerBase::PayWin(const std::function<std::string(int)>& levelKey) {
    const std::string key = levelKey(levelData.id);
    // Read before the key is overwritten below; afterwards every win would look like a repeat and
    // pay the later reward.
    if (PlayerPrefs::GetInt(key, SerializedGameData::lockedLevel) ==
        SerializedGameData::completedLevel) {
        firstPass = false;
        levelReward = levelData.susequentReward;
    } else {
        firstPass = true;
        levelReward = levelData.firstReward;
    }
    GameData* data = GameData::instance();
    // The money, the completion and the unlock are parts of one win, so they are written within
    // one call, and Save comes after both keys are set.
    GameData::ChangeTogether([&] {
        data->setMoney(data->money() + levelReward);
        PlayerPrefs::SetInt(key, SerializedGameData::completedLevel);
        UnlockNextLevel(levelKey);
        PlayerPrefs::Save();
    });

    data->_gameplayCount += 1;
    IRatingDialog* dialog = ratingDialog();
    // The count was raised just above, so starting from 0 the fifth win is the first to pass > 4.
    if (dialog && !dialog->PlayerHasVoted() && !data->_isShowDialogRating &&
        data->_gameplayCount > 4)
        dialog->ShowVoteDialog();
}

void GameControllerBase::UnlockNextLevel(const std::function<std::string(int)>& levelKey) {
    // No menu button shows the key after the last level.
    const std::string nextKey = levelKey(levelData.id + 1);
    // Replaying level 7 must not turn a completed level 8 back into an unlocked one.
    if (PlayerPrefs::GetInt(nextKey, SerializedGameData::lockedLevel) !=
        SerializedGameData::completedLevel)
        PlayerPrefs::SetInt(nextKey, SerializedGameData::unlockedLevel);
}

void GameControllerBase::RestartLevelObjects() {
    // One call per component, however many markers its object carries.
    std::set<ILevelRestartable*> done;
    // insert tells whether the pointer is new, so a component met again is skipped, as is a null
    // one.
    auto restart = [&done](ILevelRestartable* restartable) {
        if (restartable && done.insert(restartable).second) restartable->OnLevelRestart();
    };
    // Markers arrive as interface pointers; the cast to Component gives access to the object and
    // all restartables on it. A marker that is no Component is passed over.
    auto restartOnObjectsOf = [&restart](auto markers) {
        for (auto* marker : markers)
            if (auto* component = dynamic_cast<Component*>(marker))
                for (ILevelRestartable* restartable :
                     component->gameObject()->GetComponents<ILevelRestartable>())
                    restart(restartable);
    };
    restartOnObjectsOf(FindObjectsOfType<ILevelGrabPoint>());
    restartOnObjectsOf(FindObjectsOfType<ILevelZipline>());
    // This sweep also finds components restarted above, and the shared set keeps them from running
    // twice.
    for (ILevelRestartable* restartable : FindObjectsOfType<ILevelRestartable>())
        restart(restartable);
}

void GameControllerBase::StartAnotherAttempt() {
    gameState = GameState::before_start;
    if (ILevelHud* display = hud()) {
        display->LevelReset();
        // Set after the display's own reset, so that the remaining lives are what it ends up
        // showing.
        display->SetLifesCount(playerLifesCount, maxPlayerLifesCount);
    }
    if (ILevelPlayer* player = stickmanPlayer()) player->ResetPlayer();
    RestartLevelObjects();
    // Raised last, so listeners find the player, the display and the level objects already reset.
    GameEvents::TriggerEvent(GameEvent::on_restart);
}

void GameControllerBase::PlaySwoosh(float minVolume, float maxVolume) {
    // Volume and pitch are drawn anew for each call, so repeated swooshes do not sound identical.
    float volume = Random::Range(minVolume, maxVolume);
    float pitch = Random::Range(0.6f, 1.0f);
    if (ILevelSoundPlayer* sound = soundPlayer())
        sound->PlaySoundOnce("swoosh", volume, pitch, 0.1f);
}

void GameControllerBase::DeactivateWeaponIfActivated() {
    ILevelPlayer* player = stickmanPlayer();
    // The player is asked first, so a weapon that is not active gets no deactivation call.
    if (player && player->isActivatedWeapon()) player->DeactivatePlayerWeapon();
}
