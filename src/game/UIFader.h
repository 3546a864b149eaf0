#pragma once

#include <vector>

#include "game/FadeSettings.h"
#include "game/SinglentonKestrin.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIGraphic.h"

// Fades groups of user-interface graphics in and out: the screens' way of showing and hiding
// (nothing pops without a fade). One shared instance, found or made on first access.
class UIFader : public SinglentonKestrin<UIFader> {
public:
    static constexpr float standartFadeInTime = 0.2f;
    static constexpr float standartFadeOutTime = 0.3f;
    static constexpr float StandardFadeTime(bool fadeIn) {
        return fadeIn ? standartFadeInTime : standartFadeOutTime;
    }

    template <class V>
    void Fields(V& v) {
        v("canFade", canFade);
    }

    bool canFade = true;
    // Handles of every fade and fade ending started; only ever appended to.
    std::vector<RoutineHandle> fadingCoroutines;

    // Starts the fade of `settings` (when canFade). Each frame, until t reaches 1, t grows by
    // the scaled frame time / fadeTime and the graphics that still exist take the alpha at
    // t; on the frame after, they are set to endAlpha and the root to activateRoot.
    void Fade(FadeSettings settings);
    // Fades with the graphics' own cross-fades: activates the root when `setRootActive`,
    // sets every graphic under it but the exceptions to `startAlpha`, cross-fades them to
    // `targetAlpha` over `duration` (real time with `ignoreTimeScale`), and `duration` real
    // seconds later leaves the root active or not by `setRootActive`.
    void FadeNative(GameObject* graphicRoot, float startAlpha, float targetAlpha, float duration,
                    bool setRootActive, const std::vector<Ref<UIGraphic>>& exceptions = {},
                    bool ignoreTimeScale = false);
    // Stops every fade and fade ending this fader started: the graphics keep the alpha they
    // have and the roots stay as they are.
    void StopFade();
    // Does nothing; kept for the screens that call it.
    void FadeCanvas() {}

private:
    Routine FadeRoutine(FadeSettings settings);
    Routine FadeEnding(Ref<GameObject> root, bool active, float seconds);
};
