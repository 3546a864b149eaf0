#pragma once

#include <string>
#include <vector>

#include "KeyedClip.h"
#include "StickmanClips.h"

// Turns key poses into the text of clip and animator files, one curve to a line so that a
// diff shows which limb changed.
class ClipWriter {
public:
    static std::string ClipJson(const KeyedClip& clip);
    // A joint-strength clip: the same spring and damper on every limb, held.
    static std::string JointClipJson(float spring, float damper);
    static std::string AnimatorJson(const std::vector<StickmanClips::MotionState>& motion,
                                    const std::vector<StickmanClips::JointStrength>& joints);

    // Tangents for keys (times `t`, values `v`) that pass smoothly through every key without
    // overshooting it: flat at a turning point and at the ends of a clip that does not loop,
    // the slope across the neighbours elsewhere, limited where a segment is short. A loop's
    // first and last key are one key, so both get the slope across the seam.
    static std::vector<float> Tangents(const std::vector<float>& t, const std::vector<float>& v,
                                       bool loop, float length);
};
