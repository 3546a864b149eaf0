/*
 * Finds or creates the scene's screens, wires them to each other, then passes calls on to
 * whichever of them exist. Initialize does the setup: the hub and the dialog window become
 * reachable, the prefab screens are added, and only then are the shop's data loaded and the
 * display initialised. Later calls mostly forward to one screen and leave out a screen whose
 * reference is null. Opening the outfit, skin and abilities screens first has to pass MayOpen.
 */
#include "ui/CanvasManager.h"

#include "game/GameControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "player/StickmanMotionStartType.h"
#include "player/StickmanPlayer.h"
#include "ui/DialogWindow.h"

CanvasManager* CanvasManager::instance() {
    // Searched only while the stored reference is empty, so a caller that comes before the hub's
    // own Awake still finds it.
    if (!instance_) instance_ = FindObjectOfType<CanvasManager>(true);
    return instance_.get();
}

void CanvasManager::Initialize() {
    instance_ = this;
    DialogWindow::setInstance(FindObjectOfType<DialogWindow>(true));
    EventSystem::EnsureExists();
    if (EventSystem* events = EventSystem::current()) events->pixelDragThreshold = dragThreshold;
    // Must come before the two calls below: it may fill stuntShopManager, which LoadData is called
    // on, and it hands the shop to the display.
    AddScreens();
    if (stuntShopManager) stuntShopManager->LoadData();
    if (inGameCanvasController) inGameCanvasController->Initialize();
}

// References already set in the scene win. Only those still null are filled, with the first
// matching component below the hub, inactive ones included.
void CanvasManager::AddScreens() {
    DialogWindow* dialog = DialogWindow::instance();
    for (const std::string& path : screenPrefabs) {
        std::string error;
        GameObject* prefab = Resources::LoadPrefab(path, &error);
        if (!prefab) {
            Log::Warning("CanvasManager: screen \"" + path + "\" not added: " + error);
            // A prefab that fails to load costs only its own screen; the rest are still added.
            continue;
        }
        GameObject* screen = Instantiate(prefab, transform());
        // Taking the dialog's index pushes the dialog up by one, so each screen lands just under
        // it and over the screens added before. With the dialog at 3, the first screen takes 3 and
        // the dialog moves to 4; the second takes 4 and the dialog moves to 5.
        if (dialog && dialog->transform()->parent() == transform())
            screen->transform()->SetSiblingIndex(dialog->transform()->GetSiblingIndex());
    }
    // Emptied so that a second Initialize does not add the same screens again.
    screenPrefabs.clear();
    if (!stuntShopManager) {
        auto shops = gameObject()->GetComponentsInChildren<IStuntShop>(true);
        if (!shops.empty()) stuntShopManager = shops.front();
    }
    if (!abilitiesCanvas) {
        auto screens = gameObject()->GetComponentsInChildren<IAbilitiesScreen>(true);
        if (!screens.empty()) abilitiesCanvas = screens.front();
    }
    if (!outfitCanvasManager) {
        auto screens = gameObject()->GetComponentsInChildren<IOutfitScreen>(true);
        if (!screens.empty()) outfitCanvasManager = screens.front();
    }
    if (inGameCanvasController && !inGameCanvasController->stuntsManager)
        inGameCanvasController->stuntsManager = stuntShopManager;
}

void CanvasManager::OnDestroy() {
    // A hub destroyed after another has taken its place must not clear the newer one's reference.
    if (instance_.get() == this) instance_ = nullptr;
}

void CanvasManager::Start() {
    GameControllerBase* gc = GameControllerBase::instance();
    if (!gc || !inGameCanvasController) return;
    const GameType type = gc->GetGameType();
    if (type == GameType::parkour) inGameCanvasController->ShowEnemiesCount(false);
    if (type == GameType::killer) inGameCanvasController->ShowEnemiesCount(true);
    inGameCanvasController->SetLifesCount(gc->playerLifesCount, gc->maxPlayerLifesCount);
}

bool CanvasManager::MayOpen(bool activate) {
    if (!activate) return true;
    GameControllerBase* gc = GameControllerBase::instance();
    // Without a game controller there is no run to protect, so opening is allowed.
    return !gc || gc->GetGameState() == GameState::before_start;
}

void CanvasManager::UpdateMoneyText() {
    if (inGameCanvasController) inGameCanvasController->UpdateMoneyText();
}

void CanvasManager::ActivateStuntShopManager(bool activate) {
    if (stuntShopManager) {
        // Runs on closing as well as opening, so the run's stunt buttons are rebuilt from the
        // saved choice either way.
        stuntShopManager->LoadData();
        stuntShopManager->Activate(activate);
        stuntShopManager->ActiveTut(PlayerPrefs::GetInt("Tutorial Stun", 0) == 0);
        stuntShopManager->FadeAlpha(activate);
    }
    UpdateMoneyText();
}

// The info bar and, for a running start, the start button fade the opposite way to the screen: out
// as it opens, back in as it closes. Without a display nothing happens at all.
void CanvasManager::ActivateOutfitCanvasManager(bool activate) {
    if (!MayOpen(activate) || !inGameCanvasController) return;
    InGameCanvasController& hud = *inGameCanvasController;
    if (hud.infoBarGroup) hud.FadeAlpha(!activate, hud.infoBarGroup.get());
    StickmanPlayer* player = StickmanPlayer::instance();
    if (player && player->motionStartType == StickmanMotionStartType::run && hud.runStartButton)
        hud.FadeAlpha(!activate, hud.runStartButton->gameObject());
    if (outfitCanvasManager) outfitCanvasManager->Activate(activate);
}

void CanvasManager::ActivateSkinCanvasManager(bool activate) {
    if (!MayOpen(activate)) return;
    if (skinCanvasManager) skinCanvasManager->FadeAlpha(activate);
}

void CanvasManager::ActivateAbilitiesCanvas(bool activate) {
    if (!MayOpen(activate)) return;
    if (abilitiesCanvas) abilitiesCanvas->FadeAlpha(activate);
    UpdateMoneyText();
}

void CanvasManager::OpenOutfitScreen() {
    if (!outfitCanvasManager) {
        Log::Info("CanvasManager: no outfit screen in this scene");
        return;
    }
    ActivateOutfitCanvasManager(true);
}

std::shared_ptr<Sprite> CanvasManager::GetStuntIcon(const std::string& stuntName) const {
    for (const StuntIcon& icon : stuntIcons)
        if (icon.stuntName == stuntName) return icon.stuntSprite;
    return nullptr;
}

void CanvasManager::ShowPlayerWeaponActivation(bool show) {
    if (inGameCanvasController) inGameCanvasController->ShowPlayerWeaponActivation(show);
}

void CanvasManager::SetEnemiesCount(int enemies, int totalEnemies) {
    if (inGameCanvasController) inGameCanvasController->SetEnemiesCount(enemies, totalEnemies);
}

void CanvasManager::LevelReset() {
    if (inGameCanvasController) inGameCanvasController->LevelReset();
}

void CanvasManager::SetLifesCount(int current, int total) {
    if (inGameCanvasController) inGameCanvasController->SetLifesCount(current, total);
}

void CanvasManager::SetLevelText(const std::string& text) {
    if (inGameCanvasController && inGameCanvasController->gameInfoBar)
        inGameCanvasController->gameInfoBar->SetLevelInfo(text);
}

void CanvasManager::ActivateInGameCanvas(bool activate) {
    if (!inGameCanvasController) return;
    // Refreshed before the fade, so the display comes in with the current amount.
    inGameCanvasController->UpdateMoneyText();
    inGameCanvasController->FadeAlpha(activate, inGameCanvasController->gameObject());
}

void CanvasManager::ShowGameResult(GameResult result, GameType type) {
    if (gameResultCanvas) gameResultCanvas->ShowGameResult(result, type);
}
