#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ILevelHud.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "publisher/VoteDialog.h"
#include "stickman/SkinCanvasManager.h"
#include "ui/GameResultCanvas.h"
#include "ui/IAbilitiesScreen.h"
#include "ui/IOutfitScreen.h"
#include "ui/IStuntShop.h"
#include "ui/InGameCanvasController.h"
#include "ui/StuntIcon.h"

// The hub of the screens drawn over a scene with a player figure: the heads-up display, the
// result screen, the shops and the icon table of the stunts. Level controllers, the player
// and the shops reach the screens through it. One per scene.
class CanvasManager : public Component, public ILevelHud {
public:
    static constexpr float dragThreshold = 25.0f;  // pixels before a press becomes a drag

    // The scene's hub; found again when the stored one has gone. Null when there is none.
    static CanvasManager* instance();

    Ref<InGameCanvasController> inGameCanvasController;
    Ref<SkinCanvasManager> skinCanvasManager;
    Ref<GameResultCanvas> gameResultCanvas;
    Ref<VoteDialog> voteDialog;
    std::vector<StuntIcon> stuntIcons;
    // The screens the hub adds under itself at creation, drawn over the display and under
    // the dialog window (resource paths such as "UI/StuntShop"). The shop and abilities
    // screens are found among them when not set.
    std::vector<std::string> screenPrefabs;
    Ref<IStuntShop> stuntShopManager;
    Ref<IAbilitiesScreen> abilitiesCanvas;
    Ref<IOutfitScreen> outfitCanvasManager;

    template <class V>
    void Fields(V& v) {
        v("inGameCanvasController", inGameCanvasController);
        v("skinCanvasManager", skinCanvasManager);
        v("gameResultCanvas", gameResultCanvas);
        v("voteDialog", voteDialog);
        v("stuntIcons", stuntIcons);
        v("screenPrefabs", screenPrefabs);
        v("stuntShopManager", stuntShopManager);
        v("abilitiesCanvas", abilitiesCanvas);
        v("outfitCanvasManager", outfitCanvasManager);
    }

    void Initialize();
    void Awake() override { Initialize(); }
    // The counters of the level's mode and the lives left.
    void Start() override;
    void OnDestroy() override;

    void ActivateStuntShopManager(bool activate);
    // Opening is refused once the run has begun; closing always works.
    void ActivateOutfitCanvasManager(bool activate);
    void ActivateSkinCanvasManager(bool activate);
    void ActivateAbilitiesCanvas(bool activate);
    // The outfit button of the before-start display: opens the outfit screen when the scene
    // has one (an IOutfitScreen among the hub's screens), else only says so in the log.
    void OpenOutfitScreen();
    // The icon of the first entry named `stuntName`; null when there is none.
    std::shared_ptr<Sprite> GetStuntIcon(const std::string& stuntName) const;

    // ILevelHud
    void ShowPlayerWeaponActivation(bool show) override;
    void SetEnemiesCount(int enemies, int totalEnemies) override;
    void LevelReset() override;
    void SetLifesCount(int current, int total) override;
    void SetLevelText(const std::string& text) override;
    void ActivateInGameCanvas(bool activate) override;
    void ShowGameResult(GameResult result, GameType type) override;

private:
    // Whether a screen may open now: only before the start of a run.
    static bool MayOpen(bool activate);
    void AddScreens();
    void UpdateMoneyText();

    static inline Ref<CanvasManager> instance_;
};
