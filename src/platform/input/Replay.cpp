#include "platform/input/Replay.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/LoadContext.h"

namespace {

using nlohmann::json;

void OnlyKeys(const json& object, std::initializer_list<const char*> allowed, LoadContext& ctx) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) ctx.Fail("unknown field \"" + it.key() + "\"");
    }
}

glm::vec2 ReadPoint(const json& value, LoadContext& ctx) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        ctx.Fail("expected [x, y] in screen pixels");
    return {value[0].get<float>(), value[1].get<float>()};
}

Replay::Event ReadEvent(const json& data, LoadContext& ctx) {
    if (!data.is_object())
        ctx.Fail(
            "expected an object such as {\"frame\": 1, \"key\": \"down\", \"name\": \"Escape\"}");
    Replay::Event event;
    auto frame = data.find("frame");
    if (frame == data.end()) ctx.Fail("missing \"frame\"");
    ctx.Push("frame");
    if (!frame->is_number_integer()) ctx.Fail("expected a whole number");
    event.frame = frame->get<int>();
    if (event.frame < 1) ctx.Fail("frames count from 1, not " + std::to_string(event.frame));
    ctx.Pop();

    bool pointer = data.contains("pointer"), key = data.contains("key");
    if (pointer == key) ctx.Fail("expected exactly one of \"pointer\" and \"key\"");
    using Kind = InputEvent::Kind;
    if (key) {
        OnlyKeys(data, {"frame", "key", "name"}, ctx);
        ctx.Push("key");
        const json& action = data["key"];
        if (action != "down" && action != "up") ctx.Fail("expected \"down\" or \"up\"");
        event.input.kind = action == "down" ? Kind::key_down : Kind::key_up;
        ctx.Pop();
        auto name = data.find("name");
        if (name == data.end()) ctx.Fail("missing \"name\" of the key");
        ctx.Push("name");
        if (!name->is_string()) ctx.Fail("expected a key name such as \"Escape\"");
        event.input.key = Input::KeyFromName(name->get<std::string>());
        if (event.input.key == KeyCode::none) {
            std::string known;
            for (int k = 1; k < static_cast<int>(KeyCode::count); ++k)
                known += std::string(k > 1 ? ", " : "") +
                         std::string(Input::KeyName(static_cast<KeyCode>(k)));
            ctx.Fail("unknown key \"" + name->get<std::string>() + "\" (known: " + known + ")");
        }
        ctx.Pop();
        return event;
    }

    OnlyKeys(data, {"frame", "pointer", "at", "element", "button"}, ctx);
    ctx.Push("pointer");
    const json& action = data["pointer"];
    if (action == "down")
        event.input.kind = Kind::pointer_down;
    else if (action == "up")
        event.input.kind = Kind::pointer_up;
    else if (action == "move")
        event.input.kind = Kind::pointer_move;
    else
        ctx.Fail("expected \"down\", \"up\" or \"move\"");
    ctx.Pop();
    bool at = data.contains("at"), element = data.contains("element");
    if (at == element) ctx.Fail("expected exactly one of \"at\" and \"element\"");
    if (at) {
        ctx.Push("at");
        event.input.position = ReadPoint(data["at"], ctx);
        ctx.Pop();
    } else {
        ctx.Push("element");
        if (!data["element"].is_string() || data["element"].get<std::string>().empty())
            ctx.Fail("expected the name of a user-interface element");
        event.element = data["element"].get<std::string>();
        ctx.Pop();
    }
    if (auto button = data.find("button"); button != data.end()) {
        ctx.Push("button");
        if (!button->is_number_integer() || button->get<int>() < 0 || button->get<int>() > 2)
            ctx.Fail("expected 0 (left), 1 (right) or 2 (middle)");
        event.input.button = button->get<int>();
        ctx.Pop();
    }
    return event;
}

}  // namespace

std::optional<Replay> Replay::Load(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file + ": cannot read the replay file";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, error);
}

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& sourceName,
                                    std::string* error) {
    Replay replay;
    replay.sourceName_ = sourceName;
    LoadContext ctx(sourceName);
    try {
        json root;
        try {
            root = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            ctx.Fail(std::string("not valid JSON: ") + e.what());
        }
        if (!root.is_object()) ctx.Fail("expected an object with \"events\"");
        OnlyKeys(root, {"screen", "frames", "events", "comment"}, ctx);
        if (auto screen = root.find("screen"); screen != root.end()) {
            ctx.Push("screen");
            glm::vec2 size = ReadPoint(*screen, ctx);
            if (size.x < 1 || size.y < 1 || size.x != std::floor(size.x) ||
                size.y != std::floor(size.y))
                ctx.Fail("expected [width, height] in whole pixels");
            replay.screen_ = glm::ivec2(size);
            ctx.Pop();
        }
        auto events = root.find("events");
        if (events == root.end()) ctx.Fail("missing \"events\"");
        ctx.Push("events");
        if (!events->is_array()) ctx.Fail("expected a list of events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            ctx.Push("[" + std::to_string(i) + "]");
            replay.events_.push_back(ReadEvent((*events)[i], ctx));
            ctx.Pop();
        }
        ctx.Pop();
        if (auto frames = root.find("frames"); frames != root.end()) {
            ctx.Push("frames");
            if (!frames->is_number_integer() || frames->get<long long>() < 1 ||
                frames->get<long long>() > 1000000)
                ctx.Fail("expected a whole number of frames from 1 to 1000000");
            int count = frames->get<int>();
            int last = 0;
            for (const Event& event : replay.events_) last = std::max(last, event.frame);
            if (count < last)
                ctx.Fail("ends at frame " + std::to_string(count) + ", before its last event (frame " +
                         std::to_string(last) + ")");
            replay.frames_ = count;
            ctx.Pop();
        }
    } catch (const LoadError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    std::stable_sort(replay.events_.begin(), replay.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return replay;
}

bool Replay::QueueFrame(int frame, std::string* error) {
    // Frames before `frame` that were never asked for are skipped, not played late.
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        Event event = events_[next_];
        if (!event.element.empty()) {
            std::optional<glm::vec2> point;
            if (locator_) point = locator_(event.element);
            if (!point) {
                if (error)
                    *error = sourceName_ + ": frame " + std::to_string(frame) +
                             ": no user-interface element \"" + event.element + "\" on screen" +
                             (locator_ ? "" : " (no user interface is running)");
                ++next_;
                return false;
            }
            event.input.position = *point;
        }
        Input::Queue(event.input);
    }
    return true;
}

void Replay::SetElementLocator(ElementLocator locator) {
    locator_ = std::move(locator);
}
