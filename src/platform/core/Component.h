#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

// Base of every behaviour. The engine calls the hooks below; an inactive object gets none.
//
// Order: Awake when the object first becomes active (at creation, load or instantiation),
// then OnEnable; Start before the component's first FixedUpdate or Update; OnDisable when it
// or its object stops being active; OnDestroy last. Collision, trigger and joint-break hooks
// arrive after each physics step.
class Component : public Object {
public:
    // The per-frame hooks, as bits: the world skips a component for a phase whose hook its
    // class leaves as Component's empty one.
    enum Phase : std::uint8_t {
        kFixedUpdatePhase = 1,
        kUpdatePhase = 2,
        kLateUpdatePhase = 4,
        kPreRenderPhase = 8,
        kAllPhases = 15,
    };
    // The phases whose hooks T overrides, read from the types of &T::Update and the others
    // (a hook T inherits unchanged is Component's). A hook T hides from view counts as
    // overridden, so nothing is ever skipped by mistake.
    template <class T>
    static constexpr std::uint8_t PhasesOf();

    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type name ("Rigidbody", "ParkourGC"), or the C++ name when unregistered.
    std::string typeName() const;

    // Timed routines (see Routine.h). They end when this component is destroyed or its
    // object is deactivated; disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // Which per-frame hooks the world calls: every one, unless the component was made
    // knowing its class (AddComponent<T>, the registry's factories).
    std::uint8_t phases() const { return phases_; }
    void setPhases(std::uint8_t phases) { phases_ = phases; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Before a frame is drawn, after every update that led to it. A frame nobody looks at
    // (headless, except the one a screenshot takes) calls none, so only what serves the
    // picture alone belongs here.
    virtual void OnPreRender() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // The same for the flat world (Physics2D): its colliders only ever meet one another.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // `breakForce` is the force that broke the joint, in newtons.
    virtual void OnJointBreak(float /*breakForce*/) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    std::uint8_t phases_ = kAllPhases;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
};

namespace component_detail {
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesPreRender() {
    if constexpr (requires { &T::OnPreRender; })
        return !std::is_same_v<decltype(&T::OnPreRender), void (Component::*)()>;
    else
        return true;
}
}  // namespace component_detail

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
    std::uint8_t phases = 0;
    if (component_detail::OverridesFixedUpdate<T>()) phases |= kFixedUpdatePhase;
    if (component_detail::OverridesUpdate<T>()) phases |= kUpdatePhase;
    if (component_detail::OverridesLateUpdate<T>()) phases |= kLateUpdatePhase;
    if (component_detail::OverridesPreRender<T>()) phases |= kPreRenderPhase;
    return phases;
}
