#include "stickman/ActiveRagdoll.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

void ActiveRagdoll::Awake() {
    rigidbody = GetComponent<Rigidbody>();
    if (rigidbody) rigidbody->setMaxAngularVelocity(40.0f);
}

void ActiveRagdoll::FixedUpdate() {
    if (!keepUpright || !rigidbody) return;
    Transform* t = transform();
    glm::vec3 p = rigidbody->position();
    glm::quat turn = Mathf::EulerZ(angle);
    glm::vec3 top = t->TransformPoint(glm::vec3(0.0f, uprightOffset, 0.0f));
    glm::vec3 bottom = t->TransformPoint(glm::vec3(0.0f, -uprightOffset, 0.0f));
    rigidbody->AddForceAtPosition(glm::vec3(0.0f, uprightForce + additionalUpwardForce, 0.0f),
                                  p + turn * top, ForceMode::force);
    rigidbody->AddForceAtPosition(glm::vec3(0.0f, -uprightForce + additionalUpwardForce, 0.0f),
                                  p + turn * bottom, ForceMode::force);
}
