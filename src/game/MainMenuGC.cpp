/*
 * Runs the menu's backdrop as a game that is already in play. A routine picks a new wander point
 * at intervals and Update eases the follow target towards it, the two sharing
 * targetPlayerPosition. Presses off the UI lead to SpawnRandomItem, which keeps spawnedItems_
 * oldest first and within its cap. Death and finish each settle gameResult and schedule the result
 * screen.
 */
#include "game/MainMenuGC.h"

#include <cstdio>
#include <limits>
#include <sstream>

#include "game/GameEvents.h"
#include "game/IEnemyFigure.h"
#include "game/ILevelHud.h"
#include "game/ILevelPlayer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

void MainMenuGC::Awake() {
    playerLifesCount = maxPlayerLifesCount;
    RegisterGameEvent(GameEvent::on_start_gameplay,
                      GameAction::Bind(static_cast<GameControllerBase*>(this),
                                       &GameControllerBase::OnStartGameplay));
    InitializeGame();
    std::ostringstream line;
    line << "Time scale: " << Time::timeScale();
    Log::Info(line.str());
}

void MainMenuGC::InitializeGame() {
    gameState = GameState::gameplay;
    for (IEnemyFigure* enemy : FindObjectsOfType<IEnemyFigure>()) enemy->setPlayerJumped(true);
    RegisterGameEvent(GameEvent::on_start_motion,
                      GameAction::Bind(this, &MainMenuGC::OnStartMotion));
}

void MainMenuGC::Start() {
    if (playerFollowTarget) startPosition = playerFollowTarget->position();
    StartRoutine(playerTargetFollow());
}

Routine MainMenuGC::playerTargetFollow() {
    while (true) {
        co_await WaitSeconds(positionUpdateRate);
        // The offset is added to the start, not to the current position, so the wandering cannot
        // drift away: with a radius of 20 each point lies within 20 units of startPosition, at the
        // same depth.
        glm::vec2 offset = Random::insideUnitCircle() * motionRadius;
        targetPlayerPosition = startPosition + glm::vec3(offset, 0.0f);
    }
}

void MainMenuGC::Update() {
    if (Transform* target = playerFollowTarget.get()) {
        // The smoothing time is the inverse of motionSpeed, so 5 gives 0.2 seconds and the speed
        // must not be zero. smoothDamp carries the velocity from one frame to the next, and
        // infinity leaves the speed uncapped.
        target->setPosition(Mathf::SmoothDamp(
            target->position(), targetPlayerPosition, smoothDamp, 1.0f / motionSpeed,
            std::numeric_limits<float>::infinity(), Time::deltaTime()));
    }
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI()) SpawnRandomItem();
}

void MainMenuGC::SpawnRandomItem() {
    if (randomSpawnables.empty()) return;
    int index = Random::Range(0, static_cast<int>(randomSpawnables.size()));
    GameObject* original = randomSpawnables[static_cast<std::size_t>(index)].get();
    Camera* camera = Camera::main();
    if (!original || !camera) return;
    glm::vec3 world = camera->ScreenToWorldPoint(Input::mousePosition());
    // Items already gone or waiting for destruction leave the list first, so they do not use up
    // places under the cap.
    std::erase_if(spawnedItems_,
                  [](const Ref<GameObject>& item) { return !item || item->destroyPending(); });
    // Room is made before the new item is added: at a cap of 30 with 30 alive, the oldest goes and
    // the count returns to 30. A cap of zero or less turns the limit off.
    while (maxSpawnedItems > 0 && static_cast<int>(spawnedItems_.size()) >= maxSpawnedItems) {
        Destroy(spawnedItems_.front().get());
        spawnedItems_.erase(spawnedItems_.begin());
    }
    spawnedItems_.emplace_back(Instantiate(original, glm::vec3(world.x, world.y, 0.0f),
                                           glm::quat(1, 0, 0, 0), transform()));
    char line[160];
    std::snprintf(line, sizeof line, "Menu: dropped \"%s\" at (%.2f, %.2f), %zu alive",
                  original->name().c_str(), world.x, world.y, spawnedItems_.size());
    Log::Info(line);
}

std::vector<GameObject*> MainMenuGC::SpawnedItems() const {
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& item : spawnedItems_)
        if (item && !item->destroyPending()) alive.push_back(item.get());
    return alive;
}

void MainMenuGC::OnPlayerDeath() {
    // The first result stands, so a death after the finish, or a second death, changes nothing.
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::lose;
    ScheduleResultScreen(1.0f, 1.0f, GetGameType());
}

void MainMenuGC::ReachFinish() {
    if (gameResult != GameResult::none) return;
    gameState = GameState::after_gameplay;
    gameResult = GameResult::win;
    ScheduleResultScreen(0.5f, 0.5f, GetGameType());
}

void MainMenuGC::RestartLevel() {
    GameControllerBase::RestartLevel();
    // The reset below runs only when UseLifeOrReload returns false; it puts the state, the display
    // and the player back within the same scene.
    if (UseLifeOrReload(false)) return;
    gameState = GameState::before_start;
    if (ILevelHud* display = hud()) {
        display->LevelReset();
        display->SetLifesCount(playerLifesCount, maxPlayerLifesCount);
    }
    if (ILevelPlayer* player = stickmanPlayer()) player->ResetPlayer();
}

void MainMenuGC::RestartLevelHard() {
    ReloadScene(false);
}
