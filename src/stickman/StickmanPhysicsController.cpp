/*
 * Keeps a figure's jointed rigid bodies matched by limb name with an animated skeleton. Initialize
 * has to come first: it stores the owner through which the animated skeleton is reached, and
 * records the starting rotations that the joint matching uses. After that, whole poses are copied
 * in either direction by the two clone methods, while the two Match methods pass only joint
 * settings from animation to physics. Ground contact feeds back the other way, as the number of
 * grounded limbs and the time since it changed choose which joint-strength animation plays.
 * Grabbing is state shared by StepGrab, which makes joints and notices lost ones, and Ungrab,
 * which removes them.
 */
#include "stickman/StickmanPhysicsController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "effects/EffectsManager.h"
#include "game/KorvaleExtensions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/scene/LoadContext.h"
#include "platform/time/Time.h"
#include "stickman/ActiveRagdoll.h"
#include "stickman/IGrabListener.h"
#include "stickman/IStickmanPlayer.h"
#include "stickman/IUngrabButtonDisplay.h"
#include "stickman/PhysicsUtils.h"
#include "stickman/StickmanAnimationController.h"
#include "stickman/StickmanAnimationLimb.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// Matches a fragment anywhere in the name, so one test covers a family of limbs: "spine" would
// match "spine0". The test is case-sensitive.
bool Contains(const std::string& name, const char* fragment) {
    return name.find(fragment) != std::string::npos;
}

// Accepts null because the clone step and ApplyRbFuncToAllLimbs hand over a limb's body without
// checking it. Any other function given to them has to cope with null too.
void StopBody(Rigidbody* rb) {
    if (!rb) return;
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(glm::vec3(0.0f));
}

}  // namespace

// Sets the fallback that CloneLimbsToAnimationLimbs uses when its caller passes no function, so a
// plain clone leaves the limbs at rest instead of carrying their old speed into the new pose.
StickmanPhysicsController::StickmanPhysicsController() : defaultCloneRbFunc(&StopBody) {}

void StickmanPhysicsController::setJointsFrequencyState(JointsFrequencyState state) {
    // UpdateJointsFreqency sets the state again on nearly every call, so without this test the 0.5
    // cross-fade would be asked for again each time. The field is written before
    // ApplyJointsFrequency because that method takes the state from the field, not from an
    // argument.
    if (state == jointsFrequencyState_) return;
    jointsFrequencyState_ = state;
    ApplyJointsFrequency();
}

// Reads the stored state, not the joint itself. After Ungrab, or after a joint is lost, this still
// answers true until the next StepGrab resets the hand to none.
bool StickmanPhysicsController::isGrabbing() const {
    for (const GrabLimb& grabLimb : grabLimbs)
        if (grabLimb.state == GrabLimbState::grab) return true;
    return false;
}

std::vector<StickmanSkeletonLimb*> StickmanPhysicsController::GetSkeletonLimbs() {
    // Empty entries come back as null pointers, which keeps the indices equal to those of
    // physicsLimbs; callers have to check each one.
    std::vector<StickmanSkeletonLimb*> limbs;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) limbs.push_back(limb.get());
    return limbs;
}

// Null until Initialize has been given an owner that has an animation controller, so each caller
// tests the result before using it.
StickmanAnimationController* StickmanPhysicsController::animationController() const {
    return animationPhysicsController ? animationPhysicsController->animationController.get()
                                      : nullptr;
}

// ---- set-up ---------------------------------------------------------------------------------

void StickmanPhysicsController::Initialize(StickmanPhysicsAnimation* physicsAnimation) {
    // Stored before anything else because animationController(), called in the second loop,
    // reaches the skeleton through this field.
    animationPhysicsController = physicsAnimation;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) {
        if (!limb) continue;
        limb->physicsController = this;
        if (limb->rb) limb->rb->setMaxAngularVelocity(10.0f);
        if (limb->spriteRenderer)
            limb->spriteRenderer->setSortingOrder(
                StickmanSkeletonUtils::OrderLayerOf(limb->GetLimbName()));
    }
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) {
        if (!limb || !physicsAnimation) continue;
        // Pairs are looked up by limb name, so a renamed limb loses its twin. It is then logged
        // and skipped, and its joint information stays as it was.
        auto [animated, physical] = physicsAnimation->GetLimbsPair(limb->GetLimbName());
        (void)physical;
        Transform* target = animated ? animated->GetLimbTransform() : nullptr;
        Transform* own = limb->GetLimbTransform();
        if (!target || !own) {
            Log::Error("Ragdoll limb \"" + limb->GetLimbName() +
                       "\" has no animated twin to follow");
            continue;
        }
        // Records how body and twin are turned at this moment, as the reference for later joint
        // matching. Both must be standing in the same rest pose here, otherwise the difference
        // between them would be built into the reference. A body standing at 30 degrees gives a
        // worldAngleToZeroAngle of -30.
        JointAngleCalculationInfo& info = limb->jointAngleCalculationInfo;
        info.startJointRotation = own->rotation();
        info.startTargetRotation = target->rotation();
        info.startTargetLocalRotation = target->localRotation();
        info.joint = limb->hj;
        info.targetTransform = target;
        info.worldAngleToZeroAngle = 0.0f - own->eulerAngles().z;
        info.startSignedAngle =
            PhysicsUtils::GetSignedAngle(info.startTargetLocalRotation, info.startJointRotation);
        PhysicsUtils::PrepareJointMatching(info, limb->GetLimbName(), animationController());
    }
    IgnoreCollisionsBetweenLimbs();
    // Adds a new component to each limb on each call, which is one reason Initialize must run only
    // once per figure.
    if (useBuoyancyPhysics) AddBuoyancy();
}

// Poses fold limbs across the body (splits, tucks, arms over the head): one figure's limbs
// never push one another.
void StickmanPhysicsController::IgnoreCollisionsBetweenLimbs() {
    std::vector<Collider*> colliders;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb)
            for (Collider* c : limb->gameObject()->GetComponents<Collider>())
                colliders.push_back(c);
    Physics::IgnoreCollisionsAmong(colliders);
}

// Floating is the level's business: the buoyancy component belongs to the water, so it is
// made by its registered name and is simply absent where the game has none.
void StickmanPhysicsController::AddBuoyancy() {
    // The lookup is by name at run time, so this code needs no header of the water component. Both
    // the create and readFields hooks are required, since a component that could not be given its
    // settings would be of no use here.
    ComponentTypeInfo* type = ComponentRegistry::instance().Find("Buoyancy");
    if (!type || !type->create || !type->readFields) {
        Log::Warning("Buoyancy physics: no Buoyancy component in this game; the figure will sink");
        return;
    }
    // The keys have to match the field names that the Buoyancy component reads, because the
    // settings reach it the same way as loaded scene data.
    nlohmann::json settings = {
        {"factor", buoyancyFactor},
        {"damper", buoyancyDamper},
        {"centerOfMass", {buoyancyCenterOfMass.x, buoyancyCenterOfMass.y, buoyancyCenterOfMass.z}},
        {"sinking", buoyancySinking}};
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) {
        if (!limb) continue;
        Component* buoyancy = limb->gameObject()->AddComponent(type->create());
        LoadContext ctx("StickmanPhysicsController buoyancy of " + limb->GetLimbName());
        // A LoadError is caught per limb, so one failure is logged and the remaining limbs still
        // get their buoyancy. The component already added to the failing limb stays on it.
        try {
            type->readFields(*buoyancy, settings, ctx);
        } catch (const LoadError& e) {
            Log::Error(e.what());
        }
    }
}

void StickmanPhysicsController::InitializePhysics() {
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) {
        if (!limb) continue;
        limb->gameObject()->SetActive(true);
        Rigidbody* rb = limb->rb.get();
        if (!rb) continue;
        StopBody(rb);
        rb->setIsKinematic(false);
        // A limb whose name is not in the table keeps the mass it already has.
        auto info = StickmanSkeletonUtils::physicsLimbsInfo().find(limb->GetLimbName());
        if (info != StickmanSkeletonUtils::physicsLimbsInfo().end())
            rb->setMass(info->second.defaultLimbMass);
    }
}

// ---- pose conversion ------------------------------------------------------------------------

void StickmanPhysicsController::CloneLimbsToAnimationLimbs(const RigidbodyFunc& rbFunc) {
    // The conversion group holds, per limb name, the offset and turn between an animated limb and
    // its body, as the two skeletons do not share pivots or axes. Without an animation controller
    // there is no pose to copy and nothing moves.
    StickmanAnimationController* animation = animationController();
    if (!animation) return;
    const auto& group = animation->GetInitializationConvertionGroup().convertionInfos;
    const float side =
        physicsCharacterOrientation == PhysicsCharacterOrientation::right ? 1.0f : -1.0f;
    for (const Ref<StickmanAnimationLimb>& animated : animation->animationLimbs) {
        if (!animated) continue;
        const std::string& n = animated->GetLimbName();
        StickmanPhysicsLimb* physical = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(this, n);
        Transform* e = animated->GetLimbTransform();
        Transform* d = physical ? physical->GetLimbTransform() : nullptr;
        if (!e || !d) continue;
        StickmanPoseConvertionInfo info = StickmanSkeletonUtils::GetConvertionInfo(group, n);
        glm::vec3 p = info.relativePosition;
        glm::quat r = e->rotation();
        d->setRotation(r * info.relativeRotation);
        // The stored offset is expressed in different axes for different limbs, so the name
        // decides how it is turned before use. With p = (0, 0.5), the 90 degree turn for leg1 and
        // leg2 gives (-0.5, 0), while the 270 degree turn for the remaining limbs gives (0.5, 0).
        // Arms and leg3 take p unturned, but with its sign flipped for a figure facing left.
        if (Contains(n, "arm") || Contains(n, "leg3"))
            d->setPosition(e->position() + side * (r * p));
        else if (Contains(n, "leg1"))
            d->setPosition(e->position() + (r * Mathf::EulerZ(90.0f)) * p);
        else
            d->setPosition(e->position() +
                           (r * Mathf::EulerZ(Contains(n, "leg2") ? 90.0f : 270.0f)) * p);
        // Runs after the body has been placed, so a function that adds speed or force acts on the
        // new pose. An empty rbFunc falls back to stopping the body.
        const RigidbodyFunc& func = rbFunc ? rbFunc : defaultCloneRbFunc;
        if (func) func(physical->rb.get());
    }
}

void StickmanPhysicsController::CloneAnimationLimbsToPhysicsLimbs(
    StickmanAnimationController* target) {
    // The conversion data comes from this figure's own controller even though the limbs written
    // belong to `target`, so `target` needs a skeleton with the same limb names and proportions.
    StickmanAnimationController* own = animationController();
    if (!target || !own) return;
    const auto& group = own->GetInitializationConvertionGroup().convertionInfos;
    for (const Ref<StickmanAnimationLimb>& animated : target->animationLimbs) {
        if (!animated) continue;
        const std::string& n = animated->GetLimbName();
        StickmanPhysicsLimb* physical = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(this, n);
        Transform* a = animated->GetLimbTransform();
        Transform* b = physical ? physical->GetLimbTransform() : nullptr;
        if (!a || !b) continue;
        StickmanPoseConvertionInfo info = StickmanSkeletonUtils::GetConvertionInfo(group, n);
        glm::vec3 p = info.relativePosition;
        // Undoes the turn made when cloning the other way: the body was set to r * q, and (r * q)
        // * inverse(q) gives r again.
        a->setRotation(b->rotation() * glm::inverse(info.relativeRotation));
        // The offset is applied in the body's local space, which already includes its rotation.
        // This first position stands for the spine, head and the other leg parts; arms and leg3
        // overwrite it just below with a turned offset.
        a->setPosition(b->TransformPoint(-p));
        if (Contains(n, "arm"))
            a->setPosition(b->TransformPoint(Mathf::EulerZ(90.0f) * p));
        else if (Contains(n, "leg3"))
            a->setPosition(b->TransformPoint(Mathf::EulerZ(270.0f) * p));
    }
}

// ---- forces ---------------------------------------------------------------------------------

void StickmanPhysicsController::ApplyJumpForce(glm::vec2 jumpDirection, float jumpForce) {
    // Normalising a zero vector would divide by zero and feed NaN into every body, so a zero
    // direction gives no push. A direction of (3, 4) with a force of 100 becomes (60, 80, 0) on
    // each limb. The total push therefore grows with the number of limbs, and lighter limbs gain
    // more speed.
    glm::vec2 direction =
        glm::length(jumpDirection) > 0.0f ? glm::normalize(jumpDirection) : glm::vec2(0.0f);
    glm::vec3 f(direction * jumpForce, 0.0f);
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb && limb->rb) limb->rb->AddForce(f, ForceMode::force);
}

void StickmanPhysicsController::ApplyTorque(float airTorque, float groundTorque) {
    // GroundStuntsAllowed is true when the ground is out of reach, so despite its name it selects
    // the air torque. A figure hanging by a hand also gets the air torque, even close to the
    // ground.
    float t = (GroundStuntsAllowed() || isGrabbing()) ? airTorque : groundTorque;
    for (const Ref<StickmanPhysicsLimb>& limb : torqueControllPhysicsLimbs)
        if (limb && limb->rb) limb->rb->AddTorque(glm::vec3(0.0f, 0.0f, t), ForceMode::force);
}

bool StickmanPhysicsController::GroundStuntsAllowed() const {
    StickmanPhysicsLimb* root = StickmanSkeletonUtils::GetSkeletonPhysicsLimb(this, "spine0");
    // Without a "spine0" limb there is no point to measure from, and the figure counts as being in
    // the air.
    if (!root) return true;
    return Physics::OverlapSphere(root->transform()->position(), 2.0f, groundedLayerMask).empty();
}

int StickmanPhysicsController::GetGroundedLimbsCount() const {
    int count = 0;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb && limb->isGrounded) ++count;
    return count;
}

void StickmanPhysicsController::FixedUpdate() {
    if (!doSystem) return;
    // Limbs and follow transforms are paired by index, so the order of both lists matters. The
    // shorter list ends the loop, and an empty entry skips its pair without shifting the later
    // ones.
    for (std::size_t i = 0; i < physicsLimbs.size() && i < followLimbs.size(); ++i) {
        StickmanPhysicsLimb* limb = physicsLimbs[i].get();
        Transform* follow = followLimbs[i].get();
        if (!limb || !limb->rb || !follow) continue;
        ActiveRagdoll::AddUprightForces(*limb->rb, follow->eulerAngles().z, force, upwardForce,
                                        offset);
    }
}

// ---- grabbing -------------------------------------------------------------------------------

void StickmanPhysicsController::StepGrab() {
    const float now = Time::time();
    bool held = false;
    for (GrabLimb& grabLimb : grabLimbs) {
        // A hand already holding is only checked for a lost joint. If the joint is gone, whether
        // removed by Ungrab or otherwise, the hand goes back to none here and may search again
        // from the next call.
        if (grabLimb.state == GrabLimbState::grab) {
            if (!grabLimb.connectionHJ)
                grabLimb.state = GrabLimbState::none;
            else
                held = true;
            continue;
        }
        if (!grabLimb.grabPoint || !grabLimb.limb) continue;
        glm::vec3 point = grabLimb.grabPoint->position();
        std::vector<Collider*> found = Physics::OverlapSphere(point, grabRadius, grabMask);
        if (found.empty()) continue;
        GameObject* grabbed = found.front()->gameObject();
        // The delay applies only to the tree that was held last. With a delay of 0.75 and a last
        // grab time of 10, anything under the same root is refused up to 10.75, while another
        // object can be taken at once.
        Transform* last = grabLimb.lastGrabObject.get();
        if (now <= grabLimb.lastGrabTime + onGrabLostDelay && last &&
            grabbed->transform()->root() == last->root())
            continue;
        grabLimb.lastGrabObject = grabbed->transform();
        glm::vec2 closest = PhysicsUtils::GetClosestColliderPoint(found, glm::vec2(point));

        // The joint needs a body at the other end: the object's own is preferred, then one further
        // up its hierarchy, so grabbing a part pulls the whole. If neither exists, a kinematic
        // body is added, which holds the figure without falling or being dragged by it.
        Rigidbody* heldBody = grabbed->GetComponent<Rigidbody>();
        if (!heldBody)
            heldBody = KorvaleExtensions::GetComponentInParentRecursively<Rigidbody>(
                grabbed->transform(), false);
        if (!heldBody) {
            heldBody = grabbed->AddComponent<Rigidbody>();
            heldBody->setIsKinematic(true);
        }

        GameObject* hand = grabLimb.limb->gameObject();
        HingeJoint* joint = hand->AddComponent<HingeJoint>();
        grabLimb.connectionHJ = joint;
        // Turned off first, so that the connected anchor computed below is kept and not replaced
        // by an automatic one.
        joint->setAutoConfigureConnectedAnchor(false);
        joint->setConnectedBody(heldBody);
        // Each anchor is given in the local space of its own body: the grab point on the hand, and
        // the nearest collider point on the held object. The latter is found in 2D, hence its z of
        // 0.
        joint->setAnchor(hand->transform()->InverseTransformPoint(point));
        joint->setConnectedAnchor(
            heldBody->transform()->InverseTransformPoint(glm::vec3(closest, 0.0f)));
        joint->setBreakForce(grabBreakForce);
        joint->setBreakTorque(grabBreakTorque);
        grabLimb.state = GrabLimbState::grab;
        grabLimb.lastGrabTime = now;
        NotifyGrab(grabbed, grabLimb, heldBody);
    }
    bool none = !isGrabbing();
    // `held` counts only hands that were already holding when this call began, so the button and
    // sound follow one call after the grab. As only a change matters, a second hand taking hold
    // while the first still holds plays no sound.
    if (held != lastCanGrabState) {
        if (held && !none) {
            ShowUngrabButton(true);
            if (EffectsManager* effects = EffectsManager::instance())
                effects->PlaySoundOnce(
                    "swoosh",
                    SoundPlaySettings{Random::Range(0.5f, 0.8f), Random::Range(0.6f, 1.0f)}, 0.1f);
        } else {
            ShowUngrabButton(false);
        }
    }
    lastCanGrabState = held;
}

void StickmanPhysicsController::NotifyGrab(GameObject* grabbed, GrabLimb& grabLimb,
                                           Rigidbody* connectionRb) {
    if (IGrabListener* own = grabbed->GetComponent<IGrabListener>())
        own->OnGrab(grabLimb, connectionRb);
    if (IGrabListener* above = KorvaleExtensions::GetComponentInParentRecursively<IGrabListener>(
            grabbed->transform(), false))
        above->OnGrab(grabLimb, connectionRb);
}

void StickmanPhysicsController::NotifyUngrab(Transform* released, GrabLimb& grabLimb) {
    // The object last grabbed may be gone by the time the hand lets go, and then there is nobody
    // to tell.
    if (!released) return;
    if (IGrabListener* listener = released->gameObject()->GetComponentInParent<IGrabListener>())
        listener->OnUngrab(grabLimb);
}

void StickmanPhysicsController::Ungrab(bool backend) {
    const float now = Time::time();
    for (GrabLimb& grabLimb : grabLimbs) {
        HingeJoint* joint = grabLimb.connectionHJ.get();
        if (!joint) continue;
        // Restarts the delay at the moment of release. The hand is usually still within grabRadius
        // of the object, and would otherwise take hold again on the next StepGrab.
        grabLimb.lastGrabTime = now;
        // Told before the joint is destroyed and its reference cleared, so the listener can still
        // read the connection from grabLimb.
        NotifyUngrab(grabLimb.lastGrabObject.get(), grabLimb);
        Destroy(joint);
        // `state` is left at grab here; StepGrab sees the empty joint and sets it to none. That
        // same call also hides the button after a `backend` release, which does not hide it here.
        grabLimb.connectionHJ = nullptr;
    }
    if (!backend) ShowUngrabButton(false);
}

// The display belongs to the level's canvas; a scene without one has no button to show.
void StickmanPhysicsController::ShowUngrabButton(bool show) {
    if (IUngrabButtonDisplay* display = FindObjectOfType<IUngrabButtonDisplay>())
        display->ShowUngrabButton(show);
}

// ---- joint strength -------------------------------------------------------------------------

void StickmanPhysicsController::UpdateJointsFreqency() {
    const float now = Time::time();
    const int n = GetGroundedLimbsCount();
    bool ground;
    float elapsed;
    if (isGrounded) {
        // A change between ground and air only stamps the time and returns, leaving the joint
        // strength as it was. The next call then measures the time elapsed from that stamp.
        if (n == 0) {
            inAirEnterTime = now;
            isGrounded = false;
            return;
        }
        ground = true;
        elapsed = now - groundEnterTime;
    } else {
        if (n > 0) {
            groundEnterTime = now;
            isGrounded = true;
            return;
        }
        ground = false;
        elapsed = now - inAirEnterTime;
    }
    JointsFrequencyState state = JointsFrequencyState::default_joint;
    // The first condition whose time has been reached wins, so longer times have to come before
    // shorter ones. After 1 second on the ground, needs of 2 and then 0.5 select the second entry;
    // in the reverse order the entry needing 2 could never win on the ground. If none qualifies,
    // default_joint is used.
    for (const JointsFrequencyStateCondition& condition : jointsFrequencyConditions) {
        float needed = ground ? condition.minGroundTimeNeeded : condition.minAirTimeNeeded;
        if (needed <= elapsed) {
            state = condition.stateValue;
            break;
        }
    }
    setJointsFrequencyState(state);
    isGrounded = n > 0;
}

void StickmanPhysicsController::ApplyJointsFrequency() {
    if (StickmanAnimationController* animation = animationController())
        animation->PlayJointsFrequencyAnimation(JointsFrequencyStateName(jointsFrequencyState_),
                                                0.5f);
}

void StickmanPhysicsController::MatchJointsInfo() {
    if (!animationPhysicsController) return;
    for (const auto& [animated, physical] : animationPhysicsController->connectedSpecializedLimbs) {
        // Only child limbs are matched, since their hinge is what ties them to the rest of the
        // body.
        if (!animated || !physical || physical->physicsLimbType != PhysicsLimbType::child) continue;
        HingeJoint* hj = physical->hj.get();
        if (!hj) continue;
        // Works on a copy, so the change takes effect only through setSpring. Starting from the
        // joint's present spring keeps its other settings, and the comparison avoids writing to
        // the joint when nothing has changed.
        JointSpring spring = hj->spring();
        if (spring.spring == animated->spring && spring.damper == animated->damper) continue;
        spring.spring = animated->spring;
        spring.damper = animated->damper;
        hj->setSpring(spring);
    }
}

void StickmanPhysicsController::MatchJointsWithAnimation() {
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs) {
        if (!limb || limb->physicsLimbType != PhysicsLimbType::child || !limb->hj) continue;
        // Relies on the joint, target and starting rotations stored by Initialize, so it has no
        // use before that.
        PhysicsUtils::MatchJointWithTransform(limb->jointAngleCalculationInfo);
    }
}

// ---- damage ---------------------------------------------------------------------------------

void StickmanPhysicsController::GetLimbCollisionDamage(const CollisionDamageArgs& args,
                                                       StickmanPhysicsLimb* limb) {
    float d = PhysicsUtils::GetDamageByCollision(args.collision);
    // A collision with something belonging to a player counts five times, and this happens before
    // the threshold test. A raw 6 becomes 30 and can pass a threshold of 10 that it would
    // otherwise miss.
    if (args.collision.transform &&
        args.collision.transform->gameObject()->GetComponentInParent<IStickmanPlayer>())
        d *= 5.0f;
    const DamageEffectParameters& p = collisionDamageParameters;
    if (d > p.minCollisionDamageThreshold && limb) {
        // Places the damage between threshold and maximum: with 10 and 50, damage of 30 gives t =
        // 0.5. It is not capped, so damage above the maximum gives t above 1, which listeners of
        // OnLimbCollision also receive.
        float t = (d - p.minCollisionDamageThreshold) /
                  (p.maxCollisionDamage - p.minCollisionDamageThreshold);
        // From the limb's own resting colour: the far side is a shade of its own.
        Color flash =
            Color::Lerp(limb->normalLimbColor, p.maxDamageColor, p.colorLerpCurve.Evaluate(t));
        // Starts from the colour now on screen, so a hit during an earlier flash carries on from
        // there without a jump.
        Color current =
            limb->spriteRenderer ? limb->spriteRenderer->color() : limb->normalLimbColor;
        // A harder hit shortens the first value and lengthens the second. At t = 0.5 they are 0.05
        // and 0.6; the clamps keep them within 0.03 to 0.1 and 0.3 to 0.9 for any t above 0.
        limb->DamageColorAnimation(current, flash, Mathf::Clamp(1.0f - t, 0.3f, 2.0f) * 0.1f,
                                   Mathf::Clamp(2.0f * t, 0.5f, 1.5f) * 0.6f);
        OnLimbCollision.Invoke(
            args.collision, limb,
            LimbCollisionDamage{p.minCollisionDamageThreshold, p.maxCollisionDamage, d, t});
    }
    // Raised for every collision, even below the threshold or without a limb. Listeners get the
    // original arguments, so the fivefold player factor is not included.
    OnLimbCollisionDamage.Invoke(args, limb);
}

void StickmanPhysicsController::GetLimbBulletDamage(const BulletDamageArgs& args,
                                                    StickmanPhysicsLimb* limb) {
    // Listeners are told before the null test, so a bullet hit without a limb is still reported
    // and only the flash is skipped.
    OnLimbBulletDamage.Invoke(args, limb);
    if (!limb) return;
    const DamageEffectParameters& p = collisionDamageParameters;
    Color flash =
        Color::Lerp(limb->normalLimbColor, p.maxDamageColor, p.colorLerpCurve.Evaluate(1.0f));
    // A bullet always flashes as a hit of t = 1 would, whatever its damage: the clamps work out to
    // 0.03 and 0.9.
    limb->DamageColorAnimation(limb->normalLimbColor, flash, Mathf::Clamp(0.0f, 0.3f, 2.0f) * 0.1f,
                               Mathf::Clamp(2.0f, 0.5f, 1.5f) * 0.6f);
}

void StickmanPhysicsController::GetLimbOtherDamage(const OtherDamageArgs& args,
                                                   StickmanPhysicsLimb* limb) {
    OnLimbOtherDamage.Invoke(args, limb);
}

// ---- graphics and limbs ---------------------------------------------------------------------

void StickmanPhysicsController::ShowAllGraphics(bool show) {
    // Hiding twice would overwrite the cache with sprites that are already disabled, and showing
    // would then bring none of them back.
    if (show == isGraphicsShown) return;
    std::vector<SpriteRenderer*> sprites =
        gameObject()->GetComponentsInChildren<SpriteRenderer>(true);
    if (!show) {
        cachedGraphicsState.clear();
        for (SpriteRenderer* sprite : sprites) {
            cachedGraphicsState.emplace_back(sprite, sprite->enabled());
            sprite->setEnabled(false);
        }
    } else {
        for (SpriteRenderer* sprite : sprites) {
            // A sprite with no cached entry, such as one added while the figure was hidden, is
            // switched on.
            bool enabled = true;
            for (const auto& [cached, state] : cachedGraphicsState)
                if (cached.get() == sprite) {
                    enabled = state;
                    break;
                }
            sprite->setEnabled(enabled);
        }
    }
    isGraphicsShown = show;
}

void StickmanPhysicsController::VisuallyActivateLimbs(bool activate) {
    // Kinematic bodies stay where they are instead of falling while their colliders are off. The
    // limb objects themselves stay active, unlike with ActivateLimbs.
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb && limb->rb) limb->rb->setIsKinematic(!activate);
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>(true))
        collider->setEnabled(activate);
}

void StickmanPhysicsController::ActivateLimbs(bool activate) {
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb) limb->gameObject()->SetActive(activate);
}

void StickmanPhysicsController::ApplyRbFuncToAllLimbs(const RigidbodyFunc& func) {
    if (!func) return;
    for (const Ref<StickmanPhysicsLimb>& limb : physicsLimbs)
        if (limb) func(limb->rb.get());
}
