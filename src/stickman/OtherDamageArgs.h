#pragma once

#include <any>
#include <typeindex>

// Damage of any other kind: a payload record (an ExplosionDamageArgs, a saw's contact record,
// ...) and its type, which receivers compare with the payload types they know.
struct OtherDamageArgs {
    std::type_index type = std::type_index(typeid(void));
    std::any argValue;

    template <class T>
    static OtherDamageArgs Of(T payload) {
        return OtherDamageArgs{std::type_index(typeid(T)), std::any(std::move(payload))};
    }
    // The payload when it is a T, else null.
    template <class T>
    const T* As() const {
        return type == std::type_index(typeid(T)) ? std::any_cast<T>(&argValue) : nullptr;
    }
};
