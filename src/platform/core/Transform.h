#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

// Position, rotation and scale of a game object, local to its parent, and the object tree.
// Every game object has exactly one, created with it. Rotations are quaternions; the game
// lives in the x-y plane, so most code speaks of the rotation about z in degrees.
class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);
    // Euler angles in degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring any skew a rotated parent with non-uniform scale would cause.
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    void Translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Rotates about the world z axis by `degrees`.
    void RotateZ(float degrees);

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose when `worldPositionStays`, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names ("arm/hand"); null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Counts every change of this transform's local values or parent; the physics layer
    // compares it to notice transforms moved by code.
    unsigned changeCount() const { return changeCount_; }

private:
    friend class GameObject;
    friend class World;
    void Touch() {
        ++changeCount_;
        if (cached_) Invalidate();
    }
    // Forgets the world pose kept for this transform and everything under it. A kept value
    // below implies one kept above (each is made from its parent's), so the walk stops at a
    // transform that keeps nothing.
    void Invalidate();
    std::vector<Transform*>& Siblings();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned changeCount_ = 0;
    // World pose computed from the parents, kept until this or a parent changes.
    enum : std::uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4 };
    mutable std::uint8_t cached_ = 0;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};
