/*
 * Connects a component to its owner, the registry and the world, which runs the routines on its
 * behalf.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the world hears of it. A component without an object only
    // stores the flag.
    if (gameObject_) World::instance().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::typeName() const {
    if (const ComponentTypeInfo* info = ComponentRegistry::instance().Find(*this)) return info->name;
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter. On failure the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? demangled.get() : typeid(*this).name();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object must be active; a disabled component may still start routines. 0 means none
    // was started.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return 0;
    return World::instance().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::instance().routines().Stop(handle); }

void Component::StopAllRoutines() { World::instance().routines().StopAll(this); }
