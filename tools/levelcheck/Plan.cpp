/*
 * Edits a plan of button presses and converts it to and from replay JSON. ToReplay flattens the
 * presses into events sorted by frame, and FromReplay pairs such events up into presses again.
 * ReplayText takes its values from ToReplay and only lays them out differently. WithEventShifted
 * and FromReplay both raise the frame count where needed, so that the run goes on past the
 * releases they set.
 */
#include "Plan.h"

#include <algorithm>

// Event 3 is the release of the second press. Moving the down of a press 2-10 by -3 stops at frame
// 1, and moving the down of 80-82 by +3 stops at 82. An event beyond the last press makes `at`
// throw.
Plan Plan::WithEventShifted(int event, int delta) const {
    Plan shifted = *this;
    Press& press = shifted.presses.at(static_cast<std::size_t>(event / 2));
    if (event % 2 == 0)
        press.down = std::clamp(press.down + delta, 1, press.up);
    else
        press.up = std::max(press.up + delta, press.down);
    shifted.frames = std::max(shifted.frames, press.up + 1);
    return shifted;
}

nlohmann::json Plan::ToReplay(const std::string& comment) const {
    struct Event {
        int frame;
        bool down;
        // Points into this plan's presses, which do not change while the events are in use.
        const std::string* element;
    };
    std::vector<Event> events;
    for (const Press& press : presses) {
        events.push_back({press.down, true, &press.element});
        events.push_back({press.up, false, &press.element});
    }
    // A replay lists its events by frame; a press and a release in one frame keep that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    nlohmann::json list = nlohmann::json::array();
    for (const Event& e : events)
        list.push_back(
            {{"frame", e.frame}, {"pointer", e.down ? "down" : "up"}, {"element", *e.element}});
    return {{"comment", comment}, {"screen", {1280, 720}}, {"frames", frames}, {"events", list}};
}

std::string Plan::Describe() const {
    std::string text;
    for (const Press& press : presses) {
        if (!text.empty()) text += ", ";
        text += press.element + " " + std::to_string(press.down) + "-" + std::to_string(press.up);
    }
    return text.empty() ? "no presses" : text;
}

// Joins the text by hand to get one event a line; `dump` on the single values still does the
// quoting and escaping.
std::string Plan::ReplayText(const std::string& comment) const {
    const nlohmann::json replay = ToReplay(comment);
    std::string text = "{\n \"comment\": " + replay["comment"].dump() +
                       ",\n \"screen\": [1280, 720],\n" + " \"frames\": " + std::to_string(frames) +
                       ",\n \"events\": [\n";
    const nlohmann::json& events = replay["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        text += "  {\"frame\": " + e["frame"].dump() + ", \"pointer\": " + e["pointer"].dump() +
                ", \"element\": " + e["element"].dump() + "}" +
                (i + 1 < events.size() ? ",\n" : "\n");
    }
    return text + " ]\n}\n";
}

std::optional<Plan> Plan::FromReplay(const nlohmann::json& replay) {
    if (!replay.is_object() || !replay.contains("events") || !replay["events"].is_array())
        return std::nullopt;
    Plan plan;
    // Holds indices, not pointers, because `presses` may move its elements as it grows.
    std::vector<std::size_t> open;  // presses still held
    for (const nlohmann::json& e : replay["events"]) {
        if (!e.is_object() || !e.contains("element") || !e["element"].is_string() ||
            !e.contains("pointer") || !e.contains("frame") || !e["frame"].is_number_integer())
            return std::nullopt;
        const std::string element = e["element"];
        const int frame = e["frame"];
        if (e["pointer"] == "down") {
            open.push_back(plan.presses.size());
            // The release frame is provisional until the matching up arrives.
            plan.presses.push_back({element, frame, frame});
        } else if (e["pointer"] == "up") {
            // When a button is down twice at once, the earlier press gets the release.
            auto held = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return plan.presses[i].element == element;
            });
            if (held == open.end()) return std::nullopt;
            plan.presses[*held].up = frame;
            open.erase(held);
        } else {
            return std::nullopt;
        }
    }
    // A button never released makes the whole replay unusable as a plan.
    if (!open.empty()) return std::nullopt;
    // A missing count starts at 0 and is raised to one past the last release: a release at 95
    // gives 96.
    plan.frames = replay.value("frames", 0);
    for (const Press& press : plan.presses) plan.frames = std::max(plan.frames, press.up + 1);
    return plan;
}
