#include "stickman/ActiveRagdoll.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

void ActiveRagdoll::Awake() {
    rigidbody = GetComponent<Rigidbody>();
    if (rigidbody) rigidbody->setMaxAngularVelocity(40.0f);
}

void ActiveRagdoll::FixedUpdate() {
    if (!keepUpright || !rigidbody) return;
    AddUprightForces(*rigidbody, angle, uprightForce, additionalUpwardForce, uprightOffset);
}

void ActiveRagdoll::AddUprightForces(Rigidbody& body, float angle, float uprightForce,
                                     float upwardForce, float offset) {
    // The points are turned about the body, not about the world's origin: turned world
    // points would put the body's distance from the origin into the lever arm, and the
    // same body would spin faster the farther it is from there.
    Transform* t = body.transform();
    glm::vec3 p = body.position();
    glm::vec3 arm = t->TransformPoint(glm::vec3(0.0f, offset, 0.0f)) - t->position();
    glm::vec3 turnedArm = Mathf::EulerZ(angle) * arm;
    body.AddForceAtPosition(glm::vec3(0.0f, uprightForce + upwardForce, 0.0f), p + turnedArm,
                            ForceMode::force);
    body.AddForceAtPosition(glm::vec3(0.0f, -uprightForce + upwardForce, 0.0f), p - turnedArm,
                            ForceMode::force);
}
