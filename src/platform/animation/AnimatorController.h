#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/FieldCodec.h"

// What an animator can play, read from assets/animators/<name>.json:
//
//     { "parameters": { "RunSpeed": 1, "JumpFromPositionDirection": 0 },
//       "layers": [
//         { "name": "motion", "default": "standing_idle", "states": [
//             { "name": "standing_idle", "clip": "stickman/standing_idle" },
//             { "name": "run", "clip": "stickman/run", "speedParameter": "RunSpeed" },
//             { "name": "jump", "speed": 1.5, "blend": { "parameter": "JumpFromPositionDirection",
//                 "motions": [ { "clip": "stickman/jump_up", "threshold": 0 },
//                              { "clip": "stickman/jump_right", "threshold": 1 } ] } } ] },
//         { "name": "joints", "weight": 1, "states": [ ... ] } ] }
//
// Parameters are floats with defaults. Layers are evaluated in order; each overrides, by its
// weight (0..1, default 1), the properties its playing states write. A layer starts in its
// "default" state (else its first). A state plays one clip, or a 1D blend of clips chosen by
// a parameter (thresholds in increasing order). A state plays at `speed` (default 1) times
// the value of `speedParameter` when it names one. There are no automatic transitions: game
// code switches states with Animator::Play and Animator::CrossFade.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        float defaultValue = 0;
    };
    struct Motion {
        int clip = -1;  // index into clips()
        float threshold = 0;
    };
    struct State {
        std::string name;
        std::vector<Motion> motions;  // one for a clip state
        int blendParameter = -1;      // index into parameters(); -1 for a clip state
        float speed = 1;
        int speedParameter = -1;  // index into parameters(), or -1
    };
    struct Layer {
        std::string name;
        float weight = 1;
        int defaultState = 0;
        std::vector<State> states;
        // -1 when absent.
        int FindState(std::string_view state) const;
    };

    // Reads animators/<name>.json and the clips it names, once per file. A missing or broken
    // file (or clip) gives null and a message naming the file and field, in `error` or else
    // in the log.
    static std::shared_ptr<AnimatorController> Load(const std::string& name,
                                                    std::string* error = nullptr);
    // Throws LoadError naming ctx's file and the field.
    static std::shared_ptr<AnimatorController> FromJson(std::string name,
                                                        const nlohmann::json& data,
                                                        LoadContext& ctx);
    static void ClearCache();

    const std::string& name() const { return name_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // -1 when absent.
    int FindParameter(std::string_view parameter) const;
    const std::vector<Layer>& layers() const { return layers_; }
    // -1 when absent.
    int FindLayer(std::string_view layer) const;
    // Every clip the states use, each once.
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
};

// A controller field in data files is its name ("stickman") or null. A name that does not
// load fails the file, naming the field and the controller's own problem.
template <>
struct FieldCodec<std::shared_ptr<AnimatorController>>
    : PlainCopy<std::shared_ptr<AnimatorController>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AnimatorController>& v,
                     LoadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<AnimatorController>& v);
};
