/*
 * Loads the effect templates, icons and sounds once in Awake, then serves requests for them by
 * name or type. Sounds and particles come from OrvexPoolManager, while floating icons are
 * instantiated afresh for each call. An unknown name or a missing template gives null or no
 * effect, so callers must check the pointers they get back.
 */
#include "effects/EffectsManager.h"

#include "effects/FloatingInGameNotification.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

GameObject* EffectsManager::ParticleEffect::particlePrefab() {
    if (!particlePrefab_) particlePrefab_ = Resources::Load(resourcesPrefabName);
    return particlePrefab_.get();
}

namespace {

// Describes one particle kind. T must be the component on the prefab at `path`, because
// SummonParticle asks the template for exactly that type. `lastSummonTime` keeps its lowest float
// value, so the first spawn is never throttled.
template <class T>
EffectsManager::ParticleEffect MakeEffect(const char* path, float delay) {
    EffectsManager::ParticleEffect effect;
    effect.resourcesPrefabName = path;
    effect.summonDelay = delay;
    effect.particleType = std::type_index(typeid(T));
    // Called for its side effect: the template is loaded now instead of at the first spawn.
    effect.particlePrefab();
    return effect;
}

}  // namespace

void EffectsManager::Awake() {
    SinglentonKestrin<EffectsManager>::Awake();
    if (GameObject* prefab = Resources::Load("SoundsManagement/SoundInstance"))
        soundInstnacePrefab = prefab->GetComponent<SoundPlayerInstance>();
    for (const std::string& name : Resources::FilesIn("Sounds", ".wav")) {
        if (auto clip = Resources::Load<AudioClip>("Sounds/" + name)) {
            sounds[name] = clip;
            // Despite its name, this map holds the game time at which each sound last started, not
            // a delay.
            soundsPlayDelays[name] = 0;
        }
    }
    for (const std::string& name : Resources::FilesIn("FloatingIcons", ".json"))
        if (GameObject* icon = Resources::Load("FloatingIcons/" + name)) floatingIcons[name] = icon;
    // The map key and the template argument must name the same type, since SummonParticle looks
    // the effect up by typeid(T). With a delay of 0.5, blood spawned at 2.0 blocks more until 2.5,
    // when it is allowed again.
    particleEffects.emplace(typeid(BloodParticle), MakeEffect<BloodParticle>("Particles/Blood", 0.5f));
    particleEffects.emplace(typeid(DustParticle), MakeEffect<DustParticle>("Particles/Dust", 0.1f));
    particleEffects.emplace(typeid(BulletImpactParticle),
                            MakeEffect<BulletImpactParticle>("Particles/BulletImpactParticle", 0.01f));
    particleEffects.emplace(typeid(ExplosionParticle),
                            MakeEffect<ExplosionParticle>("Particles/ExplosionParticle", 0.0f));
}

SoundPlayerInstance* EffectsManager::PlaySoundOnce(const std::string& name, SoundPlaySettings s,
                                                   float timeDelay) {
    auto clip = sounds.find(name);
    if (clip == sounds.end()) return nullptr;
    float now = Time::time();
    float& last = soundsPlayDelays[name];
    // "Not later than" also refuses a second start within one frame: game time stands still.
    if (now <= last + timeDelay) return nullptr;
    // Recorded before a player is obtained, so an attempt that gets none still counts for the
    // throttle.
    last = now;
    SoundPlayerInstance* player = OrvexPoolManager::instance()->PopOrCreate(soundInstnacePrefab.get());
    if (!player) return nullptr;
    player->PlaySoundOnce(clip->second, s);
    return player;
}

SoundPlayerInstance* EffectsManager::PlaySoundLoop(const std::string& name, SoundPlaySettings s,
                                                   float) {
    auto clip = sounds.find(name);
    if (clip == sounds.end()) return nullptr;
    SoundPlayerInstance* player = OrvexPoolManager::instance()->PopOrCreate(soundInstnacePrefab.get());
    if (!player) return nullptr;
    player->PlaySoundLoop(clip->second, s);
    return player;
}

void EffectsManager::PlayMusic() {
    // Keeps a second call from layering another loop over the first. If no player was obtained,
    // `musicPlayer` stays null and a later call tries again.
    if (musicPlayer) return;
    musicPlayer = PlaySoundLoop("background-music", SoundPlaySettings{0.2f, 1.0f}, 0);
    // Only the music is moved to this bus here, so its volume can be handled apart from other
    // sounds.
    if (musicPlayer && musicPlayer->audioSource)
        musicPlayer->audioSource->setBus(AudioMixer::musicBus);
}

std::string EffectsManager::GetPlayerRandomScreamSoundName() {
    static const char* const names[] = {"scream_0", "scream_2", "scream_3"};
    // The upper bound equals the number of names; change both together. The same holds for the
    // impact sounds below.
    return names[Random::Range(0, 3)];
}

std::string EffectsManager::GetPlayerRandomImpactSoundName() {
    static const char* const names[] = {"impact_4", "impact_5", "impact_3", "impact_1"};
    return names[Random::Range(0, 4)];
}

void EffectsManager::SummonFloatingIcon(const std::string& name, Transform* target,
                                        const glm::vec3& position, const glm::vec3& targetOffset,
                                        TargetRelativeOffset offsetType) {
    auto it = floatingIcons.find(name);
    if (it == floatingIcons.end() || !it->second) return;
    GameObject* copy = Instantiate(it->second.get(), position, glm::quat(1, 0, 0, 0));
    if (!copy) return;
    // The link is set on the new copy, so the shared template keeps its own values. A copy without
    // this component still appears, but is not joined to the target.
    if (auto* notification = copy->GetComponent<FloatingInGameNotification>()) {
        notification->target = target;
        notification->offsetType = offsetType;
        notification->lineTargetOffset = targetOffset;
    }
}
