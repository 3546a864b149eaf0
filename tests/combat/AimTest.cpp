/*
 * Checks how a gun picks the limb it aims at and how its holder turns towards it. The first three
 * tests put static boxes in front of the origin, let physics step once and ask the static chooser
 * directly, so no component is involved. The last two drive a real component, one through game
 * time and one through the level's state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CombatTest.h"
#include "combat/StickmanWeaponIK.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"

namespace {

using Candidate = StickmanWeaponIK::AimCandidate;

// Limb-sized boxes standing in for the player's limbs, seen from the origin.
class AimTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Physics::setGravity(glm::vec3(0.0f));
    }
    Candidate Limb(const std::string& name, glm::vec2 at) {
        return {name, Box(name, at, {0.2f, 0.2f}, 0.0f, Layer::PlayerLimb)->transform()};
    }
    static LayerMask Blocking() { return LayerMask::Of({Layer::Ground, Layer::PlayerLimb}); }
    static Transform* Best(const std::vector<Candidate>& limbs, float range = 10.0f) {
        return StickmanWeaponIK::BestVisibleLimb(glm::vec3(0.0f), limbs, range, Blocking());
    }
};

TEST_F(AimTest, TheHighestPriorityVisibleLimbIsChosenAndAWallHidesWhatIsBehindIt) {
    // The limbs stand in the list out of priority order, so taking the first entry would fail the
    // first check.
    const std::vector<Candidate> limbs = {Limb("head", {5.0f, 2.0f}), Limb("spine1", {5.0f, 0.0f}),
                                          Limb("rleg3", {5.0f, -2.0f})};
    StepPhysics();
    EXPECT_EQ(Best(limbs), limbs[1].transform) << "the chest first";

    // The wall covers y from -0.5 to 0.5. The line to the head crosses x = 2.5 at y = 1 and the
    // line to the foot at y = -1, so only the chest is hidden.
    GameObject* wall = Box("Wall", {2.5f, 0.0f}, {0.3f, 1.0f}, 0.0f, Layer::Ground);
    StepPhysics();
    EXPECT_EQ(Best(limbs), limbs[0].transform) << "behind the wall; the head beats a foot";

    // Ten times taller, the wall spans y from -5 to 5 and cuts all three lines.
    wall->transform()->setLocalScale(glm::vec3(1.0f, 10.0f, 1.0f));
    StepPhysics();
    EXPECT_EQ(Best(limbs), nullptr) << "nothing seen";
}

TEST_F(AimTest, OnEqualPriorityTheEarlierLimbWinsAndTheRangeLimitsSight) {
    // Both limbs lie about 4.12 from the origin, so distance cannot decide between them and only
    // the list order is left. The same figure puts both beyond the range of 3 used at the end.
    const std::vector<Candidate> limbs = {Limb("spine0", {4.0f, 1.0f}),
                                          Limb("spine2", {4.0f, -1.0f})};
    StepPhysics();
    EXPECT_EQ(Best(limbs), limbs[0].transform);
    const std::vector<Candidate> reversed = {limbs[1], limbs[0]};
    EXPECT_EQ(Best(reversed), limbs[1].transform);
    EXPECT_EQ(Best(limbs, 3.0f), nullptr) << "beyond the gun's range";
}

TEST_F(AimTest, ALimbSeenOnlyThroughATriggerIsStillSeen) {
    const std::vector<Candidate> limbs = {Limb("spine1", {5.0f, 0.0f})};
    // The box is on a blocking layer and lies across the straight line to the limb, so only its
    // being a trigger lets the sight pass.
    Box("Finish", {2.5f, 0.0f}, {1.0f, 3.0f}, 0.0f, Layer::Ground, true);
    StepPhysics();
    EXPECT_EQ(Best(limbs), limbs[0].transform);
}

TEST_F(AimTest, TheTargetIsChosenAtMostOncePerSecondOfGameTime) {
    StickmanWeaponIK* ik = GameObject::Create("Aim")->AddComponent<StickmanWeaponIK>();
    ik->ResolveTargetTransform();
    EXPECT_FLOAT_EQ(ik->lastTargetResolutionTime, 0.0f);
    Time::setTimeScale(0.05f);
    Step(60);  // a real second, a twentieth of one in the game
    ik->ResolveTargetTransform();
    EXPECT_FLOAT_EQ(ik->lastTargetResolutionTime, 0.0f);
    Time::setTimeScale(1.0f);
    // Game time comes to about 1.05 s here, which is over the one-second limit, so the next call
    // chooses again.
    Wait(1.0f);
    ik->ResolveTargetTransform();
    EXPECT_NEAR(ik->lastTargetResolutionTime, Time::time(), 1e-6f);
    EXPECT_GT(ik->lastTargetResolutionTime, 1.0f);
}

TEST_F(AimTest, TheHolderTurnsOnlyInGameplayAndOnlyWithATarget) {
    GameObject* rig = GameObject::Create("Rig");
    StickmanWeaponIK* ik = rig->AddComponent<StickmanWeaponIK>();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetParent(rig->transform(), false);
    GameObject* start = GameObject::Create("Start");
    start->transform()->SetParent(rig->transform(), false);
    ik->anchorsHolder = holder->transform();
    ik->directionStartPoint = start->transform();
    ik->targetResolveDelay = 1000.0f;  // keep the target given here

    ik->UpdateIK();
    EXPECT_EQ(holder->transform()->localRotation(), glm::quat(1, 0, 0, 0)) << "no target: no turn";
    Transform* target = Box("Target", {0.0f, 3.0f}, {0.2f, 0.2f}, 0.0f)->transform();
    ik->currentIKTarget.target = target;
    // The target is already set, so an unturned holder can only be due to the state.
    controller->SetGameState(GameState::after_gameplay);
    ik->UpdateIK();
    EXPECT_EQ(holder->transform()->localRotation(), glm::quat(1, 0, 0, 0)) << "not in gameplay";
    controller->SetGameState(GameState::gameplay);
    ik->UpdateIK();
    EXPECT_NEAR(holder->transform()->right().y, 1.0f, 1e-5f) << "turned up at the target";

    // The target is straight up, so half a turn of offset leaves the holder's right axis pointing
    // straight down.
    ik->currentIKTarget.rotationOffset = glm::vec3(0.0f, 0.0f, 180.0f);
    ik->UpdateIK();
    EXPECT_NEAR(holder->transform()->right().y, -1.0f, 1e-5f)
        << "a barrel set the other way round turns the holder the other way";
}

}  // namespace
