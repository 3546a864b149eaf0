#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

// A health bar floating over a figure in the world. Its own transform is scaled from the
// left edge (its drawing sits right of and above the pivot), so the bar shrinks to the left;
// the background stays at full length under it.
class WorldHealthbar : public Component {
public:
    Ref<Transform> followTarget;
    Ref<Transform> healthbarBackground;
    glm::vec3 followOffset{0.0f};
    Ref<SpriteRenderer> aboveSpriteRenderer;
    Ref<SpriteRenderer> belowSpriteRenderer;
    float smoothTime = 0.3f;  // scaled by the frame time, as the display's bar does
    float value = 1.0f;
    float targetValue = 1.0f;
    float percistence = 0.01f;
    float smoothDamp = 0.0f;
    glm::vec3 startLocalScale{1.0f};
    bool calculate = false;

    template <class V>
    void Fields(V& v) {
        v("followTarget", followTarget);
        v("healthbarBackground", healthbarBackground);
        v("followOffset", followOffset);
        v("aboveSpriteRenderer", aboveSpriteRenderer);
        v("belowSpriteRenderer", belowSpriteRenderer);
        v("smoothTime", smoothTime);
        v("value", value);
        v("targetValue", targetValue);
        v("percistence", percistence);
    }

    void Awake() override;
    void Update() override;

    void SetValue(float newValue);
    void SetValueHard(float newValue);
    void ShowHealthbar(bool show);

private:
    void ApplyScale();
    Transform* t() const { return transform(); }
};
