/*
 * Stores each pose in local terms and derives world values from the parent chain on demand,
 * keeping them until something changes. World setters convert into the parent's space and end in
 * the local setters, whose Touch counts the change and drops the kept values. Reparenting and
 * reordering edit the parent's child list or, without a parent, the World's root list, and then
 * report the new structure.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // Unit length is restored on each write, so rounding errors from repeated products such as
    // RotateZ do not build up.
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}

glm::vec3 Transform::localEulerAngles() const { return Mathf::EulerAngles(localRotation_); }

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(Mathf::Euler(degrees));
}

void Transform::Invalidate() {
    cached_ = 0;
    for (Transform* child : children_)
        if (child->cached_) child->Invalidate();
}

glm::vec3 Transform::position() const {
    if (!(cached_ & kPositionKept)) {
        // TransformPoint keeps nothing by itself. Without this call a child could hold a position
        // under a parent that holds none, and Invalidate would stop at that parent and leave the
        // child stale.
        if (parent_) parent_->position();  // keeps "kept below implies kept above"
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        cached_ |= kPositionKept;
    }
    return worldPosition_;
}

void Transform::setPosition(const glm::vec3& p) {
    // Under an unrotated parent at (10,0,0) with scale 2, the world point (14,0,0) becomes local
    // (2,0,0).
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    if (!(cached_ & kRotationKept)) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotationKept;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    // Solves parent * local = q for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return Mathf::EulerAngles(rotation()); }

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(Mathf::Euler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    if (!(cached_ & kScaleKept)) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        cached_ |= kScaleKept;
    }
    return worldScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::RotateZ(float degrees) {
    // The new turn multiplies from the left to act about the world axis; on the right it would act
    // about the object's own z.
    setRotation(Mathf::EulerZ(degrees) * rotation());
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Undoes TransformPoint in reverse: the ancestors first, then this translation, rotation and
    // scale.
    glm::vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to zero gives 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y),
            safeDiv(p.z, localScale_.z)};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, which lets SetParent also refuse to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it is derived from the old
    // parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    World& world = World::instance();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        world.RemoveRoot(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        world.AddRoot(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // World scale 6 under a parent of scale 2 becomes local 3.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // The scale was written directly, and when the local pose is kept nothing else has dropped the
    // world values made under the old parent.
    Touch();
    world.OnStructureChanged();
    struct Walk {
        // Goes from parent to child, because each flag reads the one above it.
        static void Update(GameObject* o) {
            Transform* p = o->transform()->parent();
            bool active = o->activeSelf() && (!p || p->gameObject()->activeInHierarchy());
            o->activeInHierarchy_ = active;
            for (Transform* child : o->transform()->children()) Update(child->gameObject());
        }
    };
    Walk::Update(go);
    // Hooks run last, once links, pose and flags of the whole subtree agree.
    if (go->activeInHierarchy() != wasActive) world.OnActiveChanged(go, wasActive);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
        // For "arm/hand" the first round matches "arm" and leaves "hand". Without a slash the path
        // becomes empty and the loop ends; an empty path at the start returns this transform.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::vector<Transform*>& Transform::Siblings() {
    return parent_ ? parent_->children_ : World::instance().mutableRoots();
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // Clamped after the removal, when the list is one shorter: moving A of A, B, C to index 5
    // gives 2 and the order B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    World::instance().OnStructureChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }
