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

protected:
    // Push() after `seconds` of scaled game time, replacing a return already planned. The
    // wait is this object's own routine: pooled objects outlive scene loads, and a return
    // left to a shared scheduler would die when a scene change stops that scheduler,
    // stranding the object outside its pool.
    void PushAfter(float seconds);

private:
    Routine PushLater(float seconds);

    Ref<Transform> myTransform_;
    RoutineHandle pushRoutine_ = 0;
};
