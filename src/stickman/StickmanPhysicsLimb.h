#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "stickman/IDamageable.h"
#include "stickman/JointAngleCalculationInfo.h"
#include "stickman/StickmanSkeletonLimb.h"

class StickmanPhysicsController;

// One rigid segment of a ragdoll. It reports its contacts to its figure's controller, knows
// whether it touches the ground, takes damage for the figure and flashes when hurt.
class StickmanPhysicsLimb : public StickmanSkeletonLimb, public IDamageable {
public:
    // Set by the controller when the figure is initialised.
    Ref<StickmanPhysicsController> physicsController;
    Ref<Rigidbody> rb;
    // Ties this limb to its parent limb; the root limb has none. Destroying it lets the limb go.
    Ref<HingeJoint> hj;
    PhysicsLimbType physicsLimbType = PhysicsLimbType::none;
    JointAngleCalculationInfo jointAngleCalculationInfo;
    // True while at least one contact with a ground collider goes on.
    bool isGrounded = false;
    // The two colour routines while they run (0 otherwise). A death fade's handle is never
    // cleared, so it blocks hurt flashes for the rest of the limb's life.
    RoutineHandle damageColorAnimation = 0;
    RoutineHandle destroyColorAnimation = 0;
    Ref<SpriteRenderer> spriteRenderer;
    // The resting colour the hurt flash returns to.
    Color normalLimbColor = Color::FromHex(0x1B1C20);

    PhysicsLimbType GetPhysicsLimbType() const override { return physicsLimbType; }

    void GetCollisionDamage(const CollisionDamageArgs& args) override;
    void GetBulletDamage(const BulletDamageArgs& args) override;
    void GetOtherDamage(const OtherDamageArgs& args) override;

    // Blends from `startColor` to `finalColor` over `transitionIn` seconds, then back to
    // normalLimbColor over `transitionOut`. Ignored while a flash or a death fade runs.
    void DamageColorAnimation(Color startColor, Color finalColor, float transitionIn,
                              float transitionOut);
    // After `delay` seconds, blends from the colour the sprite has now to `finalColor` over
    // `destroyTime` seconds, and stays there. A running flash is stopped.
    void DestroyColorAnimation(Color finalColor, float delay, float destroyTime);

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    // The contacts of an inactive limb end without it being told: it forgets them.
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        StickmanSkeletonLimb::Fields(v);
        v("rb", rb);
        v("hj", hj);
        v("physicsLimbType", physicsLimbType);
        v("spriteRenderer", spriteRenderer);
        v("normalLimbColor", normalLimbColor);
    }

private:
    bool IsGround(const Collision& collision) const;
    // isGrounded from the contacts still going on; a ground collider destroyed while touching
    // never reports its end, so it counts no more once it has gone.
    void RefreshGrounded();
    void SetSpriteColor(Color color);
    Routine DamageColorRoutine(Color startColor, Color finalColor, float transitionIn,
                               float transitionOut);
    Routine DestroyColorRoutine(Color finalColor, float delay, float destroyTime);

    // The other collider of each ground contact that began and has not ended, once per
    // contact: a limb lying on two ground pieces stays grounded when it leaves one of them.
    std::vector<Ref<Collider>> groundContacts_;
};
