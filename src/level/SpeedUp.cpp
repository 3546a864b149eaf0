/*
 * Does two independent jobs: each physics step it looks up the bodies in the zone and pushes them,
 * while a coroutine begun in Start sweeps a highlight along the arrows. The push needs only the
 * zone and the cached transform, so it works without arrows.
 */
#include "level/SpeedUp.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

void SpeedUp::Start() {
    t = transform();
    if (arrowsCount > static_cast<int>(arrows.size()))
        Log::Warning("SpeedUp \"" + gameObject()->name() + "\" asks for " +
                     std::to_string(arrowsCount) + " arrows but has " +
                     std::to_string(arrows.size()) + "; only those are animated");
    if (AnimatedArrowsCount() > 0) animationCoroutine = StartRoutine(ArrowsAnimation());
}

void SpeedUp::FixedUpdate() {
    if (!zoneCollider || !t) return;
    const Transform* zone = zoneCollider->transform();
    const glm::vec3 push = t->right() * force;
    // The box comes from the zone's transform, not the collider's own size: a local scale of (4,
    // 2, 1) gives half extents (2, 1, 0.5).
    for (Collider* collider : Physics::OverlapBox(zone->position(), zone->localScale() * 0.5f,
                                                  zone->rotation(), forceMask))
        if (Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr)
            body->AddForce(push, forceMode);
}

int SpeedUp::AnimatedArrowsCount() const {
    return std::clamp(arrowsCount, 0, static_cast<int>(arrows.size()));
}

Routine SpeedUp::ArrowsAnimation() {
    while (true) {
        // Read every sweep, so that a designer's change shows on the next one.
        const int count = AnimatedArrowsCount();
        // Ends the routine for good when a change leaves nothing to light.
        if (count == 0) co_return;
        for (int i = 0; i < count; ++i) {
            // Restores the previous arrow before lighting the next; at i = 0 both calls hit arrow
            // 0 and the second wins. Four arrows at the default times take 4 × 0.2 + 1 = 1.8 s per
            // round.
            Paint(std::max(i - 1, 0), arrowColor1);
            Paint(i, arrowColor2);
            co_await WaitSeconds(animationSpeed);
        }
        Paint(count - 1, arrowColor1);
        co_await WaitSeconds(animationRepeatDelay);
        // Zero waits must not turn the sweep into a loop that never yields the frame.
        if (animationSpeed <= 0.0f && animationRepeatDelay <= 0.0f) co_await NextFrame();
    }
}

void SpeedUp::Paint(int arrow, Color color) {
    // `count` was read before the waits, so the list may have become shorter since.
    if (arrow < 0 || arrow >= static_cast<int>(arrows.size())) return;
    if (arrows[arrow]) arrows[arrow]->setColor(color);
}
