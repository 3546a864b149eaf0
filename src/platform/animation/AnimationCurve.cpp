/*
 * Evaluates curves through timed keys and converts them to and from JSON. Keys stay sorted by
 * time, which the binary searches in AddKey and EvaluateInside depend on. Evaluate deals with
 * times outside the keys by wrap mode and leaves the rest to EvaluateInside, which blends two
 * neighbouring keys by their tangents. An infinite out tangent marks a step. Reading fills in
 * straight-line tangents for keys given as [t, v], and writing compares with the same tangents to
 * find which keys can be shortened again.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Both keys at one time would divide by zero, so the slope is then 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::duration() const {
    return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // A key at exactly the same time is replaced, which keeps the times distinct.
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

void AnimationCurve::SetLinearTangents() {
    const std::size_t n = keys_.size();
    if (n == 1) keys_[0].inTangent = keys_[0].outTangent = 0;
    if (n < 2) return;
    auto slope = [&](std::size_t i) {  // of the segment from key i to key i + 1
        float dt = keys_[i + 1].time - keys_[i].time;
        return dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        // An end key has a segment on one side only and uses its slope for both tangents. For keys
        // (0, 0), (1, 10), (3, 10) the slopes are 10 and 0, so the middle key gets 10 in and 0
        // out.
        float left = i > 0 ? slope(i - 1) : slope(0);
        float right = i + 1 < n ? slope(i) : slope(n - 2);
        keys_[i].inTangent = left;
        keys_[i].outTangent = right;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    // Wrapping works on the offset from the first key, as curves need not start at 0. With keys
    // from 1 to 3, time 3.5 has offset 2.5 and span 2: loop evaluates at 1.5, ping_pong at 2.5.
    // Clamp falls through to the edge value.
    auto wrap = [&](WrapMode mode, float edgeValue) -> float {
        switch (mode) {
            case WrapMode::loop:
                return EvaluateInside(first + Mathf::Repeat(time - first, span));
            case WrapMode::ping_pong:
                return EvaluateInside(first + Mathf::PingPong(time - first, span));
            case WrapMode::clamp:
                break;
        }
        return edgeValue;
    };
    if (time < first) return wrap(preWrapMode, keys_.front().value);
    if (time > last) return wrap(postWrapMode, keys_.back().value);
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // Finds the first key strictly after time, so at a key's exact time that key already begins
    // the segment, and a step changes right there.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    // A step holds k0's value for the whole segment. It must return before the blend, where an
    // infinite tangent would give infinity or NaN.
    if (!(dt > 0) || !std::isfinite(k0.outTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite weights. Tangents are per second and s runs from 0 to 1, hence the factor dt
    // below. For (0, 0) to (2, 10) at time 0.5, s is 0.25: tangents of 5 give 1.40625 + 1.5625 -
    // 0.46875 = 2.5, a straight line, while zero tangents give an eased 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Compares floats exactly, without tolerance. Two steps match, since infinity equals itself.
bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    if (a.preWrapMode != b.preWrapMode || a.postWrapMode != b.postWrapMode) return false;
    if (a.keys_.size() != b.keys_.size()) return false;
    for (std::size_t i = 0; i < a.keys_.size(); ++i) {
        const Keyframe& x = a.keys_[i];
        const Keyframe& y = b.keys_[i];
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent ||
            x.outTangent != y.outTangent)
            return false;
    }
    return true;
}

namespace {

constexpr float kStep = std::numeric_limits<float>::infinity();

void ReadKeys(const nlohmann::json& j, AnimationCurve& curve, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of keys [t, v] or [t, v, in, out]");
    std::vector<Keyframe> keys(j.size());
    std::vector<bool> autoTangents(j.size(), false);
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto item = ctx.EnterIndex(i);
        const nlohmann::json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.Fail("expected a key [t, v] or [t, v, in, out]");
        keys[i].time = field_detail::NumberAt(k, 0, ctx);
        keys[i].value = field_detail::NumberAt(k, 1, ctx);
        if (k.size() == 4) {
            keys[i].inTangent = field_detail::NumberAt(k, 2, ctx);
            if (k[3].is_string() && k[3].get<std::string>() == "step")
                keys[i].outTangent = kStep;
            else
                keys[i].outTangent = field_detail::NumberAt(k, 3, ctx);
        } else {
            autoTangents[i] = true;
        }
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value))
            ctx.Fail("time and value must be finite");
        if (i > 0 && !(keys[i].time > keys[i - 1].time))
            ctx.Fail("keys must be in increasing time order");
    }
    // Slopes depend on times and values alone, so they are computed for all keys once the whole
    // list is read, then copied only to keys without tangents of their own.
    AnimationCurve linear(keys);
    linear.SetLinearTangents();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (autoTangents[i]) keys[i] = linear.keys()[i];
    WrapMode pre = curve.preWrapMode, post = curve.postWrapMode;
    curve = AnimationCurve(std::move(keys));
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
}

// The one-sided names win over "wrap", whatever order the object lists them in.
struct WrapFields {
    std::optional<WrapMode> wrap, preWrap, postWrap;
    template <class V>
    void Fields(V& v) {
        v("wrap", wrap);
        v("preWrap", preWrap);
        v("postWrap", postWrap);
    }
};

}  // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& v,
                                      LoadContext& ctx) {
    if (j.is_array()) {
        ReadKeys(j, v, ctx);
        v.preWrapMode = v.postWrapMode = WrapMode::clamp;
        return;
    }
    if (!j.is_object()) ctx.Fail("expected a list of keys or {\"keys\": [...], \"wrap\": ...}");
    WrapFields wrapped;
    JsonFieldReader reader(j, ctx);
    wrapped.Fields(reader);
    // Reading "keys" comes back to this function with the array, which resets both wrap modes to
    // clamp. The modes are therefore kept in wrapped and assigned last.
    reader("keys", v, Field::required);
    reader.RejectUnknownKeys();
    WrapMode pre = wrapped.preWrap.value_or(wrapped.wrap.value_or(WrapMode::clamp));
    WrapMode post = wrapped.postWrap.value_or(wrapped.wrap.value_or(WrapMode::clamp));
    v.preWrapMode = pre;
    v.postWrapMode = post;
}

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    AnimationCurve linear(v.keys());
    linear.SetLinearTangents();
    nlohmann::json keys = nlohmann::json::array();
    for (std::size_t i = 0; i < v.keys().size(); ++i) {
        const Keyframe& k = v.keys()[i];
        const Keyframe& l = linear.keys()[i];
        // A key with just the tangents SetLinearTangents would give can drop them, as reading
        // restores them. A step never matches, because those slopes are finite for finite keys.
        if (k.inTangent == l.inTangent && k.outTangent == l.outTangent) {
            keys.push_back({k.time, k.value});
        } else {
            // JSON has no number for infinity, so a step is written as the word ReadKeys accepts.
            nlohmann::json out =
                std::isfinite(k.outTangent) ? nlohmann::json(k.outTangent) : nlohmann::json("step");
            keys.push_back({k.time, k.value, k.inTangent, out});
        }
    }
    if (v.preWrapMode == WrapMode::clamp && v.postWrapMode == WrapMode::clamp) return keys;
    nlohmann::json object = {{"keys", keys}};
    if (v.preWrapMode == v.postWrapMode) {
        object["wrap"] = FieldCodec<WrapMode>::Write(v.preWrapMode);
    } else {
        object["preWrap"] = FieldCodec<WrapMode>::Write(v.preWrapMode);
        object["postWrap"] = FieldCodec<WrapMode>::Write(v.postWrapMode);
    }
    return object;
}
