/*
 * Checks how a ragdoll limb reacts to being hit: which contacts count as damage, what is reported
 * to the controller's subscribers, and how the sprite flashes or fades. The fixture wires one limb
 * to one controller and records what the controller's events deliver. Colour tests step frame by
 * frame and compare the sprite with the blend expected at that time. A flash and a death fade
 * share the sprite, so the tests also fix which of them may start or stop the other.
 */
#include <vector>

#include <gtest/gtest.h>

#include "StickmanFixture.h"
#include "platform/physics/Collision.h"
#include "platform/render/SpriteRenderer.h"
#include "stickman/ExplosionDamageArgs.h"
#include "stickman/IStickmanPlayer.h"

namespace {

// Does nothing when called. Its presence on an object is what makes contacts with that object, or
// with its children, count as a player's.
class PlayerMark : public Component, public IStickmanPlayer {
public:
    void JumpCallback() override {}
};

// Compares each channel with a small tolerance, since the blended colours carry rounding errors.
bool Near(Color a, Color b, float eps = 1e-4f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}

// One limb with a sprite, on a controller whose flashes go from black towards red. Frames are
// 1/60 s.
class DamageTest : public StickmanTest {
protected:
    void SetUp() override {
        StickmanTest::SetUp();
        controller = GameObject::Create("Ragdoll")->AddComponent<StickmanPhysicsController>();
        GameObject* go = GameObject::Create("rarm1");
        limb = go->AddComponent<StickmanPhysicsLimb>();
        limb->limbName = "rarm1";
        sprite = go->AddComponent<SpriteRenderer>();
        limb->spriteRenderer = sprite;
        limb->normalLimbColor = kNormal;
        sprite->setColor(kNormal);
        limb->physicsController = controller;
        controller->physicsLimbs.push_back(limb);
        DamageEffectParameters& p = controller->collisionDamageParameters;
        // The limits are 100 apart, which keeps the percentages easy to follow: damage of 50 lies
        // 10 above the threshold, or 0.1.
        p.minCollisionDamageThreshold = 40;
        p.maxCollisionDamage = 140;
        p.normalLimbColor = kNormal;
        p.maxDamageColor = kRed;
        // Fires only for contacts above the threshold, while the subscription after it counts each
        // reported contact. Keeping the two apart shows which contacts were seen but did not hurt.
        controller->OnLimbCollision.Subscribe(
            Callback<const Collision&, StickmanPhysicsLimb*, LimbCollisionDamage>::From(
                [this](const Collision&, StickmanPhysicsLimb*, LimbCollisionDamage d) {
                    hurts.push_back(d);
                }));
        controller->OnLimbCollisionDamage.Subscribe(
            Callback<const CollisionDamageArgs&, StickmanPhysicsLimb*>::From(
                [this](const CollisionDamageArgs&, StickmanPhysicsLimb*) { ++contacts; }));
        Step();  // flashes advance by the time of the frame they run in
    }
    // A contact with `other` at relative speed 5 m/s and the given impulse.
    CollisionDamageArgs Contact(GameObject* other, float impulse) {
        // The limb is side a and the object it hit is side b. The other object is also given
        // inside the collision, with its transform, as a real contact would carry it.
        CollisionDamageArgs args;
        args.collision.relativeVelocity = glm::vec3(3, 4, 0);
        args.collision.impulse = glm::vec3(0, impulse, 0);
        args.collision.gameObject = other;
        args.collision.transform = other->transform();
        args.a = limb->gameObject();
        args.b = other;
        return args;
    }

    static constexpr Color kNormal{0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr Color kWhite{1, 1, 1, 1};
    static constexpr Color kRed{1, 0, 0, 1};
    StickmanPhysicsController* controller = nullptr;
    StickmanPhysicsLimb* limb = nullptr;
    SpriteRenderer* sprite = nullptr;
    std::vector<LimbCollisionDamage> hurts;
    int contacts = 0;
};

// A flash has a way in (0.03 s) and a way back (0.06 s). The handle damageColorAnimation is
// nonzero while it runs and zero once it ends, and that decides whether a new flash is taken.
TEST_F(DamageTest, HurtFlashStepsOncePerFrameAndRefusesASecondWhileRunning) {
    limb->DamageColorAnimation(kWhite, kRed, 0.03f, 0.06f);
    ASSERT_NE(limb->damageColorAnimation, 0u);
    EXPECT_TRUE(Near(sprite->color(), kWhite)) << "the first step runs at once, at x = 0";
    limb->DamageColorAnimation(kRed, kWhite, 1.0f, 1.0f);  // refused: one is running
    Step();
    const float x = (1.0f / 60.0f) / 0.03f;  // about 0.56
    EXPECT_TRUE(Near(sprite->color(), Color::Lerp(kWhite, kRed, x)));
    Step();  // x passed 1 after two steps: the way back begins at the final colour
    EXPECT_TRUE(Near(sprite->color(), kRed));
    int frames = 0;
    // The limit of 100 turns a flash that never ends into a failed check instead of a test that
    // hangs.
    while (limb->damageColorAnimation != 0 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "0.06 s back at 60 frames per second: steps at 0.28, 0.56, 0.83, end";
    // The way back leads to the limb's normal colour, not to the white the flash started from.
    EXPECT_TRUE(Near(sprite->color(), kNormal));
    limb->DamageColorAnimation(kWhite, kRed, 0.03f, 0.06f);
    EXPECT_NE(limb->damageColorAnimation, 0u) << "a new flash is taken once the last one ended";
}

TEST_F(DamageTest, DeathFadeStopsAFlashWhereItIsAndBlocksLaterOnes) {
    limb->DamageColorAnimation(kWhite, kRed, 0.1f, 0.5f);
    // Three frames are 0.05 s, halfway along the 0.1 s way in, so the frozen colour lies between
    // white and red and differs from both ends.
    Step(3);
    Color frozen = sprite->color();
    // The fade waits 0.1 s and then runs for 0.05 s. After 3 frames (0.05 s) the colour still
    // stands still; after 7 (0.117 s) the fade has begun.
    limb->DestroyColorAnimation(Color::Clear(), 0.1f, 0.05f);
    Step(3);
    EXPECT_TRUE(Near(sprite->color(), frozen)) << "the flash stopped; the fade waits its delay";
    Step(4);
    EXPECT_LT(sprite->color().a, frozen.a) << "then fades from the frozen colour";
    Step(10);
    limb->DamageColorAnimation(kWhite, kRed, 0.03f, 0.06f);
    // The fade advances by a third per frame, and the last colour it writes is at two thirds. That
    // colour stays on the sprite, so a flash started here would show up as a difference.
    EXPECT_TRUE(Near(sprite->color(), Color::Lerp(frozen, Color::Clear(), 2 * (1.0f / 60) / 0.05f)))
        << "no flash starts on a dying limb, even after its fade is over";
    // The handle stays set after the fade has ended, unlike that of a flash.
    EXPECT_NE(limb->destroyColorAnimation, 0u);
}

// Damage grows with the impulse at a fixed speed: 1.6 gives 40 and 2.0 gives 50. The threshold
// itself does not hurt, so the damage has to be greater than 40.
TEST_F(DamageTest, OnlyContactsAboveTheThresholdFlashAndPlayersCountFiveTimes) {
    GameObject* wall = GameObject::Create("Wall");
    limb->GetCollisionDamage(Contact(wall, 1.6f));  // 5 × 1.6 × 5 = 40: not above
    EXPECT_EQ(contacts, 1) << "every contact is reported";
    EXPECT_TRUE(hurts.empty());
    EXPECT_EQ(limb->damageColorAnimation, 0u);

    limb->GetCollisionDamage(Contact(wall, 2.0f));  // 50: a tenth of the way to the maximum
    ASSERT_EQ(hurts.size(), 1u);
    EXPECT_FLOAT_EQ(hurts[0].damage, 50.0f);
    // (50 - 40) / (140 - 40) = 0.1, the share of the range between threshold and maximum.
    EXPECT_FLOAT_EQ(hurts[0].damagePercent, 0.1f);
    EXPECT_FLOAT_EQ(hurts[0].minDamage, 40.0f);
    EXPECT_FLOAT_EQ(hurts[0].maxDamage, 140.0f);
    EXPECT_NE(limb->damageColorAnimation, 0u);
    // In over clamp(0.9, 0.3, 2) × 0.1 = 0.09 s towards a tenth of red.
    Step();
    // The flash starts from the normal colour and aims at a tenth of the way to red, so a light
    // hit shows only faintly. One frame covers about 0.185 of the 0.09 s.
    EXPECT_TRUE(Near(sprite->color(),
                     Color::Lerp(kNormal, Color::Lerp(kNormal, kRed, 0.1f), (1.0f / 60) / 0.09f)));

    GameObject* player = GameObject::Create("Player");
    player->AddComponent<PlayerMark>();
    GameObject* foot = GameObject::Create("Foot");
    // The mark sits on the parent and the contact names the child, so the player has to be found
    // by looking up the hierarchy.
    foot->transform()->SetParent(player->transform(), false);
    limb->GetCollisionDamage(Contact(foot, 1.6f));
    // The same impulse did not hurt when it came from the wall; times five, 40 becomes 200. It is
    // reported although the earlier flash is still running, and the damage is not capped at the
    // maximum of 140.
    ASSERT_EQ(hurts.size(), 2u) << "40 under a player counts as 200";
    EXPECT_FLOAT_EQ(hurts[1].damage, 200.0f);
    EXPECT_EQ(contacts, 3);
}

TEST_F(DamageTest, BulletIsReportedBeforeItsFlashAndOtherDamageDoesNotFlash) {
    // Starts as true so that a callback which is never called also fails the check below.
    bool flashingWhenReported = true;
    controller->OnLimbBulletDamage.Subscribe(
        Callback<const BulletDamageArgs&, StickmanPhysicsLimb*>::From(
            [&](const BulletDamageArgs&, StickmanPhysicsLimb* l) {
                flashingWhenReported = l->damageColorAnimation != 0;
            }));
    int others = 0;
    controller->OnLimbOtherDamage.Subscribe(
        Callback<const OtherDamageArgs&, StickmanPhysicsLimb*>::From(
            [&](const OtherDamageArgs& args, StickmanPhysicsLimb*) {
                // The arguments arrive as a general type, and As gives null when they hold another
                // kind, so the pointer is checked before its damage is read.
                const ExplosionDamageArgs* blast = args.As<ExplosionDamageArgs>();
                ASSERT_NE(blast, nullptr);
                EXPECT_FLOAT_EQ(blast->damage, 7.0f);
                ++others;
            }));
    limb->GetOtherDamage(OtherDamageArgs::Of(ExplosionDamageArgs{10, 2, 7}));
    // Also proves that the checks inside the callback ran at all.
    EXPECT_EQ(others, 1);
    EXPECT_EQ(limb->damageColorAnimation, 0u);
    limb->GetBulletDamage(BulletDamageArgs{});
    EXPECT_FALSE(flashingWhenReported);
    EXPECT_NE(limb->damageColorAnimation, 0u);
    // The first step runs at once at x = 0, so right after the hit the sprite still shows its
    // starting colour.
    EXPECT_TRUE(Near(sprite->color(), kNormal))
        << "a bullet's flash starts from the resting colour";
}

}  // namespace
