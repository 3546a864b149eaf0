#include "platform/animation/AnimatorController.h"

#include <fstream>
#include <map>

#include "platform/log/Log.h"
#include "platform/resources/Assets.h"

namespace {

std::map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>> controllers;
    return controllers;
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> known,
               LoadContext& ctx, const char* expected) {
    if (!object.is_object()) ctx.Fail(std::string("expected ") + expected);
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) ctx.Fail("unknown field \"" + it.key() + "\"");
    }
}

// Reads object[key] with the field codec of T when present.
template <class T>
bool ReadOptional(const nlohmann::json& object, const char* key, T& value, LoadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    ctx.Push(key);
    FieldCodec<T>::Read(*it, value, ctx);
    ctx.Pop();
    return true;
}

}  // namespace

int AnimatorController::Layer::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layer) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layer) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name,
                                                                 const nlohmann::json& data,
                                                                 LoadContext& ctx) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::move(name);
    CheckKeys(data, {"parameters", "layers"}, ctx, "an object with \"layers\"");

    if (auto it = data.find("parameters"); it != data.end()) {
        ctx.Push("parameters");
        if (!it->is_object()) ctx.Fail("expected {\"name\": default value, ...}");
        for (auto p = it->begin(); p != it->end(); ++p) {
            ctx.Push(p.key());
            Parameter parameter{p.key(), 0};
            FieldCodec<float>::Read(*p, parameter.defaultValue, ctx);
            controller->parameters_.push_back(std::move(parameter));
            ctx.Pop();
        }
        ctx.Pop();
    }

    auto parameterIndex = [&](const nlohmann::json& object, const char* key) {
        std::string parameter;
        if (!ReadOptional(object, key, parameter, ctx)) return -1;
        int index = controller->FindParameter(parameter);
        if (index < 0) {
            ctx.Push(key);
            ctx.Fail("no parameter \"" + parameter + "\" in \"parameters\"");
        }
        return index;
    };
    std::map<std::string, int> clipIndex;
    auto clip = [&](const nlohmann::json& object) {
        std::string clipName;
        if (!ReadOptional(object, "clip", clipName, ctx)) ctx.Fail("missing \"clip\"");
        if (auto found = clipIndex.find(clipName); found != clipIndex.end()) return found->second;
        std::string error;
        auto loaded = AnimationClip::Load(clipName, &error);
        if (!loaded) {
            ctx.Push("clip");
            ctx.Fail(error);
        }
        int index = static_cast<int>(controller->clips_.size());
        controller->clips_.push_back(loaded);
        clipIndex[clipName] = index;
        return index;
    };

    auto layers = data.find("layers");
    if (layers == data.end()) ctx.Fail("missing \"layers\"");
    ctx.Push("layers");
    if (!layers->is_array() || layers->empty()) ctx.Fail("expected a list of at least one layer");
    for (std::size_t li = 0; li < layers->size(); ++li) {
        const nlohmann::json& l = (*layers)[li];
        ctx.Push("[" + std::to_string(li) + "]");
        CheckKeys(l, {"name", "weight", "default", "states"}, ctx, "a layer object");
        Layer layer;
        layer.name = "layer " + std::to_string(li);
        ReadOptional(l, "name", layer.name, ctx);
        if (controller->FindLayer(layer.name) >= 0)
            ctx.Fail("a second layer \"" + layer.name + "\"");
        if (ReadOptional(l, "weight", layer.weight, ctx) &&
            !(layer.weight >= 0 && layer.weight <= 1)) {
            ctx.Push("weight");
            ctx.Fail("must lie in 0..1");
        }
        auto states = l.find("states");
        if (states == l.end()) ctx.Fail("missing \"states\"");
        ctx.Push("states");
        if (!states->is_array() || states->empty())
            ctx.Fail("expected a list of at least one state");
        for (std::size_t si = 0; si < states->size(); ++si) {
            const nlohmann::json& s = (*states)[si];
            ctx.Push("[" + std::to_string(si) + "]");
            CheckKeys(s, {"name", "clip", "blend", "speed", "speedParameter"}, ctx,
                      "a state object");
            State state;
            if (!ReadOptional(s, "name", state.name, ctx) || state.name.empty())
                ctx.Fail("missing \"name\"");
            if (layer.FindState(state.name) >= 0)
                ctx.Fail("a second state \"" + state.name + "\" in this layer");
            ReadOptional(s, "speed", state.speed, ctx);
            state.speedParameter = parameterIndex(s, "speedParameter");
            const bool hasClip = s.contains("clip");
            const bool hasBlend = s.contains("blend");
            if (hasClip == hasBlend) ctx.Fail("a state needs either \"clip\" or \"blend\"");
            if (hasClip) {
                state.motions.push_back({clip(s), 0});
            } else {
                const nlohmann::json& blend = s["blend"];
                ctx.Push("blend");
                CheckKeys(blend, {"parameter", "motions"}, ctx,
                          "{\"parameter\": ..., \"motions\": [...]}");
                state.blendParameter = parameterIndex(blend, "parameter");
                if (state.blendParameter < 0) ctx.Fail("missing \"parameter\"");
                auto motions = blend.find("motions");
                if (motions == blend.end()) ctx.Fail("missing \"motions\"");
                ctx.Push("motions");
                if (!motions->is_array() || motions->empty())
                    ctx.Fail("expected a list of at least one {\"clip\", \"threshold\"}");
                for (std::size_t mi = 0; mi < motions->size(); ++mi) {
                    const nlohmann::json& m = (*motions)[mi];
                    ctx.Push("[" + std::to_string(mi) + "]");
                    CheckKeys(m, {"clip", "threshold"}, ctx, "{\"clip\", \"threshold\"}");
                    Motion motion;
                    if (!ReadOptional(m, "threshold", motion.threshold, ctx))
                        ctx.Fail("missing \"threshold\"");
                    if (!state.motions.empty() &&
                        !(motion.threshold > state.motions.back().threshold)) {
                        ctx.Push("threshold");
                        ctx.Fail("thresholds must increase from motion to motion");
                    }
                    motion.clip = clip(m);
                    state.motions.push_back(motion);
                    ctx.Pop();
                }
                ctx.Pop();
                ctx.Pop();
            }
            layer.states.push_back(std::move(state));
            ctx.Pop();
        }
        ctx.Pop();
        std::string defaultState;
        if (ReadOptional(l, "default", defaultState, ctx)) {
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) {
                ctx.Push("default");
                ctx.Fail("no state \"" + defaultState + "\" in this layer");
            }
        }
        controller->layers_.push_back(std::move(layer));
        ctx.Pop();
    }
    ctx.Pop();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name,
                                                             std::string* error) {
    const std::string shown = "animators/" + name + ".json";
    const std::string file = Assets::Path(shown).lexically_normal().string();
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
        if (error)
            *error = why;
        else
            Log::Error(why);
        return nullptr;
    };
    std::ifstream in(file);
    if (!in) return fail(shown + ": no such animator controller");
    try {
        nlohmann::json data = nlohmann::json::parse(in);
        LoadContext ctx(shown);
        auto controller = FromJson(name, data, ctx);
        Cache()[file] = controller;
        return controller;
    } catch (const nlohmann::json::parse_error& e) {
        return fail(shown + ": not valid JSON (" + e.what() + ")");
    } catch (const LoadError& e) {
        return fail(e.what());
    }
}

void AnimatorController::ClearCache() {
    Cache().clear();
}

void FieldCodec<std::shared_ptr<AnimatorController>>::Read(const nlohmann::json& j,
                                                           std::shared_ptr<AnimatorController>& v,
                                                           LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an animator controller name such as \"stickman\"");
    std::string error;
    v = AnimatorController::Load(j.get<std::string>(), &error);
    if (!v) ctx.Fail(error);
}

nlohmann::json FieldCodec<std::shared_ptr<AnimatorController>>::Write(
    const std::shared_ptr<AnimatorController>& v) {
    if (!v) return nullptr;
    return v->name();
}
