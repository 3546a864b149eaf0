#pragma once

#include <string>
#include <vector>

#include "KeyedClip.h"

// The stick figure's animation, as key poses: every clip of the animator "Stickman" and the
// states that play them.
class StickmanClips {
public:
    // How a clip becomes a state of layer 0.
    struct MotionState {
        std::string state;
        std::vector<std::string> clips;  // two for the standing-jump blend, else one
        std::string speedParameter;      // empty for none
    };
    struct JointStrength {
        std::string state;
        std::string clip;
        float spring = 0;
        float damper = 0;
    };

    // Every clip of layer 0, in the order the animator lists their states.
    static std::vector<KeyedClip> Motions();
    static std::vector<MotionState> MotionStates();
    // Layer 1, weakest first.
    static std::vector<JointStrength> JointStrengths();
};
