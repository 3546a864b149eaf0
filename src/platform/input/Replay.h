#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Input.h"

// Input events by frame, played into Input in headless runs (replays/*.json):
//
//   {
//     "screen": [1280, 720],       optional: the screen size the points were chosen for
//     "frames": 600,               optional: how many frames the run lasts (at least the
//                                  last event's frame, at most kMaxFrames)
//     "events": [
//       {"frame": 5,  "key": "down", "name": "Escape"},
//       {"frame": 12, "pointer": "down", "at": [640, 360]},
//       {"frame": 14, "pointer": "move", "at": [700, 360]},
//       {"frame": 30, "pointer": "up", "element": "JumpButton"},
//       {"frame": 40, "text": "Test"}
//     ]
//   }
//
// "frame" counts from 1, as Time::frameCount() does: an event of frame N is in the input
// snapshot of frame N. Points are screen pixels from the bottom-left corner. "element" names
// a user-interface element whose centre is the point, found while the replay plays. A pointer
// event may add "button" (0 left, the default; 1 right; 2 middle). Events of one frame are
// delivered in file order. A "text" event types its characters into the field that has the
// keyboard.
class Replay {
public:
    // The longest run a replay may ask for, and the latest frame an event may name.
    static constexpr int kMaxFrames = 1000000;

    struct Event {
        int frame = 1;
        InputEvent input = PointerDown();
        std::string element;  // when not empty, the point is found at play time
    };

    // Null, with `error` naming the file and the field, when the file is missing or broken.
    static std::optional<Replay> Load(const std::string& file, std::string* error);
    // The same for text in memory; `sourceName` stands for the file in messages.
    static std::optional<Replay> Parse(std::string_view text, const std::string& sourceName,
                                       std::string* error);

    const std::string& sourceName() const { return sourceName_; }
    // In frame order.
    const std::vector<Event>& events() const { return events_; }
    // The frame of the last event; 0 for a replay without events.
    int lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    // The screen size the replay asks for, if it names one.
    std::optional<glm::ivec2> screen() const { return screen_; }
    // The run length the replay asks for, if it names one.
    std::optional<int> frames() const { return frames_; }

    // Queues into Input the events of `frame`; call it just before running that frame.
    // Returns false, with `error` naming the element and the frame, when an element cannot
    // be found (the events before it are queued).
    bool QueueFrame(int frame, std::string* error);

    // Finds a named user-interface element's centre in screen pixels; nothing when no such
    // element is on screen. The program installs the user interface's at start; empty to remove.
    using ElementLocator = std::function<std::optional<glm::vec2>(std::string_view)>;
    static void SetElementLocator(ElementLocator locator);

private:
    static InputEvent PointerDown() {
        InputEvent e{};
        e.kind = InputEvent::Kind::pointer_down;
        return e;
    }

    std::string sourceName_;
    std::vector<Event> events_;
    std::optional<glm::ivec2> screen_;
    std::optional<int> frames_;
    std::size_t next_ = 0;

    static inline ElementLocator locator_;
};
