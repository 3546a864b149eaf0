#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "effects/ExplosionParticle.h"
#include "effects/OrvexPoolManager.h"
#include "effects/SoundPlayerInstance.h"
#include "effects/TargetRelativeOffset.h"
#include "effects/TimedParticle.h"
#include "game/ILevelSoundPlayer.h"
#include "game/SinglentonKestrin.h"
#include "platform/time/Time.h"

class AudioClip;

// The one place game code spawns particle bursts, plays sounds and shows floating icons.
// Repeated particles of one kind and repeated plays of one sound are throttled.
class EffectsManager : public SinglentonKestrin<EffectsManager>, public ILevelSoundPlayer {
public:
    struct ParticleEffect {
        std::string resourcesPrefabName;
        float lastSummonTime = std::numeric_limits<float>::lowest();
        float summonDelay = 0;  // seconds of game time between two spawns of this kind
        std::type_index particleType = std::type_index(typeid(void));
        // The template, loaded again from its path whenever it is missing.
        GameObject* particlePrefab();

    private:
        Ref<GameObject> particlePrefab_;
    };

    void Awake() override;

    // Spawns one particle of kind T (BloodParticle, DustParticle, BulletImpactParticle,
    // ExplosionParticle) unless one of that kind was spawned less than its delay ago.
    template <class T>
    T* SummonParticle(const glm::vec3& position, const glm::quat& rotation,
                      std::function<void(T*)> action = {}) {
        auto it = particleEffects.find(std::type_index(typeid(T)));
        if (it == particleEffects.end()) return nullptr;
        ParticleEffect& effect = it->second;
        float now = Time::time();
        if (now < effect.lastSummonTime + effect.summonDelay) return nullptr;
        effect.lastSummonTime = now;
        GameObject* prefab = effect.particlePrefab();
        T* templateParticle = prefab ? prefab->GetComponent<T>() : nullptr;
        T* spawned =
            OrvexPoolManager::instance()->PopOrCreate(templateParticle, position, rotation);
        if (!spawned) return nullptr;
        spawned->transform()->SetPositionAndRotation(position, rotation);
        if (action) action(spawned);
        return spawned;
    }

    // Plays a sound once, unless that name was started within `timeDelay` seconds (or in
    // this very frame); null when unknown or throttled.
    SoundPlayerInstance* PlaySoundOnce(const std::string& name, SoundPlaySettings s = {},
                                       float timeDelay = 0);
    void PlaySoundOnce(const std::string& name, float volume, float pitch,
                       float timeDelay) override {
        PlaySoundOnce(name, SoundPlaySettings{volume, pitch}, timeDelay);
    }
    SoundPlayerInstance* PlaySoundLoop(const std::string& name, SoundPlaySettings s = {},
                                       float timeDelay = 0);
    // Starts the background music the first time; it then plays through every scene.
    void PlayMusic();

    std::string GetPlayerRandomScreamSoundName();
    std::string GetPlayerRandomImpactSoundName();

    // A floating icon at `position` joined to `target`; it destroys itself.
    void SummonFloatingIcon(const std::string& name, Transform* target, const glm::vec3& position,
                            const glm::vec3& targetOffset, TargetRelativeOffset offsetType);
    void Initialize() {}

    std::map<std::type_index, ParticleEffect> particleEffects;
    std::map<std::string, Ref<GameObject>> floatingIcons;
    std::map<std::string, std::shared_ptr<AudioClip>> sounds;
    std::map<std::string, float> soundsPlayDelays;
    Ref<SoundPlayerInstance> soundInstnacePrefab;
    Ref<SoundPlayerInstance> musicPlayer;
};
