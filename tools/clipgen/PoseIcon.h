#pragma once

#include <string>
#include <vector>

#include "KeyedClip.h"
#include "Pose.h"

// The stunt shop's picture of a stunt: its key pose drawn as a white stick figure in a vector
// sprite (assets/sprites/pose_<stunt>.json), which the game tints by the stunt's state.
class PoseIcon {
public:
    // The pose a stunt is known by: the one a held stunt ends on, or the second key of a
    // movement (the first is where the loop starts and ends, often close to standing).
    static const Pose& KeyPose(const KeyedClip& clip);
    static std::string SpriteJson(const std::string& stuntName, const Pose& pose);
    // Every stunt clip of the figure, by name.
    static std::vector<const KeyedClip*> Stunts(const std::vector<KeyedClip>& motions);
};
