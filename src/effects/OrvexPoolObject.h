#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "effects/IPoolObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Base of every pooled effect object. Its group is the name of its object, so copies of one
// template share a group. Subclasses call the base version of every hook they override.
class OrvexPoolObject : public Component, public IPoolObject<std::string> {
public:
    std::string Group() const override;
    Transform* MyTransform() const { return myTransform_.get(); }

    void Awake() override;
    virtual void SetTransform(const glm::vec3& position, const glm::quat& rotation);
    void Create() override;
    void OnPush() override;
    // Files this object back into the pool.
    virtual void Push();
    void FailedPush() override;

private:
    Ref<Transform> myTransform_;
};
