#pragma once

#include <string>
#include <vector>

#include "Pose.h"

// A clip as key poses: what clipgen turns into a clip file. Every key poses all fourteen
// limbs, so that a cross-fade between any two clips has both ends on every limb.
struct KeyedClip {
    struct Key {
        float time = 0;
        Pose pose;
    };
    struct Event {
        float time = 0;
        std::string function;
    };

    std::string name;  // file name below clips/Stickman/, without .json
    float length = 1;
    // A looping clip must end on the pose it starts with; its last key sits at `length`.
    bool loop = false;
    // Writes the hips' position as well; only motions that lower or shift the hips need it.
    bool movesHips = false;
    // Ground covered per pass by a cycle animated in place (x forwards, y up), for animators
    // that apply root motion.
    float rootMotionX = 0;
    float rootMotionY = 0;
    std::vector<Key> keys;
    std::vector<Event> events;
};
