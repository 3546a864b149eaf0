/*
 * Turns a pose's local joint angles into joint positions by forward kinematics. Solve adds the
 * angles up along each chain from the hip, then places each joint by turning a fixed bone offset
 * through the summed angle and adding it to its parent's position, so parents must be computed
 * first.
 */
#include "PoseFigure.h"

#include <cmath>

#include <glm/glm.hpp>

glm::vec2 PoseFigure::Turn(float degrees, glm::vec2 v) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

PoseFigure PoseFigure::Solve(const Pose& p) {
    using L = Pose::Limb;
    const auto& a = p.angles;
    PoseFigure f;
    // Running sums turn local angles into world ones: spine angles 0, -10, -5 give 0, -10, -15.
    const float s0 = a[L::spine0], s1 = s0 + a[L::spine1], s2 = s1 + a[L::spine2];
    f.hip = {p.hipX, p.hipY};
    f.spine1 = f.hip + Turn(s0, {0, 0.18f});
    f.spine2 = f.spine1 + Turn(s1, {0, 0.18f});
    f.neck = f.spine2 + Turn(s2, {0, 0.18f});
    f.headAngle = s2 + a[L::head];
    f.headCentre = f.neck + Turn(f.headAngle, {0, 0.20f});
    f.shoulder = f.spine2 + Turn(s2, {0, 0.16f});
    const float ra1 = s2 + a[L::rarm1], ra2 = ra1 + a[L::rarm2];
    const float la1 = s2 + a[L::larm1], la2 = la1 + a[L::larm2];
    // Arm bones hang down at zero. A world angle of 90 turns {0, -0.30} into {0.30, 0}, straight
    // forward.
    f.rElbow = f.shoulder + Turn(ra1, {0, -0.30f});
    f.rHand = f.rElbow + Turn(ra2, {0, -0.30f});
    f.lElbow = f.shoulder + Turn(la1, {0, -0.30f});
    f.lHand = f.lElbow + Turn(la2, {0, -0.30f});
    // Legs hang from the hip and start from s0, so bending spine1 or spine2 leaves them still.
    const float rl1 = s0 + a[L::rleg1], rl2 = rl1 + a[L::rleg2], rl3 = rl2 + a[L::rleg3];
    const float ll1 = s0 + a[L::lleg1], ll2 = ll1 + a[L::lleg2], ll3 = ll2 + a[L::lleg3];
    f.rKnee = f.hip + Turn(rl1, {0, -0.42f});
    f.rAnkle = f.rKnee + Turn(rl2, {0, -0.42f});
    f.rToe = f.rAnkle + Turn(rl3, {0.20f, 0});
    f.lKnee = f.hip + Turn(ll1, {0, -0.42f});
    f.lAnkle = f.lKnee + Turn(ll2, {0, -0.42f});
    f.lToe = f.lAnkle + Turn(ll3, {0.20f, 0});
    return f;
}
