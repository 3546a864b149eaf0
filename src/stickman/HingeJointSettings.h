#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FieldCodec.h"
#include "stickman/JointLimitsStruct.h"
#include "stickman/JointMotorStruct.h"
#include "stickman/JointSpringStruct.h"

// Everything a hinge joint is made of, as a plain record that can be stored and turned back
// into a joint. `angle`, `currentForce`, `currentTorque` and `velocity` are measurements taken
// when the record was filled; they are never written back. Our hinges always turn about z and
// always solve at full mass, so `axis`, the mass scales and `enablePreprocessing` are kept
// for the record only.
struct HingeJointSettings {
    glm::vec3 anchor{0.0f};
    float angle = 0.0f;  // degrees
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 axis{0.0f, 0.0f, 1.0f};
    float breakForce = std::numeric_limits<float>::infinity();   // N
    float breakTorque = std::numeric_limits<float>::infinity();  // N·m
    glm::vec3 connectedAnchor{0.0f};
    Ref<Rigidbody> connectedBody;
    float connectedMassScale = 1.0f;
    glm::vec3 currentForce{0.0f};
    glm::vec3 currentTorque{0.0f};
    bool enablePreprocessing = true;
    bool enableCollision = false;
    JointLimitsStruct limits;
    float massScale = 1.0f;
    JointMotorStruct motor;
    JointSpringStruct spring;
    bool useLimits = false;
    bool useMotor = false;
    bool useSpring = false;
    float velocity = 0.0f;  // degrees per second

    template <class V>
    void Fields(V& v) {
        v("anchor", anchor);
        v("angle", angle);
        v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
        v("axis", axis);
        v("breakForce", breakForce);
        v("breakTorque", breakTorque);
        v("connectedAnchor", connectedAnchor);
        v("connectedBody", connectedBody);
        v("connectedMassScale", connectedMassScale);
        v("currentForce", currentForce);
        v("currentTorque", currentTorque);
        v("enablePreprocessing", enablePreprocessing);
        v("enableCollision", enableCollision);
        v("limits", limits);
        v("massScale", massScale);
        v("motor", motor);
        v("spring", spring);
        v("useLimits", useLimits);
        v("useMotor", useMotor);
        v("useSpring", useSpring);
        v("velocity", velocity);
    }
};
