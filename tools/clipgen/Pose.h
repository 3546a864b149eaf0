#pragma once

#include <array>
#include <string>

// One key pose of the stick figure: the local z rotation in degrees of each of the fourteen
// animated limbs, and where the hips sit. Built fluently from the neutral standing pose:
//
//     Pose().Spine(0, -10, -5).RArm(60, 90).LLeg(-20, -40, 10)
//
// Signs follow the figure, which faces +x: positive turns counter-clockwise, so a positive
// shoulder or hip swings the limb forwards, a positive elbow bends it, a negative knee bends
// it, a negative spine leans the torso forwards and a negative ankle points the toes.
struct Pose {
    static constexpr int kLimbCount = 14;
    // Indices into `angles`.
    enum Limb {
        spine0,
        spine1,
        spine2,
        head,
        rarm1,
        rarm2,
        larm1,
        larm2,
        rleg1,
        rleg2,
        rleg3,
        lleg1,
        lleg2,
        lleg3
    };
    static constexpr float kHipHeight = 0.9f;

    std::array<float, kLimbCount> angles{};
    float hipX = 0;
    float hipY = kHipHeight;

    static const std::string& Name(int limb);
    // The limb's object path below the animator's object.
    static const std::string& Path(int limb);
    // -1 when `name` is no limb.
    static int Index(const std::string& name);

    Pose Spine(float s0, float s1, float s2) const;
    Pose Head(float h) const;
    Pose RArm(float shoulder, float elbow) const;
    Pose LArm(float shoulder, float elbow) const;
    Pose Arms(float shoulder, float elbow) const {
        return RArm(shoulder, elbow).LArm(shoulder, elbow);
    }
    Pose RLeg(float hip, float knee, float ankle) const;
    Pose LLeg(float hip, float knee, float ankle) const;
    Pose Legs(float hip, float knee, float ankle) const {
        return RLeg(hip, knee, ankle).LLeg(hip, knee, ankle);
    }
    Pose Hips(float x, float y) const;
    // Adds `delta` degrees to one limb.
    Pose Nudge(int limb, float delta) const;

    // The straight blend from a (t = 0) to b (t = 1), hips included.
    static Pose Mix(const Pose& a, const Pose& b, float t);
};
