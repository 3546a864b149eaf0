#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

// The only way one object holds another. A Ref turns false once its target is destroyed, so
// "if it still exists" is `if (ref)`. T may be an interface implemented by a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    T* get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Whether this Ref was ever set to an object (even one since destroyed).
    bool assigned() const { return ptr_ != nullptr; }
    // The pointer as set, alive or not: only for identity comparisons and remapping.
    T* raw() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    void Reset(T* target) {
        ptr_ = target;
        token_.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            token_ = static_cast<const Object*>(target)->lifeToken();
        } else {
            static_assert(std::is_polymorphic_v<T>, "Ref<T> needs an Object or an interface");
            const Object* object = dynamic_cast<const Object*>(target);
            if (object)
                token_ = object->lifeToken();
            else
                ptr_ = nullptr;
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};
