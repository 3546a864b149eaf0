/*
 * Turns the razors by a fixed step per physics tick while `isUsed` is set, and restores both flag
 * and angles on restart from what Awake recorded.
 */
#include "level/RotatingBlade.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

void RotatingBlade::Awake() {
    // Each pair is visited once (j starts after i), so razors that overlap do not push one
    // another.
    for (std::size_t i = 0; i < razorsColliders.size(); ++i)
        for (std::size_t j = i + 1; j < razorsColliders.size(); ++j)
            if (razorsColliders[i] && razorsColliders[j])
                Physics::IgnoreCollision(*razorsColliders[i], *razorsColliders[j]);
    startUsed_ = isUsed;
    startRotations_.clear();
    // A null razor still gets an identity entry, keeping the indices in step with `razorsRb`.
    for (const Ref<Rigidbody>& razor : razorsRb)
        startRotations_.push_back(razor ? razor->transform()->rotation() : glm::quat(1, 0, 0, 0));
}

void RotatingBlade::FixedUpdate() {
    if (!isUsed) return;
    const float turn = rotationSpeed * Time::fixedDeltaTime();
    for (const Ref<Rigidbody>& razor : razorsRb) {
        if (!razor) continue;
        // Steps from the body's present angle: at 180 degrees per second and a 0.02 s tick, 3.6
        // degrees more.
        const float angle = Mathf::EulerAngles(razor->rotation()).z;
        razor->MoveRotation(Mathf::EulerZ(angle + turn));
    }
}

void RotatingBlade::OnLevelRestart() {
    isUsed = startUsed_;
    for (std::size_t i = 0; i < razorsRb.size() && i < startRotations_.size(); ++i)
        if (razorsRb[i]) razorsRb[i]->transform()->setRotation(startRotations_[i]);
}
