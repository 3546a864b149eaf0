#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/physics/HingeJoint.h"

// One hinge of a gun and the ragdoll limb it hangs on.
struct WeaponJointConnection {
    Ref<HingeJoint> joint;
    std::string limbName;

    template <class V>
    void Fields(V& v) {
        v("joint", joint);
        v("limbName", limbName);
    }
};
