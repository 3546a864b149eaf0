#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/GameObject.h"

// The properties that clips may animate besides the transform's. Game code names float
// fields of its own components here, so that clips can drive them without this layer knowing
// the game's types:
//
//     AnimationBindings::RegisterFloat<StickmanAnimationLimb>(
//         "StickmanAnimationLimb.spring", &StickmanAnimationLimb::spring);
//     AnimationBindings::RegisterFloat<SpriteRenderer>("SpriteRenderer.color.a",
//         [](SpriteRenderer& s, float a) { s.color.a = a; },
//         [](const SpriteRenderer& s) { return s.color.a; });
//
// The name is "<component type>.<field>" by convention; a clip names it as its property and
// the animator finds the first such component on the object at the curve's path. The getter
// gives the value the property rests at when no clip writes it.
class AnimationBindings {
public:
    struct FloatProperty {
        std::function<Component*(GameObject&)> find;
        std::function<void(Component&, float)> set;
        std::function<float(Component&)> get;
    };

    template <class T, class Setter, class Getter>
    static void RegisterFloat(const std::string& property, Setter setter, Getter getter) {
        static_assert(std::is_base_of_v<Component, T>);
        FloatProperty p;
        p.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        p.set = [setter](Component& c, float v) { setter(static_cast<T&>(c), v); };
        p.get = [getter](Component& c) -> float { return getter(static_cast<const T&>(c)); };
        Add(property, std::move(p));
    }
    template <class T>
    static void RegisterFloat(const std::string& property, float T::*member) {
        RegisterFloat<T>(
            property, [member](T& c, float v) { c.*member = v; },
            [member](const T& c) { return c.*member; });
    }

    // Null when nothing registered under `property`.
    static const FloatProperty* FindFloat(std::string_view property);

    // The transform properties every clip may use: "rotation.z" (local, degrees),
    // "position.x", "position.y", "scale.x", "scale.y" (local) and "active".
    static bool IsTransformProperty(std::string_view property);
    // A transform property or a registered one.
    static bool IsKnown(std::string_view property) {
        return IsTransformProperty(property) || FindFloat(property) != nullptr;
    }

private:
    static void Add(const std::string& property, FloatProperty p);
    static std::map<std::string, FloatProperty, std::less<>>& floats();
};
