/*
 * Passes the panel's fade to the shared UI fader; without one, nothing happens.
 */
#include "stickman/SkinCanvasManager.h"

#include "game/UIFader.h"

void SkinCanvasManager::FadeAlpha(bool inOrOut) {
    if (UIFader* fader = UIFader::instance())
        fader->Fade(FadeSettings::Screen(gameObject(), inOrOut, 0.3f, fadeExceptions));
}
