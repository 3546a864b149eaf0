#include "stickman/SkinCanvasManager.h"

#include "game/UIFader.h"

void SkinCanvasManager::FadeAlpha(bool inOrOut) {
    FadeSettings settings;
    settings.fadeGroupRoot = gameObject();
    settings.startAlpha = inOrOut ? 0.0f : 1.0f;
    settings.endAlpha = inOrOut ? 1.0f : 0.0f;
    settings.fadeTime = 0.3f;
    settings.fadeExceptions = fadeExceptions;
    settings.activateRoot = inOrOut;
    if (UIFader* fader = UIFader::instance()) fader->Fade(settings);
}
