#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/UIGraphic.h"

// One fade of a group of user-interface graphics by UIFader::Fade: every graphic under
// `fadeGroupRoot` (the root included) but the exceptions goes from `startAlpha` to
// `endAlpha` over `fadeTime` seconds of game time; at the end the root is left active or
// not by `activateRoot`. Screens fade in 0 → 1 with activateRoot on and out 1 → 0 with it
// off, so a faded-out group ends hidden.
struct FadeSettings {
    Ref<GameObject> fadeGroupRoot;
    float startAlpha = 0.0f;
    float endAlpha = 1.0f;
    float fadeTime = 0.2f;
    // Graphics under the root that keep their alpha.
    std::vector<Ref<UIGraphic>> fadeExceptions;
    bool activateRoot = true;

    // A whole screen fading in (0 → 1, left active) or out (1 → 0, left hidden).
    static FadeSettings Screen(GameObject* root, bool fadeIn, float seconds,
                               const std::vector<Ref<UIGraphic>>& exceptions) {
        FadeSettings settings;
        settings.fadeGroupRoot = root;
        settings.startAlpha = fadeIn ? 0.0f : 1.0f;
        settings.endAlpha = fadeIn ? 1.0f : 0.0f;
        settings.fadeTime = seconds;
        settings.fadeExceptions = exceptions;
        settings.activateRoot = fadeIn;
        return settings;
    }

    template <class V>
    void Fields(V& v) {
        v("fadeGroupRoot", fadeGroupRoot);
        v("startAlpha", startAlpha);
        v("endAlpha", endAlpha);
        v("fadeTime", fadeTime);
        v("fadeExceptions", fadeExceptions);
        v("activateRoot", activateRoot);
    }
};
