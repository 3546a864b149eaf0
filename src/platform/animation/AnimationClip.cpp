#include "platform/animation/AnimationClip.h"

#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "platform/animation/AnimationBindings.h"
#include "platform/log/Log.h"
#include "platform/resources/Assets.h"

namespace {

std::map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    return clips;
}

// Keys a little past the end are rounding in hand-written files, not mistakes.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Curve> curves,
                             std::vector<Event> events)
    : name_(std::move(name)),
      length_(length > 0 ? length : 1.0f),
      loop_(loop),
      curves_(std::move(curves)),
      events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

float AnimationClip::LocalTime(double time) const {
    if (loop_) {
        double r = time - std::floor(time / length_) * length_;
        if (r < 0 || r >= length_) r = 0;
        return static_cast<float>(r);
    }
    if (time <= 0) return 0.0f;
    return time >= length_ ? length_ : static_cast<float>(time);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, const nlohmann::json& data,
                                                       LoadContext& ctx) {
    if (!data.is_object()) ctx.Fail("expected an object with \"curves\"");
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != "length" && it.key() != "loop" && it.key() != "curves" &&
            it.key() != "events" && it.key() != "rootMotion")
            ctx.Fail("unknown field \"" + it.key() + "\"");

    float length = 0;
    bool loop = false;
    if (auto it = data.find("length"); it != data.end()) {
        ctx.Push("length");
        FieldCodec<float>::Read(*it, length, ctx);
        if (!(length > 0)) ctx.Fail("must be more than 0 seconds");
        ctx.Pop();
    }
    if (auto it = data.find("loop"); it != data.end()) {
        ctx.Push("loop");
        FieldCodec<bool>::Read(*it, loop, ctx);
        ctx.Pop();
    }

    std::vector<Curve> curves;
    if (auto it = data.find("curves"); it != data.end()) {
        ctx.Push("curves");
        FieldCodec<std::vector<Curve>>::Read(*it, curves, ctx);
        std::set<std::pair<std::string, std::string>> seen;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            Curve& c = curves[i];
            ctx.Push("[" + std::to_string(i) + "]");
            if (c.property.empty()) ctx.Fail("missing \"property\"");
            if (!AnimationBindings::IsKnown(c.property)) {
                ctx.Push("property");
                ctx.Fail("unknown property \"" + c.property +
                         "\" (neither a transform property nor a registered float)");
            }
            if (c.curve.keys().empty()) ctx.Fail("missing \"keys\"");
            if (!seen.insert({c.path, c.property}).second)
                ctx.Fail("a second curve for \"" + c.property + "\" of \"" + c.path + "\"");
            if (c.curve.keys().front().time < 0) {
                ctx.Push("keys");
                ctx.Fail("keys must not lie before 0 s");
            }
            if (c.property == "active") {
                std::vector<Keyframe> keys = c.curve.keys();
                for (Keyframe& k : keys) k.outTangent = std::numeric_limits<float>::infinity();
                c.curve = AnimationCurve(std::move(keys));
            }
            ctx.Pop();
        }
        ctx.Pop();
    }

    std::vector<Event> events;
    if (auto it = data.find("events"); it != data.end()) {
        ctx.Push("events");
        if (!it->is_array()) ctx.Fail("expected a list of {\"time\", \"function\"}");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& e = (*it)[i];
            ctx.Push("[" + std::to_string(i) + "]");
            if (!e.is_object()) ctx.Fail("expected {\"time\", \"function\", \"argument\"}");
            Event event;
            for (auto f = e.begin(); f != e.end(); ++f) {
                ctx.Push(f.key());
                if (f.key() == "time") {
                    FieldCodec<float>::Read(*f, event.time, ctx);
                    if (event.time < 0) ctx.Fail("must not be before 0 s");
                } else if (f.key() == "function") {
                    FieldCodec<std::string>::Read(*f, event.function, ctx);
                    if (event.function.empty()) ctx.Fail("must name a function");
                } else if (f.key() == "argument") {
                    event.argument = *f;
                } else {
                    ctx.Pop();
                    ctx.Fail("unknown field \"" + f.key() + "\"");
                }
                ctx.Pop();
            }
            if (!e.contains("time")) ctx.Fail("missing \"time\"");
            if (!e.contains("function")) ctx.Fail("missing \"function\"");
            events.push_back(std::move(event));
            ctx.Pop();
        }
        ctx.Pop();
    }

    float end = 0;
    for (const Curve& c : curves) end = std::max(end, c.curve.keys().back().time);
    for (const Event& e : events) end = std::max(end, e.time);
    if (length > 0) {
        for (std::size_t i = 0; i < curves.size(); ++i)
            if (curves[i].curve.keys().back().time > length + kTimeSlack) {
                ctx.Push("curves");
                ctx.Push("[" + std::to_string(i) + "]");
                ctx.Push("keys");
                ctx.Fail("a key lies after the clip's length of " + std::to_string(length) + " s");
            }
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].time > length + kTimeSlack) {
                ctx.Push("events");
                ctx.Push("[" + std::to_string(i) + "]");
                ctx.Push("time");
                ctx.Fail("lies after the clip's length of " + std::to_string(length) + " s");
            }
    } else {
        length = end > 0 ? end : 1.0f;
    }
    glm::vec2 rootMotion(0.0f);
    if (auto it = data.find("rootMotion"); it != data.end()) {
        ctx.Push("rootMotion");
        FieldCodec<glm::vec2>::Read(*it, rootMotion, ctx);
        if (!std::isfinite(rootMotion.x) || !std::isfinite(rootMotion.y))
            ctx.Fail("must be finite");
        ctx.Pop();
    }
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(curves),
                                                std::move(events));
    clip->setRootMotion(rootMotion);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name, std::string* error) {
    const std::string shown = "clips/" + name + ".json";
    const std::string file = Assets::Path(shown).lexically_normal().string();
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClip> {
        if (error)
            *error = why;
        else
            Log::Error(why);
        return nullptr;
    };
    std::ifstream in(file);
    if (!in) return fail(shown + ": no such clip");
    try {
        nlohmann::json data = nlohmann::json::parse(in);
        LoadContext ctx(shown);
        auto clip = FromJson(name, data, ctx);
        Cache()[file] = clip;
        return clip;
    } catch (const nlohmann::json::parse_error& e) {
        return fail(shown + ": not valid JSON (" + e.what() + ")");
    } catch (const LoadError& e) {
        return fail(e.what());
    }
}

void AnimationClip::ClearCache() {
    Cache().clear();
}
