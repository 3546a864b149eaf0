/*
 * Loads animation clips from JSON and turns playing time into clip time. Load tries a cache, then
 * reads the file and lets FromJson fill a plain ClipFile, check it, settle the length and build
 * the clip. Property names are checked against AnimationBindings during loading, so a float
 * property has to be registered before a clip that uses it is loaded. A failed check ends the
 * load, and Load reports it as null with a message.
 */
#include "platform/animation/AnimationClip.h"

#include <limits>
#include <map>
#include <set>

#include "platform/animation/AnimationBindings.h"
#include "platform/log/Log.h"
#include "platform/resources/Assets.h"
#include "platform/resources/DataFile.h"

namespace {

std::map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    return clips;
}

// Keys a little past the end are rounding in hand-written files, not mistakes.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

// A length that is not above 0 becomes 1 second, because LocalTime divides by it.
AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Curve> curves,
                             std::vector<Event> events)
    : name_(std::move(name)),
      length_(length > 0 ? length : 1.0f),
      loop_(loop),
      curves_(std::move(curves)),
      events_(std::move(events)) {
    // Stable, so events at the same time keep the order they were given in. ForEachEventBetween
    // walks this list and relies on it being sorted.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

float AnimationClip::LocalTime(double time) const {
    if (loop_) {
        // floor makes negative times wrap as well: with a length of 1.2, time 3.0 gives 3.0 - 2 *
        // 1.2 = 0.6, and -0.3 gives -0.3 + 1.2 = 0.9.
        double r = time - std::floor(time / length_) * length_;
        // Rounding can leave r just outside the pass; it then counts as the start of the next one.
        if (r < 0 || r >= length_) r = 0;
        return static_cast<float>(r);
    }
    if (time <= 0) return 0.0f;
    return time >= length_ ? length_ : static_cast<float>(time);
}

namespace {

// What a clip file holds, before the checks that tie fields together.
struct ClipFile {
    // Optional, so that an omitted length can be told from a stated 0, which is an error.
    std::optional<float> length;
    bool loop = false;
    std::vector<AnimationClip::Curve> curves;
    std::vector<AnimationClip::Event> events;
    glm::vec2 rootMotion{0.0f};

    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("loop", loop);
        v("curves", curves);
        v("events", events);
        v("rootMotion", rootMotion);
    }
};

void CheckCurves(std::vector<AnimationClip::Curve>& curves, std::optional<float> length,
                 LoadContext& ctx) {
    auto list = ctx.Enter("curves");
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        AnimationClip::Curve& c = curves[i];
        auto item = ctx.EnterIndex(i);
        if (!AnimationBindings::IsKnown(c.property)) {
            auto field = ctx.Enter("property");
            ctx.Fail("unknown property " + Quoted(c.property) +
                     " (neither a transform property nor a registered float)");
        }
        // Has to come before the checks below and the length calculation in FromJson, which call
        // front() and back() on the keys.
        if (c.curve.keys().empty()) ctx.Fail("missing \"keys\"");
        // Curves may share a path or a property but not both, so one property of one object has a
        // single curve.
        if (!seen.insert({c.path, c.property}).second)
            ctx.Fail("a second curve for " + Quoted(c.property) + " of " + Quoted(c.path));
        {
            auto field = ctx.Enter("keys");
            if (c.curve.keys().front().time < 0) ctx.Fail("keys must not lie before 0 s");
            if (length && c.curve.keys().back().time > *length + kTimeSlack)
                ctx.Fail("a key lies after the clip's length of " + std::to_string(*length) + " s");
        }
        if (c.property == "active") {
            std::vector<Keyframe> keys = c.curve.keys();
            // An infinite out tangent makes AnimationCurve hold a key's value until the next key,
            // so "active" switches at the keys instead of blending between them.
            for (Keyframe& k : keys) k.outTangent = std::numeric_limits<float>::infinity();
            c.curve = AnimationCurve(std::move(keys));
        }
    }
}

void CheckEvents(const std::vector<AnimationClip::Event>& events, std::optional<float> length,
                 LoadContext& ctx) {
    auto list = ctx.Enter("events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AnimationClip::Event& e = events[i];
        auto item = ctx.EnterIndex(i);
        {
            auto field = ctx.Enter("time");
            if (e.time < 0) ctx.Fail("must not be before 0 s");
            if (length && e.time > *length + kTimeSlack)
                ctx.Fail("lies after the clip's length of " + std::to_string(*length) + " s");
        }
        auto field = ctx.Enter("function");
        if (e.function.empty()) ctx.Fail("must name a function");
    }
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, const nlohmann::json& data,
                                                       LoadContext& ctx) {
    ClipFile file;
    ReadFields(file, data, ctx);
    if (file.length && !(*file.length > 0)) {
        auto field = ctx.Enter("length");
        ctx.Fail("must be more than 0 seconds");
    }
    CheckCurves(file.curves, file.length, ctx);
    CheckEvents(file.events, file.length, ctx);

    float length = file.length.value_or(0);
    if (!file.length) {
        float end = 0;
        // The later of the last key and the last event decides: a last key at 0.8 and an event at
        // 1.1 give 1.1 seconds.
        for (const Curve& c : file.curves) end = std::max(end, c.curve.keys().back().time);
        for (const Event& e : file.events) end = std::max(end, e.time);
        length = end > 0 ? end : 1.0f;
    }
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, file.loop,
                                                std::move(file.curves), std::move(file.events));
    clip->setRootMotion(file.rootMotion);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name, std::string* error) {
    const std::string shown = "clips/" + name + ".json";
    const std::string file = Assets::Path(shown).lexically_normal().string();
    // Every caller gets the same clip object, so setRootMotion on it shows for all its users.
    // Failures are not stored, so a later call reads the file again.
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    std::string text, why;
    std::shared_ptr<AnimationClip> clip;
    LoadContext ctx(shown);
    if (DataFile::Read(file, shown, text, &why, "no such clip") &&
        ctx.Load(
            text, [&](const nlohmann::json& data) { clip = FromJson(name, data, ctx); }, &why)) {
        Cache()[file] = clip;
        return clip;
    }
    if (error)
        *error = why;
    else
        Log::Error(why);
    return nullptr;
}

void AnimationClip::ClearCache() {
    Cache().clear();
}
