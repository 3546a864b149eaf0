#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "game/ILevelRestartable.h"
#include "level/IMapElement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"

// A head on a sliding joint that punches out along the joint's free axis and comes back. The
// punch is the joint drive's spring pulling the head to its target; the rod is stretched
// between base and head every frame so that it looks attached to both.
class Piston : public Component, public IMapElement, public ILevelRestartable {
public:
    float startExtensionLength = 0.0f;
    float targetExtensionLength = 3.0f;
    float extensionForce = 750.0f;
    float extensionSmooth = 100.0f;
    float maxForce = std::numeric_limits<float>::max();
    float extensionUseDelay = 0.5f;  // s between two extensions
    bool activateOnCollision = true;
    bool autoReturnAfterExtension = true;
    float autoReturnDelay = 3.0f;  // s from an extension to its automatic retraction
    bool isAutoReturning = false;
    float lastExtendTime = 0.0f;
    Ref<Rigidbody> pistonHead;
    Ref<Rigidbody> pistonBase;
    Ref<ConfigurableJoint> pistonJoint;
    Ref<Collider> pistonHeadCollider;
    Ref<Collider> pistonRodCollider;
    Ref<Collider> pistonBaseCollider;
    Ref<Transform> pistonRodT;
    Ref<Transform> pistonBaseT;
    Ref<Transform> pistonHeadT;
    glm::vec3 startPistonRodLocalScale{1.0f};
    bool isUsed = false;

    template <class V>
    void Fields(V& v) {
        v("startExtensionLength", startExtensionLength);
        v("targetExtensionLength", targetExtensionLength);
        v("extensionForce", extensionForce);
        v("extensionSmooth", extensionSmooth);
        v("maxForce", maxForce);
        v("extensionUseDelay", extensionUseDelay);
        v("activateOnCollision", activateOnCollision);
        v("autoReturnAfterExtension", autoReturnAfterExtension);
        v("autoReturnDelay", autoReturnDelay);
        v("isAutoReturning", isAutoReturning);
        v("lastExtendTime", lastExtendTime);
        v("pistonHead", pistonHead);
        v("pistonBase", pistonBase);
        v("pistonJoint", pistonJoint);
        v("pistonHeadCollider", pistonHeadCollider);
        v("pistonRodCollider", pistonRodCollider);
        v("pistonBaseCollider", pistonBaseCollider);
        v("pistonRodT", pistonRodT);
        v("pistonBaseT", pistonBaseT);
        v("pistonHeadT", pistonHeadT);
        v("startPistonRodLocalScale", startPistonRodLocalScale);
        v("isUsed", isUsed);
    }

    void Awake() override;
    void Update() override;

    void StartUse() override;
    void StopUse() override;
    bool IsUsed() override { return isUsed; }
    // Ignored while an automatic retraction is pending; an extension also waits out
    // extensionUseDelay since the last one.
    void ExtendPiston(bool extend);
    // Bound by designers to a contact of the head.
    void OnPistonHeadCollision();
    void OnLevelRestart() override;

private:
    void SetTarget(float extension);

    RoutineHandle autoReturn_ = 0;
};
