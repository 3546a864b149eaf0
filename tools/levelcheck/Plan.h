#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One way of playing a level: presses of on-screen buttons by frame, as a replay holds them.
class Plan {
public:
    struct Press {
        std::string element;
        int down = 1;
        int up = 1;  // never before `down`
    };

    std::vector<Press> presses;
    int frames = 600;

    // Every press gives two input events, its down and its up.
    int eventCount() const { return static_cast<int>(presses.size()) * 2; }
    // The same plan with one input event (event / 2 is the press, odd events are ups) moved by
    // `delta` frames; a release never moves before its press and a press never after its
    // release, nor any event before frame 1.
    Plan WithEventShifted(int event, int delta) const;

    // The presses of a replay's pointer events on named buttons, each down paired with the
    // next up of the same button; nothing when the replay holds anything else.
    static std::optional<Plan> FromReplay(const nlohmann::json& replay);

    // The replay file that plays this plan.
    nlohmann::json ToReplay(const std::string& comment) const;
    // The same as text laid out like the hand-written replays: one event a line.
    std::string ReplayText(const std::string& comment) const;
    // "JumpStartButton 30-39, RotateLeft 80-95" for messages.
    std::string Describe() const;
};
