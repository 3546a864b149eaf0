#pragma once

#include <cmath>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the game's 3D-looking types (z = 0, rotations about z) and Box2D's,
// for the physics layer's own sources.
inline b2Vec2 ToB2(const glm::vec2& v) {
    return {v.x, v.y};
}
inline b2Vec2 ToB2(const glm::vec3& v) {
    return {v.x, v.y};
}
inline glm::vec2 ToVec2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline glm::vec3 ToVec3(const b2Vec2& v) {
    return {v.x, v.y, 0.0f};
}

// The angle about z that a rotation turns the x axis to, radians. For a rotation that is not
// purely about z (a mirrored object turned 180° about y) this is the angle its drawing shows.
inline float AngleAboutZ(const glm::quat& q) {
    glm::vec3 right = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

inline glm::quat RotationAboutZ(float radians) {
    return glm::quat(std::cos(radians * 0.5f), 0.0f, 0.0f, std::sin(radians * 0.5f));
}
