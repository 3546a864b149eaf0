/*
 * Checks when a ColliderEventSender on a static pad calls its event. A crate outside the collision
 * mask lands first and must leave both the counter and the progress untouched, then a limb inside
 * the mask lands three times. Both event types end with progress `used`, so only the count tells
 * them apart.
 */
#include <gtest/gtest.h>

#include "LevelTest.h"
#include "level/ColliderEventSender.h"

namespace {

class ColliderEventSenderTest : public LevelTest {};

TEST_F(ColliderEventSenderTest, SingleFiresOnceReusableOnEveryContactOfTheMask) {
    struct Case {
        ColliderEventType type;
        int expectedFires;  // of three contacts by a limb and one by a crate
    };
    for (Case c : {Case{ColliderEventType::single, 1}, Case{ColliderEventType::reusable, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* pad = Box("Pad", {0, 0}, {4, 1}, 0, Layer::Ground);
        auto* sender = pad->AddComponent<ColliderEventSender>();
        sender->eventType = c.type;
        sender->collisionMask = LayerMask::Of({Layer::PlayerLimb});
        int fired = 0;
        sender->collisionEvent.AddListener(Callback<>::From([&fired] { ++fired; }));

        GameObject* crate = Box("Crate", {1, 0.8f}, {0.4f, 0.4f}, 1, Layer::Default);
        StepPhysics(30);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(sender->progress, ColliderEventProgress::none);

        GameObject* limb = Box("Limb", {-1, 0.8f}, {0.4f, 0.4f}, 1, Layer::PlayerLimb);
        for (int drop = 0; drop < 3; ++drop) {
            // At y 0.8 the limb's underside is 0.6, which is 0.1 above the pad's top at 0.5.
            // Lifting it ends the last contact, and the 30 steps let it land anew.
            limb->transform()->setPosition({-1, 0.8f, 0});
            limb->GetComponent<Rigidbody>()->setVelocity({0, 0, 0});
            StepPhysics(30);
        }
        EXPECT_EQ(fired, c.expectedFires);
        EXPECT_EQ(sender->progress, ColliderEventProgress::used);
        DestroyImmediate(pad);
        DestroyImmediate(crate);
        DestroyImmediate(limb);
    }
}

}  // namespace
