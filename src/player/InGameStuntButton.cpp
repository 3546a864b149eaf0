/*
 * Holds one stunt name and hands it to the player's figure on each press, while the icon and
 * visibility are set separately.
 */
#include "player/InGameStuntButton.h"

#include "platform/log/Log.h"
#include "platform/ui/UIImage.h"
#include "player/StickmanPlayer.h"

void InGameStuntButton::SetStunt(const std::string& stuntName) {
    currentStunt = stuntName;
}

void InGameStuntButton::SetStuntIcon(std::shared_ptr<Sprite> sprite) {
    // The slot is shown even when it has no icon image to fill.
    ActivateButton(true);
    if (!stuntIconImage) return;
    stuntIconImage->setSprite(std::move(sprite));
    stuntIconImage->setEnabled(true);
}

void InGameStuntButton::ActivateButton(bool activate) {
    buttonIsActivated = activate;
    // Switches the graphics only; currentStunt is kept, so a slot shown again performs the same
    // stunt.
    for (const Ref<UIGraphic>& graphic : canvasRenderers)
        if (graphic) graphic->setEnabled(activate);
}

void InGameStuntButton::OnPointerDown(PointerEventData& eventData) {
    CustomButton::OnPointerDown(eventData);
    StickmanPlayer* player = StickmanPlayer::instance();
    if (!player) {
        Log::Warning("InGameStuntButton: no player figure to perform \"" + currentStunt + "\"");
        return;
    }
    Log::Info("Stunt button: \"" + currentStunt + "\"");
    player->ActivateStunt(currentStunt);
}
