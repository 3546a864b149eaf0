#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/ILevelRestartable.h"
#include "level/IMapElement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// Kinematic razors turned about z at a steady speed while in use.
class RotatingBlade : public Component, public IMapElement, public ILevelRestartable {
public:
    std::vector<Ref<Collider>> razorsColliders;
    std::vector<Ref<Rigidbody>> razorsRb;
    float rotationSpeed = 0.0f;  // degrees per second
    bool isUsed = false;

    template <class V>
    void Fields(V& v) {
        v("razorsColliders", razorsColliders);
        v("razorsRb", razorsRb);
        v("rotationSpeed", rotationSpeed);
        v("isUsed", isUsed);
    }

    void Awake() override;
    void FixedUpdate() override;

    void StartUse() override { isUsed = true; }
    void StopUse() override { isUsed = false; }
    bool IsUsed() override { return isUsed; }
    // Razors back to their start angles, in use as the scene had them.
    void OnLevelRestart() override;

private:
    std::vector<glm::quat> startRotations_;
    bool startUsed_ = false;
};
