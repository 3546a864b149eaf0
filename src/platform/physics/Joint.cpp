/*
 * Links a joint component to its record in the physics world. Enabling registers the component and
 * hands over the address of record_; disabling takes the record out. Most setters store their
 * value first and then call Remake, which reads the fields afresh. Reaction getters give zero
 * without a record.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

Joint::~Joint() = default;

void Joint::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::instance();
    if (!system || record_) return;
    world_ = &system->world();
    world_->AddJoint(this, &record_);
}

void Joint::OnDisable() {
    if (record_) world_->RemoveJoint(record_);
}

void Joint::Remake() {
    // Once broken, a joint is not brought back by a field change.
    if (record_ && !record_->broken) world_->RemakeJoint(record_);
}

void Joint::WakeBodies() {
    if (!record_ || !record_->joint) return;
    record_->ownBody->SetAwake(true);
    if (record_->connectedBody->GetType() != b2_staticBody) record_->connectedBody->SetAwake(true);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Remake();
}

void Joint::setAnchor(const glm::vec3& local) {
    anchor_ = local;
    Remake();
}

void Joint::setConnectedAnchor(const glm::vec3& local) {
    connectedAnchor_ = local;
    // Cleared before Remake, otherwise the automatic anchor would replace the one just given.
    autoConfigureConnectedAnchor_ = false;
    Remake();
}

void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    Remake();
}

glm::vec3 Joint::currentForce() const {
    return record_ ? ToVec3(record_->force) : glm::vec3(0.0f);
}

glm::vec3 Joint::currentTorque() const {
    return glm::vec3(0.0f, 0.0f, record_ ? record_->torque : 0.0f);
}

bool Joint::connected() const {
    return record_ && record_->joint;
}
