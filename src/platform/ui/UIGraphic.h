#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIDrawContext.h"

// Base of everything drawn on a canvas (images, texts). A graphic fills its object's rect;
// with `raycastTarget` on it is hit by the pointer there (the EventSystem then looks for
// handlers on its object and the parents), and with it off pointer events pass through it
// to whatever lies beneath.
//
// It is drawn in `color` times its tint (set by buttons for their states) times the alpha
// of the canvas groups above it.
class UIGraphic : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("color", color_);
        v("raycastTarget", raycastTarget_);
    }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    // A colour multiplying `color`, which buttons fade between their states.
    Color tint() const { return tint_; }

    // Fades the colour's alpha from where it is to `alpha` over `duration` seconds, of real
    // time with `ignoreTimeScale`, else of game time (stopped while the time scale is 0). A
    // new fade replaces the running one; with a duration of 0 or less, or on an inactive
    // object, the alpha is set at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the tint to `tint` in the same way.
    void CrossFadeColor(Color tint, float duration, bool ignoreTimeScale);

    // Draws the graphic in its rect. Called by the canvas drawing after the world cameras.
    virtual void Draw(const UIDrawContext& context) = 0;
    // Whether a point of the element's own space (canvas units, origin at its pivot) hits
    // the graphic; by default anywhere in its rect.
    virtual bool HitTest(glm::vec2 local, const Rect& rect) const { return rect.Contains(local); }

    // The colour to draw with: colour times tint, alpha times the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    void OnDisable() override;

private:
    Routine AlphaFade(float from, float to, float duration, bool ignoreTimeScale);
    Routine TintFade(Color from, Color to, float duration, bool ignoreTimeScale);

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
    RoutineHandle alphaFade_ = 0;
    RoutineHandle tintFade_ = 0;
    float alphaTarget_ = 1.0f;
    Color tintTarget_ = Color::White();
};
