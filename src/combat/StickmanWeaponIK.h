#pragma once

#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "combat/EnemyWeaponCustomSettings.h"
#include "combat/IKAnchor.h"
#include "combat/IKAnchorsPose.h"
#include "combat/StickmanEnemyWeaponType.h"
#include "combat/WeaponIKTarget.h"
#include "combat/WeaponUnit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Layers.h"
#include "player/StickmanPlayer.h"
#include "stickman/IStickmanWeaponIK.h"
#include "stickman/StickmanAnimationController.h"

class EnemyWeapon;
class StickmanPhysicsAnimation;

// Keeps an armed figure's gun on the player: makes the gun from its weapon unit, picks the
// player's best visible limb, turns the anchor holder towards it and bends the animated arms
// to the grip's hand targets. The ragdoll's arms follow through their joints.
class StickmanWeaponIK : public Component, public IStickmanWeaponIK {
public:
    WeaponIKTarget currentIKTarget;
    Ref<StickmanAnimationController> animationController;
    std::vector<IKAnchor> anchors;
    std::vector<IKAnchorsPose> poses;
    Ref<Transform> anchorsHolder;
    // Its position is where the aim starts; its right direction is the holder's rest aim.
    // It must not turn with the holder.
    Ref<Transform> directionStartPoint;
    int currentEditorPoseID = 0;
    bool doUpdateIK = true;
    int weaponPrefabID = -1;
    std::vector<WeaponUnit> weaponUnits;
    Ref<EnemyWeapon> currentWeapon;
    Ref<StickmanPlayer> targetPlayer;
    LayerMask shotBlockMask;
    float targetResolveDelay = 1.0f;  // s of game time
    float lastTargetResolutionTime = std::numeric_limits<float>::lowest();

    template <class V>
    void Fields(V& v) {
        v("currentIKTarget", currentIKTarget);
        v("animationController", animationController);
        v("anchors", anchors);
        v("poses", poses);
        v("anchorsHolder", anchorsHolder);
        v("directionStartPoint", directionStartPoint);
        v("currentEditorPoseID", currentEditorPoseID);
        v("doUpdateIK", doUpdateIK);
        v("weaponUnits", weaponUnits);
        v("shotBlockMask", shotBlockMask);
        v("targetResolveDelay", targetResolveDelay);
    }

    // Makes and mounts the gun of `weaponType` on `physicsAnimation`'s figure. Null, with a
    // log line, when the type has no weapon unit or its template holds no enemy gun.
    EnemyWeapon* InitializeWeapon(StickmanEnemyWeaponType weaponType,
                                  const EnemyWeaponCustomSettings* customSettings,
                                  StickmanPhysicsAnimation* physicsAnimation);
    void UpdateIK() override;
    void ResolveTargetTransform();
    bool HasTarget() const { return static_cast<bool>(currentIKTarget.target); }
    // Unit vector from the aim's start to the target; (-inf, -inf, -inf) without a target.
    glm::vec3 GetTargetDirection() const;
    // Index of the first unit named so, or -1.
    int GetWeaponID(const std::string& weaponName) const;
    void SetPose(const std::string& poseName);
    // The player's limb that ResolveTargetTransform would pick now, or null when none shows.
    Transform* FindBestVisibleLimb() const;

    // One limb that may be aimed at, by its name in the limb vocabulary.
    struct AimCandidate {
        std::string limbName;
        Transform* transform = nullptr;
    };
    // Among `candidates` (in limb order) the ones the first solid hit of a ray from `from`
    // within `range` on `blockMask` lands on, the highest aiming priority first and the
    // earlier on a tie; null when none is seen.
    static Transform* BestVisibleLimb(const glm::vec3& from,
                                      const std::vector<AimCandidate>& candidates, float range,
                                      LayerMask blockMask);

private:
    float AimRange() const;
};
