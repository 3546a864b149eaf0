#include "platform/animation/AnimationBindings.h"

#include "platform/log/Log.h"

std::map<std::string, AnimationBindings::FloatProperty, std::less<>>& AnimationBindings::floats() {
    static std::map<std::string, FloatProperty, std::less<>> all;
    return all;
}

void AnimationBindings::Add(const std::string& property, FloatProperty p) {
    if (IsTransformProperty(property)) {
        Log::Error("AnimationBindings: \"" + property + "\" is a transform property already");
        return;
    }
    // Registration functions run more than once (each module's calls those of the modules
    // it builds on) and tests register their own types; the newest setter wins either way.
    floats()[property] = std::move(p);
}

const AnimationBindings::FloatProperty* AnimationBindings::FindFloat(std::string_view property) {
    auto it = floats().find(property);
    return it == floats().end() ? nullptr : &it->second;
}

bool AnimationBindings::IsTransformProperty(std::string_view property) {
    return property == "rotation.z" || property == "position.x" || property == "position.y" ||
           property == "scale.x" || property == "scale.y" || property == "active";
}
