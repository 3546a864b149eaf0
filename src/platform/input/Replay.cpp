/*
 * Reads a replay from JSON, checks it and feeds its events to Input frame by frame. Parse fills
 * plain data structs through ReadFields, MakeEvent turns each entry into a checked Event, and the
 * list is then sorted by frame. QueueFrame walks that list with a cursor that only moves forward,
 * so frames must be asked for in ascending order. Points given by element name are looked up at
 * that moment through a locator shared by all replays.
 */
#include "platform/input/Replay.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/log/Printable.h"
#include "platform/resources/DataFile.h"
#include "platform/scene/FieldCodec.h"

namespace replay_detail {
enum class Action { down, up, move };
}
STICKFALL_ENUM_NAMES(replay_detail::Action, "down", "up", "move");

namespace {

using nlohmann::json;
using replay_detail::Action;

// One event as the file gives it; which fields belong together is checked after reading.
struct EventData {
    int frame = 0;
    // Optional fields keep "absent" apart from a default value, so MakeEvent can refuse even
    // "button": 0 on a key event.
    std::optional<Action> key;
    std::optional<std::string> name;
    std::optional<Action> pointer;
    std::optional<glm::vec2> at;
    std::optional<std::string> element;
    std::optional<int> button;
    std::optional<std::string> text;

    template <class V>
    void Fields(V& v) {
        v("frame", frame, Field::required);
        v("text", text);
        v("key", key);
        v("name", name);
        v("pointer", pointer);
        v("at", at);
        v("element", element);
        v("button", button);
    }
};

struct ReplayData {
    std::optional<std::array<int, 2>> screen;
    std::optional<int> frames;
    std::vector<EventData> events;
    std::string comment;

    template <class V>
    void Fields(V& v) {
        v("screen", screen);
        v("frames", frames);
        v("events", events, Field::required);
        v("comment", comment);
    }
};

// A frame number in the range every replay keeps to, so that frame arithmetic cannot
// overflow and a run stays a run, not a billion frames.
void CheckFrame(int frame, LoadContext& ctx) {
    // Both ends are allowed: 1 and kMaxFrames pass, 0 and kMaxFrames + 1 fail.
    if (frame < 1 || frame > Replay::kMaxFrames)
        ctx.Fail("expected a whole number of frames from 1 to " +
                 std::to_string(Replay::kMaxFrames) + ", not " + std::to_string(frame));
}

// Names the first field of `fields` that `given` says is present.
void RejectFields(std::initializer_list<std::pair<const char*, bool>> fields, const char* kind,
                  LoadContext& ctx) {
    // Reports a field that exists in the format but does not belong to this kind of event, for
    // example "at" on a text event.
    for (const auto& [key, given] : fields)
        if (given) ctx.Fail(std::string("unknown field \"") + key + "\" for a " + kind + " event");
}

KeyCode KeyNamed(const std::string& name, LoadContext& ctx) {
    KeyCode key = Input::KeyFromName(name);
    // "none" is also in the name table, so a file that names it is refused like any unknown key.
    if (key == KeyCode::none) {
        auto field = ctx.Enter("name");
        std::string known;
        // Starts at 1 to keep "none" out of the list of suggestions.
        for (int k = 1; k < static_cast<int>(KeyCode::count); ++k)
            known += std::string(k > 1 ? ", " : "") +
                     std::string(Input::KeyName(static_cast<KeyCode>(k)));
        ctx.Fail("unknown key " + Quoted(name) + " (known: " + known + ")");
    }
    return key;
}

// Decides the kind of event in the order text, key, pointer; each branch first rejects the fields
// of the others. The code after a failed check, such as the use of data.name below, relies on Fail
// not returning.
Replay::Event MakeEvent(const EventData& data, LoadContext& ctx) {
    Replay::Event event;
    {
        // The inner block ends this guard early, so later failures are not reported as being
        // inside "frame".
        auto field = ctx.Enter("frame");
        CheckFrame(data.frame, ctx);
    }
    event.frame = data.frame;
    using Kind = InputEvent::Kind;
    if (data.text) {
        RejectFields({{"pointer", data.pointer.has_value()},
                      {"key", data.key.has_value()},
                      {"name", data.name.has_value()},
                      {"at", data.at.has_value()},
                      {"element", data.element.has_value()},
                      {"button", data.button.has_value()}},
                     "text", ctx);
        event.input.kind = Kind::text;
        event.input.text = *data.text;
        return event;
    }
    // Equal flags mean both or neither were given, and either case is an error. Text has already
    // been handled above.
    if (data.pointer.has_value() == data.key.has_value())
        ctx.Fail("expected exactly one of \"pointer\", \"key\" and \"text\"");
    if (data.key) {
        RejectFields({{"at", data.at.has_value()},
                      {"element", data.element.has_value()},
                      {"button", data.button.has_value()}},
                     "key", ctx);
        {
            auto field = ctx.Enter("key");
            // "move" is a valid Action word, so reading the field accepts it; only pointer events
            // can use it.
            if (*data.key == Action::move) ctx.Fail("expected \"down\" or \"up\"");
        }
        event.input.kind = *data.key == Action::down ? Kind::key_down : Kind::key_up;
        if (!data.name) ctx.Fail("missing \"name\" of the key");
        event.input.key = KeyNamed(*data.name, ctx);
        return event;
    }
    RejectFields({{"name", data.name.has_value()}}, "pointer", ctx);
    event.input.kind = *data.pointer == Action::down ? Kind::pointer_down
                       : *data.pointer == Action::up ? Kind::pointer_up
                                                     : Kind::pointer_move;
    // The same test as for pointer and key: equal flags mean both or neither.
    if (data.at.has_value() == data.element.has_value())
        ctx.Fail("expected exactly one of \"at\" and \"element\"");
    if (data.at) event.input.position = *data.at;
    if (data.element) {
        auto field = ctx.Enter("element");
        if (data.element->empty()) ctx.Fail("expected the name of a user-interface element");
        // The position stays at its zero default until QueueFrame looks the element up.
        event.element = *data.element;
    }
    // Without this field the event keeps button 0, the left one. The range matches the three
    // buttons that Input tracks.
    if (data.button) {
        auto field = ctx.Enter("button");
        if (*data.button < 0 || *data.button > 2)
            ctx.Fail("expected 0 (left), 1 (right) or 2 (middle)");
        event.input.button = *data.button;
    }
    return event;
}

}  // namespace

std::optional<Replay> Replay::Load(const std::string& file, std::string* error) {
    std::string text;
    if (!DataFile::Read(file, file, text, error, "cannot read the replay file"))
        return std::nullopt;
    return Parse(text, file, error);
}

std::optional<Replay> Replay::Parse(std::string_view text, const std::string& sourceName,
                                    std::string* error) {
    // Filled piece by piece inside the callback and handed out only when the whole load succeeded.
    Replay replay;
    replay.sourceName_ = sourceName;
    LoadContext ctx(sourceName);
    bool ok = ctx.Load(
        text,
        [&](const json& root) {
            ReplayData data;
            ReadFields(data, root, ctx);
            if (data.screen) {
                auto field = ctx.Enter("screen");
                if ((*data.screen)[0] < 1 || (*data.screen)[1] < 1)
                    ctx.Fail("expected [width, height] in whole pixels");
                replay.screen_ = glm::ivec2((*data.screen)[0], (*data.screen)[1]);
            }
            {
                auto list = ctx.Enter("events");
                for (std::size_t i = 0; i < data.events.size(); ++i) {
                    // Entered anew for each entry, so a failure inside MakeEvent is tied to the
                    // index of its event.
                    auto item = ctx.EnterIndex(i);
                    replay.events_.push_back(MakeEvent(data.events[i], ctx));
                }
            }
            if (data.frames) {
                auto field = ctx.Enter("frames");
                CheckFrame(*data.frames, ctx);
                // The events are still in file order here, so the latest frame has to be searched
                // for; lastFrame() is right only after the sort below. A run may end on its last
                // event's frame: 600 frames with an event at 600 pass.
                int last = 0;
                for (const Event& event : replay.events_) last = std::max(last, event.frame);
                if (*data.frames < last)
                    ctx.Fail("ends at frame " + std::to_string(*data.frames) +
                             ", before its last event (frame " + std::to_string(last) + ")");
                replay.frames_ = *data.frames;
            }
        },
        error);
    if (!ok) return std::nullopt;
    // QueueFrame needs ascending frames. The sort must be stable so that a press and a release in
    // the same frame keep their file order: frames 12, 5, 12 become 5 followed by the two 12s as
    // written.
    std::stable_sort(replay.events_.begin(), replay.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return replay;
}

// After a call for frame N the cursor has passed everything earlier, so a later call for a smaller
// frame queues nothing and still returns true.
bool Replay::QueueFrame(int frame, std::string* error) {
    // Frames before `frame` that were never asked for are skipped, not played late.
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        // Works on a copy: the point found below belongs to this moment, and the stored event
        // keeps only its element name.
        Event event = events_[next_];
        if (!event.element.empty()) {
            std::optional<glm::vec2> point;
            // With no locator installed the point stays empty, so an event that names an element
            // fails.
            if (locator_) point = locator_(event.element);
            if (!point) {
                if (error)
                    *error = Printable(sourceName_) + ": frame " + std::to_string(frame) +
                             ": no user-interface element " + Quoted(event.element) + " on screen" +
                             (locator_ ? "" : " (no user interface is running)");
                // Steps past the failed event, so calling again for the same frame continues with
                // the one after it.
                ++next_;
                return false;
            }
            event.input.position = *point;
        }
        // The event reaches the snapshot only at the next Input::BeginFrame, hence the call just
        // before the frame runs.
        Input::Queue(event.input);
    }
    return true;
}

// Replaces the locator for every Replay, as it is static.
void Replay::SetElementLocator(ElementLocator locator) {
    locator_ = std::move(locator);
}
