/*
 * Simulates and draws short-lived particles. Update passes the frame's time to Simulate, which
 * ages and moves the living particles first and then, while emitting, walks the duration in rounds
 * and asks EmitBetween for the bursts and steady flow of each stretch. Its particles come from
 * EmitOne, which picks the starting values. Draw turns the survivors into one list of tinted
 * squares.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/RenderContext.h"
#include "platform/time/Time.h"

namespace {

// However short the duration, one frame replays it at most this often.
constexpr int kMaxRoundsPerStep = 16;

}  // namespace

float ParticleSystem::Range::Pick() const {
    // A fixed value draws nothing, so adding a constant does not shift later random values.
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    // Dropping the carry makes each start follow the same schedule.
    rateCarry_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    for (Particle& p : particles_) p.age += seconds;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    float pull = kGravity * gravityModifier_ * seconds;
    for (Particle& p : particles_) {
        // Velocity changes before position, so the new speed already counts for this step.
        p.velocity.y += pull;
        p.position += p.velocity * seconds;
    }
    if (!emitting_) return;
    float end = time_ + seconds;
    // With a duration of 5, time 4.9 and a step of 0.3, this emits for 4.9 to 5 and leaves 0.2 for
    // the next round.
    for (int round = 0; round < kMaxRoundsPerStep && end >= duration_; ++round) {
        EmitBetween(time_, duration_);
        if (!looping_) {
            emitting_ = false;
            time_ = duration_;
            return;
        }
        end -= duration_;
        time_ = 0;
    }
    // If the round limit was hit, the time left over is cut to one round.
    end = std::min(end, duration_);
    EmitBetween(time_, end);
    time_ = end;
}

void ParticleSystem::EmitBetween(float from, float to) {
    if (to <= from) return;
    // The interval includes from but not to, so a burst on the boundary between two steps fires
    // once.
    for (const Burst& burst : bursts_)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    // At 10 a second and steps of 0.016, 0.16 is added each time; the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    rateCarry_ += emissionRate_ * (to - from);
    int due = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    const Transform& t = *transform();
    float angle = direction_ + t.eulerAngles().z;
    // The order of the random picks from here on is part of what a seeded run reproduces.
    if (spread_ != 0) angle += Random::Range(-spread_ * 0.5f, spread_ * 0.5f);
    glm::vec2 offset = shapeRadius_ > 0 ? Random::insideUnitCircle() * shapeRadius_ : glm::vec2(0);
    Particle p;
    p.lifetime = startLifetime_.Pick();
    float speed = startSpeed_.Pick() * startSpeedMultiplier_;
    p.size = startSize_.Pick() * startSizeMultiplier_;
    // Draw divides by the lifetime, so zero must not get in.
    if (!(p.lifetime > 0) || !(p.size > 0)) return;
    float radians = angle * Mathf::Deg2Rad;
    p.position = glm::vec2(t.position()) + offset;
    p.velocity = glm::vec2(std::cos(radians), std::sin(radians)) * speed;
    p.color = startColor_;
    particles_.push_back(p);
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty()) return;
    SDL_Texture* texture = nullptr;
    if (sprite_) {
        // One texture serves all the particles, so its resolution follows the largest start size.
        float typical = std::max(startSize_.min, startSize_.max) * startSizeMultiplier_;
        texture = context.SpriteTexture(
            *sprite_, context.pixelsPerUnit() * typical / std::max(sprite_->size().x, 1e-3f));
        if (!texture) return;
    }
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.lifetime);
        Color tint = ColorAt(life);
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        if (c.a <= 0) continue;
        // A size of 2 shrinking to 0 has a half side of 0.5 at mid-life.
        float half = 0.5f * p.size * Mathf::LerpUnclamped(1.0f, sizeOverLifetime_, life);
        if (half <= 0) continue;
        int base = static_cast<int>(vertices.size());
        // v runs down the image, so the lower corners take v = 1.
        vertices.push_back({p.position + glm::vec2(-half, -half), c, {0, 1}});
        vertices.push_back({p.position + glm::vec2(half, -half), c, {1, 1}});
        vertices.push_back({p.position + glm::vec2(half, half), c, {1, 0}});
        vertices.push_back({p.position + glm::vec2(-half, half), c, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    context.DrawTriangles(texture, vertices, indices);
}

void FieldCodec<ParticleSystem::Range>::Read(const nlohmann::json& j, ParticleSystem::Range& v,
                                             LoadContext& ctx) {
    if (j.is_number()) {
        v.min = v.max = j.get<float>();
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected a number or [min, max]");
    v.min = j[0].get<float>();
    v.max = j[1].get<float>();
    if (v.min > v.max) ctx.Fail("expected [min, max] with min not above max");
}

nlohmann::json FieldCodec<ParticleSystem::Range>::Write(const ParticleSystem::Range& v) {
    // Equal ends go out as a bare number, the short form that Read accepts.
    if (v.min == v.max) return v.min;
    return {v.min, v.max};
}
