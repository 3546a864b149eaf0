/*
 * Works out the colour a graphic is drawn in and runs its two independent fades, one on the
 * colour's alpha and one on the tint. Each fade is a coroutine whose handle is non-zero while it
 * runs; its target is stored as well, so that OnDisable can finish a fade that is cut short.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace {

float FrameTime(bool ignoreTimeScale) {
    return ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace

Color UIGraphic::DrawColor(float groupAlpha) const {
    // Only the alpha is clamped; red, green and blue may go past 1.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            Mathf::Clamp01(color_.a * tint_.a * groupAlpha)};
}

void UIGraphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    StopRoutine(alphaFade_);
    alphaFade_ = 0;
    // Written as a negation so that a NaN duration also sets the alpha at once.
    if (!(duration > 0) || !gameObject()->activeInHierarchy()) {
        color_.a = alpha;
        return;
    }
    alphaTarget_ = alpha;
    alphaFade_ = StartRoutine(AlphaFade(color_.a, alpha, duration, ignoreTimeScale));
}

void UIGraphic::CrossFadeColor(Color tint, float duration, bool ignoreTimeScale) {
    StopRoutine(tintFade_);
    tintFade_ = 0;
    if (!(duration > 0) || !gameObject()->activeInHierarchy()) {
        tint_ = tint;
        return;
    }
    tintTarget_ = tint;
    tintFade_ = StartRoutine(TintFade(tint_, tint, duration, ignoreTimeScale));
}

Routine UIGraphic::AlphaFade(float from, float to, float duration, bool ignoreTimeScale) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += FrameTime(ignoreTimeScale);
        color_.a = Mathf::Lerp(from, to, elapsed / duration);
    }
    // Marks the fade as finished; otherwise OnDisable would later overwrite a newer alpha with the
    // old target.
    alphaFade_ = 0;
}

Routine UIGraphic::TintFade(Color from, Color to, float duration, bool ignoreTimeScale) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += FrameTime(ignoreTimeScale);
        tint_ = Color::Lerp(from, to, elapsed / duration);
    }
    tintFade_ = 0;
}

// Deactivating the object ends its routines: a fade cut short that way lands where it was
// going, so the graphic does not reappear half faded.
void UIGraphic::OnDisable() {
    // When only the component was disabled, the object is still active and the fades are left
    // alone.
    if (gameObject()->activeInHierarchy()) return;
    if (alphaFade_) color_.a = alphaTarget_;
    if (tintFade_) tint_ = tintTarget_;
    alphaFade_ = 0;
    tintFade_ = 0;
}
