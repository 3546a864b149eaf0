/*
 * Solves the limb in the xy plane with world angles in degrees. SolveTowards turns the upper bone
 * first, reads the joint positions again because that turn moved them, then turns the lower bone;
 * TurnInWorld converts each world turn to a local one. LateUpdate and Solve only lead into it.
 */
#include "platform/animation/LimbSolver2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {

constexpr float kTiny = 1e-6f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.y};
}

float AngleOf(glm::vec2 v) {
    return std::atan2(v.y, v.x) * Mathf::Rad2Deg;
}

// -1 when `t` mirrors the plane (an odd number of negative scales above it), else 1. Under a
// mirror a positive local turn shows as a negative world turn.
float Handedness(const Transform* t) {
    if (!t) return 1.0f;
    glm::mat4 m = t->localToWorldMatrix();
    return m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0 ? -1.0f : 1.0f;
}

void TurnInWorld(Transform* bone, float degrees) {
    // The parent's handedness counts, because the local rotation acts inside the parent's space:
    // under a parent with scale x = -1, a world turn of 30 becomes -30 locally.
    float local = degrees * Handedness(bone->parent());
    bone->setLocalRotation(Mathf::EulerZ(local) * bone->localRotation());
}

}  // namespace

void LimbSolver2D::LateUpdate() {
    if (solveInLateUpdate) Solve();
}

void LimbSolver2D::Solve() {
    if (target) SolveTowards(Flat(target->position()));
}

bool LimbSolver2D::ChainIsValid() {
    bool ok = upper && lower && effector && lower.get() != upper.get() &&
              effector.get() != lower.get() && lower->IsChildOf(upper) &&
              effector->IsChildOf(lower);
    // Warns once per solver, since a broken chain would otherwise log on each solve.
    if (!ok && !warned_) {
        warned_ = true;
        Log::Warning("LimbSolver2D on \"" + gameObject()->name() +
                     "\": needs upper, lower under upper and effector under lower");
    }
    return ok;
}

void LimbSolver2D::SolveTowards(glm::vec2 point) {
    if (!ChainIsValid()) return;
    const float w = Mathf::Clamp01(weight);
    if (!(w > 0)) return;
    const glm::vec2 a = Flat(upper->position());
    const glm::vec2 b = Flat(lower->position());
    const glm::vec2 c = Flat(effector->position());
    const float l1 = glm::length(b - a);
    const float l2 = glm::length(c - b);
    // A bone without length has no direction, and l1 divides the cosine below.
    if (l1 < kTiny || l2 < kTiny) return;

    const float upperNow = AngleOf(b - a);
    const float lowerNow = AngleOf(c - b);
    const glm::vec2 toTarget = point - a;
    const float d = glm::length(toTarget);
    const float base = d > kTiny ? AngleOf(toTarget) : upperNow;
    // With bones 3 and 4 and d = 5 this is 18 / 30 = 0.6, about 53 degrees off the target line.
    // Out of reach, d = 10 gives 1.55, clamped to 1, an angle of 0; too close, d = 0.5 gives
    // -2.25, clamped to -1, the full fold.
    const float cosine =
        d > kTiny ? Mathf::Clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f) : 1.0f;
    const float bendSide = (flip ? -1.0f : 1.0f) * Handedness(upper);
    const float upperWanted = base + bendSide * std::acos(cosine) * Mathf::Rad2Deg;

    const float bendNow = Mathf::DeltaAngle(upperNow, lowerNow);
    TurnInWorld(upper, w * Mathf::DeltaAngle(upperNow, upperWanted));

    // Measured again, so that rounding in the shoulder's turn does not carry into the hand.
    const glm::vec2 elbow = Flat(lower->position());
    const float upperAfter = AngleOf(elbow - a);
    const glm::vec2 elbowToTarget = point - elbow;
    const float lowerWanted =
        glm::length(elbowToTarget) > kTiny ? AngleOf(elbowToTarget) : upperAfter;
    const float bendWanted = Mathf::DeltaAngle(upperAfter, lowerWanted);
    // Blends the elbow's bend, not its world direction: from 10 towards 90 at weight 0.5 gives 50.
    const float bend = bendNow + w * Mathf::DeltaAngle(bendNow, bendWanted);
    const float lowerAfter = AngleOf(Flat(effector->position()) - elbow);
    TurnInWorld(lower, Mathf::DeltaAngle(lowerAfter, upperAfter + bend));
}
