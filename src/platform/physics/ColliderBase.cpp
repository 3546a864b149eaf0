/*
 * Keeps a collider's fixtures in step with its enabled state and settings.
 */
#include "platform/physics/ColliderBase.h"

#include "platform/physics/PhysicsWorld.h"

ColliderBase::~ColliderBase() = default;

void ColliderBase::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Rebuild();
}

void ColliderBase::setMaterial(const PhysicsMaterial& material) {
    if (material_ == material) return;
    material_ = material;
    Rebuild();
}

void ColliderBase::OnEnable() {
    if (shape_) return;
    world_ = TargetWorld();
    // The world gets the address of shape_, so it can set the pointer itself.
    if (world_) world_->AddShape(this, &shape_);
}

void ColliderBase::OnDisable() {
    if (shape_) world_->RemoveShape(shape_);
}

void ColliderBase::Rebuild() {
    // While disabled, changes are only stored; the next OnEnable applies them.
    if (shape_) world_->RebuildShape(shape_);
}
