#pragma once

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "stickman/BulletDamageArgs.h"
#include "stickman/CollisionDamageArgs.h"
#include "stickman/DamageEffectParameters.h"
#include "stickman/GrabLimb.h"
#include "stickman/IStickmanSkeletonHolder.h"
#include "stickman/JointsFrequencyState.h"
#include "stickman/JointsFrequencyStateCondition.h"
#include "stickman/LimbCollisionEvent.h"
#include "stickman/OtherDamageArgs.h"
#include "stickman/PhysicsCharacterOrientation.h"
#include "stickman/StickmanPhysicsLimb.h"

class StickmanAnimationController;
class StickmanPhysicsAnimation;

using RigidbodyFunc = std::function<void(Rigidbody*)>;
template <class T>
using ComponentFunc = std::function<void(T*)>;

// The ragdoll of one figure: its fourteen limbs, the hands that grab, the damage it reports,
// the joint strength chosen by how long it has been on the ground or in the air, and the
// operations that put it onto the animated skeleton, hide it and show it. The figure's
// physics animation drives it each frame.
class StickmanPhysicsController : public Component, public IStickmanSkeletonHolder {
public:
    StickmanPhysicsController();

    // ---- designer fields ----
    std::vector<Ref<StickmanPhysicsLimb>> physicsLimbs;
    // The limbs that ApplyTorque turns.
    std::vector<Ref<StickmanPhysicsLimb>> torqueControllPhysicsLimbs;
    LayerMask groundedLayerMask;
    PhysicsCharacterOrientation physicsCharacterOrientation = PhysicsCharacterOrientation::right;
    bool useAutoGrab = true;
    LayerMask grabMask;
    float grabBreakForce = std::numeric_limits<float>::infinity();   // N
    float grabBreakTorque = std::numeric_limits<float>::infinity();  // N·m
    float grabRadius = 0.2f;                                         // m, around each grab point
    // No grab of the same object tree within this many seconds of the last grab or release.
    float onGrabLostDelay = 0.75f;
    std::vector<GrabLimb> grabLimbs;
    DamageEffectParameters collisionDamageParameters;
    // In priority order: the first that qualifies wins.
    std::vector<JointsFrequencyStateCondition> jointsFrequencyConditions;
    bool useBuoyancyPhysics = false;
    float buoyancyFactor = 0.47f;
    float buoyancyDamper = 0.5f;
    float buoyancySinking = 0.95f;
    glm::vec3 buoyancyCenterOfMass{0.0f};
    // The upright assist: while doSystem, each limb is pulled to the angle of its follow limb.
    bool doSystem = false;
    float force = 0.0f;
    float upwardForce = 0.0f;
    float offset = 0.0f;
    std::vector<Ref<Transform>> followLimbs;

    // ---- state ----
    Ref<StickmanPhysicsAnimation> animationPhysicsController;
    bool lastCanGrabState = false;
    Event<const CollisionDamageArgs&, StickmanPhysicsLimb*> OnLimbCollisionDamage;
    Event<const BulletDamageArgs&, StickmanPhysicsLimb*> OnLimbBulletDamage;
    Event<const OtherDamageArgs&, StickmanPhysicsLimb*> OnLimbOtherDamage;
    LimbCollisionEvent OnLimbCollision;
    RigidbodyFunc defaultCloneRbFunc;
    bool isGrounded = false;
    float inAirEnterTime = 0.0f;
    float groundEnterTime = 0.0f;
    // Sprite renderer to the enabled state it had when the graphics were hidden.
    std::vector<std::pair<Ref<SpriteRenderer>, bool>> cachedGraphicsState;
    bool isGraphicsShown = true;

    JointsFrequencyState jointsFrequencyState() const { return jointsFrequencyState_; }
    // A different value is stored and played on the joint-strength layer.
    void setJointsFrequencyState(JointsFrequencyState state);
    // Whether any hand holds something.
    bool isGrabbing() const;

    std::vector<StickmanSkeletonLimb*> GetSkeletonLimbs() override;

    // Once, when the figure is made (the animated skeleton stands in its "default" pose).
    void Initialize(StickmanPhysicsAnimation* physicsAnimation);
    // Limbs active, still, dynamic and at their default masses.
    void InitializePhysics();
    // Places every limb onto its animated twin, then calls `rbFunc` (by default: stop it).
    void CloneLimbsToAnimationLimbs(const RigidbodyFunc& rbFunc = {});
    // Places the limbs of `animationController`'s skeleton onto the ragdoll.
    void CloneAnimationLimbsToPhysicsLimbs(StickmanAnimationController* animationController);
    // The same force, once, on every limb along the normalised direction.
    void ApplyJumpForce(glm::vec2 jumpDirection, float jumpForce);
    void ApplyTorque(float airTorque, float groundTorque);
    // No ground within 2 m of "spine0".
    bool GroundStuntsAllowed() const;
    int GetGroundedLimbsCount() const;
    void StepGrab();
    // Lets go of everything; `backend` is true when the game does it, not the release button.
    void Ungrab(bool backend);
    void UpdateJointsFreqency();
    virtual void ApplyJointsFrequency();
    // Springs and dampers of the child joints from their animated limbs.
    void MatchJointsInfo();
    // Spring targets of the child joints from their animated limbs.
    void MatchJointsWithAnimation();

    void GetLimbCollisionDamage(const CollisionDamageArgs& args, StickmanPhysicsLimb* limb);
    void GetLimbBulletDamage(const BulletDamageArgs& args, StickmanPhysicsLimb* limb);
    void GetLimbOtherDamage(const OtherDamageArgs& args, StickmanPhysicsLimb* limb);

    void ShowAllGraphics(bool show);
    // Kinematic and without colliders when `activate` is false.
    void VisuallyActivateLimbs(bool activate);
    void ActivateLimbs(bool activate);
    void ApplyRbFuncToAllLimbs(const RigidbodyFunc& func);
    template <class T>
    void UseComponentFunc(const ComponentFunc<T>& componentFunc) {
        for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
            if (limb)
                if (T* component = limb->gameObject()->template GetComponent<T>())
                    componentFunc(component);
    }
    void StabilizePose() {}

    void FixedUpdate() override;

    template <class V>
    void Fields(V& v) {
        v("physicsLimbs", physicsLimbs);
        v("torqueControllPhysicsLimbs", torqueControllPhysicsLimbs);
        v("groundedLayerMask", groundedLayerMask);
        v("physicsCharacterOrientation", physicsCharacterOrientation);
        v("useAutoGrab", useAutoGrab);
        v("grabMask", grabMask);
        v("grabBreakForce", grabBreakForce);
        v("grabBreakTorque", grabBreakTorque);
        v("grabRadius", grabRadius);
        v("onGrabLostDelay", onGrabLostDelay);
        v("grabLimbs", grabLimbs);
        v("collisionDamageParameters", collisionDamageParameters);
        v("jointsFrequencyConditions", jointsFrequencyConditions);
        v("useBuoyancyPhysics", useBuoyancyPhysics);
        v("buoyancyFactor", buoyancyFactor);
        v("buoyancyDamper", buoyancyDamper);
        v("buoyancySinking", buoyancySinking);
        v("buoyancyCenterOfMass", buoyancyCenterOfMass);
        v("doSystem", doSystem);
        v("force", force);
        v("upwardForce", upwardForce);
        v("offset", offset);
        v("followLimbs", followLimbs);
    }

protected:
    // The grab listeners told of a grab and a release; the level editor's twin tells its own.
    virtual void NotifyGrab(GameObject* grabbed, GrabLimb& grabLimb, Rigidbody* connectionRb);
    virtual void NotifyUngrab(Transform* released, GrabLimb& grabLimb);
    StickmanAnimationController* animationController() const;

private:
    void ShowUngrabButton(bool show);
    void AddBuoyancy();
    void IgnoreCollisionsBetweenLimbs();

    JointsFrequencyState jointsFrequencyState_ = JointsFrequencyState::weak_3_joint;
};
