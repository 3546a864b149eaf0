/*
 * Fades the graphics under a root object in two ways. Fade steps the alpha itself, frame by frame,
 * in FadeRoutine, while FadeNative leaves the blend to CrossFadeAlpha and uses FadeEnding to set
 * the root's active state afterwards. Both collect their graphics through GraphicsUnder and keep
 * their routine handles in fadingCoroutines for StopFade.
 */
#include "game/UIFader.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace {

std::vector<Ref<UIGraphic>> GraphicsUnder(GameObject& root,
                                          const std::vector<Ref<UIGraphic>>& exceptions) {
    std::vector<Ref<UIGraphic>> graphics;
    for (UIGraphic* g : root.GetComponentsInChildren<UIGraphic>(true)) {
        // Exceptions are matched one graphic at a time, so the children of an excepted graphic
        // still fade unless they are listed too.
        bool excepted = std::any_of(exceptions.begin(), exceptions.end(),
                                    [g](const Ref<UIGraphic>& e) { return e.get() == g; });
        if (!excepted) graphics.emplace_back(g);
    }
    return graphics;
}

}  // namespace

void UIFader::Fade(FadeSettings settings) {
    if (!canFade) return;
    fadingCoroutines.push_back(StartRoutine(FadeRoutine(std::move(settings))));
}

Routine UIFader::FadeRoutine(FadeSettings s) {
    GameObject* root = s.fadeGroupRoot.get();
    if (!root) co_return;
    root->SetActive(true);
    // A fade of no length ends on its first step instead of dividing by zero.
    float t = s.fadeTime > 0 ? 0.0f : 1.0f;
    // Progress runs from 0 to 1: a fadeTime of 2 gives a speed of 0.5, so a frame of 0.1 seconds
    // adds 0.05.
    const float speed = s.fadeTime > 0 ? 1.0f / s.fadeTime : 0.0f;
    std::vector<Ref<UIGraphic>> graphics = GraphicsUnder(*root, s.fadeExceptions);
    while (true) {
        if (t >= 1.0f) {
            // Graphics can be destroyed during the fade, so each Ref is checked again before use.
            for (const Ref<UIGraphic>& g : graphics)
                if (g) g->setAlpha(s.endAlpha);
            if (s.fadeGroupRoot) s.fadeGroupRoot->SetActive(s.activateRoot);
            co_return;
        }
        t += Time::uiDeltaTime() * speed;
        // The cap stops the last step from overshooting: at t = 1.05 the alpha is exactly
        // endAlpha.
        float alpha = s.startAlpha + (s.endAlpha - s.startAlpha) * std::min(t, 1.0f);
        for (const Ref<UIGraphic>& g : graphics)
            if (g) g->setAlpha(alpha);
        co_await NextFrame();
    }
}

void UIFader::FadeNative(GameObject* graphicRoot, float startAlpha, float targetAlpha,
                         float duration, bool setRootActive,
                         const std::vector<Ref<UIGraphic>>& exceptions, bool ignoreTimeScale) {
    if (!graphicRoot) return;
    if (setRootActive) graphicRoot->SetActive(true);
    std::vector<Ref<UIGraphic>> graphics = GraphicsUnder(*graphicRoot, exceptions);
    if (graphics.empty()) return;
    for (const Ref<UIGraphic>& g : graphics) {
        g->setAlpha(startAlpha);
        g->CrossFadeAlpha(targetAlpha, duration, ignoreTimeScale);
    }
    fadingCoroutines.push_back(StartRoutine(FadeEnding(graphicRoot, setRootActive, duration)));
}

Routine UIFader::FadeEnding(Ref<GameObject> root, bool active, float seconds) {
    co_await WaitSecondsRealtime(seconds);
    if (root) root->SetActive(active);
}

void UIFader::StopFade() {
    // A stopped Fade keeps the alpha of its last step, and its activateRoot is not applied.
    for (RoutineHandle handle : fadingCoroutines) StopRoutine(handle);
}
