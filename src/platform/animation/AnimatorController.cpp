/*
 * Builds animator controllers from JSON and shares them by file path. Load asks the cache first,
 * then reads the text and lets FromJson build the controller; only a complete one enters the
 * cache. FromJson fills plain data structs, then checks them and swaps parameter, clip and state
 * names for vector indices, so parameters must be in place before layers. A broken rule goes to
 * ctx.Fail, which ends the build. The field codec goes through the same Load, so controller fields
 * share cached objects.
 */
#include "platform/animation/AnimatorController.h"

#include <map>
#include <optional>

#include "platform/log/Log.h"
#include "platform/resources/Assets.h"
#include "platform/resources/DataFile.h"

namespace {

// A function-local static is built on first use, so callers during static initialisation also find
// it ready. Keys are normalised file paths, and the shared pointers keep controllers alive until
// ClearCache.
std::map<std::string, std::shared_ptr<AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>> controllers;
    return controllers;
}

// What a controller file holds, before names are resolved to indices and clips are loaded.
struct MotionData {
    std::string clip;
    float threshold = 0;
    template <class V>
    void Fields(V& v) {
        v("clip", clip, Field::required);
        v("threshold", threshold, Field::required);
    }
};
struct BlendData {
    std::string parameter;
    std::vector<MotionData> motions;
    template <class V>
    void Fields(V& v) {
        v("parameter", parameter, Field::required);
        v("motions", motions, Field::required);
    }
};
struct StateData {
    std::string name;
    // Optional, so that FromJson can tell an absent clip from a given one and insist on exactly
    // one of clip and blend.
    std::optional<std::string> clip;
    std::optional<BlendData> blend;
    float speed = 1;
    std::optional<std::string> speedParameter;
    template <class V>
    void Fields(V& v) {
        v("name", name, Field::required);
        v("clip", clip);
        v("blend", blend);
        v("speed", speed);
        v("speedParameter", speedParameter);
    }
};
struct LayerData {
    std::optional<std::string> name;
    float weight = 1;
    std::optional<std::string> defaultState;
    std::vector<StateData> states;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("weight", weight);
        v("default", defaultState);
        v("states", states, Field::required);
    }
};
struct ControllerData {
    // Sorted by name, so parameter indices follow that order and not the file's: with RunSpeed
    // written before JumpSpeed, JumpSpeed still gets 0 and RunSpeed 1.
    std::map<std::string, float> parameters;
    std::vector<LayerData> layers;
    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("layers", layers, Field::required);
    }
};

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
    ControllerData file;
    ReadFields(file, data, ctx);
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::move(name);
    for (const auto& [parameter, value] : file.parameters)
        controller->parameters_.push_back({parameter, value});

    auto parameterIndex = [&](const std::string& parameter, const char* key) {
        int index = controller->FindParameter(parameter);
        if (index < 0) {
            auto field = ctx.Enter(key);
            ctx.Fail("no parameter " + Quoted(parameter) + " in \"parameters\"");
        }
        return index;
    };
    std::map<std::string, int> clipIndex;
    // Gives each distinct clip name one slot in clips_, however many states use it: idle, run,
    // idle yields 0, 1, 0 and two loads.
    auto clip = [&](const std::string& clipName) {
        if (auto found = clipIndex.find(clipName); found != clipIndex.end()) return found->second;
        std::string error;
        auto loaded = AnimationClip::Load(clipName, &error);
        if (!loaded) {
            auto field = ctx.Enter("clip");
            ctx.Fail(error);
        }
        int index = static_cast<int>(controller->clips_.size());
        controller->clips_.push_back(loaded);
        clipIndex[clipName] = index;
        return index;
    };

    auto layers = ctx.Enter("layers");
    if (file.layers.empty()) ctx.Fail("expected a list of at least one layer");
    for (std::size_t li = 0; li < file.layers.size(); ++li) {
        LayerData& l = file.layers[li];
        auto layerScope = ctx.EnterIndex(li);
        Layer layer;
        // Generated names count in the duplicate check too: an unnamed second layer becomes "layer
        // 1" and clashes with a first layer given that name.
        layer.name = l.name.value_or("layer " + std::to_string(li));
        layer.weight = l.weight;
        if (controller->FindLayer(layer.name) >= 0)
            ctx.Fail("a second layer " + Quoted(layer.name));
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(layer.weight >= 0 && layer.weight <= 1)) {
            auto field = ctx.Enter("weight");
            ctx.Fail("must lie in 0..1");
        }
        {
            // This scope closes with the block, so a bad "default" below is reported on the layer
            // and not inside its states.
            auto states = ctx.Enter("states");
            if (l.states.empty()) ctx.Fail("expected a list of at least one state");
            for (std::size_t si = 0; si < l.states.size(); ++si) {
                StateData& s = l.states[si];
                auto stateScope = ctx.EnterIndex(si);
                State state;
                state.name = s.name;
                if (state.name.empty()) ctx.Fail("missing \"name\"");
                if (layer.FindState(state.name) >= 0)
                    ctx.Fail("a second state " + Quoted(state.name) + " in this layer");
                state.speed = s.speed;
                if (s.speedParameter)
                    state.speedParameter = parameterIndex(*s.speedParameter, "speedParameter");
                // Equal flags mean both or neither was given. Past this check a missing clip
                // guarantees a blend, which the else branch relies on when it dereferences
                // s.blend.
                if (s.clip.has_value() == s.blend.has_value())
                    ctx.Fail("a state needs either \"clip\" or \"blend\"");
                if (s.clip) {
                    state.motions.push_back({clip(*s.clip), 0});
                } else {
                    auto blend = ctx.Enter("blend");
                    state.blendParameter = parameterIndex(s.blend->parameter, "parameter");
                    auto motions = ctx.Enter("motions");
                    if (s.blend->motions.empty())
                        ctx.Fail("expected a list of at least one {\"clip\", \"threshold\"}");
                    for (std::size_t mi = 0; mi < s.blend->motions.size(); ++mi) {
                        const MotionData& m = s.blend->motions[mi];
                        auto motionScope = ctx.EnterIndex(mi);
                        // Strictly increasing: 0, 0.5, 0.5 fails at the third motion. The first
                        // has no neighbour to compare with.
                        if (!state.motions.empty() &&
                            !(m.threshold > state.motions.back().threshold)) {
                            auto field = ctx.Enter("threshold");
                            ctx.Fail("thresholds must increase from motion to motion");
                        }
                        state.motions.push_back({clip(m.clip), m.threshold});
                    }
                }
                layer.states.push_back(std::move(state));
            }
        }
        // Runs after all states are in, since it searches them. Without a default the index stays
        // 0, which is valid because an empty state list was refused above.
        if (l.defaultState) {
            layer.defaultState = layer.FindState(*l.defaultState);
            if (layer.defaultState < 0) {
                auto field = ctx.Enter("default");
                ctx.Fail("no state " + Quoted(*l.defaultState) + " in this layer");
            }
        }
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name,
                                                             std::string* error) {
    const std::string shown = "animators/" + name + ".json";
    // Normalising makes spellings such as "a/../b" and "b" share one cache entry; the form as
    // given is kept for messages.
    const std::string file = Assets::Path(shown).lexically_normal().string();
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    std::string text, why;
    std::shared_ptr<AnimatorController> controller;
    LoadContext ctx(shown);
    // The parse runs only if the read succeeded, so `why` holds the message of the step that
    // failed.
    if (DataFile::Read(file, shown, text, &why, "no such animator controller") &&
        ctx.Load(
            text, [&](const nlohmann::json& data) { controller = FromJson(name, data, ctx); },
            &why)) {
        Cache()[file] = controller;
        return controller;
    }
    // Failures are not cached, so the next call tries the file again. A caller that passes `error`
    // takes over the reporting, and nothing is logged here.
    if (error)
        *error = why;
    else
        Log::Error(why);
    return nullptr;
}

// Drops only the cache's own references: controllers held elsewhere live on, and a later Load
// builds a separate object for the same file.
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
    // Asking for the message keeps it out of the log here and lets it fail the field being read.
    v = AnimatorController::Load(j.get<std::string>(), &error);
    if (!v) ctx.Fail(error);
}

nlohmann::json FieldCodec<std::shared_ptr<AnimatorController>>::Write(
    const std::shared_ptr<AnimatorController>& v) {
    if (!v) return nullptr;
    return v->name();
}
