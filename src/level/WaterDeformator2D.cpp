#include "level/WaterDeformator2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

namespace {
constexpr int kGroupSize = 5;
constexpr float kSmoothTime = 0.2f;
constexpr float kForceDecayPerSecond = 0.8f;
constexpr float kSettleForce = 0.03f;
// Splashes sharing one smoothing velocity can pull on one another; none settles longer.
constexpr float kMaxSettleSeconds = 3.0f;
}  // namespace

void WaterDeformator2D::Start() {
    if (!mesh) mesh = GetComponent<MeshFilter>();
    if (!mesh) return;
    vertices = mesh->mesh().vertices;
    originalVertices = mesh->mesh().vertices;
}

void WaterDeformator2D::OnTriggerEnter2D(Collider2D& other) {
    NearestVertexTo(other.transform()->position());
}

void WaterDeformator2D::OnTriggerEnter(Collider& other) {
    NearestVertexTo(other.transform()->position());
}

void WaterDeformator2D::OnDisable() {
    // Deactivation ends the routines.
    runningSplashes_ = 0;
}

void WaterDeformator2D::PushVertices() {
    if (mesh) mesh->mesh().vertices = vertices;
}

glm::vec3 WaterDeformator2D::NearestVertexTo(const glm::vec3& worldPoint) {
    glm::vec3 local = transform()->InverseTransformPoint(worldPoint);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        glm::vec3 d = vertices[i] - local;
        if (glm::dot(d, d) < 1.0f) {
            vertices[i].y -= 1.0f;
            PushVertices();
            StartRoutine(Splash(static_cast<int>(i)));
            break;
        }
    }
    return glm::vec3(0.0f);
}

Routine WaterDeformator2D::Splash(int vertexIndex) {
    ++runningSplashes_;
    float force = 1.0f;
    float f = 1.0f;
    const int end = std::min(vertexIndex + kGroupSize, static_cast<int>(vertices.size()));
    // Waiting for heights rounded to two decimals to match never ends for some rest heights:
    // the vertex creeps towards rest from the side that rounds differently. A tolerance, once
    // the push has died down, always ends, and the group is then put exactly at rest.
    float settling = 0.0f;  // game seconds since the push died down
    auto settled = [&] {
        if (force >= kSettleForce) return false;
        float off = std::fabs(vertices[vertexIndex].y - originalVertices[vertexIndex].y);
        return off < kRestTolerance || settling > kMaxSettleSeconds;
    };
    while (!settled()) {
        for (int v = vertexIndex; v < end; ++v) {
            float rest = originalVertices[v].y;
            float& y = vertices[v].y;
            if (y >= rest + f && !maxed) {
                f = -f;
                maxed = true;
            } else if (y <= rest + f && maxed) {
                f = std::fabs(force);
                maxed = false;
            }
            if (force < kSettleForce) f = 0.0f;
            y = Mathf::SmoothDamp(y, rest + 2.0f * f, velocity, kSmoothTime, Mathf::Infinity,
                                  Time::deltaTime());
            PushVertices();
            if (force < kSettleForce) settling += Time::deltaTime();
            force -= kForceDecayPerSecond * Time::deltaTime();
            co_await EndOfFrame();
        }
    }
    for (int v = vertexIndex; v < end; ++v) vertices[v].y = originalVertices[v].y;
    PushVertices();
    --runningSplashes_;
}
