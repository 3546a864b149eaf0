#pragma once

#include <vector>

#include "platform/scene/FieldCodec.h"

// One key of a curve. `time` in seconds (or whatever the curve's input is), tangents in value
// units per time unit. An infinite out tangent holds the key's value until the next key (a
// step); data files write it as "step".
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// What a curve gives for times outside its keys.
enum class WrapMode { clamp, loop, ping_pong };
STICKFALL_ENUM_NAMES(WrapMode, "clamp", "loop", "ping_pong");

// A designer's curve: cubic Hermite segments between keys, each segment shaped by the out
// tangent of its left key and the in tangent of its right key. Before the first key and after
// the last the wrap modes apply. A curve without keys is 0; a single key is a constant.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys must be in increasing time order (AddKey keeps that order for you).
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}

    // Straight from (t0, v0) to (t1, v1); both tangents are the slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1), leaving and arriving with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Inserts `key` in time order; a key at the same time as an existing one replaces it.
    void AddKey(const Keyframe& key);
    // Sets every key's tangents to the slopes of the straight lines to its neighbours, so the
    // curve runs in straight segments.
    void SetLinearTangents();
    // Time of the last key minus that of the first; 0 with fewer than two keys.
    float duration() const;

    WrapMode preWrapMode = WrapMode::clamp;
    WrapMode postWrapMode = WrapMode::clamp;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    float EvaluateInside(float time) const;
    std::vector<Keyframe> keys_;
};

// In data files a curve is its list of keys, [[t, v], ...] or [[t, v, in, out], ...] (keys
// of two numbers get the straight-line tangents of SetLinearTangents), or an object
// {"keys": [...], "wrap": "loop"} with "wrap" for both ends or "preWrap" / "postWrap".
template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx);
    static nlohmann::json Write(const AnimationCurve& v);
};
