/*
 * Mounts a gun on a figure and keeps it turned towards the player. InitializeWeapon sets up the
 * gun, the grip pose and the rotation offset; each UpdateIK call then refreshes the target, turns
 * the anchor holder and solves the arms, in that order. The chosen limb stays in currentIKTarget
 * between calls, so the ray search runs only at intervals while the aim follows the limb's current
 * position.
 */
#include "combat/StickmanWeaponIK.h"

#include <cmath>

#include "combat/CombatPhysics.h"
#include "combat/EnemyWeapon.h"
#include "game/GameControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "player/StickmanPlayer.h"
#include "stickman/StickmanPhysicsAnimation.h"
#include "stickman/StickmanPhysicsController.h"
#include "stickman/StickmanPhysicsLimb.h"
#include "stickman/StickmanSkeletonUtils.h"

namespace {

// A name missing from the table gets the lowest int, which the strict comparison in
// BestVisibleLimb cannot accept, so such a limb is never aimed at.
int PriorityOf(const std::string& limbName) {
    const auto& table = StickmanSkeletonUtils::limbsWeaponIKPriority();
    auto it = table.find(limbName);
    return it == table.end() ? std::numeric_limits<int>::min() : it->second;
}

}  // namespace

EnemyWeapon* StickmanWeaponIK::InitializeWeapon(StickmanEnemyWeaponType weaponType,
                                                const EnemyWeaponCustomSettings* customSettings,
                                                StickmanPhysicsAnimation* physicsAnimation) {
    using Names = EnumNames<StickmanEnemyWeaponType>;
    const int value = static_cast<int>(weaponType);
    // A value outside the enum turns into its number as text, so the log line below still shows
    // what was asked for.
    const std::string name =
        value >= 0 && value < Names::count ? Names::names[value] : std::to_string(value);
    const int index = GetWeaponID(name);
    if (index < 0 || !weaponUnits[index].weaponPrefab) {
        Log::Error("StickmanWeaponIK on \"" + gameObject()->name() + "\" has no weapon unit \"" +
                   name + "\"; the figure stays unarmed");
        return nullptr;
    }
    if (!physicsAnimation || !physicsAnimation->physicsController || !anchorsHolder) {
        Log::Error("StickmanWeaponIK on \"" + gameObject()->name() +
                   "\" needs its figure and anchor holder to mount a gun");
        return nullptr;
    }
    SetPose(weaponUnits[index].weaponName);
    weaponPrefabID = index;
    GameObject* copy =
        Instantiate(weaponUnits[index].weaponPrefab.get(), physicsAnimation->transform());
    EnemyWeapon* weapon = copy ? copy->GetComponent<EnemyWeapon>() : nullptr;
    if (!weapon) {
        Log::Error("StickmanWeaponIK on \"" + gameObject()->name() + "\": the template of \"" +
                   name + "\" holds no enemy gun; the figure stays unarmed");
        if (copy) Destroy(copy);
        return nullptr;
    }
    // An empty text means the gun accepts its setup. A refused copy is destroyed before
    // currentWeapon is made to point at it.
    if (const std::string error = weapon->ConfigurationError(); !error.empty()) {
        Log::Error("StickmanWeaponIK on \"" + gameObject()->name() + "\": the \"" + name +
                   "\" is refused (" + error + "); the figure stays unarmed");
        Destroy(copy);
        return nullptr;
    }
    currentWeapon = weapon;
    weapon->weaponIK = this;
    weapon->EmployWeaponSpawnSettings(anchorsHolder.get(),
                                      physicsAnimation->physicsController.get());
    // UpdateIK reads this offset on every call to line up the barrel, so whatever the scene stored
    // here is replaced by the gun's own angle.
    currentIKTarget.rotationOffset = glm::vec3(0.0f, 0.0f, weapon->weaponIKFollowRotation);
    targetPlayer = StickmanPlayer::instance();
    if (customSettings) weapon->EmployCustomWeaponSettings(*customSettings);
    return weapon;
}

// Limits the limb search to the gun's reach; without a gun the search still works, with 10 units.
float StickmanWeaponIK::AimRange() const {
    return currentWeapon ? currentWeapon->maxShootRadius : 10.0f;
}

// Casts one ray per candidate. If three visible limbs have priorities 3, 5 and 5, the second is
// returned.
Transform* StickmanWeaponIK::BestVisibleLimb(const glm::vec3& from,
                                             const std::vector<AimCandidate>& candidates,
                                             float range, LayerMask blockMask) {
    Transform* best = nullptr;
    int bestPriority = std::numeric_limits<int>::min();
    // Limb order decides among equals: only a strictly higher priority replaces the best.
    for (const AimCandidate& candidate : candidates) {
        if (!candidate.transform) continue;
        RaycastHit hit;
        const glm::vec3 toLimb = candidate.transform->position() - from;
        if (!CombatPhysics::Raycast(from, toLimb, range, blockMask, hit)) continue;
        // The ray must land on this very limb, so another limb or a wall in front hides it. The
        // limbs' own layer therefore has to be in the mask.
        if (hit.transform() != candidate.transform) continue;
        const int priority = PriorityOf(candidate.limbName);
        if (priority > bestPriority) {
            bestPriority = priority;
            best = candidate.transform;
        }
    }
    return best;
}

Transform* StickmanWeaponIK::FindBestVisibleLimb() const {
    StickmanPlayer* player = targetPlayer ? targetPlayer.get() : StickmanPlayer::instance();
    StickmanPhysicsController* physics = player ? player->physicsController() : nullptr;
    if (!physics || !anchorsHolder) return nullptr;
    std::vector<AimCandidate> candidates;
    for (const char* limbName : StickmanSkeletonUtils::skeletonLimbs) {
        StickmanPhysicsLimb* limb =
            StickmanSkeletonUtils::GetPhysicsLimb(physics->physicsLimbs, limbName);
        // Inactive limbs are left out; the rest keep the order of skeletonLimbs, which settles
        // ties.
        if (limb && limb->gameObject()->activeInHierarchy())
            candidates.push_back(AimCandidate{limbName, limb->transform()});
    }
    return BestVisibleLimb(anchorsHolder->position(), candidates, AimRange(), shotBlockMask);
}

void StickmanWeaponIK::ResolveTargetTransform() {
    const float now = Time::time();
    // The starting stamp is the lowest float, so the first call always searches. With a delay of
    // 1, a search at 5.0 s blocks the next one until 6.0 s.
    if (now < lastTargetResolutionTime + targetResolveDelay) return;
    // Stamped before the search, so a search that finds nothing also waits out the delay.
    lastTargetResolutionTime = now;
    // When no limb shows, the old target stays and the gun keeps following it behind cover.
    if (Transform* best = FindBestVisibleLimb()) currentIKTarget.target = best;
}

void StickmanWeaponIK::UpdateIK() {
    if (!doUpdateIK) return;
    GameControllerBase* controller = GameControllerBase::instance();
    if (!controller || controller->GetGameState() != GameState::gameplay) return;
    ResolveTargetTransform();
    if (!HasTarget() || !anchorsHolder || !directionStartPoint) return;

    const glm::vec3 d = GetTargetDirection();
    // The rest aim turned by the gun's offset is what must end up on the target direction. With an
    // offset of 180 degrees and a right of (1, 0), v is (-1, 0), so a target straight to the left
    // leaves the holder unrotated.
    const glm::vec3 v =
        Mathf::EulerZ(currentIKTarget.rotationOffset.z) * directionStartPoint->right();
    anchorsHolder->setLocalRotation(Mathf::FromToRotation(v, d));

    if (currentEditorPoseID < 0 || currentEditorPoseID >= static_cast<int>(poses.size())) return;
    const IKAnchorsPose& pose = poses[currentEditorPoseID];
    // Anchors and pose entries are paired by index; surplus entries on either side are ignored.
    for (std::size_t i = 0; i < anchors.size() && i < pose.configuration.size(); ++i) {
        const IKAnchorConfiguration& config = pose.configuration[i];
        if (anchors[i].transform) {
            anchors[i].transform->setLocalPosition(config.localPosition);
            anchors[i].transform->setLocalRotation(config.localRotation);
        }
        // The solver runs after its anchor has been placed, so it bends the arm to this call's
        // hand position.
        if (LimbSolver2D* solver = config.anchor.ikLimb2D.get()) {
            solver->setEnabled(true);
            solver->Solve();
        }
    }
}

glm::vec3 StickmanWeaponIK::GetTargetDirection() const {
    if (!HasTarget() || !directionStartPoint) return glm::vec3(-Mathf::Infinity);
    // Only x and y count: a difference of (3, 4, 7) has length 5 and gives (0.6, 0.8, 0).
    const glm::vec3 d = currentIKTarget.target->position() - directionStartPoint->position();
    const float length = glm::length(glm::vec2(d));
    // Written as a negation so that a NaN length is caught along with zero; both return the same
    // marker as a missing target.
    if (!(length > 0.0f)) return glm::vec3(-Mathf::Infinity);
    return glm::vec3(d.x / length, d.y / length, 0.0f);
}

int StickmanWeaponIK::GetWeaponID(const std::string& weaponName) const {
    for (std::size_t i = 0; i < weaponUnits.size(); ++i)
        if (weaponUnits[i].weaponName == weaponName) return static_cast<int>(i);
    return -1;
}

// The first pose with this name wins; an unknown name leaves the current pose in place.
void StickmanWeaponIK::SetPose(const std::string& poseName) {
    for (std::size_t i = 0; i < poses.size(); ++i)
        if (poses[i].poseName == poseName) {
            currentEditorPoseID = static_cast<int>(i);
            return;
        }
}
