#pragma once

#include <limits>
#include <numbers>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The small helpers that game rules are written in. Angles are in degrees everywhere at this
// API; times in seconds; "units" means whatever the caller measures in (usually metres).
//
// Rotation convention: positive angles about z turn +x towards +y (counter-clockwise on screen,
// y up). Euler angles are applied z first, then x, then y (q = Y * X * Z), so a flat rotation is
// just its z angle.
class Mathf {
  public:
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal), not a tolerance: `x > Epsilon` means "x > 0".
    // Use Approximately for comparisons with a tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // ---- Scalars ----

    // `value` limited to [min, max]. With min > max the result is min or max, never between.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // The t in [0, 1] for which Lerp(a, b, t) == value; 0 when a == b.
    static float InverseLerp(float a, float b, float value);

    // Moves `current` towards `target` by at most `maxDelta` (units) without passing it. A
    // negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta);

    // `t` wrapped into [0, length); 0 when length <= 0.
    static float Repeat(float t, float length);
    // `t` bouncing between 0 and `length`: 0, rising to length at t = length, back to 0 at
    // 2 * length, and so on (negative t mirrors). 0 when length <= 0.
    static float PingPong(float t, float length);

    // 1 for positive values and for zero (both signs), -1 for negative values.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Equal within 1e-6 of the larger magnitude. Near zero the tolerance shrinks to a few
    // denormals, so this is no test for "about zero": compare with a tolerance of your own.
    static bool Approximately(float a, float b);

    // Rounding to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
    // -2.5 -> -2); independent of the floating-point rounding mode.
    static float Round(float f);
    // The *ToInt forms saturate outside the int range and return 0 for NaN.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    // ---- Angles (degrees) ----

    // The shortest signed turn from `current` to `target`, in (-180, 180]: 350 -> 10 is 20,
    // 10 -> 350 is -20; exactly half a turn is +180 whichever way round.
    static float DeltaAngle(float current, float target);
    // Like Lerp, but takes the short way around the circle. The result is not wrapped: it lies
    // between `a` and a + DeltaAngle(a, b).
    static float LerpAngle(float a, float b, float t);
    // Like MoveTowards, the short way around; `maxDelta` in degrees. Returns `target` itself
    // once within reach.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // ---- Smoothing ----

    // Critically damped spring towards `target`, never overshooting it. `smoothTime` (seconds)
    // sets the pace: after smoothTime about 40% of the distance is left, after 3 * smoothTime
    // about 2%, and a target moving at constant speed is trailed by speed * smoothTime.
    // `velocity` (units per second) is the spring's state, kept by the caller between frames
    // and set to 0 once the target is reached. The target is reached exactly, so `x == target`
    // is a fair test: where float resolution stops the spring short (about ulp * smoothTime /
    // (2 * deltaTime) away), it snaps. `maxSpeed` (units per second) limits the speed (it
    // settles a few percent below it); pass Infinity for no limit. `deltaTime` is the step in
    // seconds, usually the frame's delta time; with deltaTime <= 0 nothing moves. deltaTime
    // has no default, so it comes last and maxSpeed is always written out.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // SmoothDamp on angles (degrees, degrees per second) that takes the short way around. The
    // result is not wrapped into [0, 360).
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // The vector forms: maxSpeed limits the length of the velocity, and the overshoot test is
    // along the direction to the target.
    static glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);

    // ---- Vectors ----

    static glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }
    static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
    // Moves `current` in a straight line towards `target` by at most `maxDistance` (units).
    static glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);
    static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

    // The unsigned angle between two directions, in [0, 180] degrees; 0 if either is zero.
    static float Vector2Angle(glm::vec2 from, glm::vec2 to);
    // The signed angle from `from` to `to` in (-180, 180] degrees; positive counter-clockwise.
    static float SignedAngle(glm::vec2 from, glm::vec2 to);

    // ---- Rotations ----

    // Rotation of `degrees` about `axis` (any length; a zero axis gives no rotation).
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    // Rotation of `degrees` about z, the only rotation a flat body has.
    static glm::quat EulerZ(float degrees);
    // Rotation by z, then x, then y degrees.
    static glm::quat Euler(glm::vec3 degrees);
    // The inverse of Euler, every component in [0, 360). x comes out in [0, 90] or [270, 360).
    // Near x = +-90 (gimbal lock) y is set to 0 and z takes the whole turn about the vertical.
    static glm::vec3 EulerAngles(glm::quat rotation);
    // The shortest rotation taking direction `from` onto direction `to`. Opposite directions
    // turn half a turn about an axis perpendicular to `from` (about z when `from` lies in the
    // xy plane); a zero vector gives no rotation.
    static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
    // Spherical interpolation the short way, t clamped to [0, 1].
    static glm::quat Slerp(glm::quat a, glm::quat b, float t);
    // The angle of the rotation that takes `a` to `b`, in [0, 180] degrees.
    static float Angle(glm::quat a, glm::quat b);
};
