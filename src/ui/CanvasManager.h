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
#include "ui/IOutfitScreen.h"
#include "ui/InGameCanvasController.h"
#include "ui/StuntIcon.h"

// The hub of the screens drawn over a scene with a player figure: the heads-up display, the
// result screen, the shops and the icon table of the stunts. Level controllers, the player
// and the shops reach the screens through it. One per scene.
//
// The stunt shop and abilities screen are not in the game yet: the operations that open them
// only keep their guards and the money text.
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
    Ref<IOutfitScreen> outfitCanvasManager;

    template <class V>
    void Fields(V& v) {
        v("inGameCanvasController", inGameCanvasController);
        v("skinCanvasManager", skinCanvasManager);
        v("gameResultCanvas", gameResultCanvas);
        v("voteDialog", voteDialog);
        v("stuntIcons", stuntIcons);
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
    void UpdateMoneyText();

    static inline Ref<CanvasManager> instance_;
};
