/*
 * Drives the menu's keys, panel fades and scene changes. A confirm key and a click on a grid
 * button meet in HandleButtonClick, which checks the stored progress before it stops running work
 * and loads the level. Switching panels fades the main panel one way and a grid the other, then
 * has the grid read its progress again. The three ways out of the scene drop the event listeners
 * first and load through LoadUnderCover.
 */
#include "ui/MenuCanvas.h"

#include <algorithm>

#include "effects/EffectsManager.h"
#include "game/CoroutineManager.h"
#include "game/FadeSettings.h"
#include "game/GameEvents.h"
#include "game/SceneTransitionCanvas.h"
#include "game/SerializedGameData.h"
#include "game/UIFader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/SlowmotionManager.h"
#include "publisher/ZEBBridge.h"
#include "ui/MenuLevelButton.h"
#include "ui/MenuLevelButtonsGroup.h"
#include "ui/SettingsScreen.h"

void MenuCanvas::Start() {
    EffectsManager::instance()->PlayMusic();
    // The cover is optional: a menu entered without one has nothing to lift.
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::existing())
        cover->DisableTransition();
}

void MenuCanvas::OpenSettings() {
    if (SettingsScreen* settings = SettingsScreen::instance()) settings->Open();
}

void MenuCanvas::AskToQuit() {
    if (SettingsScreen* settings = SettingsScreen::instance()) settings->AskToQuit();
}

bool MenuCanvas::Shown(const MenuLevelButtonsGroup* grid) {
    return grid && grid->gameObject()->activeInHierarchy();
}

void MenuCanvas::Update() {
    // Without this, the Escape that closes the settings or a question would in the same frame also
    // leave a grid or ask to quit here.
    if (SettingsScreen::Showing()) return;
    const bool back = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB);
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                         Input::GetKeyDown(KeyCode::PadA);
    if (!back && !confirm) return;
    MenuLevelButtonsGroup* parkour = parkourButtonsGroup.get();
    MenuLevelButtonsGroup* killer = killerButtonsGroup.get();
    if (Shown(parkour) || Shown(killer)) {
        // The parkour grid wins when both are shown. The type follows from which reference was
        // picked, not from the grid's own levelType. Back likewise wins over confirm when both are
        // pressed in one frame.
        MenuLevelButtonsGroup* grid = Shown(parkour) ? parkour : killer;
        const int type = grid == parkour ? SerializedGameData::parkourLevelType
                                         : SerializedGameData::killerLevelType;
        if (back)
            ActivateLevelsGroup(grid, "levels group", false);
        else
            PlayNewestLevel(*grid, type);
        return;
    }
    if (back)
        AskToQuit();
    else
        ActivateParkourLevelsGroup(true);
}

// Picks the highest levelID among buttons not locked: states completed, unlocked, locked for
// levels 0, 1, 2 give level 1. It reads the states UpdateButtonStates last set, so levels without
// a scene are passed over as locked. With nothing open, newest stays -1 and no level loads.
void MenuCanvas::PlayNewestLevel(MenuLevelButtonsGroup& grid, int type) {
    int newest = -1;
    for (MenuLevelButton* button : grid.gameObject()->GetComponentsInChildren<MenuLevelButton>())
        if (button->state != MenuLevelButtonState::locked)
            newest = std::max(newest, button->levelID);
    if (newest >= 0) HandleButtonClick(newest, type);
}

void MenuCanvas::ActivateParkourLevelsGroup(bool activate) {
    ActivateLevelsGroup(parkourButtonsGroup.get(), "parkourButtonsGroup", activate);
}

void MenuCanvas::ActivateKillerLevelsGroup(bool activate) {
    ActivateLevelsGroup(killerButtonsGroup.get(), "killerButtonsGroup", activate);
}

// Runs the two fades in opposite directions: activate true takes the main panel out and the grid
// in, false the reverse. `field` just names the missing reference in the warning.
void MenuCanvas::ActivateLevelsGroup(MenuLevelButtonsGroup* grid, const char* field,
                                     bool activate) {
    // A missing panel must not turn into fading the whole menu, which a null target means.
    if (mainGroup)
        FadeAlpha(!activate, mainGroup.get());
    else
        Log::Warning("MenuCanvas on \"" + gameObject()->name() + "\" has no mainGroup");
    if (!grid) {
        Log::Warning("MenuCanvas on \"" + gameObject()->name() + "\" has no " + field);
        return;
    }
    FadeAlpha(activate, grid->gameObject());
    grid->UpdateButtonStates();
}

// The type decides three strings: the progress key, the scene name and the event prefix. For
// parkour level 7 the scene is "Parkour_7" and the event "Objective_007"; only the event number is
// padded.
void MenuCanvas::HandleButtonClick(int id, int type) {
    std::string key;
    std::string scene;
    std::string eventPrefix;
    if (type == SerializedGameData::killerLevelType) {
        key = SerializedGameData::GetKillerFormat(id);
        scene = "Killer_" + std::to_string(id);
        eventPrefix = "Destructive_";
    } else if (type == SerializedGameData::parkourLevelType) {
        key = SerializedGameData::GetParkourFormat(id);
        scene = "Parkour_" + std::to_string(id);
        eventPrefix = "Objective_";
    } else {
        return;
    }
    // A level with nothing stored reads as 0, the number of the locked state, and is refused. The
    // check comes before the stops below, so a click on a locked level leaves the menu's fades and
    // listeners running.
    if (PlayerPrefs::GetInt(key, 0) <= SerializedGameData::lockedLevel) return;

    UIFader::instance()->StopFade();
    if (SlowmotionManager* slow = SlowmotionManager::InstanceIfExist()) slow->StopSlowmotion();
    GameEvents::UnregisterAllEvents();
    CoroutineManager::instance()->StopAllRoutines();
    LoadUnderCover(scene);
    ZEBBridge::instance()->LogGameEvent(eventPrefix + ModifyNumber(id));
}

void MenuCanvas::OpenEditorScene() {
    GameEvents::UnregisterAllEvents();
    LoadUnderCover("Editor_0");
}

// Takes the name from the active scene, so it holds no menu scene name of its own. The settings
// screen calls it after a progress reset so that the grids show the new state.
void MenuCanvas::RestartMenu() {
    GameEvents::UnregisterAllEvents();
    LoadUnderCover(SceneManager::GetActiveScene().name);
}

void MenuCanvas::LoadUnderCover(const std::string& scene) {
    if (SceneTransitionCanvas* cover = SceneTransitionCanvas::instance()) {
        cover->LoadScene(scene);
        return;
    }
    // The cover's template is broken (logged by the cover): a menu that cannot be left would
    // be worse than a change without a fade.
    SceneManager::LoadScene(scene);
}

void MenuCanvas::FadeAlpha(bool inOrOut, GameObject* targetGo) {
    UIFader::instance()->Fade(FadeSettings::Screen(targetGo ? targetGo : gameObject(), inOrOut,
                                                   fadeTime, fadeExceptions));
}

// Expects a number that is not negative. From 100 on nothing is added or cut, so 1000 keeps its
// four digits.
std::string MenuCanvas::ModifyNumber(int input) {
    if (input <= 9) return "00" + std::to_string(input);
    if (input <= 99) return "0" + std::to_string(input);
    return std::to_string(input);
}
