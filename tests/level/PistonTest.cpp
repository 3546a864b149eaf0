#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/Piston.h"
#include "platform/physics/ConfigurableJoint.h"

namespace {

// Frames of 1/64 s keep the game clock exact in binary, so "strictly after the delay" can be
// tested at the delay itself.
constexpr double kFrame = 1.0 / 64.0;

class PistonTest : public LevelTest {
protected:
    // A base on the ground, a head above it on a vertical sliding joint, and the piston that
    // drives them.
    Piston* MakePiston(bool autoReturn) {
        GameObject* root = GameObject::Create("Piston");
        root->SetActive(false);
        GameObject* base = Box("Base", {0, 0}, {1, 0.4f}, 0);
        base->transform()->SetParent(root->transform());
        GameObject* head = Box("Head", {0, 0.5f}, {1, 0.2f}, 1);
        head->transform()->SetParent(root->transform());
        auto* joint = head->AddComponent<ConfigurableJoint>();
        joint->setAxis({0, 1, 0});
        auto* piston = root->AddComponent<Piston>();
        piston->startExtensionLength = 0.0f;
        piston->autoReturnAfterExtension = autoReturn;
        piston->pistonJoint = joint;
        piston->pistonHeadT = head->transform();
        piston->pistonBaseT = base->transform();
        root->SetActive(true);
        Step(1, kFrame);  // the clock starts past zero, like a scene's first frame
        return piston;
    }
    float Target(Piston* piston) { return piston->pistonJoint->targetPosition(); }
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

TEST_F(PistonTest, ExtensionsAreAtLeastTheUseDelayApart) {
    Piston* piston = MakePiston(false);
    Wait(1.0);
    piston->ExtendPiston(true);
    EXPECT_FLOAT_EQ(Target(piston), 3.0f);
    const float first = piston->lastExtendTime;
    piston->ExtendPiston(false);
    EXPECT_FLOAT_EQ(Target(piston), 0.0f) << "retracting is never gated";

    Wait(0.5);  // exactly the use delay: not strictly after it
    piston->ExtendPiston(true);
    EXPECT_FLOAT_EQ(Target(piston), 0.0f);
    EXPECT_FLOAT_EQ(piston->lastExtendTime, first);
    Wait(kFrame);
    piston->ExtendPiston(true);
    EXPECT_FLOAT_EQ(Target(piston), 3.0f);
    EXPECT_GT(piston->lastExtendTime, first);
}

TEST_F(PistonTest, AutoReturnLocksThePistonUntilItRetracts) {
    Piston* piston = MakePiston(true);
    Wait(1.0);
    piston->StartUse();
    EXPECT_TRUE(piston->IsUsed());
    EXPECT_TRUE(piston->isAutoReturning);
    // While the return is pending nothing gets through, StopUse included.
    Wait(1.0);
    piston->StopUse();
    EXPECT_FALSE(piston->IsUsed());
    EXPECT_FLOAT_EQ(Target(piston), 3.0f);
    piston->OnPistonHeadCollision();
    Wait(1.9);
    EXPECT_FLOAT_EQ(Target(piston), 3.0f);
    Wait(0.2);  // 3.1 s after the extension
    EXPECT_FALSE(piston->isAutoReturning);
    EXPECT_FLOAT_EQ(Target(piston), 0.0f);
    piston->OnPistonHeadCollision();
    EXPECT_FLOAT_EQ(Target(piston), 3.0f) << "a head contact extends it again";
}

TEST_F(PistonTest, TheHeadPunchesOutAndTheRodSpansBaseToHead) {
    Piston* piston = MakePiston(true);
    GameObject* rod = GameObject::Create("Rod");
    piston->pistonRodT = rod->transform();
    piston->startPistonRodLocalScale = {1, 0.2f, 1};
    Wait(1.0);
    const float rest = piston->pistonHeadT->position().y;
    piston->ExtendPiston(true);
    Wait(1.0);
    EXPECT_GT(piston->pistonHeadT->position().y, rest + 2.0f);
    const float span =
        glm::distance(piston->pistonHeadT->position(), piston->pistonBaseT->position());
    EXPECT_NEAR(rod->transform()->localScale().x, span, 0.05f);
    EXPECT_FLOAT_EQ(rod->transform()->localScale().y, 0.2f);
    Wait(3.0);
    EXPECT_LT(piston->pistonHeadT->position().y, rest + 0.3f) << "back after the auto-return";
}

TEST_F(PistonTest, PendingReturnOfAPistonThatIsGoneDoesNothing) {
    Piston* piston = MakePiston(true);
    Wait(1.0);
    piston->ExtendPiston(true);
    DestroyImmediate(piston->gameObject());
    // The scheduled return comes due with nothing to act on; touching the freed piston would
    // be caught by the sanitizer build, and must not log either.
    LogCapture log;
    Wait(4.0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PistonTest, SoftRestartCancelsThePendingReturnAndRetracts) {
    Piston* piston = MakePiston(true);
    Wait(1.0);
    piston->StartUse();
    piston->OnLevelRestart();
    EXPECT_FALSE(piston->isAutoReturning);
    EXPECT_FALSE(piston->IsUsed());
    EXPECT_FLOAT_EQ(Target(piston), 0.0f);
    Wait(1.0);
    piston->ExtendPiston(true);
    EXPECT_FLOAT_EQ(Target(piston), 3.0f) << "usable at once after the restart";
}

}  // namespace
