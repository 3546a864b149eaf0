#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/LoadContext.h"

// Curves of named properties on objects under an animator, plus events, read from
// assets/clips/<name>.json:
//
//     { "length": 1.2, "loop": true,
//       "curves": [ { "path": "spine0/rarm1", "property": "rotation.z",
//                     "keys": [[0, 0], [0.6, 95], [1.2, 0]] },
//                   { "path": "", "property": "Limb.spring", "keys": [[0, 400]] } ],
//       "events": [ { "time": 0.4, "function": "JumpFinalAnimationEvent", "argument": 1 } ] }
//
// `path` is relative to the animator's object ("" is the object itself). Properties are the
// transform's (see AnimationBindings::IsTransformProperty) or registered float properties.
// Rotation is a plain number of degrees, so keys may wind past 360 for a full turn. "active"
// curves step: the object is active from a key of value >= 0.5 until the next key. Without
// "length" a clip lasts until its last key or event, and a still pose (every key at 0) lasts
// one second, so that normalised times and cross-fades from it stay meaningful. Times are
// seconds of clip time, at speed 1.
class AnimationClip {
public:
    struct Curve {
        std::string path;
        std::string property;
        AnimationCurve curve;

        template <class V>
        void Fields(V& v) {
            v("path", path);
            v("property", property, Field::required);
            v("keys", curve, Field::required);
        }
    };
    struct Event {
        float time = 0;
        std::string function;
        nlohmann::json argument;  // null when the file gives none

        template <class V>
        void Fields(V& v) {
            v("time", time, Field::required);
            v("function", function, Field::required);
            v("argument", argument);
        }
    };

    // Keys and events as given; `events` are sorted by time here.
    AnimationClip(std::string name, float length, bool loop, std::vector<Curve> curves,
                  std::vector<Event> events);

    // Reads clips/<name>.json under Assets::root(), once per file. A missing or broken file
    // gives null and a message naming the file and field, in `error` or else in the log.
    static std::shared_ptr<AnimationClip> Load(const std::string& name,
                                               std::string* error = nullptr);
    // Throws LoadError naming ctx's file and the field.
    static std::shared_ptr<AnimationClip> FromJson(std::string name, const nlohmann::json& data,
                                                   LoadContext& ctx);
    // Forgets the loaded clips (clips in use stay alive with their users).
    static void ClearCache();

    const std::string& name() const { return name_; }
    // Seconds of one pass, always > 0.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Curve>& curves() const { return curves_; }
    const std::vector<Event>& events() const { return events_; }
    // How far one pass carries the animated object (its own axes), for animators that apply
    // root motion: a run cycle in place that still covers ground.
    glm::vec2 rootMotion() const { return rootMotion_; }
    void setRootMotion(glm::vec2 perPass) { rootMotion_ = perPass; }

    // The clip time shown at `time` seconds of playing: wrapped into one pass for a looping
    // clip, held at the ends otherwise.
    float LocalTime(double time) const;

    // Calls `fire` for every event met while the playing time moves from `from` to `to`
    // (seconds, any sign, unbounded): going forwards, the events at times in [from, to),
    // once for every pass of a looping clip, in the order met; going backwards, those in
    // (to, from]. A single call gives at most kMaxPasses passes of a looping clip.
    template <class F>
    void ForEachEventBetween(double from, double to, F&& fire) const;
    static constexpr int kMaxPasses = 1000;

private:
    std::string name_;
    float length_ = 1;
    bool loop_ = false;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
    glm::vec2 rootMotion_{0.0f};
};

template <class F>
void AnimationClip::ForEachEventBetween(double from, double to, F&& fire) const {
    if (events_.empty() || from == to) return;
    const double L = length_;
    const bool forwards = to > from;
    auto met = [&](double t) { return forwards ? (t >= from && t < to) : (t > to && t <= from); };
    if (!loop_) {
        if (forwards) {
            for (const Event& e : events_)
                if (met(e.time)) fire(e);
        } else {
            for (auto it = events_.rbegin(); it != events_.rend(); ++it)
                if (met(it->time)) fire(*it);
        }
        return;
    }
    // An event at the very end of a pass and one at the start of the next meet at one time;
    // both are events of their own passes and both fire.
    long long first = static_cast<long long>(std::floor(std::min(from, to) / L)) - 1;
    long long last = static_cast<long long>(std::floor(std::max(from, to) / L));
    if (last - first > kMaxPasses) {
        if (forwards)
            last = first + kMaxPasses;
        else
            first = last - kMaxPasses;
    }
    if (forwards) {
        for (long long pass = first; pass <= last; ++pass)
            for (const Event& e : events_)
                if (met(pass * L + e.time)) fire(e);
    } else {
        for (long long pass = last; pass >= first; --pass)
            for (auto it = events_.rbegin(); it != events_.rend(); ++it)
                if (met(pass * L + it->time)) fire(*it);
    }
}
