/*
 * Fades a floating icon out and keeps a line stretched between it and its target. Awake starts the
 * fade, which runs as a routine and ends by destroying the object, while Update separately places
 * the icon and line each frame. Without a target or icon Update does nothing, but the fade still
 * runs.
 */
#include "effects/FloatingInGameNotification.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void FloatingInGameNotification::Awake() {
    if (line) startLineSize = line->localScale();
    alphaCoroutine = StartRoutine(Fade());
}

Routine FloatingInGameNotification::Fade() {
    float t = 0;
    std::vector<Ref<SpriteRenderer>> drawers;
    for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        drawers.emplace_back(sr);
    for (;;) {
        // Tested before `t` advances, so the last alpha is shown for a frame before the object
        // goes. With a curve time of 0.5 and frames of 0.125 s, `t` grows by 0.25: the fourth pass
        // reaches 1 and the fifth destroys.
        if (t >= 1) {
            Destroy(gameObject());
            co_return;
        }
        t += Time::deltaTime() / alphaCurveTime;
        float alpha = alphaCurve.Evaluate(t);
        for (const Ref<SpriteRenderer>& sr : drawers)
            if (sr) sr->setColor(sr->color().WithAlpha(alpha));
        co_await NextFrame();
    }
}

// A local offset turns and scales with the target; a world offset is simply added. The caller must
// have checked `target`.
glm::vec3 FloatingInGameNotification::TargetPoint() const {
    if (offsetType == TargetRelativeOffset::local) return target->TransformPoint(lineTargetOffset);
    return target->position() + lineTargetOffset;
}

void FloatingInGameNotification::Update() {
    if (!target || !icon) return;
    glm::vec3 anchor = icon->position() + lineAnchorOffset;
    glm::vec3 b = TargetPoint();
    glm::vec3 v = b - anchor;
    float distance = glm::length(v);
    if (distance > maxDistance) {
        if (enableFollowingTarget) {
            glm::vec3 towardsIcon = glm::normalize(icon->position() - b);
            glm::vec3 goal = b + towardsIcon * maxDistance;
            // Moves a share of the remaining way, 0.14 for a 0.02 s frame. The clamp stops a frame
            // longer than 1/7 s from overshooting the goal.
            float k = std::clamp(Time::deltaTime() * 7.0f, 0.0f, 1.0f);
            icon->setPosition(icon->position() + (goal - icon->position()) * k);
            // Measured again so the line meets the icon where it now stands.
            anchor = icon->position() + lineAnchorOffset;
            v = b - anchor;
            distance = glm::length(v);
        } else {
            Destroy(gameObject());
        }
    }
    if (!line) return;
    // Dividing by the line's scale cancels it: for a scale of 0.5 and a distance of 2 the size is
    // 4, drawn 2 long. A zero scale counts as 1 to avoid dividing by zero.
    float baseHeight = startLineSize.y != 0 ? startLineSize.y : 1.0f;
    if (lineSr) lineSr->setSize({1.0f, distance / baseHeight});
    line->setPosition(anchor + v * 0.5f);
    // Below this length the direction is undefined, so the old rotation stays.
    if (distance > 1e-6f) {
        glm::vec3 up = v / distance;
        // The line's length runs along its y axis, hence the 90 degrees: a target straight to the
        // right gives 0 - 90, turning up to the right.
        float degrees = glm::degrees(std::atan2(up.y, up.x)) - 90.0f;
        line->setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
}
