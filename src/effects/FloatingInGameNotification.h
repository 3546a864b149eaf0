#pragma once

#include "effects/TargetRelativeOffset.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/SpriteRenderer.h"

// A floating icon (a skull over a dead enemy, a broken gun) joined to its target by a line;
// it fades along its alpha curve and destroys itself.
class FloatingInGameNotification : public Component {
public:
    Ref<Transform> icon;
    Ref<Transform> line;
    Ref<SpriteRenderer> lineSr;
    Ref<Transform> target;
    glm::vec3 lineAnchorOffset{0.0f};
    glm::vec3 lineTargetOffset{0.0f};
    float maxDistance = 3;
    float iconMoveSpeed = 7;
    TargetRelativeOffset offsetType = TargetRelativeOffset::world;
    AnimationCurve alphaCurve = AnimationCurve::Linear(0, 1, 1, 0);
    float alphaCurveTime = 0.5f;  // seconds of game time for the whole curve
    bool enableFollowingTarget = false;
    glm::vec3 startLineSize{1.0f};

    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("line", line);
        v("lineSr", lineSr);
        v("lineAnchorOffset", lineAnchorOffset);
        v("lineTargetOffset", lineTargetOffset);
        v("maxDistance", maxDistance);
        v("iconMoveSpeed", iconMoveSpeed);
        v("offsetType", offsetType);
        v("alphaCurve", alphaCurve);
        v("alphaCurveTime", alphaCurveTime);
        v("enableFollowingTarget", enableFollowingTarget);
    }

private:
    Routine Fade();
    glm::vec3 TargetPoint() const;
    RoutineHandle alphaCoroutine = 0;
};
