#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

static constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Casting an out-of-range float to int is undefined behaviour, so every float -> int goes here.
static int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    // -2^31 is exact as a float; 2^31 is the first value that does not fit.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// Wraps into [0, 360). Done in double so that a component a hair below zero does not become
// 360 after the cast: rounding to float absorbs anything closer to 360 than float resolution.
static float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding in t / length can land a hair outside the interval; both sides mean "at 0".
    if (r < 0.0f || r >= length) return 0.0f;
    return r;
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    // Exact: the fractional part of a float is itself a float.
    float fraction = f - lower;
    if (fraction < 0.5f) return lower;
    if (fraction > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(Round(f));
}
int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The spring of Game Programming Gems 4 (ch. 1.10): exp approximates e^-x well for the x of a
// frame, and keeps the step stable for any deltaTime.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + omega * change) * deltaTime;
    float oldVelocity = velocity;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Arriving at or past the target ends the motion there, so the spring never overshoots.
    // A spring that made no progress while its pull towards the target stopped growing has
    // stalled below float resolution (it would keep a small velocity for ever, a few ulps
    // short): it has arrived as well.
    float towards = originalTarget - current;
    bool arrived = (towards > 0.0f) == (output > originalTarget);
    bool stalled = output == current && (velocity - oldVelocity) * towards <= 0.0f;
    if (arrived || stalled) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

template <class V>
static V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    V originalTarget = target;
    V change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float lengthSq = glm::dot(change, change);
    if (lengthSq > maxChange * maxChange) change *= maxChange / std::sqrt(lengthSq);
    target = current - change;

    V temp = (velocity + omega * change) * deltaTime;
    V oldVelocity = velocity;
    velocity = (velocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;

    // As in the scalar form: past the target, or stalled short of it below float resolution.
    V towards = originalTarget - current;
    bool arrived = glm::dot(towards, output - originalTarget) > 0.0f;
    bool stalled = output == current && glm::dot(velocity - oldVelocity, towards) <= 0.0f;
    if (arrived || stalled) {
        output = originalTarget;
        velocity = V(0.0f);
    }
    return output;
}

glm::vec2 Mathf::SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 Mathf::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

template <class V>
static V MoveTowardsVector(V current, V target, float maxDistance) {
    V toTarget = target - current;
    float distanceSq = glm::dot(toTarget, toTarget);
    if (distanceSq == 0.0f || (maxDistance >= 0.0f && distanceSq <= maxDistance * maxDistance))
        return target;
    return current + toTarget * (maxDistance / std::sqrt(distanceSq));
}

glm::vec2 Mathf::MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    return MoveTowardsVector(current, target, maxDistance);
}

glm::vec3 Mathf::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    return MoveTowardsVector(current, target, maxDistance);
}

// atan2 of cross and dot stays accurate for nearly parallel vectors, where acos of the
// normalised dot product loses half its digits.
float Mathf::Vector2Angle(glm::vec2 from, glm::vec2 to) {
    double cross = double(from.x) * to.y - double(from.y) * to.x;
    double dot = double(from.x) * to.x + double(from.y) * to.y;
    return static_cast<float>(std::atan2(std::fabs(cross), dot) * kDegreesPerRadian);
}

float Mathf::SignedAngle(glm::vec2 from, glm::vec2 to) {
    double cross = double(from.x) * to.y - double(from.y) * to.x;
    double dot = double(from.x) * to.x + double(from.y) * to.y;
    double degrees = std::atan2(cross, dot) * kDegreesPerRadian;
    // A cross product of -0 would report half a turn as -180.
    return static_cast<float>(degrees <= -180.0 ? 180.0 : degrees);
}

glm::quat Mathf::AngleAxis(float degrees, glm::vec3 axis) {
    float length = glm::length(axis);
    if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float half = degrees * Deg2Rad * 0.5f;
    glm::vec3 v = axis * (std::sin(half) / length);
    return glm::quat(std::cos(half), v.x, v.y, v.z);
}

glm::quat Mathf::EulerZ(float degrees) {
    return AngleAxis(degrees, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::quat Mathf::Euler(glm::vec3 degrees) {
    return AngleAxis(degrees.y, glm::vec3(0.0f, 1.0f, 0.0f)) *
           AngleAxis(degrees.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           AngleAxis(degrees.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Reads the angles off the rotation matrix of Ry(y) * Rx(x) * Rz(z):
//   m12 = -sin x,  (m02, m22) = cos x (sin y, cos y),  (m10, m11) = cos x (sin z, cos z).
glm::vec3 Mathf::EulerAngles(glm::quat rotation) {
    double w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
    double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(norm > 0.0)) return glm::vec3(0.0f);
    w /= norm;
    x /= norm;
    y /= norm;
    z /= norm;

    double m00 = 1.0 - 2.0 * (y * y + z * z);
    double m01 = 2.0 * (x * y - w * z);
    double m02 = 2.0 * (x * z + w * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    double m12 = 2.0 * (y * z - w * x);
    double m22 = 1.0 - 2.0 * (x * x + y * y);

    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex = std::asin(sinX) * kDegreesPerRadian;
    double ey, ez;
    if (std::fabs(sinX) > 0.999999) {
        // cos x ~ 0: y and z turn about the same axis; give it all to z.
        ey = 0.0;
        ez = std::atan2(-m01, m00) * kDegreesPerRadian;
    } else {
        ey = std::atan2(m02, m22) * kDegreesPerRadian;
        ez = std::atan2(m10, m11) * kDegreesPerRadian;
    }
    return glm::vec3(WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez));
}

glm::quat Mathf::FromToRotation(glm::vec3 from, glm::vec3 to) {
    glm::dvec3 f(from), t(to);
    double lengthFrom = glm::length(f), lengthTo = glm::length(t);
    if (!(lengthFrom > 0.0) || !(lengthTo > 0.0)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    f /= lengthFrom;
    t /= lengthTo;

    double d = glm::dot(f, t);
    if (d < -1.0 + 1e-9) {
        // Any axis perpendicular to `from` will do; a helper in the xy plane makes it z for
        // flat directions.
        glm::dvec3 helper = std::fabs(f.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
        glm::dvec3 axis = glm::normalize(glm::cross(f, helper));
        return glm::quat(0.0f, float(axis.x), float(axis.y), float(axis.z));
    }
    // Half-way quaternion: (1 + cos a, sin a * n) normalises to (cos a/2, sin a/2 * n).
    glm::dvec3 c = glm::cross(f, t);
    glm::dquat q = glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z));
    return glm::quat(float(q.w), float(q.x), float(q.y), float(q.z));
}

glm::quat Mathf::Slerp(glm::quat a, glm::quat b, float t) {
    // glm falls back to an unnormalised lerp for nearly equal rotations.
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Mathf::Angle(glm::quat a, glm::quat b) {
    glm::dquat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
    if (!(glm::length(qa) > 0.0) || !(glm::length(qb) > 0.0)) return 0.0f;
    glm::dquat r = glm::conjugate(glm::normalize(qa)) * glm::normalize(qb);
    double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * kDegreesPerRadian);
}
