/*
 * Drives the HUD's weapon controls and checks what arrives at the weapon system. Held aim buttons
 * are followed through a frame step to the turn direction stored there, while the weapon button is
 * followed through the log, where a line from the weapon system shows that a use got past the
 * recharge. The player, weapon system and level built in the setup are shared by both tests.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "combat/PlayerWeaponSystem.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "player/StickmanPlayer.h"

namespace {

void Press(CustomButton& button) {
    PointerEventData data;
    button.OnPointerEnter(data);
    button.OnPointerDown(data);
}

void Release(CustomButton& button) {
    PointerEventData data;
    button.OnPointerUp(data);
    button.OnPointerExit(data);
}

// The display's weapon pieces in a killer level that allows the gun. The weapon system has no
// figure, so an activation that reaches it says so in the log and goes no further.
class HudWeaponTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        player = GameObject::Create("Player")->AddComponent<StickmanPlayer>();
        weapons = GameObject::Create("Rig")->AddComponent<PlayerWeaponSystem>();
        player->playerWeaponSystem = weapons;
        gc = MakeLevel<KillerGC>();
        ASSERT_NE(hud, nullptr);
        gc->canUseWeapon = true;
        Step();
    }
    static constexpr const char* kReached = "has no figure to aim with";

    StickmanPlayer* player = nullptr;
    PlayerWeaponSystem* weapons = nullptr;
    KillerGC* gc = nullptr;
};

TEST_F(HudWeaponTest, TheAimButtonsWriteTheTurnEveryFrameRightBeingPlusOne) {
    CustomButton& left = *hud->weaponRotateLeftButton;
    CustomButton& right = *hud->weaponRotateRightButton;
    struct Row {
        bool left;
        bool right;
        int direction;
    };
    for (const Row& row :
         {Row{false, true, 1}, Row{true, false, -1}, Row{true, true, 0}, Row{false, false, 0}}) {
        SCOPED_TRACE(std::to_string(row.left) + std::to_string(row.right));
        // The two directions add up, so holding both gives -1 + 1 = 0.
        if (row.left) Press(left);
        if (row.right) Press(right);
        Step();
        EXPECT_EQ(weapons->rotationDirection, row.direction);
        // Both are released whatever the row pressed, so that no hold carries over into the next
        // row.
        Release(left);
        Release(right);
    }
    Step();
    EXPECT_EQ(weapons->rotationDirection, 0) << "let go: no turn";
}

TEST_F(HudWeaponTest, TheWeaponButtonReachesTheWeaponOnlyOutsideItsRecharge) {
    player->playerWeaponUseDelay = 2.0f;
    LogCapture log;
    hud->ActivatePlayerWeapon();
    EXPECT_TRUE(log.Contains(kReached)) << "the first use never waits";

    log.Clear();
    hud->ShowPlayerWeaponGroup(false);  // put away: the recharge starts now
    hud->ActivatePlayerWeapon();
    RunFor(1.5);
    // This use comes 1.5 s into a 2 s recharge and is refused. The next comes at 1.5 + 0.7 = 2.2 s
    // and must pass, which also shows that a refused use does not start the recharge again.
    hud->ActivatePlayerWeapon();
    EXPECT_FALSE(log.Contains(kReached)) << "inside the recharge";
    RunFor(0.7);
    hud->ActivatePlayerWeapon();
    EXPECT_TRUE(log.Contains(kReached));
    EXPECT_TRUE(hud->weaponLockedNotification == nullptr ||
                !hud->weaponLockedNotification->gameObject()->activeSelf())
        << "an allowed weapon shows no locked notice";
}

}  // namespace
