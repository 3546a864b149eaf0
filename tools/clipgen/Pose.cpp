/*
 * Looks up limb names and paths by index and builds poses by value. The setters copy the pose they
 * are called on, overwrite one group of angles or the hip position, and return the copy, so calls
 * chain and a shared base pose stays untouched. Setting a group again replaces its earlier values,
 * while Nudge adds to what is there.
 */
#include "Pose.h"

namespace {

// The order must match Pose::Limb, since the enum value is the index here and in `angles`. A
// missing entry would still compile and leave an empty string at the end.
const std::array<std::string, Pose::kLimbCount> kNames = {
    "spine0", "spine1", "spine2", "head",  "rarm1", "rarm2", "larm1",
    "larm2",  "rleg1",  "rleg2",  "rleg3", "lleg1", "lleg2", "lleg3"};

// Same order as kNames; each path spells out the limb's parents from spine0 down.
const std::array<std::string, Pose::kLimbCount> kPaths = {"spine0",
                                                          "spine0/spine1",
                                                          "spine0/spine1/spine2",
                                                          "spine0/spine1/spine2/head",
                                                          "spine0/spine1/spine2/rarm1",
                                                          "spine0/spine1/spine2/rarm1/rarm2",
                                                          "spine0/spine1/spine2/larm1",
                                                          "spine0/spine1/spine2/larm1/larm2",
                                                          "spine0/rleg1",
                                                          "spine0/rleg1/rleg2",
                                                          "spine0/rleg1/rleg2/rleg3",
                                                          "spine0/lleg1",
                                                          "spine0/lleg1/lleg2",
                                                          "spine0/lleg1/lleg2/lleg3"};

}  // namespace

const std::string& Pose::Name(int limb) {
    return kNames.at(limb);
}

const std::string& Pose::Path(int limb) {
    return kPaths.at(limb);
}

// The match is exact and case-sensitive. Check for -1 before passing the result on: Name, Path and
// Nudge throw std::out_of_range for it.
int Pose::Index(const std::string& name) {
    for (int i = 0; i < kLimbCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

Pose Pose::Spine(float s0, float s1, float s2) const {
    Pose p = *this;
    p.angles[spine0] = s0;
    p.angles[spine1] = s1;
    p.angles[spine2] = s2;
    return p;
}

Pose Pose::Head(float h) const {
    Pose p = *this;
    p.angles[head] = h;
    return p;
}

Pose Pose::RArm(float shoulder, float elbow) const {
    Pose p = *this;
    p.angles[rarm1] = shoulder;
    p.angles[rarm2] = elbow;
    return p;
}

Pose Pose::LArm(float shoulder, float elbow) const {
    Pose p = *this;
    p.angles[larm1] = shoulder;
    p.angles[larm2] = elbow;
    return p;
}

Pose Pose::RLeg(float hip, float knee, float ankle) const {
    Pose p = *this;
    p.angles[rleg1] = hip;
    p.angles[rleg2] = knee;
    p.angles[rleg3] = ankle;
    return p;
}

Pose Pose::LLeg(float hip, float knee, float ankle) const {
    Pose p = *this;
    p.angles[lleg1] = hip;
    p.angles[lleg2] = knee;
    p.angles[lleg3] = ankle;
    return p;
}

Pose Pose::Hips(float x, float y) const {
    Pose p = *this;
    p.hipX = x;
    p.hipY = y;
    return p;
}

Pose Pose::Nudge(int limb, float delta) const {
    Pose p = *this;
    p.angles.at(limb) += delta;
    return p;
}

// Angles blend as plain numbers, without wrapping at 360: from 220 to 162 at t = 0.5 gives 191,
// and 350 to 10 would pass through 180. `t` is not clamped, so values outside 0 to 1 extrapolate.
Pose Pose::Mix(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (int i = 0; i < kLimbCount; ++i)
        p.angles[i] = a.angles[i] + (b.angles[i] - a.angles[i]) * t;
    p.hipX = a.hipX + (b.hipX - a.hipX) * t;
    p.hipY = a.hipY + (b.hipY - a.hipY) * t;
    return p;
}
