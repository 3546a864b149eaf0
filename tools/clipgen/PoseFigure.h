#pragma once

#include <glm/vec2.hpp>

#include "Pose.h"

// The bones of the figure in a pose, in world metres, from the skeleton's own proportions:
// what the contact sheets and the shop's pose icons draw.
struct PoseFigure {
    glm::vec2 hip, spine1, spine2, neck, headCentre;
    float headAngle = 0;  // world degrees; 0 faces +x
    glm::vec2 shoulder, rElbow, rHand, lElbow, lHand;
    glm::vec2 rKnee, rAnkle, rToe, lKnee, lAnkle, lToe;

    static constexpr float headRadius = 0.16f;

    static PoseFigure Solve(const Pose& p);
    // `v` turned counter-clockwise by `degrees`.
    static glm::vec2 Turn(float degrees, glm::vec2 v);
};
