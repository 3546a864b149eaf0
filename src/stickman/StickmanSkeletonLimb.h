#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "stickman/PhysicsLimbType.h"

// One named limb of a figure, on either skeleton: the animated one or the ragdoll. Limbs are
// always looked up by name, never by position in a list.
class StickmanSkeletonLimb : public Component {
public:
    // One of the fourteen names of StickmanSkeletonUtils::skeletonLimbs.
    std::string limbName;
    // The transform that stands for the limb (usually the limb's own object).
    Ref<Transform> limb;

    virtual const std::string& GetLimbName() const { return limbName; }
    virtual Transform* GetLimbTransform() const { return limb.get(); }
    virtual PhysicsLimbType GetPhysicsLimbType() const { return PhysicsLimbType::none; }

    template <class V>
    void Fields(V& v) {
        v("limbName", limbName);
        v("limb", limb);
    }
};
