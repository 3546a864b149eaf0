#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Gradient.h"
#include "platform/core/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/FieldCodec.h"

// Sparks, smoke, blood and debris: particles emitted from the object's position in bursts and
// at a steady rate, flying straight under a share of gravity, changing colour and size over
// their life. Particles live in world space once emitted. Random choices come from the
// game's Random, so a seeded run emits the same particles every time.
//
// The system plays whenever its object becomes active (with playOnAwake), and stops and
// forgets its particles when it is deactivated. Times are game seconds (slowed by the time
// scale); lengths world units; angles degrees counter-clockwise from +x.
class ParticleSystem : public Renderer {
public:
    // A value picked anew for each particle, uniformly in [min, max]. Reads as a number
    // (both ends the same) or as [min, max].
    struct Range {
        float min = 0;
        float max = 0;
        float Pick() const;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("count", count);
        }
    };
    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color = Color::White();
    };

    // World units per second squared; the game's physics pulls the same way.
    static constexpr float kGravity = -9.81f;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("duration", duration_);
        v("looping", looping_);
        v("playOnAwake", playOnAwake_);
        v("maxParticles", maxParticles_);
        v("startLifetime", startLifetime_);
        v("startSpeed", startSpeed_);
        v("startSize", startSize_);
        v("startColor", startColor_);
        v("startSpeedMultiplier", startSpeedMultiplier_);
        v("startSizeMultiplier", startSizeMultiplier_);
        v("gravityModifier", gravityModifier_);
        v("emissionRate", emissionRate_);
        v("bursts", bursts_);
        v("colorOverLifetime", colorOverLifetime_);
        v("sizeOverLifetime", sizeOverLifetime_);
        v("direction", direction_);
        v("spread", spread_);
        v("shapeRadius", shapeRadius_);
        v("sprite", sprite_);
    }

    // Starts emitting from the beginning of the duration (bursts again); nothing when it is
    // emitting already.
    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current round of the duration.
    float time() const { return time_; }

    // Length of one round of emission, seconds; with looping it starts over.
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }
    bool looping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }
    Range startLifetime() const { return startLifetime_; }
    void setStartLifetime(Range seconds) { startLifetime_ = seconds; }
    Range startSpeed() const { return startSpeed_; }
    void setStartSpeed(Range speed) { startSpeed_ = speed; }
    Range startSize() const { return startSize_; }
    void setStartSize(Range size) { startSize_ = size; }
    Color startColor() const { return startColor_; }
    void setStartColor(Color color) { startColor_ = color; }
    // Scale the picked start speed and size (effects scale themselves with these).
    float startSpeedMultiplier() const { return startSpeedMultiplier_; }
    void setStartSpeedMultiplier(float m) { startSpeedMultiplier_ = m; }
    float startSizeMultiplier() const { return startSizeMultiplier_; }
    void setStartSizeMultiplier(float m) { startSizeMultiplier_ = m; }
    // Share of gravity the particles feel: 0 floats, 1 falls like a stone.
    float gravityModifier() const { return gravityModifier_; }
    void setGravityModifier(float m) { gravityModifier_ = m; }
    // Particles per second while emitting.
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate < 0 ? 0 : rate; }
    const std::vector<Burst>& bursts() const { return bursts_; }
    void setBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }
    // Multiplies the start colour over the life, from 0 (born) to 1 (gone); white by default.
    const Gradient& colorOverLifetime() const { return colorOverLifetime_; }
    void setColorOverLifetime(Gradient gradient) { colorOverLifetime_ = std::move(gradient); }
    // Size at the end of the life as a multiple of the start size (linear in between).
    float sizeOverLifetime() const { return sizeOverLifetime_; }
    void setSizeOverLifetime(float end) { sizeOverLifetime_ = end; }
    // Particles leave at `direction` (turned with the object) ± half the spread; 360
    // spreads them all around.
    float direction() const { return direction_; }
    void setDirection(float degrees) { direction_ = degrees; }
    float spread() const { return spread_; }
    void setSpread(float degrees) { spread_ = degrees; }
    // Particles start anywhere in a disc this wide around the object; 0 for its centre.
    float shapeRadius() const { return shapeRadius_; }
    void setShapeRadius(float radius) { shapeRadius_ = radius < 0 ? 0 : radius; }
    // Drawn over each particle's square, tinted; null draws plain squares.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    // The colour-over-life factor at `t` (0..1 of the life).
    Color ColorAt(float t) const { return colorOverLifetime_.Evaluate(t); }
    // Advances the system by `seconds` of game time (Update does this each frame).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context) override;

private:
    void EmitBetween(float from, float to);
    void EmitOne();

    float duration_ = 5;
    bool looping_ = true;
    bool playOnAwake_ = true;
    int maxParticles_ = 1000;
    Range startLifetime_{5, 5};
    Range startSpeed_{5, 5};
    Range startSize_{1, 1};
    Color startColor_ = Color::White();
    float startSpeedMultiplier_ = 1;
    float startSizeMultiplier_ = 1;
    float gravityModifier_ = 0;
    float emissionRate_ = 10;
    std::vector<Burst> bursts_;
    Gradient colorOverLifetime_;
    float sizeOverLifetime_ = 1;
    float direction_ = 90;
    float spread_ = 360;
    float shapeRadius_ = 0;
    std::shared_ptr<Sprite> sprite_;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed to the next frame
};

template <>
struct FieldCodec<ParticleSystem::Range> : PlainCopy<ParticleSystem::Range> {
    static void Read(const nlohmann::json& j, ParticleSystem::Range& v, LoadContext& ctx);
    static nlohmann::json Write(const ParticleSystem::Range& v);
};
